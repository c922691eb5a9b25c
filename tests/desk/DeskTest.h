#pragma once
// The fixture of the desk's tests: a fresh desk started with the settings a
// test gives, a local time that stands still until the test moves it, the
// sheets chosen and read from memory, and the keys typed as the windows
// hand them over. It checks nothing itself.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desk/Desk.h"
#include "tests/display/PictureText.h"

// The user's choices of "L" and the files they name, answered from memory:
// each choice takes the next answer (none left is a cancel); a path not in
// files cannot be read.
class FakeSheets final {
public:
    std::optional<std::string> choose(const std::string& lastPath);
    Outcome load(const std::string& path, Bitmap& picture);

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> starts;
    std::map<std::string, Bitmap> files;
};

// A picture in which neighbouring pixels differ and no pixel has a colour of
// the built-in sheet.
Bitmap patternPicture(int width, int height);

// The strip's rows of a surface.
Bitmap clockRow(const Bitmap& surface);
Bitmap calcRow(const Bitmap& surface);

// The calculator row as CalcDisplay draws it for the engine and sheet.
Bitmap expectedCalcRow(const CalcEngine& engine, const Bitmap& sheet, int cellCount);

class DeskTest : public ::testing::Test {
protected:
    // 2024-03-15 10:20:30, a Friday.
    static constexpr LocalTime defaultTime{{2024, 3, 15}, {10, 20, 30}};

    // A new start with the settings as read.
    DeskEffects start(const Settings& settings = Settings{});
    // Each character as a key going down that types it, through the one key
    // path; DEL stands for the Delete key, which types DEL as well. Failures
    // are collected; the effects of the last key are given back.
    DeskEffects type(std::string_view keys);
    DeskEffects tick();
    DeskEffects click(DeskButton button);
    DeskEffects command(MenuCommand command);

    // Notes the effects' failure, if any, and gives the effects back. A
    // sheet asked for is chosen and read from sheets, as the program does
    // once the desk has answered, and the answer's effects come back instead.
    DeskEffects note(DeskEffects effects);

    Desk desk;
    LocalTime now = defaultTime;
    FakeSheets sheets;
    std::vector<std::string> failures;
};

inline constexpr std::string_view deleteKey = "\x7f";
