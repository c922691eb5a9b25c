/*
 * Runs the real Application on an X display while the fixture stands in for its surroundings.
 * SetUp makes a temporary folder, create() builds the program on services that read and fill the
 * fixture's members, and show() waits until the strip is in place. Tests set the time and the
 * chooser's answers there and read back errors and messages. TearDown ends the program before its
 * folder goes.
 */
#include "tests/gui/WindowTest.h"

#include "tests/gui/Waiting.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

bool g_displayOpen = false;

} // namespace

bool displayIsOpen()
{
    return g_displayOpen;
}

void markDisplayOpen()
{
    g_displayOpen = true;
}

Services::Clock::time_point defaultTestTime()
{
    using namespace std::chrono;
    return sys_days{year{2024} / March / 15} + hours{10} + minutes{20} + seconds{30};
}

void WindowTest::SetUp()
{
    if (!displayIsOpen())
        GTEST_SKIP() << "No X display: set DISPLAY to a running X server (./test starts one) to run the window tests.";
    // mkdtemp writes the folder's real name over the X's in this string. m_folder is set only
    // after that succeeds, so TearDown has nothing to delete after a skip or a failure.
    std::string pattern = ::testing::TempDir() + "abacino-gui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder from " << pattern;
    m_folder = pattern;
}

void WindowTest::TearDown()
{
    m_app.reset();
    settle();
    if (!m_folder.empty()) {
        std::error_code ignored;
        // Removing the entries needs full rights on the folder, which a test may have taken away.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }
}

void WindowTest::writeSettings(std::string_view text) const
{
    std::ofstream file(settingsPath(), std::ios::binary);
    file << text;
}

// A missing file reads as an empty string, just like an empty one.
std::string WindowTest::readSettings() const
{
    std::ifstream file(settingsPath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Services WindowTest::makeServices()
{
    Services services;
    services.executablePath = executablePath();
    services.settingsPath = settingsOverride;
    services.autostartPath = autostartPath();
    services.screenDpi = screenDpi;
    // The lambdas read the fixture at each call, so a test that changes now moves the time of a
    // running program.
    services.now = [this] { return now; };
    services.chooseFile = [this](const std::string& lastPath,
                                 std::optional<Rect> strip) -> std::optional<std::string> {
        dialogStrips.push_back(strip);
        chooserStarts.push_back(lastPath);
        if (whileChoosing)
            whileChoosing();
        // An empty queue acts as a cancelled dialog. It is checked after whileChoosing, which may
        // therefore still add an answer.
        if (chooserAnswers.empty())
            return std::nullopt;
        auto answer = chooserAnswers.front();
        chooserAnswers.pop_front();
        return answer;
    };
    services.reportError = [this](const std::string& text, std::optional<Rect> strip) {
        dialogStrips.push_back(strip);
        errors.push_back(text);
    };
    services.showMessage = [this](const std::string& text, std::optional<Rect> strip) {
        dialogStrips.push_back(strip);
        messages.push_back(text);
    };
    return services;
}

void WindowTest::create()
{
    // A test may start over: the old program goes first.
    m_app.reset();
    // Without the reset, the new program would be built while the old one still lived.
    m_app = std::make_unique<Application>(makeServices());
}

void WindowTest::show()
{
    m_app->show();
    waitUntilMapped(m_app->strip());
}

ScreenPlace realPlace(Fl_Window& window)
{
    ScreenPlace place;
    Window child = 0;
    XTranslateCoordinates(fl_display, fl_xid(&window), RootWindow(fl_display, fl_screen), 0, 0, &place.x, &place.y,
                          &child);
    return place;
}

// Being viewable is not enough: the window manager may still be moving the window, so FLTK's place
// must also match the server's. The wait gives up silently at its time limit, leaving it to the
// test's own checks to fail.
void WindowTest::waitUntilMapped(Fl_Window& window)
{
    const auto mapped = [&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(fl_display, fl_xid(&window), &attributes) && attributes.map_state == IsViewable
               && realPlace(window) == ScreenPlace{window.x(), window.y()};
    };
    settle();
    handleEventsUntil(mapped);
    settle();
}

void WindowTest::settle()
{
    Fl::flush();
    // The sync returns once the server has handled every request sent, so the events these caused
    // are there for the checks below. A skipped test may have no display.
    if (fl_display)
        XSync(fl_display, False);
    // Fl::check handles what has arrived without waiting for more, so the
    // windows' own one-second timer is not reached by it.
    for (int round = 0; round < 3; ++round)
        Fl::check();
}
