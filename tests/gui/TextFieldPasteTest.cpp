// Pastes into FLTK's text fields, as the file dialog's name field is one: the
// keys and the middle button paste through the program's own reader, a text
// longer than a path or an answer after a key leaves the field as it was.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <string>
#include <string_view>

#include "gui/Clipboard.h"
#include "gui/TextFieldPaste.h"
#include "tests/gui/WindowTest.h"

namespace {

class NoPastes final : public PasteListener {
    void pasted(std::string_view) override { }
    void pasteFailed(const Failure&) override { }
};

class TextFieldPasteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!displayIsOpen())
            GTEST_SKIP() << "no X display";
        window.end();
        window.show();
        Fl::focus(&field);
        for (int i = 0; i < 20; ++i)
            Fl::wait(0.01);
    }

    // A key as FLTK's loop hands it on, through its dispatch.
    void key(int code, const char* text, int state)
    {
        Fl::e_keysym = code;
        Fl::e_state = state;
        Fl::e_text = const_cast<char*>(text);
        Fl::e_length = static_cast<int>(std::string_view(text).size());
        Fl::handle(FL_KEYBOARD, &window);
        Fl::e_state = 0;
    }

    // The field's text once the events of the next half second are handled.
    std::string settled()
    {
        // Half a second of time, not of turns of the loop: a stream of
        // events can end a count of turns long before the answer is back.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < end)
            Fl::wait(0.01);
        return field.value();
    }

    NoPastes listener;
    Clipboard owner{listener};
    TextFieldPaste paste;
    Fl_Window window{200, 40, "fields"};
    Fl_Input field{10, 10, 180, 20};
};

TEST_F(TextFieldPasteTest, CtrlVAndShiftInsertPasteTheClipboardAtTheCursor)
{
    owner.copy("/tmp/a b.bmp");
    field.value("x");
    field.position(1);
    key('v', "\x16", FL_CTRL);
    EXPECT_EQ(settled(), "x/tmp/a b.bmp");
    key(FL_Insert, "", FL_SHIFT);
    EXPECT_EQ(settled(), "x/tmp/a b.bmp/tmp/a b.bmp");
}

TEST_F(TextFieldPasteTest, ATextLongerThanAPathLeavesTheFieldAsItWas)
{
    owner.copy(std::string(TextFieldPaste::longestText, 'a'));
    field.value("");
    key('v', "\x16", FL_CTRL);
    EXPECT_EQ(settled().size(), TextFieldPaste::longestText) << "a path's length is taken";
    owner.copy(std::string(TextFieldPaste::longestText + 1, 'a'));
    field.value("kept");
    field.position(4);
    key('v', "\x16", FL_CTRL);
    EXPECT_EQ(settled(), "kept");
}

TEST_F(TextFieldPasteTest, AnAnswerAfterAKeyInTheFieldIsDropped)
{
    owner.copy("pasted");
    field.value("");
    key('v', "\x16", FL_CTRL);
    key('x', "x", 0);
    EXPECT_EQ(settled(), "x");
}

TEST_F(TextFieldPasteTest, TheMiddleButtonPastesThePrimarySelection)
{
    owner.copy("primary");
    field.value("");
    Fl::e_x = 20;
    Fl::e_y = 20;
    Fl::e_x_root = window.x() + 20;
    Fl::e_y_root = window.y() + 20;
    Fl::e_keysym = FL_Button + FL_MIDDLE_MOUSE;
    Fl::e_state = FL_BUTTON2;
    Fl::handle(FL_PUSH, &window);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, &window);
    EXPECT_EQ(settled(), "primary");
}

} // namespace
