#pragma once
// The icon as a scalable SVG picture of its pixel art: one crisp-edged
// rectangle per run of same-coloured opaque pixels in a row, on a view box of
// one unit a pixel, so that any whole-number enlargement shows the same
// pixels as the enlarged PNG. Writing the file is the caller's business.

#include <string>

#include "display/Icon.h"

// The SVG text of the icon, shown side x side pixels large.
std::string iconSvg(const AppIcon& icon, int side);
