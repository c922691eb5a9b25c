#pragma once
// The tables of cases that the desk's tests (tests/desk) and the windows'
// tests (tests/gui) both run: the desk's tests check what the model makes
// of each case, the windows' tests what the program shows for it. A case
// added here is checked in both layers.

#include <array>
#include <string_view>

#include "engine/KeyInput.h"
#include "settings/Settings.h"

namespace deskCases {

// A key going down, named for the messages of a failing check.
struct NamedKey {
    const char* name;
    KeyInput press;
};

// Keys that work no calculator key and give no command: each still redraws
// the calculator row.
inline constexpr std::array<NamedKey, 7> keysThatRedrawOnly{{
    {"Shift", {.code = 0xffe1, .text = {}}},
    {"F1", {.code = 0xffbe, .text = {}}},
    {"Left arrow", {.code = 0xff51, .text = {}}},
    {"l", {.code = 'l', .text = "l"}},
    {"C", {.code = 'c', .text = "C", .shift = true}},
    {"D", {.code = 'd', .text = "D", .shift = true}},
    {"Delete", {.code = keyCode::deleteKey, .text = "\x7f"}},
}};

// The letters that look like commands but are none: "L" loads a sheet,
// "c" and "d" are commands, these are not.
inline constexpr std::string_view lettersThatAreNoCommands = "lCD";

// Command letters with Ctrl, Alt or Super held: none gives its command.
inline constexpr std::array<NamedKey, 6> commandChords{{
    {"Alt+c", {.code = 'c', .text = "c", .alt = true}},
    {"Super+c", {.code = 'c', .text = "c", .super = true}},
    {"Ctrl+d", {.code = 'd', .text = "\x04", .control = true}},
    {"Alt+d", {.code = 'd', .text = "d", .alt = true}},
    {"Alt+L", {.code = 'l', .text = "L", .shift = true, .alt = true}},
    {"Ctrl+L", {.code = 'l', .text = "\x0c", .shift = true, .control = true}},
}};

// Pasted text that is no number, and the report it gives.
struct RefusedPaste {
    std::string_view text;
    std::string_view report;
};
inline constexpr RefusedPaste refusedPaste{"seven", "\"seven\" is not a number"};

// A Height as read, and the client height the strip starts with: only 24
// shows the calculator row.
struct HeightCase {
    int height;
    int expected;
};
inline constexpr std::array<HeightCase, 6> heights{{{24, 24}, {12, 12}, {0, 12}, {68, 12}, {-1, 12}, {25, 12}}};

// A Width as read, in cells, and the strip's width in pixels.
struct WidthCase {
    int width;
    int pixels;
};
inline constexpr std::array<WidthCase, 3> widths{{{11, 66}, {5, 30}, {13, 78}}};

// Hand-edited sizes no window can have.
inline constexpr std::array<std::string_view, 4> impossibleSizeFiles{
    "[Calc]\nWidth=2147483647\nHeight=24\n",
    "[Calc]\nWidth=0\nHeight=24\n",
    "[Calc]\nWidth=-5\nHeight=24\n",
    "[Calc]\nWidth=-2147483648\nHeight=-1\n",
};

// The settings file, and what the first tick does with the calendar: shown
// or not, and where it stands (815, 412 is where it was made).
struct FirstTickCase {
    std::string_view settings;
    bool shown;
    int left;
    int top;
};
inline constexpr std::array<FirstTickCase, 7> firstTicks{{
    {"", false, 250, 250},
    {"[Calc]\nCalDisp=0\nCalLeft=300\nCalTop=350\n", false, 300, 350},
    {"[Calc]\nCalDisp=1\nCalLeft=300\nCalTop=350\n", true, 300, 350},
    {"[Calc]\nCalDisp=7\nCalLeft=301\nCalTop=351\n", true, 301, 351},
    {"[Calc]\nCalDisp=-1\n", true, 250, 250},
    {"[Calc]\nCalDisp=1\nCalLeft=0\nCalTop=5\n", true, 815, 412},
    {"[Calc]\nCalDisp=0\nCalLeft=-40\nCalTop=5\n", false, 815, 412},
}};

// The values saved after the width 12, the calculator row, the strip moved
// to 321, 123 and the calendar shown at 600, 500; the next start takes them.
inline const Settings savedAndReadAgain{321, 123, 13, 24, 1, 600, 500};

} // namespace deskCases
