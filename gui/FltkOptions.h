#pragma once
// Settles FLTK's global options once at start-up, before any window exists,
// so that FLTK never writes its own preference files for this program. It
// decides no option of the user's; it only keeps FLTK from saving.

// Reads FLTK's options with the user's FLTK preferences out of reach and
// chooses FLTK's own file dialog. Call it before anything else of FLTK.
void settleFltkOptions();

// Puts the preferences of FLTK's file dialog out of reach before its first
// use: the dialog writes ~/.fltk/fltk.org/filechooser.prefs each time it is
// made, to note whether its preview is on. Needs the display open.
void settleFileChooserPreferences();
