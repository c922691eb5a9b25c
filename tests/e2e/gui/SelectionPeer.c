/* Another program on the desktop that holds or asks for the clipboard, as a
 * hostile or broken one would, for the end-to-end tests of copy and paste.
 *
 *   abacino-e2e-selection own MODE   holds CLIPBOARD and answers as MODE says
 *   abacino-e2e-selection ask MODE   asks the clipboard's owner as MODE says
 *
 * An owner prints "ready" once it holds the clipboard, then one line
 * "request TARGET" for each request it is sent, and runs until it is killed
 * or loses the clipboard. The owner modes:
 *
 *   number        answers "98765" as UTF8_STRING, as any program would
 *   incr-size     answers INCR with a size of 1000000 bytes, and never more
 *   incr-nosize   answers INCR with no size at all
 *   incr-huge     answers INCR announcing 0xFFFFFFFF bytes
 *   incr-trickle  answers INCR, then a byte each 6 s to a requestor that
 *                 deletes the property
 *   atoms8        answers with 200 kB typed ATOM in format 8
 *   big           answers with 1200000 digits in one property
 *   silent        never answers
 *   atoms         answers every request with a list of targets
 *   late          answers "98765", 3 s late
 *
 * The ask modes print what came back, one line:
 *
 *   gone          asks for UTF8_STRING and destroys its window at once
 *   none          asks for UTF8_STRING with the property None, the way a
 *                 client older than the ICCCM does
 *   targets       asks for TARGETS
 *   text          asks for UTF8_STRING
 */

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display* display;
static Window window;
static Atom clipboard, targets, utf8, incr, answerProperty;

static Atom atom(const char* name)
{
    return XInternAtom(display, name, False);
}

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* Waits up to seconds for an event; 1 when one is queued. */
static int waitForEvent(double seconds)
{
    XFlush(display);
    if (XPending(display))
        return 1;
    const int fd = ConnectionNumber(display);
    fd_set read;
    FD_ZERO(&read);
    FD_SET(fd, &read);
    struct timeval wait = {(time_t)seconds, (suseconds_t)((seconds - (double)(time_t)seconds) * 1e6)};
    if (select(fd + 1, &read, NULL, NULL, seconds < 0 ? NULL : &wait) <= 0)
        return 0;
    return XPending(display) > 0;
}

static void notify(const XSelectionRequestEvent* request, Atom property)
{
    XEvent answer;
    memset(&answer, 0, sizeof answer);
    answer.xselection.type = SelectionNotify;
    answer.xselection.requestor = request->requestor;
    answer.xselection.selection = request->selection;
    answer.xselection.target = request->target;
    answer.xselection.property = property;
    answer.xselection.time = request->time;
    XSendEvent(display, request->requestor, False, NoEventMask, &answer);
    XFlush(display);
}

static void put(const XSelectionRequestEvent* request, Atom type, int format, const void* data, int count)
{
    const Atom property = request->property != None ? request->property : request->target;
    XChangeProperty(display, request->requestor, property, type, format, PropModeReplace, (const unsigned char*)data,
                    count);
    notify(request, property);
}

static void putText(const XSelectionRequestEvent* request, const char* text)
{
    put(request, utf8, 8, text, (int)strlen(text));
}

static int own(const char* mode)
{
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        fprintf(stderr, "cannot take the clipboard\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);

    XSelectionRequestEvent late;
    double lateAt = -1;
    XSelectionRequestEvent trickle = {0};
    int trickling = 0;
    double trickleAt = -1;

    for (;;) {
        double wait = -1;
        if (lateAt >= 0)
            wait = lateAt - now();
        if (trickling && trickleAt >= 0 && (wait < 0 || trickleAt - now() < wait))
            wait = trickleAt - now();
        if (wait < 0 && (lateAt >= 0 || trickleAt >= 0))
            wait = 0;
        if (!waitForEvent(wait)) {
            if (lateAt >= 0 && now() >= lateAt) {
                putText(&late, "98765");
                lateAt = -1;
            }
            if (trickling && trickleAt >= 0 && now() >= trickleAt) {
                XChangeProperty(display, trickle.requestor, trickle.property, utf8, 8, PropModeReplace,
                                (const unsigned char*)"1", 1);
                XFlush(display);
                trickleAt = -1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear)
            return 0;
        if (event.type == PropertyNotify && trickling && event.xproperty.state == PropertyDelete
            && event.xproperty.window == trickle.requestor && event.xproperty.atom == trickle.property) {
            trickleAt = now() + 6;
            continue;
        }
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent* request = &event.xselectionrequest;
        char* name = XGetAtomName(display, request->target);
        printf("request %s\n", name ? name : "?");
        fflush(stdout);
        if (name)
            XFree(name);

        if (strcmp(mode, "number") == 0) {
            putText(request, "98765");
        } else if (strcmp(mode, "incr-size") == 0) {
            const long size = 1000000;
            put(request, incr, 32, &size, 1);
        } else if (strcmp(mode, "incr-nosize") == 0) {
            put(request, incr, 32, NULL, 0);
        } else if (strcmp(mode, "incr-huge") == 0) {
            const long size = 0xFFFFFFFFL;
            put(request, incr, 32, &size, 1);
        } else if (strcmp(mode, "incr-trickle") == 0) {
            const long size = 100;
            trickle = *request;
            trickling = 1;
            XSelectInput(display, request->requestor, PropertyChangeMask);
            put(request, incr, 32, &size, 1);
        } else if (strcmp(mode, "atoms8") == 0) {
            static unsigned char atoms[200 * 1024];
            memset(atoms, 0x41, sizeof atoms);
            put(request, XA_ATOM, 8, atoms, (int)sizeof atoms);
        } else if (strcmp(mode, "big") == 0) {
            static char digits[1200001];
            memset(digits, '1', sizeof digits - 1);
            putText(request, digits);
        } else if (strcmp(mode, "silent") == 0) {
            /* Nothing, ever. */
        } else if (strcmp(mode, "atoms") == 0) {
            const Atom list[] = {targets, utf8, XA_STRING};
            put(request, XA_ATOM, 32, list, 3);
        } else if (strcmp(mode, "late") == 0) {
            late = *request;
            lateAt = now() + 3;
        } else {
            fprintf(stderr, "no owner mode %s\n", mode);
            return 2;
        }
    }
}

static void printAtoms(const unsigned char* data, unsigned long count)
{
    const Atom* atoms = (const Atom*)data;
    for (unsigned long i = 0; i < count; ++i) {
        char* name = XGetAtomName(display, atoms[i]);
        printf("%s%s", i ? " " : "", name ? name : "?");
        if (name)
            XFree(name);
    }
}

static int ask(const char* mode)
{
    Atom target = utf8;
    Atom property = answerProperty;
    if (strcmp(mode, "targets") == 0)
        target = targets;
    else if (strcmp(mode, "none") == 0)
        property = None;
    else if (strcmp(mode, "gone") != 0 && strcmp(mode, "text") != 0) {
        fprintf(stderr, "no ask mode %s\n", mode);
        return 2;
    }
    XConvertSelection(display, clipboard, target, property, window, CurrentTime);
    if (strcmp(mode, "gone") == 0) {
        XDestroyWindow(display, window);
        XSync(display, False);
        printf("gone\n");
        return 0;
    }
    const double deadline = now() + 3;
    XEvent event;
    for (;;) {
        const double left = deadline - now();
        if (left <= 0 || !waitForEvent(left)) {
            printf("no answer\n");
            return 1;
        }
        XNextEvent(display, &event);
        if (event.type == SelectionNotify)
            break;
    }
    if (event.xselection.property == None) {
        printf("refused\n");
        return 0;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = NULL;
    XGetWindowProperty(display, window, event.xselection.property, 0, 1024, True, AnyPropertyType, &type, &format,
                       &count, &after, &data);
    char* propertyName = XGetAtomName(display, event.xselection.property);
    char* typeName = type != None ? XGetAtomName(display, type) : NULL;
    printf("property %s type %s format %d: ", propertyName ? propertyName : "?", typeName ? typeName : "None",
           format);
    if (type == XA_ATOM && format == 32)
        printAtoms(data, count);
    else if (format == 8 && data)
        fwrite(data, 1, count, stdout);
    printf("\n");
    if (propertyName)
        XFree(propertyName);
    if (typeName)
        XFree(typeName);
    if (data)
        XFree(data);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s own|ask MODE\n", argv[0]);
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    clipboard = atom("CLIPBOARD");
    targets = atom("TARGETS");
    utf8 = atom("UTF8_STRING");
    incr = atom("INCR");
    answerProperty = atom("E2E_ANSWER");
    if (strcmp(argv[1], "own") == 0)
        return own(argv[2]);
    if (strcmp(argv[1], "ask") == 0)
        return ask(argv[2]);
    fprintf(stderr, "usage: %s own|ask MODE\n", argv[0]);
    return 2;
}
