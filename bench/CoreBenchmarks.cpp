#include "bench/CoreBenchmarks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/ZoneBenchmarks.h"
#include "calendar/MonthView.h"
#include "desk/Desk.h"
#include "display/ClockRow.h"
#include "display/Enlarge.h"
#include "display/GlyphSheet.h"
#include "display/Surface.h"
#include "engine/EngineKey.h"
#include "engine/FormatGeneral.h"
#include "engine/Keypad.h"
#include "engine/Readout.h"

namespace {

namespace size {
constexpr int surfaceWidth = surface::width;
constexpr int surfaceHeight = surface::height;
constexpr int cellWidth = 6;
constexpr int cellHeight = 12;
constexpr int cellCount = 13;
// The month view clears its surface clipped to 150 x 120, then copies the
// rows 1 to 10 of two cells a day and one a header character.
constexpr int monthClearWidth = 150;
constexpr int monthClearHeight = 120;
constexpr int trimmedCellPixels = cellWidth * 10;
} // namespace size

// A month with 31 days and a six-character header, "2024 3", and today in it
// so the frame is drawn as well.
constexpr CalendarDate benchToday{2024, 3, 15};
constexpr int monthCellsDrawn = 2 * 31 + 6;

// Keys that run through digits, the point, every operator, Backspace ('B'),
// Escape ('X') and a result with a long fraction, and never overflow, so no
// failure text is ever built.
constexpr std::string_view keyCycle = "1234.5B6*67B8=89/3=0.25B5-7+1=X";

// The key a character of a cycle stands for.
EngineKey cycleKey(char c)
{
    if (c == 'B')
        return EngineKey::backspace;
    if (c == 'X')
        return EngineKey::allClear;
    return *engineKeyForCharacter(c);
}

// A character of a cycle as the window describes its key event: Backspace
// and Escape by their key codes, the others by what they type. The text
// points into the cycle itself.
KeyInput cycleKeyInput(std::size_t k)
{
    switch (keyCycle[k]) {
    case 'B':
        return {.code = keyCode::backspace, .text = {}};
    case 'X':
        return {.code = keyCode::escape, .text = {}};
    default:
        return {.code = 0, .text = keyCycle.substr(k, 1)};
    }
}

// Backspace and the digit it took back, again and again, on an entry as long
// as the widest menu width takes: each Backspace replays the whole entry.
constexpr std::string_view longEntry = "123456.78901";
constexpr std::string_view backspaceCycle = "B1";

// Values the readout typically formats: zero, a typed integer, a long
// fraction, a large product in scientific notation, a small one, and a
// fraction too wide for the row.
constexpr std::array<double, 6> formatValues{0.0, 127.0, 1.0 / 3.0, 9.9999998e15, 1e-5, 199999998.5};

// The allocation count must not move while the timed loop runs; the warm-up
// before the loop has already paid for anything that is made once. The
// floors are held to the same rule, which also shows that the benchmark
// library itself allocates nothing inside a loop.
void requireNoAllocations(benchmark::State& state, std::size_t before)
{
    const std::size_t made = allocations::count() - before;
    state.counters["allocs"] = static_cast<double>(made);
    if (made != 0)
        state.SkipWithError(("heap allocations in the timed path: " + std::to_string(made)).c_str());
}

// Two pixel buffers as wide as the widest floor; the floors copy between them.
struct FloorBuffers {
    explicit FloorBuffers(int width, int height)
        : m_width(width)
        , m_source(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour::navy)
        , m_target(m_source.size(), colour::black)
    {
    }

    // Copies a rows x width block row by row, as a blit with nothing to
    // look up or clip would.
    void copy(int rows, int width)
    {
        for (int y = 0; y < rows; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
            std::copy_n(m_source.data() + at, width, m_target.data() + at);
        }
        benchmark::DoNotOptimize(m_target.data());
        benchmark::ClobberMemory();
    }

    void fill(int rows, int width)
    {
        for (int y = 0; y < rows; ++y)
            std::fill_n(m_target.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width), width,
                        colour::black);
        benchmark::DoNotOptimize(m_target.data());
        benchmark::ClobberMemory();
    }

    int m_width;
    std::vector<Pixel> m_source;
    std::vector<Pixel> m_target;
};

void keyWork(benchmark::State& state)
{
    const Bitmap& sheet = builtinSheet();
    Bitmap image(size::surfaceWidth, size::surfaceHeight);
    Keypad keypad;
    keypad.ResetEngine();
    const auto press = [&](std::size_t k) {
        Outcome failure = pressEngineKey(keypad, cycleKey(keyCycle[k]), size::cellCount);
        benchmark::DoNotOptimize(failure);
        CalcDisplay(image, sheet, keypad.engine(), size::cellCount);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    };
    for (std::size_t k = 0; k < keyCycle.size(); ++k)
        press(k);

    std::size_t k = 0;
    const std::size_t before = allocations::count();
    for (auto _ : state) {
        press(k);
        k = k + 1 == keyCycle.size() ? 0 : k + 1;
    }
    requireNoAllocations(state, before);
}

void backspaceWork(benchmark::State& state)
{
    const Bitmap& sheet = builtinSheet();
    Bitmap image(size::surfaceWidth, size::surfaceHeight);
    Keypad keypad;
    const auto press = [&](char c) {
        Outcome failure = pressEngineKey(keypad, cycleKey(c), size::cellCount);
        benchmark::DoNotOptimize(failure);
        CalcDisplay(image, sheet, keypad.engine(), size::cellCount);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    };
    for (const char c : longEntry)
        press(c);

    std::size_t k = 0;
    const std::size_t before = allocations::count();
    for (auto _ : state) {
        press(backspaceCycle[k]);
        k = 1 - k;
    }
    requireNoAllocations(state, before);
}

void keyFloor(benchmark::State& state)
{
    FloorBuffers buffers(size::surfaceWidth, size::surfaceHeight);
    const std::size_t before = allocations::count();
    for (auto _ : state)
        buffers.copy(size::cellHeight, size::cellCount * size::cellWidth);
    requireNoAllocations(state, before);
}

void tickWork(benchmark::State& state)
{
    const Bitmap& sheet = builtinSheet();
    Bitmap image(size::surfaceWidth, size::surfaceHeight);
    constexpr int secondsPerDay = 24 * 60 * 60;
    int second = 9 * 3600 + 59 * 60 + 50;
    const auto tick = [&] {
        TimeDisplay(image, sheet, size::cellCount, TimeOfDay{second / 3600, second / 60 % 60, second % 60});
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
        second = second + 1 == secondsPerDay ? 0 : second + 1;
    };
    tick();

    const std::size_t before = allocations::count();
    for (auto _ : state)
        tick();
    requireNoAllocations(state, before);
}

void tickFloor(benchmark::State& state)
{
    // Cell 0 lies under the buttons: the row draws 12 of its 13 cells.
    FloorBuffers buffers(size::surfaceWidth, size::surfaceHeight);
    const std::size_t before = allocations::count();
    for (auto _ : state)
        buffers.copy(size::cellHeight, (size::cellCount - 1) * size::cellWidth);
    requireNoAllocations(state, before);
}

// A key as the windows hand it to the desk: one key event through the one
// key path, which works the engine and redraws the calculator row.
void deskKeyWork(benchmark::State& state)
{
    Desk desk;
    constexpr LocalTime now{{2024, 3, 15}, {10, 20, 30}};
    Settings settings;
    settings.width = size::cellCount;
    settings.height = 24;
    desk.FormCreate(settings, now);
    const auto press = [&](std::size_t k) {
        DeskEffects effects = desk.pressKey(cycleKeyInput(k), now);
        benchmark::DoNotOptimize(effects);
        benchmark::ClobberMemory();
    };
    for (std::size_t k = 0; k < keyCycle.size(); ++k)
        press(k);

    std::size_t k = 0;
    const std::size_t before = allocations::count();
    for (auto _ : state) {
        press(k);
        k = k + 1 == keyCycle.size() ? 0 : k + 1;
    }
    requireNoAllocations(state, before);
}

void deskKeyFloor(benchmark::State& state)
{
    FloorBuffers buffers(size::surfaceWidth, size::surfaceHeight);
    const std::size_t before = allocations::count();
    for (auto _ : state)
        buffers.copy(size::cellHeight, size::cellCount * size::cellWidth);
    requireNoAllocations(state, before);
}

// A tick as the timer hands it to the desk, with the wall clock's second
// turned into the local time of day.
void deskTickWork(benchmark::State& state)
{
    Desk desk;
    Settings settings;
    settings.width = size::cellCount;
    auto when = WallClock::now();
    desk.FormCreate(settings, localTime(when));
    desk.tick(localTime(when));
    LocalClock clock;
    const std::size_t before = allocations::count();
    for (auto _ : state) {
        when += std::chrono::seconds(1);
        DeskEffects effects = desk.tick(clock.at(when));
        benchmark::DoNotOptimize(effects);
        benchmark::ClobberMemory();
    }
    requireNoAllocations(state, before);
}

// A tick as the desk takes it and the strip puts it on the screen at a
// zoom: the clock row, but for cell 0 under the buttons, enlarged into the
// window's picture kept from one tick to the next, as StripWindow::draw does.
// The floor copies as many pixels as the enlarged row has.
void zoomedTickWork(benchmark::State& state, int zoom)
{
    Desk desk;
    Settings settings;
    settings.width = size::cellCount;
    settings.zoom = zoom;
    auto when = WallClock::now();
    desk.FormCreate(settings, localTime(when));
    desk.tick(localTime(when));
    Bitmap zoomed(size::surfaceWidth * zoom, size::surfaceHeight * zoom);
    const Rect clockRow{size::cellWidth, 0, size::cellCount * size::cellWidth, size::cellHeight};
    LocalClock clock;
    const std::size_t before = allocations::count();
    for (auto _ : state) {
        when += std::chrono::seconds(1);
        DeskEffects effects = desk.tick(clock.at(when));
        // At zoom 1 the window puts the surface itself on the screen.
        if (zoom > 1)
            copyEnlarged(zoomed, desk.image(), clockRow, clockRow.left * zoom, 0, zoom);
        benchmark::DoNotOptimize(effects);
        benchmark::DoNotOptimize(zoomed.data());
        benchmark::ClobberMemory();
    }
    requireNoAllocations(state, before);
}

// The same number of pixels as the zoomed clock row, copied plainly.
void zoomedTickFloor(benchmark::State& state, int zoom)
{
    FloorBuffers buffers(size::surfaceWidth * zoom, size::surfaceHeight * zoom);
    const std::size_t before = allocations::count();
    for (auto _ : state)
        buffers.copy(size::cellHeight * zoom, (size::cellCount - 1) * size::cellWidth * zoom);
    requireNoAllocations(state, before);
}

void monthWork(benchmark::State& state)
{
    MonthView view;
    view.setFontImage(builtinSheet());
    view.setShown(benchToday.year, benchToday.month);
    view.setToday(benchToday);
    const auto draw = [&] {
        Outcome failure = view.DrawCalendar();
        benchmark::DoNotOptimize(failure);
        benchmark::DoNotOptimize(view.image().data());
        benchmark::ClobberMemory();
    };
    draw();

    const std::size_t before = allocations::count();
    for (auto _ : state)
        draw();
    requireNoAllocations(state, before);
}

void monthFloor(benchmark::State& state)
{
    // The cells' pixels, 68 x 60, go as ten rows of 408 in a buffer wide
    // enough for them.
    constexpr int cellRowWidth = monthCellsDrawn * size::cellWidth;
    FloorBuffers clear(MonthView::surfaceWidth, MonthView::surfaceHeight);
    FloorBuffers cells(cellRowWidth, size::trimmedCellPixels / size::cellWidth);
    const std::size_t before = allocations::count();
    for (auto _ : state) {
        clear.fill(size::monthClearHeight, size::monthClearWidth);
        cells.copy(size::trimmedCellPixels / size::cellWidth, cellRowWidth);
    }
    requireNoAllocations(state, before);
}

void formatWork(benchmark::State& state, double x)
{
    benchmark::DoNotOptimize(FormatGeneral(x, 14));
    const std::size_t before = allocations::count();
    for (auto _ : state) {
        GeneralText text = FormatGeneral(x, 14);
        benchmark::DoNotOptimize(text);
    }
    requireNoAllocations(state, before);
}

void formatFloor(benchmark::State& state, double x)
{
    std::array<char, 32> text{};
    const std::size_t before = allocations::count();
    for (auto _ : state) {
        // Not const: Google Benchmark 1.9 deprecates keeping a const value,
        // which the compiler may still fold away.
        auto result = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::general, 14);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(text);
    }
    requireNoAllocations(state, before);
}

std::string formatGroup(double x)
{
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::general, 14);
    return "FormatGeneral(" + std::string(text.data(), result.ptr) + ", 14)";
}

} // namespace

void registerCoreBenchmarks()
{
    benchmark::RegisterBenchmark("key at 13 cells/work", keyWork);
    benchmark::RegisterBenchmark("key at 13 cells/floor", keyFloor);
    benchmark::RegisterBenchmark("Backspace at 13 cells/work", backspaceWork);
    benchmark::RegisterBenchmark("TimeDisplay at 13/work", tickWork);
    benchmark::RegisterBenchmark("TimeDisplay at 13/floor", tickFloor);
    benchmark::RegisterBenchmark("desk key at 13 cells/work", deskKeyWork);
    benchmark::RegisterBenchmark("desk key at 13 cells/floor", deskKeyFloor);
    benchmark::RegisterBenchmark("desk tick at 13/work", deskTickWork);
    benchmark::RegisterBenchmark("desk tick at 13/floor", tickFloor);
    for (const int zoom : {1, 2, 4}) {
        const std::string group = "desk tick at 13, zoom " + std::to_string(zoom);
        benchmark::RegisterBenchmark((group + "/work").c_str(), zoomedTickWork, zoom);
        benchmark::RegisterBenchmark((group + "/floor").c_str(), zoomedTickFloor, zoom);
    }
    benchmark::RegisterBenchmark("DrawCalendar 2024-03/work", monthWork);
    benchmark::RegisterBenchmark("DrawCalendar 2024-03/floor", monthFloor);
    for (double x : formatValues) {
        const std::string group = formatGroup(x);
        benchmark::RegisterBenchmark((group + "/work").c_str(), formatWork, x);
        benchmark::RegisterBenchmark((group + "/floor").c_str(), formatFloor, x);
    }
    registerZoneBenchmarks();
}
