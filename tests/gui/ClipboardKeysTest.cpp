// Backspace, Escape, copy, paste and modifier chords reach the calculator
// from either window as FLTK delivers them, and copy and paste meet the X
// selections.

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "gui/Clipboard.h"
#include "tests/engine/EngineState.h"
#include "tests/engine/KeyString.h"
#include "tests/gui/Events.h"
#include "tests/gui/Waiting.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/DeskCases.h"

namespace {

enum class Target { mainWindow, calendarWindow };

constexpr std::array targets{Target::mainWindow, Target::calendarWindow};

// A key going down with modifiers held, as FLTK hands it to the window with
// the keyboard. FLTK keeps a pointer to the text, so it lives here.
void chord(Fl_Window& window, int key, std::string_view text, int state)
{
    static std::string kept;
    kept = text;
    Fl::e_keysym = key;
    Fl::e_state = state;
    Fl::e_text = kept.data();
    Fl::e_length = static_cast<int>(kept.size());
    window.handle(FL_KEYDOWN);
    Fl::e_state = 0;
}

// Receives what a selection holds, as another program would, through a
// window of its own and the X server.
class SelectionReader final : private PasteListener {
public:
    std::string read(Clipboard::Selection selection)
    {
        m_text.clear();
        m_done = false;
        m_clipboard.requestText(selection);
        // The answer goes through the X server and back, several events
        // later; the loop runs until it is here, for at most a paste's time.
        handleEventsUntil([this] { return m_done; }, std::chrono::seconds(3));
        return m_text;
    }

private:
    void pasted(std::string_view text) override
    {
        m_text = text;
        m_done = true;
    }
    void pasteFailed(const Failure& failure) override
    {
        m_text = "failed: " + failure.text;
        m_done = true;
    }

    Clipboard m_clipboard{*this};
    std::string m_text;
    bool m_done = false;
};

// The strip asks for the clipboard and the answer comes back through the X
// server, several events later: a loaded machine can take a good while, so
// the loop runs until the paste has had its effect, for at most the time a
// paste may take (2 s), and then a little longer for anything it set off.
template <typename Done>
void waitForPaste(Done done)
{
    handleEventsUntil(done, std::chrono::seconds(3));
    for (int i = 0; i < 5; ++i)
        Fl::wait(0.01);
}

class ClipboardKeysTest : public WindowTest {
protected:
    Fl_Window& window(Target target)
    {
        if (target == Target::calendarWindow) {
            if (desk().calendar().calDisp == 0)
                app().run(MenuCommand::flipCalendar);
            return cal();
        }
        return strip();
    }
};

TEST_F(ClipboardKeysTest, BackspaceAndEscapeFromEitherWindowWorkTheCalculator)
{
    for (const Target target : targets) {
        SCOPED_TRACE(target == Target::mainWindow ? "main window" : "calendar window");
        open();
        events::type(strip(), "5+123");
        events::keyDown(window(target), FL_BackSpace, "\b");
        EXPECT_TRUE(sameEngine(desk().engine(), keypadAfter("5+12").engine()));
        events::keyDown(window(target), FL_Escape, "\x1b");
        EXPECT_TRUE(sameEngine(desk().engine(), Keypad{}.engine()));
        EXPECT_TRUE(strip().shown()) << "Escape closes no window";
        EXPECT_EQ(cal().shown() != 0, target == Target::calendarWindow) << "Escape closes no window";
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(ClipboardKeysTest, TheCommaAndTheKeypadDecimalKeyAreThePointOnEveryLayout)
{
    // A German layout: the keypad's decimal key is KP_Separator or
    // KP_Decimal typing ",", and the main keyboard's comma types ",".
    for (const int decimalKey : {FL_KP + ',', FL_KP + '.', int{','}}) {
        SCOPED_TRACE(::testing::Message() << "key code 0x" << std::hex << decimalKey);
        open();
        events::keyDown(strip(), '1', "1");
        events::keyDown(strip(), decimalKey, ",");
        events::type(strip(), "5+1=");
        EXPECT_EQ(desk().engine().CalcValue(), 2.5);
    }
}

TEST_F(ClipboardKeysTest, CommandLettersWithCtrlAltOrSuperDoNothing)
{
    for (const Target target : targets) {
        for (const deskCases::NamedKey& row : deskCases::commandChords) {
            SCOPED_TRACE(::testing::Message()
                         << (target == Target::mainWindow ? "main window, " : "calendar window, ") << row.name);
            open();
            Fl_Window& keys = window(target);
            const int shownBefore = desk().calendar().calDisp;
            events::type(strip(), "25");
            events::keyDown(keys, row.press);
            EXPECT_EQ(desk().layout().clientHeight, 12);
            EXPECT_EQ(desk().calendar().calDisp, shownBefore);
            EXPECT_TRUE(chooserStarts.empty());
            EXPECT_EQ(desk().engine().CalcValue(), 25);
        }
    }
}

TEST_F(ClipboardKeysTest, CtrlCAndCtrlInsertPutTheNumberOnBothSelections)
{
    SelectionReader reader;
    for (const Target target : targets) {
        for (const int key : {int{'c'}, FL_Insert}) {
            SCOPED_TRACE(::testing::Message() << (target == Target::mainWindow ? "main window, " : "calendar window, ")
                                              << (key == 'c' ? "Ctrl+C" : "Ctrl+Insert"));
            open();
            // The calculator row is hidden: the number is copied all the same.
            events::type(strip(), "5-42.5=");
            chord(window(target), key, key == 'c' ? "\x03" : "", FL_CTRL);
            EXPECT_EQ(reader.read(Clipboard::Selection::clipboard), "-37.5");
            EXPECT_EQ(reader.read(Clipboard::Selection::primary), "-37.5");
            EXPECT_EQ(desk().engine().CalcValue(), -37.5);
        }
    }
}

TEST_F(ClipboardKeysTest, CtrlVAndShiftInsertEnterTheClipboardsNumber)
{
    for (const Target target : targets) {
        for (const bool shiftInsert : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (target == Target::mainWindow ? "main window, " : "calendar window, ")
                                              << (shiftInsert ? "Shift+Insert" : "Ctrl+V"));
            open();
            events::type(strip(), "6*");
            const std::string_view text = " -12,5\n";
            Fl::copy(text.data(), static_cast<int>(text.size()), 1, Fl::clipboard_plain_text);
            if (shiftInsert)
                chord(window(target), FL_Insert, "", FL_SHIFT);
            else
                chord(window(target), 'v', "\x16", FL_CTRL);
            const CalcEngine expected = keypadAfter("6*-12.5").engine();
            waitForPaste([&] { return sameEngine(desk().engine(), expected) || !errors.empty(); });
            EXPECT_TRUE(sameEngine(desk().engine(), expected));
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST_F(ClipboardKeysTest, PastedTextThatIsNoNumberIsReportedAndChangesNothing)
{
    open();
    events::type(strip(), "6*7");
    const std::string_view text = deskCases::refusedPaste.text;
    Fl::copy(text.data(), static_cast<int>(text.size()), 1, Fl::clipboard_plain_text);
    chord(strip(), 'v', "\x16", FL_CTRL);
    waitForPaste([&] { return !errors.empty(); });
    EXPECT_TRUE(sameEngine(desk().engine(), keypadAfter("6*7").engine()));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), deskCases::refusedPaste.report);
}

} // namespace
