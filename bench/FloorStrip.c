/* The floor for the peers' comparison: the least any X program can do that
 * shows a clock in the strip. Raw Xlib, a borderless 54 x 12 window, and one
 * XPutImage a second, just after the wall clock's second begins; no toolkit,
 * no font, no event but the one that ends it.
 *
 * Built by bench/peers.sh: cc -O2 FloorStrip.c -lX11. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <string.h>
#include <time.h>

enum { W = 54, H = 12 };
static unsigned pixels[W * H];

int main(void)
{
    Display* d = XOpenDisplay(NULL);
    if (!d)
        return 1;
    int s = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, W, H, 0, 0, BlackPixel(d, s));
    XStoreName(d, w, "floor");
    /* No frame, asked of the window manager as FLTK asks for border(0). */
    long hints[5] = {2, 0, 0, 0, 0};
    Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, w, motif, motif, 32, PropModeReplace, (unsigned char*)hints, 5);
    GC gc = XCreateGC(d, w, 0, NULL);
    XImage* image = XCreateImage(d, DefaultVisual(d, s), DefaultDepth(d, s), ZPixmap, 0, (char*)pixels, W, H, 32, 0);
    XMapWindow(d, w);
    XFlush(d);
    for (;;) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        /* Sleep until 4 ms into the next second, as Abacino's tick does. */
        int wait = (int)((1000000000L - now.tv_nsec) / 1000000) + 4;
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        if (poll(&p, 1, wait) > 0) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
            }
            continue;
        }
        /* One column a second, so the picture changes. */
        memset(pixels, 0, sizeof pixels);
        for (int y = 0; y < H; ++y)
            pixels[y * W + (now.tv_sec + 1) % W] = 0xffffff;
        XPutImage(d, w, gc, image, 0, 0, 0, 0, W, H);
        XFlush(d);
    }
}
