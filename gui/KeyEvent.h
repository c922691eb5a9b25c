#pragma once
// The key event FLTK is handling, described for the core's meaningOfKey. It
// reads the event and nothing else; what the key means is the core's choice.

#include "engine/KeyInput.h"

// Valid while the event is being handled: the text is FLTK's own.
KeyInput describeKeyEvent();
