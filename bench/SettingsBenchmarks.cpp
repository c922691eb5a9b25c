#include "bench/SettingsBenchmarks.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "settings/Settings.h"
#include "settings/SettingsFile.h"

namespace {

enum class Filling { blankLines, otherKeys };

// Files just at the limit. Blank lines, as in the report that asked for the
// limit, with the section at the very end so that every line is walked; or
// the section full of other keys, every one of which a lookup must parse.
std::string fileAtTheLimit(Filling filling)
{
    if (filling == Filling::blankLines) {
        const std::string tail = "[Calc]\nLeft=10\nTop=20\n";
        return std::string(settingsFileLimit - tail.size(), '\n') + tail;
    }
    std::string text = "[Calc]\n";
    while (text.size() + 8 <= settingsFileLimit)
        text += "x=1234\n";
    return text;
}

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = "/tmp/abacino-bench-XXXXXX";
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TemporaryFolder()
    {
        std::remove((m_path + "/abacino.ini").c_str());
        rmdir(m_path.c_str());
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string file() const { return m_path + "/abacino.ini"; }

private:
    std::string m_path;
};

void loadAtTheLimit(benchmark::State& state, Filling filling)
{
    const TemporaryFolder folder;
    std::ofstream(folder.file(), std::ios::binary) << fileAtTheLimit(filling);
    for (auto _ : state) {
        Settings settings;
        if (loadSettingsFile(folder.file(), settings))
            state.SkipWithError("the file at the limit was refused");
        benchmark::DoNotOptimize(settings);
    }
}

// A save reads the file afresh, edits it and replaces it, flushed to disk.
void saveAtTheLimit(benchmark::State& state, Filling filling)
{
    const TemporaryFolder folder;
    std::ofstream(folder.file(), std::ios::binary) << fileAtTheLimit(filling);
    Settings settings;
    for (auto _ : state) {
        // Every save changes a value, so that the file really is edited.
        ++settings.left;
        if (saveSettingsFile(folder.file(), settings))
            state.SkipWithError("the save at the limit failed");
        state.PauseTiming();
        std::ofstream(folder.file(), std::ios::binary | std::ios::trunc) << fileAtTheLimit(filling);
        state.ResumeTiming();
    }
}

} // namespace

void registerSettingsBenchmarks()
{
    for (const auto& [filling, name] :
         {std::pair{Filling::blankLines, "blank lines"}, std::pair{Filling::otherKeys, "other keys"}}) {
        const std::string group = std::string("settings file of 1 MiB of ") + name;
        benchmark::RegisterBenchmark((group + ": load (start-up)").c_str(), loadAtTheLimit, filling)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((group + ": save").c_str(), saveAtTheLimit, filling)
            ->Unit(benchmark::kMillisecond);
    }
}
