#pragma once
// The program's event loop, run until no window is shown, as Fl::run is.
//
// An idle second wakes the program only for its tick, and FLTK's loop
// would then check its timeouts, its checks and its idle callback, walk the
// windows to flush them and wait in select: code and data of three of its
// objects that nothing else of a tick touches, cold again a second later,
// and so paid for in pages at every tick. While FLTK has nothing of its own
// to do (no timeout, no idle callback, no descriptor but the X connection
// and the tick's timer, no event read and not handled, no window to draw
// but the strip's changed rows) the loop runs FLTK's checks, waits itself
// on the two descriptors (one select, as FLTK's), and when the timer alone
// woke it, runs the tick and puts the strip's rows. Whatever else wakes it,
// FLTK's own wait takes as Fl::run would, and the widgets deleted in its
// callbacks go; the loop waits alone again after a tick has come in FLTK's
// wait, so that a run of keys costs no select besides FLTK's own. The
// menu's and the dialogs' loops are FLTK's own throughout, the tick
// reaching them through the timer's callback.
//
// FLTK's timeouts, checks and descriptors are seen as they are added: the
// program is linked with --wrap on FLTK's functions that add them (calls
// between FLTK's own objects are wrapped too, since FLTK is linked
// statically; only the X connection is added from FLTK's own object that
// defines add_fd, and the loop knows it). A build with FLTK's shared
// library sees none of FLTK's own, and runs Fl::run.

class StripWindow;
class TickTimer;

int runEventLoop(TickTimer& timer, StripWindow& strip);

// Whether the loop can wait alone now: FLTK has nothing of its own
// waiting, as above. For the tests.
bool eventLoopCanWaitAlone(const TickTimer& timer);
// How many ticks the loop has run alone since the program started.
unsigned long eventLoopTicksAlone();
