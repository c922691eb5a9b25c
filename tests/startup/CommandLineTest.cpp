/*
 * Checks how argument lists are read and how their requests are answered. One table drives the
 * parsing test, which compares the request, the values and the mistake text row by row. The other
 * tests look at the printed text and the status: most go through answerFor, which lets temporary
 * files stand in for the two standard streams and reads them back. The full-output test needs a
 * device node that refuses writes, so it makes one, and skips where that cannot be done.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include "startup/CommandLine.h"
#include "startup/Version.h"

namespace {

// The list is a copy, so putting the program's name in front leaves the caller's table row
// unchanged. Unlike main's argv, the array has no null pointer after its last argument: only the
// count marks the end.
CommandLine parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "abacino");
    return CommandLine::parse(static_cast<int>(arguments.size()), arguments.data());
}

using Request = CommandLine::Request;

// The path and the display name are compared for Request::run alone; in other rows their empty
// strings claim nothing. The mistake text is compared in every row.
struct ParseCase {
    std::vector<const char*> arguments;
    Request request;
    std::string settingsPath;
    std::string displayName;
    std::string mistake;
};

// Mistake texts name the option as typed but without its equals sign: "--display=" is reported as
// '--display', while "-display" keeps its single dash.
const std::vector<ParseCase> parseCases{
    {{}, Request::run, "", "", ""},
    {{"--help"}, Request::help, "", "", ""},
    {{"-h"}, Request::help, "", "", ""},
    {{"--version"}, Request::version, "", "", ""},
    {{"--settings", "/tmp/second.ini"}, Request::run, "/tmp/second.ini", "", ""},
    {{"--settings=second.ini"}, Request::run, "second.ini", "", ""},
    {{"-display", ":1"}, Request::run, "", ":1", ""},
    {{"--display", "host:0.1"}, Request::run, "", "host:0.1", ""},
    {{"--display=:2"}, Request::run, "", ":2", ""},
    {{"-display", ":1", "--settings", "a.ini"}, Request::run, "a.ini", ":1", ""},
    // A later choice replaces an earlier one, as X programs take it.
    {{"-display", ":1", "-display", ":2"}, Request::run, "", ":2", ""},
    // A value is taken as it stands, even when it looks like an option.
    {{"--settings", "--help"}, Request::run, "--help", "", ""},
    // Help and version end the reading: what follows them is not looked at.
    {{"--help", "--bogus"}, Request::help, "", "", ""},
    {{"--version", "--settings"}, Request::version, "", "", ""},
    {{"--bogus", "--help"}, Request::mistake, "", "", "unknown option '--bogus'"},
    {{"-x"}, Request::mistake, "", "", "unknown option '-x'"},
    {{"--help=yes"}, Request::mistake, "", "", "unknown option '--help=yes'"},
    {{"-display=:1"}, Request::mistake, "", "", "unknown option '-display=:1'"},
    {{"second.ini"}, Request::mistake, "", "", "unexpected argument 'second.ini'"},
    {{"-"}, Request::mistake, "", "", "unexpected argument '-'"},
    {{"--settings"}, Request::mistake, "", "", "option '--settings' needs a file name"},
    {{"--settings="}, Request::mistake, "", "", "option '--settings' needs a file name"},
    {{"--settings", ""}, Request::mistake, "", "", "option '--settings' needs a file name"},
    {{"-display"}, Request::mistake, "", "", "option '-display' needs a display name"},
    {{"--display="}, Request::mistake, "", "", "option '--display' needs a display name"},
};

TEST(CommandLine, ReadsEachFormOfTheOptions)
{
    for (const ParseCase& row : parseCases) {
        // Brackets show where each argument starts and ends in a failure message: {"--settings",
        // ""} reads " [--settings] []".
        std::string line;
        for (const char* argument : row.arguments)
            line += std::string(" [") + argument + "]";
        const CommandLine parsed = parse(row.arguments);
        EXPECT_EQ(parsed.request(), row.request) << line;
        EXPECT_EQ(parsed.mistake(), row.mistake) << line;
        if (row.request == Request::run) {
            EXPECT_EQ(parsed.settingsPath(), row.settingsPath) << line;
            EXPECT_EQ(parsed.displayName(), row.displayName) << line;
        }
    }
}

// What answer() printed on the two streams, and the status it gave.
struct Answer {
    // Empty when the request is to run; otherwise 0 for text printed, 1 for a failed write, 2 for
    // a mistake.
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Takes over the file and closes it, so the caller must not use the pointer again.
std::string readBack(std::FILE* file)
{
    // A stream that was just written must be flushed or repositioned before it is read; this does
    // both jobs and starts at the first byte.
    std::rewind(file);
    std::string text;
    // An int keeps a byte of 0xff apart from EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

Answer answerFor(std::vector<const char*> arguments)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Answer answer;
    // Must come before both readBack calls, which close the streams.
    answer.status = parse(std::move(arguments)).answer(out, err);
    answer.out = readBack(out);
    answer.err = readBack(err);
    return answer;
}

TEST(CommandLine, HelpGoesToStandardOutputWithStatusZero)
{
    const Answer answer = answerFor({"--help"});
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.out, CommandLine::usage());
    EXPECT_EQ(answer.err, "");
    // Comparing with usage() would pass even if both were empty, so the options are also looked
    // for by name.
    for (const char* option : {"--settings FILE", "-display NAME", "--help", "--version"})
        EXPECT_NE(answer.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, VersionIsTheBuildsVersionOnOneLine)
{
    const Answer answer = answerFor({"--version"});
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.out, "abacino " + std::string(programVersion) + "\n");
    EXPECT_EQ(answer.err, "");
    // An empty version would still pass the comparison above, as both sides are built from it.
    EXPECT_FALSE(programVersion.empty());
}

// A help text that goes nowhere is a failure, as GNU programs report it: a
// copy of /dev/full made in a temporary folder takes the place of stdout.
// Where the temporary folder is mounted nodev (Debian 13's tmpfs on /tmp), a
// node can be made there but not opened, so the working folder is tried next.
TEST(CommandLine, HelpOrVersionToAFullOutputFailsWithOneLine)
{
    std::string folder;
    std::string full;
    for (const std::string& parent : {testing::TempDir(), std::string("./")}) {
        folder = parent + "abacino-full-XXXXXX";
        // mkdtemp replaces the six X's in the string itself, so folder then holds the real name.
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        full = folder + "/full";
        // Device 1, 7 is Linux's /dev/full. Making a node takes a privilege; without it the loop
        // cleans up and goes on to the next parent.
        if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
            if (std::FILE* opened = std::fopen(full.c_str(), "w")) {
                std::fclose(opened);
                break;
            }
            // The node has to go first, since rmdir removes only an empty folder.
            unlink(full.c_str());
        }
        rmdir(folder.c_str());
        // An empty path after the loop means that no parent worked.
        full.clear();
    }
    if (full.empty())
        GTEST_SKIP() << "no device node that opens can be made here";
    for (const char* request : {"--help", "--version"}) {
        std::FILE* out = std::fopen(full.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::FILE* err = std::tmpfile();
        // A text smaller than the stream's buffer meets the device's error only when flushed, so
        // status 1 requires answer() to flush before it returns.
        EXPECT_EQ(parse({request}).answer(out, err), 1) << request;
        std::fclose(out);
        EXPECT_EQ(readBack(err), "abacino: write error: No space left on device\n") << request;
    }
    unlink(full.c_str());
    rmdir(folder.c_str());
}

// The first mistake ends the reading: "red" would be an unexpected argument, yet it adds no second
// line.
TEST(CommandLine, MistakeIsOneLineThenTheUsageOnStandardErrorWithStatusTwo)
{
    const Answer answer = answerFor({"--colour", "red"});
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, "abacino: unknown option '--colour'\n" + std::string(CommandLine::usage()));
}

TEST(CommandLine, RunningTheWindowsPrintsNothing)
{
    const Answer answer = answerFor({"--settings", "a.ini"});
    EXPECT_EQ(answer.status, std::nullopt);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, "");
}

} // namespace
