/* For bench/peers.sh: tells whether a window is shown whole, all of it on the
 * screen and no other mapped window above it in the stacking order over any
 * part of it. A window half under another costs the X server less to draw
 * into, so a comparison is fair only between windows that are all uncovered.
 *
 *   abacino-uncovered WINDOW-ID
 *
 * Prints "X Y WIDTH HEIGHT" of the window on the screen and exits 0 when it
 * is uncovered; otherwise prints why and exits 1 (2 for a bad argument).
 *
 * Built by bench/peers.sh: cc -O2 Uncovered.c -lX11. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

static int overlaps(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh)
{
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    Window window = (Window)strtoul(argv[1], NULL, 0);
    Display* d = XOpenDisplay(NULL);
    if (!d || !window)
        return 2;
    Window root = DefaultRootWindow(d);
    XWindowAttributes own;
    if (!XGetWindowAttributes(d, window, &own) || own.map_state != IsViewable) {
        printf("0x%lx is not viewable\n", window);
        return 1;
    }
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, window, root, 0, 0, &x, &y, &child);
    int sw = DisplayWidth(d, DefaultScreen(d)), sh = DisplayHeight(d, DefaultScreen(d));
    if (x < 0 || y < 0 || x + own.width > sw || y + own.height > sh) {
        printf("0x%lx at %d,%d %dx%d is not all on the %dx%d screen\n", window, x, y, own.width, own.height, sw, sh);
        return 1;
    }

    /* The top-level window that holds it: itself, or the manager's frame. */
    Window top = window;
    for (;;) {
        Window r, parent, *children = NULL;
        unsigned count = 0;
        if (!XQueryTree(d, top, &r, &parent, &children, &count))
            return 1;
        if (children)
            XFree(children);
        if (parent == root)
            break;
        top = parent;
    }

    /* The root's children come bottom to top. */
    Window r, parent, *children = NULL;
    unsigned count = 0;
    XQueryTree(d, root, &r, &parent, &children, &count);
    int above = 0, covered = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == top) {
            above = 1;
            continue;
        }
        XWindowAttributes other;
        if (!above || !XGetWindowAttributes(d, children[i], &other) || other.map_state != IsViewable)
            continue;
        int b = 2 * other.border_width;
        if (overlaps(x, y, own.width, own.height, other.x, other.y, other.width + b, other.height + b)) {
            printf("0x%lx is covered by 0x%lx at %d,%d %dx%d\n", window, children[i], other.x, other.y,
                   other.width + b, other.height + b);
            covered = 1;
        }
    }
    if (children)
        XFree(children);
    if (!covered)
        printf("%d %d %d %d\n", x, y, own.width, own.height);
    return covered;
}
