// The program's own Xinerama and RandR questions against the libraries'
// answers, on X servers of the test's own: Xvfb with a real Xinerama over
// two screens, Xvfb whose Xinerama is RandR's stand-in, two separate X
// screens, and a server with neither extension; the input devices, also of
// an Xephyr. And a screen-change notice
// sent to a window, read as an event and taken into the screen's size, also
// for a screen turned a quarter turn.

// GoogleTest comes before X11's headers, whose None and Bool it would not
// survive.
#include <gtest/gtest.h>

#include "gui/ScreenQueries.h"

#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/randr.h>
#include <X11/extensions/randrproto.h>
#undef min
#undef max

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// An Xvfb started with the arguments, on a display number it picks itself;
// or another X server, such as an Xephyr in a window of the host display.
class Server {
public:
    explicit Server(const std::vector<std::string>& arguments, const char* program = "Xvfb",
                    const std::string& host = {})
    {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            const int out = open("/dev/null", O_WRONLY);
            dup2(out, 1);
            dup2(out, 2);
            dup2(pipe[1], 3);
            if (!host.empty())
                setenv("DISPLAY", host.c_str(), 1);
            std::vector<std::string> words{program, "-displayfd", "3", "-nolisten", "tcp"};
            words.insert(words.end(), arguments.begin(), arguments.end());
            std::vector<char*> argv;
            for (std::string& word : words)
                argv.push_back(word.data());
            argv.push_back(nullptr);
            execvp(program, argv.data());
            _exit(127);
        }
        close(pipe[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd waiting{pipe[0], POLLIN, 0};
        while (poll(&waiting, 1, 20000) > 0) {
            char c;
            if (read(pipe[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(pipe[0]);
        if (!number.empty())
            name = ":" + number;
    }
    ~Server()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    std::string name;

private:
    pid_t pid = -1;
};

// A connection to the server, waited for up to five seconds: a server
// that has just lost its last client resets and takes no connection for a
// moment.
Display* connectTo(const std::string& name)
{
    for (int tried = 0; tried < 100; ++tried) {
        if (Display* display = XOpenDisplay(name.c_str()))
            return display;
        poll(nullptr, 0, 50);
    }
    return nullptr;
}

// The RandR library, opened as FLTK opens it; only the test maps it.
struct RandrLibrary {
    void* handle = dlopen("libXrandr.so.2", RTLD_NOW | RTLD_LOCAL);
    template <typename Function>
    Function* find(const char* name) const
    {
        return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
    }
};

// The XInput library, opened by the test alone, and its device list's
// entries as it lays them out.
struct InputLibrary {
    void* handle = dlopen("libXi.so.6", RTLD_NOW | RTLD_LOCAL);
    template <typename Function>
    Function* find(const char* name) const
    {
        return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
    }
};
struct DeviceInfo {
    XID id;
    Atom type;
    char* name;
    int num_classes;
    int use;
    void* inputclassinfo;
};

// The server's input devices' names as the program reads them, held against
// the XInput library's on another connection, and that the server is no
// XWayland; the program's connection is in step with the server after it.
void expectDevicesAsTheLibraryGives(Display* mine, Display* theirs)
{
    InputLibrary xi;
    auto* list = xi.find<DeviceInfo*(Display*, int*)>("XListInputDevices");
    auto* freeList = xi.find<void(DeviceInfo*)>("XFreeDeviceList");
    ASSERT_TRUE(list && freeList) << "the XInput library (libXi6) is missing";
    int count = 0;
    DeviceInfo* devices = list(theirs, &count);
    std::vector<std::string> theirNames;
    for (int n = 0; n < count; ++n)
        theirNames.emplace_back(devices[n].name);
    if (devices)
        freeList(devices);
    // Twice: the second time without the extension asked again.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(screens::inputDeviceNames(mine), theirNames);
        EXPECT_FALSE(screens::serverIsXWayland(mine));
    }
    EXPECT_GE(theirNames.size(), 4u) << "the core pointer and keyboard and their XTEST devices";
    EXPECT_NE(XSync(mine, False), 0);
}

struct ServerCase {
    const char* what;
    std::vector<std::string> arguments;
    bool xinerama; // whether a Xinerama (real or RandR's) answers as active
    std::vector<std::vector<int>> screens; // left, top, width, height
};

// Names the case in the test's messages, instead of its bytes.
void PrintTo(const ServerCase& c, std::ostream* out)
{
    *out << c.what;
}

// Whether the extensions were asked about ahead, as the program does as it
// opens the display, and whether their answers were read with the reply of
// a later request, as at start-up with the first atoms, or only as the
// first question needs them.
// And whether the screens were asked about ahead too, as the program does
// once FLTK has opened the display.
enum class Ahead { notAsked, readWithAnAtom, unread, screensToo };

// Asks ahead as the case has it.
void askAsIn(Ahead ahead, Display* display)
{
    if (ahead == Ahead::notAsked)
        return;
    screens::askAhead(display);
    if (ahead != Ahead::unread)
        XInternAtom(display, "WM_PROTOCOLS", False);
    if (ahead == Ahead::screensToo)
        screens::askScreensAhead(display);
}

const char* aheadName(Ahead ahead)
{
    switch (ahead) {
    case Ahead::readWithAnAtom:
        return "AskedAheadReadWithAnAtom";
    case Ahead::unread:
        return "AskedAheadUnread";
    case Ahead::screensToo:
        return "ScreensAskedAhead";
    case Ahead::notAsked:
        break;
    }
    return "NotAskedAhead";
}

class ScreenQueries : public testing::TestWithParam<std::tuple<ServerCase, Ahead>> {};

TEST_P(ScreenQueries, AnswerAsTheLibrariesDo)
{
    const ServerCase& c = std::get<0>(GetParam());
    Server server(c.arguments);
    ASSERT_FALSE(server.name.empty()) << "Xvfb did not start (it is in the test packages)";
    Display* mine = XOpenDisplay(server.name.c_str());
    Display* theirs = XOpenDisplay(server.name.c_str());
    ASSERT_TRUE(mine && theirs);
    askAsIn(std::get<1>(GetParam()), mine);

    // Xinerama.
    EXPECT_EQ(screens::xineramaIsActive(mine), XineramaIsActive(theirs));
    EXPECT_EQ(screens::xineramaIsActive(mine) != False, c.xinerama);
    // Xinerama's library leaves the number as it was where the server has
    // no Xinerama, so both start as a caller would have them.
    int myCount = 0;
    int theirCount = 0;
    screens::XineramaScreen* myScreens = screens::xineramaQueryScreens(mine, &myCount);
    XineramaScreenInfo* theirScreens = XineramaQueryScreens(theirs, &theirCount);
    ASSERT_EQ(myCount, theirCount);
    ASSERT_EQ(myCount, static_cast<int>(c.screens.size()));
    for (int n = 0; n < myCount; ++n) {
        const std::vector<int> mineSeen{myScreens[n].left, myScreens[n].top, myScreens[n].width, myScreens[n].height};
        const std::vector<int> theirsSeen{theirScreens[n].x_org, theirScreens[n].y_org, theirScreens[n].width,
                                          theirScreens[n].height};
        EXPECT_EQ(mineSeen, theirsSeen) << "screen " << n;
        EXPECT_EQ(mineSeen, c.screens[n]) << "screen " << n;
        EXPECT_EQ(myScreens[n].screenNumber, theirScreens[n].screen_number);
    }
    if (myScreens)
        XFree(myScreens);
    if (theirScreens)
        XFree(theirScreens);

    // RandR: the extension's numbers, and each X screen's sizes.
    RandrLibrary randr;
    auto* queryExtension = randr.find<Bool(Display*, int*, int*)>("XRRQueryExtension");
    auto* sizes = randr.find<screens::RandrSize*(Display*, int, int*)>("XRRSizes");
    ASSERT_TRUE(queryExtension && sizes) << "the RandR library (libXrandr2) is missing";
    int myEvents = -1, myErrors = -1, theirEvents = -1, theirErrors = -1;
    const Bool myRandr = screens::randrQueryExtension(mine, &myEvents, &myErrors);
    ASSERT_EQ(myRandr, queryExtension(theirs, &theirEvents, &theirErrors));
    if (myRandr) {
        EXPECT_EQ(myEvents, theirEvents);
        EXPECT_EQ(myErrors, theirErrors);
    }
    for (int screen = 0; screen < ScreenCount(mine); ++screen) {
        // Twice: the second list comes without the version asked again.
        for (int round = 0; round < 2; ++round) {
            int myNumber = -1, theirNumber = -1;
            screens::RandrSize* myList = screens::randrSizes(mine, screen, &myNumber);
            screens::RandrSize* theirList = sizes(theirs, screen, &theirNumber);
            ASSERT_EQ(myNumber, theirNumber) << "screen " << screen;
            for (int n = 0; n < myNumber; ++n) {
                EXPECT_EQ(myList[n].width, theirList[n].width);
                EXPECT_EQ(myList[n].height, theirList[n].height);
                EXPECT_EQ(myList[n].widthMillimetres, theirList[n].widthMillimetres);
                EXPECT_EQ(myList[n].heightMillimetres, theirList[n].heightMillimetres);
            }
            if (myRandr) {
                EXPECT_GT(myNumber, 0);
            }
        }
    }
    expectDevicesAsTheLibraryGives(mine, theirs);
    // Both connections are still in step with the server.
    EXPECT_NE(XSync(mine, False), 0);
    EXPECT_NE(XSync(theirs, False), 0);
    XCloseDisplay(theirs);
    XCloseDisplay(mine);
}

const ServerCase serverCases[] = {
    {"RealXinerama",
     {"+xinerama", "-screen", "0", "640x480x24", "-screen", "1", "800x600x24"},
     true,
     {{0, 0, 640, 480}, {0, 0, 800, 600}}},
    {"RandrXinerama", {"-screen", "0", "1024x768x24"}, true, {{0, 0, 1024, 768}}},
    {"TwoXScreens", {"-screen", "0", "1024x768x24", "-screen", "1", "640x480x24"}, false, {}},
    {"NeitherExtension", {"-extension", "RANDR", "-extension", "XINERAMA", "-screen", "0", "800x600x24"}, false, {}},
};

INSTANTIATE_TEST_SUITE_P(
    Servers, ScreenQueries,
    testing::Combine(testing::ValuesIn(serverCases),
                     testing::Values(Ahead::notAsked, Ahead::readWithAnAtom, Ahead::unread, Ahead::screensToo)),
    [](const testing::TestParamInfo<std::tuple<ServerCase, Ahead>>& param) {
        return std::string(std::get<0>(param.param).what) + "_" + aheadName(std::get<1>(param.param));
    });

// Sends RandR's screen-change notice, as the server would, to the window,
// whose creator then receives it.
void sendScreenChange(Display* display, Window window, Window root, int eventBase, int rotation, int width,
                      int height)
{
    Display* const dpy = display;
    LockDisplay(dpy);
    xSendEventReq* request;
    GetReq(SendEvent, request);
    request->propagate = xFalse;
    request->destination = static_cast<CARD32>(window);
    request->eventMask = 0;
    auto& wire = *reinterpret_cast<xRRScreenChangeNotifyEvent*>(&request->event);
    wire = {};
    wire.type = static_cast<CARD8>(eventBase + RRScreenChangeNotify);
    wire.rotation = static_cast<CARD8>(rotation);
    wire.timestamp = 1000;
    wire.configTimestamp = 900;
    wire.root = static_cast<CARD32>(root);
    wire.window = static_cast<CARD32>(window);
    wire.widthInPixels = static_cast<CARD16>(width);
    wire.heightInPixels = static_cast<CARD16>(height);
    wire.widthInMillimeters = static_cast<CARD16>(width / 4);
    wire.heightInMillimeters = static_cast<CARD16>(height / 4);
    UnlockDisplay(dpy);
    SyncHandle();
    XSync(display, False);
}

// Waits up to five seconds for an event of the type on the display.
bool nextEventOfType(Display* display, int type, XEvent& event)
{
    for (int waited = 0; waited < 500; ++waited) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            if (event.type == type)
                return true;
        }
        pollfd waiting{ConnectionNumber(display), POLLIN, 0};
        poll(&waiting, 1, 10);
    }
    return false;
}

TEST(ScreenChange, ReachesTheProgramAsAnEventAndSetsTheScreensSize)
{
    Server server({"-screen", "0", "1024x768x24"});
    ASSERT_FALSE(server.name.empty()) << "Xvfb did not start (it is in the test packages)";
    Display* display = XOpenDisplay(server.name.c_str());
    Display* sender = XOpenDisplay(server.name.c_str());
    ASSERT_TRUE(display && sender);
    int eventBase = 0, errorBase = 0;
    ASSERT_TRUE(screens::randrQueryExtension(display, &eventBase, &errorBase));
    const Window root = DefaultRootWindow(display);
    screens::randrSelectInput(display, root, RRScreenChangeNotifyMask);
    // A change that comes after the screens were asked ahead leaves the
    // sizes read afterwards the server's own.
    screens::askScreensAhead(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    XSync(display, False);

    struct Change {
        int rotation;
        int width, height;
        int expectedWidth, expectedHeight;
    };
    for (const Change& change : {Change{RR_Rotate_0, 800, 600, 800, 600}, Change{RR_Rotate_90, 800, 600, 600, 800},
                                 Change{RR_Rotate_270 | RR_Reflect_X, 640, 480, 480, 640},
                                 Change{RR_Rotate_180, 1024, 768, 1024, 768}}) {
        SCOPED_TRACE("rotation " + std::to_string(change.rotation));
        sendScreenChange(sender, window, root, eventBase, change.rotation, change.width, change.height);
        XEvent event;
        ASSERT_TRUE(nextEventOfType(display, eventBase + RRScreenChangeNotify, event))
            << "the notice did not come as an event";
        EXPECT_EQ(event.xany.display, display);
        EXPECT_TRUE(event.xany.send_event);
        EXPECT_EQ(screens::randrUpdateConfiguration(&event), 1);
        EXPECT_EQ(DisplayWidth(display, 0), change.expectedWidth);
        EXPECT_EQ(DisplayHeight(display, 0), change.expectedHeight);
        const bool turned = change.expectedWidth != change.width;
        EXPECT_EQ(DisplayWidthMM(display, 0), (turned ? change.height : change.width) / 4);
        EXPECT_EQ(DisplayHeightMM(display, 0), (turned ? change.width : change.height) / 4);
    }

    // A root window's ConfigureNotify sets the size too; another event is
    // none of these.
    XEvent configure{};
    configure.xconfigure.type = ConfigureNotify;
    configure.xconfigure.display = display;
    configure.xconfigure.window = root;
    configure.xconfigure.width = 1280;
    configure.xconfigure.height = 1024;
    EXPECT_EQ(screens::randrUpdateConfiguration(&configure), 1);
    EXPECT_EQ(DisplayWidth(display, 0), 1280);
    EXPECT_EQ(DisplayHeight(display, 0), 1024);
    XEvent other{};
    other.xany.type = MapNotify;
    other.xany.display = display;
    EXPECT_EQ(screens::randrUpdateConfiguration(&other), 0);
    EXPECT_EQ(DisplayWidth(display, 0), 1280);
    int count = 0;
    const screens::RandrSize* sizes = screens::randrSizes(display, 0, &count);
    ASSERT_GT(count, 0);
    EXPECT_EQ(sizes[0].width, 1024);
    EXPECT_EQ(sizes[0].height, 768);

    XCloseDisplay(sender);
    XCloseDisplay(display);
}

} // namespace

namespace {

// The answers are kept per display: a display opened after another has
// closed, which often has its address, asks its own server afresh.
TEST(ScreenQueriesPerDisplay, ADisplayOpenedAfterAnotherClosedAsksItsOwnServer)
{
    Server without({"-extension", "RANDR", "-extension", "XINERAMA", "-screen", "0", "800x600x24"});
    Server with({"-screen", "0", "1024x768x24"});
    ASSERT_FALSE(without.name.empty() || with.name.empty()) << "Xvfb did not start (it is in the test packages)";
    for (const Ahead ahead : {Ahead::notAsked, Ahead::readWithAnAtom, Ahead::unread, Ahead::screensToo, Ahead::notAsked}) {
        SCOPED_TRACE(aheadName(ahead));
        // A display that closes before the answers asked ahead are read
        // leaves nothing behind for the next.
        Display* dropped = connectTo(with.name);
        ASSERT_TRUE(dropped);
        askAsIn(ahead, dropped);
        XCloseDisplay(dropped);
        Display* first = connectTo(without.name);
        ASSERT_TRUE(first);
        askAsIn(ahead, first);
        int events = 0, errors = 0;
        EXPECT_FALSE(screens::xineramaIsActive(first));
        EXPECT_FALSE(screens::randrQueryExtension(first, &events, &errors));
        XCloseDisplay(first);
        Display* second = connectTo(with.name);
        ASSERT_TRUE(second);
        askAsIn(ahead, second);
        EXPECT_TRUE(screens::xineramaIsActive(second)) << (second == first ? "at the closed one's address" : "");
        EXPECT_TRUE(screens::randrQueryExtension(second, &events, &errors));
        int count = 0;
        EXPECT_NE(screens::randrSizes(second, 0, &count), nullptr);
        EXPECT_GT(count, 0);
        XCloseDisplay(second);
    }
}

} // namespace

namespace {

// Xephyr's pointer and keyboard are its own, under names of its own; no X
// server but XWayland names any "xwayland-" (XWayland itself runs in the
// desktop matrix, under each Wayland compositor).
TEST(ServerKind, AnXephyrIsNoXWayland)
{
    Server host({"-screen", "0", "1024x768x24"});
    ASSERT_FALSE(host.name.empty()) << "Xvfb did not start (it is in the test packages)";
    Server nested({"-screen", "640x480"}, "Xephyr", host.name);
    ASSERT_FALSE(nested.name.empty()) << "Xephyr did not start (it is in the test packages)";
    Display* mine = XOpenDisplay(nested.name.c_str());
    Display* theirs = XOpenDisplay(nested.name.c_str());
    ASSERT_TRUE(mine && theirs);
    expectDevicesAsTheLibraryGives(mine, theirs);
    XCloseDisplay(theirs);
    XCloseDisplay(mine);
}

} // namespace
