#pragma once
// Settles FLTK's global options once at start-up, before any window exists,
// so that FLTK never writes its own preference files for this program. It
// decides no option of the user's; it only keeps FLTK from saving.

// Reads FLTK's options with the user's FLTK preferences out of reach and
// chooses FLTK's own file dialog. Call it before anything else of FLTK.
void settleFltkOptions();
