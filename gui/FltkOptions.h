#pragma once
// Settles FLTK's global options once, before FLTK first draws a widget, so
// that FLTK never writes its own preference files for this program. It
// decides no option of the user's; it only keeps FLTK from saving.

// Reads FLTK's options with the user's FLTK preferences out of reach and
// chooses FLTK's own file dialog; later calls do nothing. Call it before
// FLTK draws anything: the program calls it as soon as the strip's showing
// is on its way to the X server, since reading FLTK's preference files need
// not hold the strip up, and the message box and the file dialog call it
// too, since a start-up error shows the box before the strip.
void settleFltkOptions();

// Puts the preferences of FLTK's file dialog out of reach before its first
// use: the dialog writes ~/.fltk/fltk.org/filechooser.prefs each time it is
// made, to note whether its preview is on. Needs the display open.
void settleFileChooserPreferences();
