// The requests and replies are the extensions' own (the protocol headers),
// sent and read through Xlib's interface for extensions (Xlibint.h), the way
// the Xinerama and RandR libraries do it themselves. A reply is never
// trusted further than its length: a list longer than the reply that
// carries it is read as empty, and whatever the reply holds beyond what is
// read is skipped, so a faulty server cannot make Xlib read past a reply.

#include "ScreenQueries.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dlfcn.h>

// Xlibint.h defines min and max as macros, which no header after it expects.
#include <X11/Xlibint.h>
#include <X11/extensions/XI.h>
#include <X11/extensions/XIproto.h>
#include <X11/extensions/panoramiXproto.h>
#include <X11/extensions/randrproto.h>
#undef min
#undef max

namespace screens {
namespace {

// What the server said of one extension on one display: its codes, or
// that it has no such extension. As the display closes, a hook forgets them
// here, so that a display opened later at the same address asks afresh.
struct Known {
    Display* display = nullptr;
    const char* name = nullptr;
    XExtCodes* codes = nullptr;
    // The codes of an extension asked about ahead (askAhead), which Xlib
    // does not keep for the program.
    XExtCodes own{};
    // Asked ahead and not answered yet: the question's request number.
    unsigned long pending = 0;
    // RandR only: whether its version has been asked on this display.
    bool versionAsked = false;
};

// A program has one display and asks of two extensions; more places serve
// the tests, which open several displays at once.
std::array<Known, 16> known;

// The screens asked for together with xineramaIsActive's question, for the
// xineramaQueryScreens that FLTK asks right after it. They are handed out
// only while no other request has gone to the display since, so they are
// never older than the answer that Xinerama is active.
struct ScreensAhead {
    Display* display = nullptr;
    unsigned long request = 0;
    XineramaScreen* screens = nullptr;
    int count = 0;
};
ScreensAhead screensAhead;

void dropScreensAhead()
{
    if (screensAhead.screens)
        XFree(screensAhead.screens);
    screensAhead = ScreensAhead{};
}

// The questions of askAhead on the one display asked ahead, answered as
// Xlib reads the replies of a later request.
struct AskedAhead {
    Display* display = nullptr;
    _XAsyncHandler handler{};
    std::array<Known*, 2> entries{};
    int unanswered = 0;
};
AskedAhead askedAhead;

// The answers about the screens asked ahead (askScreensAhead) on one
// display, taken by the first randrSizes, xineramaIsActive and
// xineramaQueryScreens that ask the same. A request number is that of a
// question not answered yet; "ready" marks an answer not taken yet.
struct ScreenAnswers {
    Display* display = nullptr;
    _XAsyncHandler handler{};
    int unanswered = 0;
    // A screen changed after they were asked: they are not handed out.
    bool stale = false;
    unsigned long versionRequest = 0;
    int screen = 0;
    unsigned long sizesRequest = 0;
    bool sizesReady = false;
    RandrSize* sizes = nullptr;
    int sizeCount = 0;
    unsigned long activeRequest = 0;
    bool activeReady = false;
    bool active = false;
    unsigned long screensRequest = 0;
    bool screensReady = false;
    XineramaScreen* screens = nullptr;
    int screenCount = 0;
};
ScreenAnswers answersAhead;

// Lets another display ask ahead once every answer has come and none is
// left to take.
void finishAnswersAhead()
{
    if (answersAhead.unanswered > 0)
        return;
    if (answersAhead.stale) {
        std::free(answersAhead.sizes);
        if (answersAhead.screens)
            XFree(answersAhead.screens);
        answersAhead = ScreenAnswers{};
        return;
    }
    if (!answersAhead.sizesReady && !answersAhead.activeReady && !answersAhead.screensReady)
        answersAhead = ScreenAnswers{};
}

// The whole of a reply handed to an async handler, at most 16 kB of it (a
// list of sizes or screens is far shorter); nullptr for a longer one,
// which is skipped.
const char* wholeReply(Display* display, xReply* reply, char* buffer, int length, std::vector<char>& storage)
{
    const unsigned long words = reply->generic.length;
    constexpr unsigned long mostWords = 4096;
    if (words > mostWords) {
        xReply header;
        _XGetAsyncReply(display, reinterpret_cast<char*>(&header), reply, buffer, length, 0, True);
        return nullptr;
    }
    storage.resize(sz_xReply + words * 4);
    return _XGetAsyncReply(display, storage.data(), reply, buffer, length, static_cast<int>(words), True);
}

Bool takeScreenAnswer(Display* display, xReply* reply, char* buffer, int length, XPointer)
{
    ScreenAnswers& a = answersAhead;
    const unsigned long request = display->last_request_read;
    if (request == 0
        || (request != a.versionRequest && request != a.sizesRequest && request != a.activeRequest
            && request != a.screensRequest))
        return False;
    // An error is reported as Xlib reports it, and the question counts as
    // answered with nothing.
    const bool failed = reply->generic.type == X_Error;
    std::vector<char> storage;
    if (request == a.versionRequest) {
        a.versionRequest = 0;
        if (!failed) {
            xRRQueryVersionReply version;
            _XGetAsyncReply(display, reinterpret_cast<char*>(&version), reply, buffer, length,
                            (sz_xRRQueryVersionReply - sz_xReply) >> 2, True);
        }
    } else if (request == a.sizesRequest) {
        a.sizesRequest = 0;
        a.sizesReady = true;
        const char* whole = failed ? nullptr : wholeReply(display, reply, buffer, length, storage);
        if (whole) {
            xRRGetScreenInfoReply info;
            std::memcpy(&info, whole, sizeof info);
            const unsigned long number = info.nSizes;
            if (number > 0 && number <= info.length / (sz_xScreenSizes / 4)) {
                a.sizes = static_cast<RandrSize*>(std::malloc(number * sizeof(RandrSize)));
                if (a.sizes) {
                    for (unsigned long n = 0; n < number; ++n) {
                        xScreenSizes wire;
                        std::memcpy(&wire, whole + sz_xRRGetScreenInfoReply + n * sz_xScreenSizes, sizeof wire);
                        a.sizes[n] = {wire.widthInPixels, wire.heightInPixels, wire.widthInMillimeters,
                                      wire.heightInMillimeters};
                    }
                    a.sizeCount = static_cast<int>(number);
                }
            }
        }
    } else if (request == a.activeRequest) {
        a.activeRequest = 0;
        a.activeReady = true;
        if (!failed) {
            xXineramaIsActiveReply answer;
            const auto* got = reinterpret_cast<xXineramaIsActiveReply*>(
                _XGetAsyncReply(display, reinterpret_cast<char*>(&answer), reply, buffer, length,
                                (sz_XineramaIsActiveReply - sz_xReply) >> 2, True));
            a.active = got->state != 0;
        }
    } else {
        a.screensRequest = 0;
        a.screensReady = true;
        const char* whole = failed ? nullptr : wholeReply(display, reply, buffer, length, storage);
        if (whole) {
            xXineramaQueryScreensReply answer;
            std::memcpy(&answer, whole, sizeof answer);
            const unsigned long number = answer.number;
            if (number > 0 && number <= answer.length / (sz_XineramaScreenInfo / 4)) {
                a.screens = static_cast<XineramaScreen*>(Xmalloc(number * sizeof(XineramaScreen)));
                if (a.screens) {
                    for (unsigned long n = 0; n < number; ++n) {
                        xXineramaScreenInfo wire;
                        std::memcpy(&wire, whole + sz_XineramaQueryScreensReply + n * sz_XineramaScreenInfo,
                                    sizeof wire);
                        a.screens[n] = {static_cast<int>(n), wire.x_org, wire.y_org, static_cast<short>(wire.width),
                                        static_cast<short>(wire.height)};
                    }
                    a.screenCount = static_cast<int>(number);
                }
            }
        }
    }
    if (--a.unanswered == 0)
        DeqAsyncHandler(display, &a.handler);
    return failed ? False : True;
}

// Reads the answers asked ahead on the display that are still on their
// way: those already come without waiting, the others with a round trip.
void readAnswersAhead(Display* display)
{
    if (answersAhead.display != display || answersAhead.unanswered == 0)
        return;
    XEventsQueued(display, QueuedAfterReading);
    if (answersAhead.unanswered > 0)
        XSync(display, False);
}

// A screen changed: the answers asked before are no longer handed out.
void markAnswersStale(Display* display)
{
    if (answersAhead.display != display)
        return;
    answersAhead.stale = true;
    finishAnswersAhead();
}

int forgetDisplay(Display* display, XExtCodes*)
{
    for (Known& entry : known)
        if (entry.display == display)
            entry = Known{};
    if (screensAhead.display == display)
        dropScreensAhead();
    if (askedAhead.display == display)
        askedAhead = AskedAhead{};
    if (answersAhead.display == display) {
        std::free(answersAhead.sizes);
        if (answersAhead.screens)
            XFree(answersAhead.screens);
        answersAhead = ScreenAnswers{};
    }
    return 0;
}

// A vacant place in the table for an answer about the display, nullptr
// where none is left. The hook that forgets the display's answers hangs on
// an extension number of the program's own, which costs no round trip and
// is there also where the server has none of the extensions asked.
Known* vacantEntry(Display* display)
{
    Known* vacant = nullptr;
    bool displayKnown = false;
    for (Known& entry : known) {
        displayKnown = displayKnown || entry.display == display;
        if (!entry.display && !vacant)
            vacant = &entry;
    }
    if (!vacant || displayKnown)
        return vacant;
    XExtCodes* own = XAddExtension(display);
    if (!own)
        return nullptr;
    XESetCloseDisplay(display, own->extension, forgetDisplay);
    return vacant;
}

// The extension's codes on the display, nothing where the server lacks it.
// The server is asked once per display and extension; an answer asked
// ahead and not read yet is read now.
Known* knownEntry(Display* display, const char* name)
{
    for (Known& entry : known) {
        if (entry.display != display || std::strcmp(entry.name, name) != 0)
            continue;
        // Xlib reads the reply, and hands it to takeExtensionReply, on its
        // way to the reply of the round trip.
        if (entry.pending)
            XSync(display, False);
        if (entry.pending && askedAhead.display == display) {
            // No answer came (the connection is failing): the extensions
            // count as missing, and no late reply is taken for them.
            Display* const dpy = display;
            LockDisplay(dpy);
            DeqAsyncHandler(display, &askedAhead.handler);
            UnlockDisplay(display);
            for (Known* asked : askedAhead.entries)
                if (asked)
                    *asked = Known{display, asked->name};
            askedAhead = AskedAhead{};
        }
        return &entry;
    }
    XExtCodes* codes = XInitExtension(display, name);
    Known* vacant = vacantEntry(display);
    if (!vacant) {
        // An answer the table has no room for is asked again next time,
        // which costs a round trip but gives the same answer.
        static Known uncached;
        uncached = Known{display, name, codes};
        return &uncached;
    }
    *vacant = Known{display, name, codes};
    return vacant;
}

XExtCodes* extensionCodes(Display* display, const char* name)
{
    return knownEntry(display, name)->codes;
}

Bool takeExtensionReply(Display* display, xReply* reply, char* buffer, int length, XPointer data)
{
    auto& asked = *reinterpret_cast<AskedAhead*>(data);
    for (Known*& entry : asked.entries) {
        if (!entry || display->last_request_read != entry->pending)
            continue;
        // QueryExtension has no error of its own; any other is reported as
        // Xlib reports it, and the extension counted as missing.
        const bool answered = reply->generic.type != X_Error;
        if (answered) {
            xQueryExtensionReply storage;
            const auto* answer = reinterpret_cast<xQueryExtensionReply*>(
                _XGetAsyncReply(display, reinterpret_cast<char*>(&storage), reply, buffer, length,
                                (SIZEOF(xQueryExtensionReply) - SIZEOF(xReply)) >> 2, True));
            entry->own = XExtCodes{0, answer->major_opcode, answer->first_event, answer->first_error};
            entry->codes = answer->present ? &entry->own : nullptr;
        }
        entry->pending = 0;
        entry = nullptr;
        if (--asked.unanswered == 0) {
            DeqAsyncHandler(display, &asked.handler);
            asked.display = nullptr;
        }
        return answered ? True : False;
    }
    return False;
}

// Skips what is left of the reply after `read` bytes of its extra data.
void skipRest(Display* display, const xGenericReply& reply, unsigned long read)
{
    const unsigned long length = static_cast<unsigned long>(reply.length) * 4;
    if (length > read)
        _XEatData(display, length - read);
}

} // namespace

void askAhead(Display* display)
{
    // One display at a time; another asks as its questions come.
    if (askedAhead.display)
        return;
    const char* const names[] = {RANDR_NAME, PANORAMIX_PROTOCOL_NAME};
    for (const char* name : names)
        for (const Known& entry : known)
            if (entry.display == display && std::strcmp(entry.name, name) == 0)
                return;
    Known* entries[2] = {};
    for (int n = 0; n < 2; ++n) {
        entries[n] = vacantEntry(display);
        if (!entries[n]) {
            if (n > 0)
                *entries[0] = Known{};
            return;
        }
        *entries[n] = Known{display, names[n]};
    }
    // Xlib's request macros name the display dpy.
    Display* const dpy = display;
    LockDisplay(dpy);
    // The handler comes first: Xlib expects replies to the requests sent
    // while one is waiting, and to no others.
    askedAhead = AskedAhead{display, {}, {entries[0], entries[1]}, 2};
    askedAhead.handler.next = display->async_handlers;
    askedAhead.handler.handler = takeExtensionReply;
    askedAhead.handler.data = reinterpret_cast<XPointer>(&askedAhead);
    display->async_handlers = &askedAhead.handler;
    for (int n = 0; n < 2; ++n) {
        const auto length = static_cast<long>(std::strlen(names[n]));
        xQueryExtensionReq* request;
        GetReq(QueryExtension, request);
        request->nbytes = static_cast<CARD16>(length);
        request->length = static_cast<CARD16>(request->length + ((length + 3) >> 2));
        entries[n]->pending = display->request;
        Data(dpy, names[n], length);
    }
    UnlockDisplay(display);
    SyncHandle();
}

namespace {

// The answer to XineramaIsActive, read as Xlib reads the reply of the
// request after it.
struct ActiveQuery {
    unsigned long request;
    bool answered;
    bool active;
};

Bool takeActiveReply(Display* display, xReply* reply, char* buffer, int length, XPointer data)
{
    auto& query = *reinterpret_cast<ActiveQuery*>(data);
    if (display->last_request_read != query.request || reply->generic.type == X_Error)
        return False;
    xXineramaIsActiveReply storage;
    const auto* answer = reinterpret_cast<xXineramaIsActiveReply*>(
        _XGetAsyncReply(display, reinterpret_cast<char*>(&storage), reply, buffer, length,
                        (sz_XineramaIsActiveReply - sz_xReply) >> 2, True));
    query.answered = true;
    query.active = answer->state != 0;
    return True;
}

// Sends XineramaQueryScreens and reads its answer, with the display locked.
XineramaScreen* queryScreens(Display* display, const XExtCodes& codes, int* count)
{
    *count = 0;
    // Xlib's request macros name the display dpy.
    Display* const dpy = display;
    xXineramaQueryScreensReq* request;
    GetReq(XineramaQueryScreens, request);
    request->reqType = static_cast<CARD8>(codes.major_opcode);
    request->panoramiXReqType = X_XineramaQueryScreens;
    xXineramaQueryScreensReply reply;
    XineramaScreen* screens = nullptr;
    if (_XReply(display, reinterpret_cast<xReply*>(&reply), 0, xFalse)) {
        unsigned long read = 0;
        const unsigned long number = reply.number;
        if (number > 0 && number <= reply.length / (sz_XineramaScreenInfo / 4)) {
            screens = static_cast<XineramaScreen*>(Xmalloc(number * sizeof(XineramaScreen)));
            if (screens) {
                for (unsigned long n = 0; n < number; ++n) {
                    xXineramaScreenInfo wire;
                    _XRead(display, reinterpret_cast<char*>(&wire), sz_XineramaScreenInfo);
                    screens[n] = {static_cast<int>(n), wire.x_org, wire.y_org, static_cast<short>(wire.width),
                                  static_cast<short>(wire.height)};
                }
                read = number * sz_XineramaScreenInfo;
                *count = static_cast<int>(number);
            }
        }
        skipRest(display, *reinterpret_cast<xGenericReply*>(&reply), read);
    }
    return screens;
}

} // namespace

Bool xineramaIsActive(Display* display)
{
    if (answersAhead.display == display && !answersAhead.stale
        && (answersAhead.activeRequest || answersAhead.activeReady)) {
        readAnswersAhead(display);
        if (answersAhead.activeReady && answersAhead.screensReady && !answersAhead.stale) {
            const Bool active = answersAhead.active ? True : False;
            dropScreensAhead();
            screensAhead = ScreensAhead{display, display->request, answersAhead.screens, answersAhead.screenCount};
            answersAhead.screens = nullptr;
            answersAhead.activeReady = false;
            answersAhead.screensReady = false;
            finishAnswersAhead();
            return active;
        }
    }
    XExtCodes* codes = extensionCodes(display, PANORAMIX_PROTOCOL_NAME);
    if (!codes)
        return False;
    // The screens are asked for in the same round trip, since whoever asks
    // whether Xinerama is active asks for its screens next: FLTK does.
    // Xlib's request macros name the display dpy.
    Display* const dpy = display;
    LockDisplay(dpy);
    xXineramaIsActiveReq* request;
    GetReq(XineramaIsActive, request);
    request->reqType = static_cast<CARD8>(codes->major_opcode);
    request->panoramiXReqType = X_XineramaIsActive;
    ActiveQuery query{display->request, false, false};
    _XAsyncHandler handler;
    handler.next = display->async_handlers;
    handler.handler = takeActiveReply;
    handler.data = reinterpret_cast<XPointer>(&query);
    display->async_handlers = &handler;
    int count = 0;
    XineramaScreen* screens = queryScreens(display, *codes, &count);
    DeqAsyncHandler(display, &handler);
    dropScreensAhead();
    screensAhead = ScreensAhead{display, display->request, screens, count};
    UnlockDisplay(display);
    SyncHandle();
    return query.active ? True : False;
}

XineramaScreen* xineramaQueryScreens(Display* display, int* count)
{
    *count = 0;
    if (screensAhead.display == display && screensAhead.request == display->request) {
        XineramaScreen* screens = screensAhead.screens;
        *count = screensAhead.count;
        screensAhead = ScreensAhead{};
        return screens;
    }
    XExtCodes* codes = extensionCodes(display, PANORAMIX_PROTOCOL_NAME);
    if (!codes)
        return nullptr;
    // Xlib's request macros name the display dpy.
    Display* const dpy = display;
    LockDisplay(dpy);
    XineramaScreen* screens = queryScreens(display, *codes, count);
    UnlockDisplay(display);
    SyncHandle();
    return screens;
}

namespace {

// The client's side of RandR's screen-change notice, laid out as the RandR
// library's XRRScreenChangeNotifyEvent.
struct ScreenChange {
    int type;
    unsigned long serial;
    Bool send_event;
    Display* display;
    Window window;
    Window root;
    Time timestamp;
    Time config_timestamp;
    unsigned short size_index;
    unsigned short subpixel_order;
    unsigned short rotation;
    int width;
    int height;
    int mwidth;
    int mheight;
};
static_assert(sizeof(ScreenChange) <= sizeof(XEvent));

Bool screenChangeFromWire(Display* display, XEvent* event, xEvent* wire)
{
    auto& from = *reinterpret_cast<xRRScreenChangeNotifyEvent*>(wire);
    auto& to = *reinterpret_cast<ScreenChange*>(event);
    to.type = from.type & 0x7F;
    to.serial = _XSetLastRequestRead(display, reinterpret_cast<xGenericReply*>(wire));
    to.send_event = (from.type & 0x80) != 0;
    to.display = display;
    to.window = from.window;
    to.root = from.root;
    to.timestamp = from.timestamp;
    to.config_timestamp = from.configTimestamp;
    to.size_index = from.sizeID;
    to.subpixel_order = from.subpixelOrder;
    to.rotation = from.rotation;
    to.width = from.widthInPixels;
    to.height = from.heightInPixels;
    to.mwidth = from.widthInMillimeters;
    to.mheight = from.heightInMillimeters;
    return True;
}

int screenOfRoot(Display* display, Window root)
{
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        if (RootWindow(display, screen) == root)
            return screen;
    return -1;
}

// The version of RandR this client speaks, told to the server once per
// display with the first list of sizes, as the RandR library tells it: the
// server then sends rates with each list, which the list here skips.
struct VersionQuery {
    unsigned long sequence;
    bool answered;
    CARD32 major;
    CARD32 minor;
};

Bool takeVersionReply(Display* display, xReply* reply, char* buffer, int length, XPointer data)
{
    auto& query = *reinterpret_cast<VersionQuery*>(data);
    if (display->last_request_read != query.sequence || reply->generic.type == X_Error)
        return False;
    xRRQueryVersionReply storage;
    auto* version = reinterpret_cast<xRRQueryVersionReply*>(
        _XGetAsyncReply(display, reinterpret_cast<char*>(&storage), reply, buffer, length,
                        (sz_xRRQueryVersionReply - sz_xReply) >> 2, True));
    query.answered = true;
    query.major = version->majorVersion;
    query.minor = version->minorVersion;
    return True;
}

RandrSize* sizesBlock = nullptr;

} // namespace

Bool randrQueryExtension(Display* display, int* eventBase, int* errorBase)
{
    XExtCodes* codes = extensionCodes(display, RANDR_NAME);
    if (!codes)
        return False;
    XESetWireToEvent(display, codes->first_event + RRScreenChangeNotify, screenChangeFromWire);
    *eventBase = codes->first_event;
    *errorBase = codes->first_error;
    return True;
}

void randrSelectInput(Display* display, Window window, int mask)
{
    XExtCodes* codes = extensionCodes(display, RANDR_NAME);
    if (!codes)
        return;
    // Xlib's request macros name the display dpy.
    Display* const dpy = display;
    LockDisplay(dpy);
    xRRSelectInputReq* request;
    GetReq(RRSelectInput, request);
    request->reqType = static_cast<CARD8>(codes->major_opcode);
    request->randrReqType = X_RRSelectInput;
    request->window = static_cast<CARD32>(window);
    request->enable = static_cast<CARD16>(mask);
    UnlockDisplay(display);
    SyncHandle();
}

int randrUpdateConfiguration(XEvent* event)
{
    Display* display = event->xany.display;
    if (event->type == ConfigureNotify) {
        const int screen = screenOfRoot(display, event->xconfigure.window);
        if (screen >= 0) {
            ScreenOfDisplay(display, screen)->width = event->xconfigure.width;
            ScreenOfDisplay(display, screen)->height = event->xconfigure.height;
            markAnswersStale(display);
            return 1;
        }
    }
    XExtCodes* codes = extensionCodes(display, RANDR_NAME);
    if (!codes || event->type - codes->first_event != RRScreenChangeNotify)
        return 0;
    const auto& change = *reinterpret_cast<const ScreenChange*>(event);
    const int screen = screenOfRoot(display, change.root);
    if (screen < 0)
        return 0;
    Screen& to = *ScreenOfDisplay(display, screen);
    const bool turned = (change.rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
    to.width = turned ? change.height : change.width;
    to.height = turned ? change.width : change.height;
    to.mwidth = turned ? change.mheight : change.mwidth;
    to.mheight = turned ? change.mwidth : change.mheight;
    // Xrender keeps the screen's subpixel order, which the RandR library
    // updates here; where Xrender is not loaded yet it reads the new order
    // from the server when it is.
    if (void* xrender = dlopen("libXrender.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
        using SetOrder = Bool(Display*, int, int);
        if (auto* set = reinterpret_cast<SetOrder*>(dlsym(xrender, "XRenderSetSubpixelOrder")))
            set(display, screen, change.subpixel_order);
        dlclose(xrender);
    }
    markAnswersStale(display);
    return 1;
}

RandrSize* randrSizes(Display* display, int screen, int* count)
{
    *count = 0;
    if (answersAhead.display == display && !answersAhead.stale && screen == answersAhead.screen
        && (answersAhead.sizesRequest || answersAhead.sizesReady)) {
        readAnswersAhead(display);
        if (answersAhead.sizesReady && !answersAhead.stale) {
            std::free(sizesBlock);
            sizesBlock = answersAhead.sizes;
            *count = answersAhead.sizeCount;
            answersAhead.sizes = nullptr;
            answersAhead.sizesReady = false;
            finishAnswersAhead();
            return sizesBlock;
        }
    }
    Known* randr = knownEntry(display, RANDR_NAME);
    XExtCodes* codes = randr->codes;
    if (!codes || screen < 0 || screen >= ScreenCount(display))
        return nullptr;

    // Xlib's request macros name the display dpy.
    Display* const dpy = display;
    LockDisplay(dpy);
    VersionQuery query{};
    _XAsyncHandler handler;
    bool askingVersion = false;
    if (!randr->versionAsked) {
        xRRQueryVersionReq* request;
        GetReq(RRQueryVersion, request);
        request->reqType = static_cast<CARD8>(codes->major_opcode);
        request->randrReqType = X_RRQueryVersion;
        request->majorVersion = RANDR_MAJOR;
        request->minorVersion = RANDR_MINOR;
        query.sequence = display->request;
        handler.next = display->async_handlers;
        handler.handler = takeVersionReply;
        handler.data = reinterpret_cast<XPointer>(&query);
        display->async_handlers = &handler;
        askingVersion = true;
    }
    xRRGetScreenInfoReq* request;
    GetReq(RRGetScreenInfo, request);
    request->reqType = static_cast<CARD8>(codes->major_opcode);
    request->randrReqType = X_RRGetScreenInfo;
    request->window = static_cast<CARD32>(RootWindow(display, screen));
    xRRGetScreenInfoReply reply;
    const bool answered = _XReply(display, reinterpret_cast<xReply*>(&reply), 0, xFalse) != 0;
    if (askingVersion) {
        DeqAsyncHandler(display, &handler);
        randr->versionAsked = true;
    }
    RandrSize* sizes = nullptr;
    if (answered) {
        unsigned long read = 0;
        const unsigned long number = reply.nSizes;
        if (number > 0 && number <= reply.length / (sz_xScreenSizes / 4)) {
            sizes = static_cast<RandrSize*>(std::malloc(number * sizeof(RandrSize)));
            if (sizes) {
                for (unsigned long n = 0; n < number; ++n) {
                    xScreenSizes wire;
                    _XRead(display, reinterpret_cast<char*>(&wire), sz_xScreenSizes);
                    sizes[n] = {wire.widthInPixels, wire.heightInPixels, wire.widthInMillimeters,
                                wire.heightInMillimeters};
                }
                read = number * sz_xScreenSizes;
                *count = static_cast<int>(number);
            }
        }
        // The rates that follow are not asked for.
        skipRest(display, *reinterpret_cast<xGenericReply*>(&reply), read);
    }
    UnlockDisplay(display);
    SyncHandle();
    std::free(sizesBlock);
    sizesBlock = sizes;
    return sizes;
}

namespace {

// A device's fixed part on the wire: its type, id, number of classes, use
// and master.
constexpr std::size_t deviceInfoSize = 8;
static_assert(sizeof(xDeviceInfo) == deviceInfoSize);

// The devices' names in the extra data of a reply to ListInputDevices, of
// `count` devices: their fixed parts, then the classes of every device one
// after another (each giving its own length), then one counted string for
// each. The names end at the first one that would reach past the data.
std::vector<std::string> namesInReply(const std::vector<char>& data, unsigned count)
{
    std::vector<std::string> names;
    std::size_t at = std::size_t{count} * deviceInfoSize;
    if (at > data.size())
        return names;
    unsigned classes = 0;
    for (unsigned n = 0; n < count; ++n)
        classes += static_cast<unsigned char>(data[n * deviceInfoSize + offsetof(xDeviceInfo, num_classes)]);
    for (unsigned n = 0; n < classes; ++n) {
        // A class's first two bytes are its kind and its length in bytes.
        if (at + 2 > data.size())
            return names;
        const std::size_t length = static_cast<unsigned char>(data[at + 1]);
        if (length < 2)
            return names; // the next class would be read where this one is
        at += length;
    }
    for (unsigned n = 0; n < count; ++n) {
        if (at >= data.size())
            break;
        const std::size_t length = static_cast<unsigned char>(data[at]);
        if (at + 1 + length > data.size())
            break;
        names.emplace_back(data.data() + at + 1, length);
        at += 1 + length;
    }
    return names;
}

} // namespace

std::vector<std::string> inputDeviceNames(Display* display)
{
    XExtCodes* codes = extensionCodes(display, INAME);
    if (!codes)
        return {};
    // Xlib's request macros name the display dpy.
    Display* const dpy = display;
    LockDisplay(dpy);
    xListInputDevicesReq* request;
    GetReq(ListInputDevices, request);
    request->reqType = static_cast<CARD8>(codes->major_opcode);
    request->ReqType = X_ListInputDevices;
    xListInputDevicesReply reply;
    std::vector<char> data;
    unsigned count = 0;
    if (_XReply(display, reinterpret_cast<xReply*>(&reply), 0, xFalse)) {
        const unsigned long length = static_cast<unsigned long>(reply.length) * 4;
        // A server has a few dozen devices; a list of more than 64 KiB
        // would be no true one, and is skipped unread.
        if (length <= 65536) {
            data.resize(length);
            _XRead(display, data.data(), static_cast<long>(length));
            count = reply.ndevices;
        } else {
            _XEatData(display, length);
        }
    }
    UnlockDisplay(display);
    SyncHandle();
    return namesInReply(data, count);
}

bool serverIsXWayland(Display* display)
{
    for (const std::string& name : inputDeviceNames(display))
        if (name.starts_with("xwayland-"))
            return true;
    return false;
}

void askScreensAhead(Display* display)
{
    // One display at a time; another asks as its questions come.
    if (answersAhead.display)
        return;
    Known* randr = knownEntry(display, RANDR_NAME);
    const XExtCodes* randrCodes = randr->codes;
    const XExtCodes* xineramaCodes = extensionCodes(display, PANORAMIX_PROTOCOL_NAME);
    if (!randrCodes && !xineramaCodes)
        return;
    // Xlib's request macros name the display dpy.
    Display* const dpy = display;
    LockDisplay(dpy);
    // The handler comes first: Xlib expects replies to the requests sent
    // while one is waiting, and to no others.
    answersAhead = ScreenAnswers{};
    answersAhead.display = display;
    answersAhead.handler.next = display->async_handlers;
    answersAhead.handler.handler = takeScreenAnswer;
    answersAhead.handler.data = nullptr;
    display->async_handlers = &answersAhead.handler;
    if (randrCodes) {
        if (!randr->versionAsked) {
            xRRQueryVersionReq* request;
            GetReq(RRQueryVersion, request);
            request->reqType = static_cast<CARD8>(randrCodes->major_opcode);
            request->randrReqType = X_RRQueryVersion;
            request->majorVersion = RANDR_MAJOR;
            request->minorVersion = RANDR_MINOR;
            answersAhead.versionRequest = display->request;
            ++answersAhead.unanswered;
            randr->versionAsked = true;
        }
        answersAhead.screen = DefaultScreen(display);
        xRRGetScreenInfoReq* request;
        GetReq(RRGetScreenInfo, request);
        request->reqType = static_cast<CARD8>(randrCodes->major_opcode);
        request->randrReqType = X_RRGetScreenInfo;
        request->window = static_cast<CARD32>(RootWindow(display, answersAhead.screen));
        answersAhead.sizesRequest = display->request;
        ++answersAhead.unanswered;
    }
    if (xineramaCodes) {
        xXineramaIsActiveReq* active;
        GetReq(XineramaIsActive, active);
        active->reqType = static_cast<CARD8>(xineramaCodes->major_opcode);
        active->panoramiXReqType = X_XineramaIsActive;
        answersAhead.activeRequest = display->request;
        xXineramaQueryScreensReq* screens;
        GetReq(XineramaQueryScreens, screens);
        screens->reqType = static_cast<CARD8>(xineramaCodes->major_opcode);
        screens->panoramiXReqType = X_XineramaQueryScreens;
        answersAhead.screensRequest = display->request;
        answersAhead.unanswered += 2;
    }
    UnlockDisplay(display);
    SyncHandle();
    // On their way now, answered while the program goes on.
    XFlush(display);
}

} // namespace screens
