// FLTK's event loop, built with the C library's fortified headers, checks
// every descriptor it puts into or reads out of select's sets by calling the
// C library's __fdelt_chk: at each turn of its loop, which takes every
// event and the ticks that come while events do (the program's own loop
// takes the idle ones). That small function sits in a page of the library
// that nothing else there touches, and its call goes through the last page
// of the program's call table: two pages each such turn must bring back
// after other programs' work. The same check is defined here, among the tick's
// own functions, where the static FLTK linked into the program finds it
// first; it fails, as the C library's does, on a descriptor that does not
// fit in a set.

#include <sys/select.h>

extern "C" {

// The C library's report of a failed check: it prints "buffer overflow
// detected" and aborts.
[[noreturn]] void __chk_fail();

[[gnu::hot]] long __fdelt_chk(long descriptor)
{
    if (descriptor < 0 || descriptor >= FD_SETSIZE)
        __chk_fail();
    return descriptor / NFDBITS;
}

} // extern "C"
