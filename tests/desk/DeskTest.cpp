/*
 * Drives the desk for the tests and answers its requests for a sheet from memory. Each action of
 * the fixture calls the desk with the current now and passes the effects through note(), which
 * collects failures and, when a sheet is asked for, gets a path and picture from FakeSheets and
 * hands the result back to the desk. A start replaces the desk alone: now, sheets and failures
 * carry over. The free functions make pictures and cut out the rows that tests compare.
 */
#include "tests/desk/DeskTest.h"

#include "engine/Readout.h"

std::optional<std::string> FakeSheets::choose(const std::string& lastPath)
{
    // Recorded before the answers are looked at, so a cancelled choice counts too.
    starts.push_back(lastPath);
    if (answers.empty())
        return std::nullopt;
    // The answer is copied out first, as pop_front would leave a reference to it dangling.
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

Outcome FakeSheets::load(const std::string& path, Bitmap& picture)
{
    const auto it = files.find(path);
    if (it == files.end())
        return fail("\"" + path + "\" is not a valid bitmap");
    picture = it->second;
    return {};
}

Bitmap patternPicture(int width, int height)
{
    Bitmap picture(width, height);
    // The three parts stay within 1 to 200, 3 to 202 and 5 to 204, so the casts to a byte lose
    // nothing. Pixel (0, 0) gets 1, 3, 5 and its right neighbour 2, 3, 6.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             rgb(static_cast<std::uint8_t>(1 + x % 200), static_cast<std::uint8_t>(3 + 7 * y % 200),
                                 static_cast<std::uint8_t>(5 + (x + 3 * y) % 200)));
    return picture;
}

Bitmap clockRow(const Bitmap& surface)
{
    return picture::crop(surface, 0, 0, surface::width, 12);
}

Bitmap calcRow(const Bitmap& surface)
{
    return picture::crop(surface, 0, 12, surface::width, 12);
}

Bitmap expectedCalcRow(const CalcEngine& engine, const Bitmap& sheet, int cellCount)
{
    Bitmap surface(surface::width, surface::height);
    CalcDisplay(surface, sheet, engine, cellCount);
    return calcRow(surface);
}

DeskEffects DeskTest::note(DeskEffects effects)
{
    if (effects.requests.failure)
        failures.push_back(effects.requests.failure->text);
    if (effects.requests.chooseSheet) {
        if (const auto path = sheets.choose(std::string(*effects.requests.chooseSheet))) {
            Bitmap picture;
            Outcome failure = sheets.load(*path, picture);
            // The answer goes through note() again, so the failure of an unread sheet is collected
            // as well.
            return note(failure ? desk.sheetUnread(*path, std::move(*failure)) : desk.sheetLoaded(*path, picture));
        }
    }
    return effects;
}

DeskEffects DeskTest::start(const Settings& settings)
{
    desk = Desk();
    return note(desk.FormCreate(settings, now));
}

DeskEffects DeskTest::type(std::string_view keys)
{
    // With no keys at all, empty effects come back.
    DeskEffects last;
    for (const char c : keys) {
        // Delete is known by its key code, the others by what they type.
        const int code = c == deleteKey[0] ? keyCode::deleteKey : 0;
        last = note(desk.pressKey({.code = code, .text = {&c, 1}}, now));
    }
    return last;
}

DeskEffects DeskTest::tick()
{
    return note(desk.tick(now));
}

DeskEffects DeskTest::click(DeskButton button)
{
    return note(desk.click(button, now));
}

DeskEffects DeskTest::command(MenuCommand command)
{
    return note(desk.command(command, now));
}
