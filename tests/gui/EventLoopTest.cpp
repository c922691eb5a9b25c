// The program's event loop: it waits alone, for the tick, only while FLTK
// has nothing of its own waiting, and FLTK's timeouts, descriptors, checks
// and idle callback all still run in it, beside the ticks it puts itself;
// it ends when no window is shown.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "desk/DeskEffects.h"
#include "display/Bitmap.h"
#include "gui/EventLoop.h"
#include "gui/StripWindow.h"
#include "gui/TickTimer.h"
#include "tests/gui/Waiting.h"
#include "tests/gui/WindowTest.h"

namespace {

using namespace std::chrono;

// Ticks by the real clock, each changing the strip's clock row as a
// second does.
class Listener final : public TickListener {
public:
    explicit Listener(StripWindow& strip)
        : m_strip(strip)
    {
    }
    WallTime wallTime() override { return WallClock::now(); }
    void timerTick() override
    {
        ++ticks;
        m_strip.repaintRows(stripRow::clock);
        if (onTick)
            onTick();
    }
    void clockTick() override { timerTick(); }

    int ticks = 0;
    std::function<void()> onTick;

private:
    StripWindow& m_strip;
};

void nothing(void*) { }
void nothingOnFd(int, void*) { }
void noIdle() { }

// The strip alone, on a surface of its own, shown; its events go nowhere.
class EventLoopTest : public ::testing::Test, private WindowListener {
protected:
    void SetUp() override
    {
        if (!displayIsOpen())
            GTEST_SKIP() << "no X display";
        m_strip.show();
        handleEventsUntil([this] { return m_strip.shown() && Fl::first_window() == &m_strip; });
        drainFltk();
    }
    void TearDown() override { m_strip.hide(); }

    StripWindow& strip() { return m_strip; }

    // FLTK's own work after the events so far: drawn, and nothing ready.
    static void drainFltk()
    {
        handleEventsUntil([] { return Fl::wait(0) == 0 && !Fl::damage(); });
    }

private:
    void keyDown(const KeyInput&) override { }
    void mousePressed(WindowRole, Place) override { }
    void pointerMoved(WindowRole, Place) override { }
    void mouseReleased(WindowRole, MouseButton) override { }
    void buttonClicked(DeskButton) override { }
    void closeAsked(WindowRole) override { }
    void windowMoved(WindowRole, Place) override { }

    Bitmap m_surface{128, 24};
    StripWindow m_strip{*this, m_surface};
};

#ifdef ABACINO_WRAPS_FLTK_LOOP

TEST_F(EventLoopTest, WaitsAloneOnlyWhileFltkHasNothingOfItsOwnWaiting)
{
    Listener listener(strip());
    TickTimer timer(listener);
    timer.start();
    ASSERT_TRUE(timer.onWallClock()) << "no timerfd could be made";
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    Fl_Window other(10, 10, 20, 20);
    other.end();
    other.show();

    struct Case {
        const char* what;
        std::function<void()> add;
        std::function<void()> takeAway;
    };
    const std::vector<Case> cases = {
        {"a timeout", [] { Fl::add_timeout(30, nothing); }, [] { Fl::remove_timeout(nothing); }},
        {"a timeout that ran", [] { Fl::add_timeout(0, nothing); },
         [] { handleEventsUntil([] { return !Fl::has_timeout(nothing); }); }},
        {"a repeated timeout", [] { Fl::repeat_timeout(30, nothing); }, [] { Fl::remove_timeout(nothing); }},
        {"a descriptor", [&] { Fl::add_fd(pipeEnds[0], nothingOnFd); }, [&] { Fl::remove_fd(pipeEnds[0]); }},
        {"a descriptor's other events", [&] { Fl::add_fd(pipeEnds[1], FL_WRITE, nothingOnFd); },
         [&] { Fl::remove_fd(pipeEnds[1], FL_WRITE); }},
        {"an idle callback", [] { Fl::set_idle(noIdle); }, [] { Fl::set_idle(nullptr); }},
        {"another window to draw", [&] { other.redraw(); }, [&] { drainFltk(); }},
        {"the strip to draw whole", [&] { strip().redraw(); }, [&] { drainFltk(); }},
    };
    drainFltk();
    // The window manager's last events for the windows may come late on a
    // loaded machine; each is FLTK's to handle before the loop waits alone.
    const auto comesBack = [&] { return handleEventsUntil([&] { return eventLoopCanWaitAlone(timer); }); };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(comesBack()) << "before";
        row.add();
        EXPECT_FALSE(eventLoopCanWaitAlone(timer));
        row.takeAway();
        EXPECT_TRUE(comesBack()) << "after";
    }
    other.hide();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST_F(EventLoopTest, IdleTicksAreRunByTheLoopAlone)
{
    // The first tick may come in FLTK's first wait; every one after it, in
    // an idle loop, comes in the loop's own. The fourth ends the loop.
    Listener listener(strip());
    TickTimer timer(listener);
    listener.onTick = [&] {
        if (listener.ticks == 4)
            strip().hide();
    };
    timer.start();
    const unsigned long before = eventLoopTicksAlone();
    EXPECT_EQ(runEventLoop(timer, strip()), 0);
    EXPECT_GE(eventLoopTicksAlone() - before, 3U);
}

#endif

// A timeout writes into a pipe whose callback sets an idle callback, which
// adds the timeout that ends the loop; a check counts its turns; the ticks
// come and are put meanwhile.
struct Chain {
    int pipeEnds[2] = {-1, -1};
    bool timedOut = false;
    bool read = false;
    int idled = 0;
    int checked = 0;
    steady_clock::time_point endAsked{};
    steady_clock::time_point ended{};
};
Chain* chain = nullptr;

void hideEverything(void*)
{
    chain->ended = steady_clock::now();
    while (Fl_Window* window = Fl::first_window())
        window->hide();
}

void onIdle()
{
    ++chain->idled;
    Fl::set_idle(nullptr);
    chain->endAsked = steady_clock::now();
    Fl::add_timeout(1.5, hideEverything);
}

void onReadable(int fd, void*)
{
    char byte = 0;
    chain->read = read(fd, &byte, 1) == 1;
    Fl::remove_fd(fd);
    Fl::set_idle(onIdle);
}

void onTimeout(void*)
{
    chain->timedOut = true;
    const char byte = 1;
    ASSERT_EQ(write(chain->pipeEnds[1], &byte, 1), 1);
}

void onCheck(void*)
{
    ++chain->checked;
}

TEST_F(EventLoopTest, FltkTimeoutsDescriptorsChecksAndIdleRunBesideTheTicksUntilNoWindowIsShown)
{
    Listener listener(strip());
    TickTimer timer(listener);
    timer.start();
    Chain links;
    chain = &links;
    ASSERT_EQ(pipe(links.pipeEnds), 0);
    Fl::add_fd(links.pipeEnds[0], onReadable);
    Fl::add_check(onCheck);
    Fl::add_timeout(1.2, onTimeout);

    EXPECT_EQ(runEventLoop(timer, strip()), 0);

    Fl::remove_check(onCheck);
    close(links.pipeEnds[0]);
    close(links.pipeEnds[1]);
    chain = nullptr;
    EXPECT_TRUE(links.timedOut);
    EXPECT_TRUE(links.read);
    EXPECT_EQ(links.idled, 1);
    EXPECT_GE(links.checked, listener.ticks);
    // 1.2 s, then 1.5 s: the ticks of two seconds at least came meanwhile.
    EXPECT_GE(listener.ticks, 2);
    // The last timeout came when it was due, not a second late at the
    // tick after it (the margin is for a loaded machine).
    EXPECT_LT(links.ended - links.endAsked, 2300ms);
    EXPECT_FALSE(strip().shown());
}

} // namespace
