/*
 * Checks the desktop entry that starts the program with the session: its place, the quoting of its
 * Exec value and what enabling and disabling do on disk. The path and quoting functions are driven
 * by tables, with decodeExec as a second reader that undoes the quoting independently. The file
 * tests share a fixture that gives each of them its own configuration home, and everything they
 * write goes below it. Some tests start outside tools and are skipped where these are missing, and
 * one drops root rights in a child process.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "startup/Autostart.h"

namespace {

namespace fs = std::filesystem;

struct PathCase {
    const char* xdgConfigHome;
    const char* home;
    std::string_view expected;
};

// A relative XDG folder is passed over in favour of the home folder. A relative home leaves
// nothing to use, and the result is an empty path, which stands for having no entry.
const std::array<PathCase, 7> pathCases{{
    {"/xdg", "/home/u", "/xdg/autostart/abacino.desktop"},
    {"/xdg/", "/home/u", "/xdg/autostart/abacino.desktop"},
    {"", "/home/u", "/home/u/.config/autostart/abacino.desktop"},
    {"relative/cfg", "/home/u/", "/home/u/.config/autostart/abacino.desktop"},
    {nullptr, "/home/u", "/home/u/.config/autostart/abacino.desktop"},
    {nullptr, "/", "/.config/autostart/abacino.desktop"},
    {nullptr, "home/u", ""},
}};

TEST(Autostart, EntryLiesInTheAutostartFolderOfTheConfigurationHome)
{
    for (const PathCase& row : pathCases) {
        EXPECT_EQ(Autostart::entryPathFor(row.xdgConfigHome, row.home), row.expected)
            << (row.xdgConfigHome ? row.xdgConfigHome : "(null)") << " / " << (row.home ? row.home : "(null)");
    }
}

// Reads an Exec value back as a desktop environment does: first the escapes
// of every string value, then the quoting of the Exec key, then "%%". Gives
// the one argument it holds, or "<bad>" when the value breaks the rules.
std::string decodeExec(std::string_view value)
{
    // This pass must come first, because the quoting was applied before the string escapes. In the
    // $HOME case the file holds two backslashes before the dollar: this pass leaves one, and the
    // quoting pass below removes that one.
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            // An escaped backslash takes the last branch and comes out as one backslash.
            unescaped += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
            // An unknown escape stays as written. Its character has already been appended, so the
            // backslash is put in just before it.
            if (std::string_view("\\sntr").find(next) == std::string_view::npos)
                unescaped.insert(unescaped.size() - 1, 1, '\\');
        } else {
            unescaped += value[i];
        }
    }
    std::string argument;
    // The length test keeps a single quote mark from counting as both the opening and the closing
    // one.
    const bool quoted = unescaped.size() >= 2 && unescaped.front() == '"' && unescaped.back() == '"';
    // A view into unescaped, which must not change from here on.
    const std::string_view body = quoted ? std::string_view(unescaped).substr(1, unescaped.size() - 2) : unescaped;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (quoted && c == '\\') {
            // Inside quotes a backslash may stand only before one of these four characters, and
            // one at the very end has nothing to escape.
            if (i + 1 >= body.size() || std::string_view("\"`$\\").find(body[i + 1]) == std::string_view::npos)
                return "<bad>";
            // Advancing here keeps the escaped character from being judged again as a bare one.
            argument += body[++i];
        } else if (quoted && std::string_view("\"`$").find(c) != std::string_view::npos) {
            return "<bad>";
        } else if (!quoted && std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) {
            // Without quotes none of the reserved characters may appear; a blank, for one, would
            // split the value into two arguments.
            return "<bad>";
        } else if (c == '%') {
            // A single percent sign starts a field code such as %f, so only a doubled one stands
            // for itself: 100%% reads as 100%.
            if (i + 1 >= body.size() || body[i + 1] != '%')
                return "<bad>";
            argument += body[++i];
        } else {
            argument += c;
        }
    }
    return argument;
}

struct QuoteCase {
    std::string_view path;
    std::string_view exec;
};

// The C++ literals double each backslash once more. A dollar gets one backslash from the quoting,
// which the string escape doubles, so the file has two. A backslash in the path becomes two by
// quoting and then four. A percent sign is doubled but does not call for quotes, while an
// apostrophe needs quotes but no backslash.
constexpr std::array<QuoteCase, 9> quoteCases{{
    {"/usr/bin/abacino", "/usr/bin/abacino"},
    {"/home/jöe/bin/abacino", "/home/jöe/bin/abacino"},
    {"/opt/my apps/abacino", "\"/opt/my apps/abacino\""},
    {"/opt/100%/abacino", "/opt/100%%/abacino"},
    {"/opt/$HOME/abacino", "\"/opt/\\\\$HOME/abacino\""},
    {"/opt/a\"b`c/abacino", "\"/opt/a\\\\\"b\\\\`c/abacino\""},
    {"/opt/back\\slash/abacino", "\"/opt/back\\\\\\\\slash/abacino\""},
    {"/opt/it's/abacino", "\"/opt/it's/abacino\""},
    {"/opt/~a;b&c|d<e>f*g?h#i(j)/abacino", "\"/opt/~a;b&c|d<e>f*g?h#i(j)/abacino\""},
}};

TEST(Autostart, ExecArgumentIsQuotedByTheDesktopEntryRules)
{
    for (const QuoteCase& row : quoteCases) {
        const std::string exec = Autostart::execArgument(row.path);
        EXPECT_EQ(exec, row.exec) << row.path;
        // The round trip proves that the expected texts in the table are themselves valid, not
        // just what execArgument happens to give.
        EXPECT_EQ(decodeExec(exec), row.path) << exec;
        EXPECT_EQ(Autostart::execProgram(exec), row.path) << exec;
        // Arguments after the program must not change which program is found.
        EXPECT_EQ(Autostart::execProgram(exec + " --settings a.ini"), row.path) << exec;
    }
}

std::string fileText(const fs::path& path)
{
    // A missing file gives an empty text and no error, which the wait for a started program
    // further down relies on. Binary mode keeps the bytes as they are.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh configuration home per test, removed afterwards.
class AutostartFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a string of
        // its own that may be changed.
        std::string pattern = testing::TempDir() + "abacino-autostart-XXXXXX";
        // A fatal failure in SetUp keeps the test body from running without its folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_config = pattern;
        // The blank in the folder name sends every test that uses this path through the quoting.
        m_program = m_config / "my apps" / "abacino";
        fs::create_directories(m_program.parent_path());
        std::ofstream(m_program) << "#!/bin/sh\n";
    }
    void TearDown() override
    {
        // A test may have taken write access away, and remove_all could not empty such a folder.
        // The outer folder comes first, since the inner one is reached through it.
        fs::permissions(m_config, fs::perms::owner_all, fs::perm_options::add);
        if (fs::exists(folder()))
            fs::permissions(folder(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_config);
    }

    fs::path folder() const { return m_config / "autostart"; }
    // The configuration home is absolute and wins, so the home given here is never used.
    Autostart entry() const { return Autostart(Autostart::entryPathFor(m_config.c_str(), "/nowhere")); }

    fs::path m_config;
    fs::path m_program;
};

TEST_F(AutostartFileTest, EnableWritesTheOneEntryAndDisableRemovesIt)
{
    const Autostart autostart = entry();
    EXPECT_FALSE(autostart.startsProgram(m_program.string()));
    // An empty Outcome means success; a failure carries the text to report.
    EXPECT_EQ(autostart.enable(m_program.string()), std::nullopt);
    EXPECT_TRUE(autostart.startsProgram(m_program.string()));
    EXPECT_EQ(autostart.find(m_program.string()), Autostart::Entry::thisProgram);
    EXPECT_EQ(fileText(autostart.entryPath()), Autostart::entryText(m_program.string()));
    // The newlines on both sides make this match the whole line, so nothing may follow the closing
    // quote.
    EXPECT_NE(fileText(autostart.entryPath()).find("\nExec=\"" + m_program.string() + "\"\n"), std::string::npos);
    // The temporary file is gone and nothing else was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);

    EXPECT_EQ(autostart.disable(), std::nullopt);
    EXPECT_FALSE(autostart.startsProgram(m_program.string()));
    EXPECT_FALSE(fs::exists(autostart.entryPath()));
    EXPECT_EQ(autostart.disable(), std::nullopt) << "removing a missing entry is no failure";
}

TEST_F(AutostartFileTest, TheWrittenEntryPassesTheValidator)
{
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    // Holds all four characters that need a backslash inside quotes, besides blanks, an apostrophe
    // and brackets.
    m_program = m_config / "it's $100 \"odd\" `here` \\ (really)" / "abacino";
    fs::create_directories(m_program.parent_path());
    std::ofstream(m_program) << "#!/bin/sh\n";
    const Autostart autostart = entry();
    ASSERT_EQ(autostart.enable(m_program.string()), std::nullopt);
    EXPECT_EQ(autostart.find(m_program.string()), Autostart::Entry::thisProgram);
    // Plain single quotes are enough here, because the entry lies outside the oddly named program
    // folder and its path has no apostrophe from there.
    const std::string command = "desktop-file-validate '" + autostart.entryPath() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << fileText(autostart.entryPath());
}

// What the entry says is what the desktops' launchers start: GLib's (as
// GNOME, Cinnamon and Xfce start entries) for a path with every character
// the Exec rules make special, and dex (as window managers without a
// session of their own do) for one with blanks, quotes and brackets. dex
// 0.9 does not undo the backslashes the rules put before $, `, " and \ in
// quotes, so those are left to the launchers that follow the rules.
TEST_F(AutostartFileTest, TheWrittenEntryStartsTheProgramThroughGioAndDex)
{
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"gio launch", m_config / "it's $100 \"odd\" `here` \\ (really)" / "abacino"},
        {"dex", m_config / "it's (really) my apps" / "abacino"},
    };
    const fs::path started = m_config / "started";
    for (const auto& [launcher, program] : cases) {
        // "gio launch" gives gio. In "dex" there is no blank, find gives npos and the whole name
        // is kept.
        const std::string tool = launcher.substr(0, launcher.find(' '));
        if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << tool << " is not installed (Debian packages libglib2.0-bin and dex)";
        fs::create_directories(program.parent_path());
        // The program is a script that appends its own path to the file started, so that file
        // shows both that it ran and under which name.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$0\" >>'" << started.string() << "'\n";
        fs::permissions(program, fs::perms::owner_all);
        const Autostart autostart = entry();
        // In the second round this replaces the entry of the first, which is allowed because
        // Abacino wrote that one too.
        ASSERT_EQ(autostart.enable(program.string()), std::nullopt) << launcher;
        // Without this the line left by the launcher before would pass for a start by this one.
        fs::remove(started);
        const std::string command = launcher + " '" + autostart.entryPath() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << launcher;
        // The launchers start the program and return without waiting for it.
        for (int wait = 0; wait < 100 && fileText(started).empty(); ++wait)
            usleep(50000);
        // The wait ends as soon as there is text, or after 100 rounds of 50 ms, about five
        // seconds. Comparing the whole file also shows a program that was started twice by then.
        EXPECT_EQ(fileText(started), program.string() + "\n") << launcher << " with " << fileText(autostart.entryPath());
    }
}

// The check mark says whether the session starts this copy; only an entry
// Abacino wrote is ever changed, one of anyone else's is reported and kept.
TEST_F(AutostartFileTest, OnlyAnEntryAbacinoWroteIsChanged)
{
    using Entry = Autostart::Entry;
    const std::string program = m_program.string();
    const std::string exec = Autostart::execArgument(program);
    struct Case {
        const char* what;
        std::string text;
        // Who wrote the entry and whether it starts this copy are separate questions: a user's own
        // entry can start the program and still must not be touched.
        Entry entry;
        bool startsProgram;
    };
    // One added line is enough to make an entry no longer Abacino's, though it still starts the
    // program. A switch counts only under its exact name and in the [Desktop Entry] group, hence
    // HiddenNot and the Hidden in [Other], while blanks around the equals sign do not matter.
    const std::vector<Case> cases = {
        {"written for this copy", Autostart::entryText(program), Entry::thisProgram, true},
        {"written for a copy since moved or deleted", Autostart::entryText("/gone/abacino"), Entry::otherProgram,
         false},
        {"the user's own, for this copy with its own settings",
         "[Desktop Entry]\nType=Application\nExec=" + exec + " --settings /x/a.ini\n", Entry::notWritten, true},
        {"the user's own, started after a delay",
         "[Desktop Entry]\nType=Application\nExec=sh -c \"sleep 5; abacino\"\n", Entry::notWritten, false},
        {"written for this copy, then edited", Autostart::entryText(program) + "X-Delay=5\n", Entry::notWritten,
         true},
        {"turned off by the desktop", "[Desktop Entry]\nType=Application\nExec=" + exec + "\nHidden=true\n",
         Entry::notWritten, false},
        {"turned off by GNOME",
         "[Desktop Entry]\nType=Application\nExec=" + exec + "\nX-GNOME-Autostart-enabled = false\n",
         Entry::notWritten, false},
        {"Hidden in another group", "[Desktop Entry]\nExec=" + exec + "\nHiddenNot=true\n[Other]\nHidden=true\n",
         Entry::notWritten, true},
    };
    const Autostart autostart = entry();
    // The entries are written here directly and not by enable, which would make the folder itself.
    fs::create_directories(folder());
    for (const Case& c : cases) {
        std::ofstream(autostart.entryPath(), std::ios::binary) << c.text;
        EXPECT_EQ(autostart.find(program), c.entry) << c.what;
        EXPECT_EQ(autostart.startsProgram(program), c.startsProgram) << c.what;
        // What choosing the menu item does, checked or not.
        const Outcome outcome = c.startsProgram ? autostart.disable() : autostart.enable(program);
        if (c.entry == Entry::notWritten) {
            // Fatal, because the next check reads the text inside the outcome.
            ASSERT_TRUE(outcome.has_value()) << c.what;
            EXPECT_EQ(outcome->text, "Cannot change the autostart entry " + autostart.entryPath()
                                         + ": Abacino did not write it (it may be your own), so it is left as it is")
                << c.what;
            EXPECT_EQ(fileText(autostart.entryPath()), c.text) << c.what;
        } else {
            EXPECT_EQ(outcome, std::nullopt) << c.what;
            // A successful change turns the answer round: the entry for this copy is gone, and the
            // one for a moved copy now names this program.
            EXPECT_EQ(autostart.startsProgram(program), !c.startsProgram) << c.what;
        }
        // The other way round, an entry that is not Abacino's is kept too.
        if (c.entry == Entry::notWritten) {
            // Makes the call that the menu would not have made for this case.
            EXPECT_NE(c.startsProgram ? autostart.enable(program) : autostart.disable(), std::nullopt) << c.what;
            EXPECT_EQ(fileText(autostart.entryPath()), c.text) << c.what;
        }
        // The next case must not meet the entry of this one.
        fs::remove(autostart.entryPath());
    }
}

TEST_F(AutostartFileTest, AProgramReplacedWhileRunningIsNamedByItsPlace)
{
    const Autostart autostart = entry();
    // Linux adds " (deleted)" to the link /proc/self/exe once the running file has been replaced.
    // The entry must name the path without it, where the new file lies.
    ASSERT_EQ(autostart.enable(m_program.string() + " (deleted)"), std::nullopt);
    EXPECT_EQ(fileText(autostart.entryPath()), Autostart::entryText(m_program.string()));
}

TEST_F(AutostartFileTest, APathNoEntryCanStartIsRefusedAndNothingIsWritten)
{
    const Autostart autostart = entry();
    // GLib's launcher looks for a program named with "%%" under that name,
    // and dex starts one only with a bare "%", which GLib reads as a field
    // code: no entry starts a path with a "%" on every desktop.
    for (const std::string_view path : {std::string_view("abacino"), std::string_view("/opt/a\nb/abacino"),
                                        std::string_view("/opt/\xff/abacino"), std::string_view(""),
                                        std::string_view("/opt/per%cent/abacino")}) {
        // The paths are relative, broken by a newline, not valid UTF-8, empty, or hold a percent
        // sign. execArgument does double a percent sign, so refusing the last one is up to enable.
        const Outcome refused = autostart.enable(path);
        ASSERT_NE(refused, std::nullopt) << path;
        EXPECT_NE(refused->text.find(autostart.entryPath()), std::string::npos) << refused->text;
    }
    // The refusal has to come before the folder is created, not just before the file is written.
    EXPECT_FALSE(fs::exists(folder()));
}

// Runs STEPS as the user nobody in a child process when the tests run as
// root, who may write into any folder; else in this process. STEPS gives an
// empty text when every check held, else what went wrong.
std::string asOrdinaryUser(const std::function<std::string()>& steps)
{
    if (geteuid() != 0)
        return steps();
    // The child works on a copy of the memory, so a failed EXPECT there would be lost to this
    // process. That is why the steps return text, which is sent through the pipe.
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe to a child process";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const uid_t nobody = 65534;
        // The group is changed first, because after setuid the process no longer has the right to
        // do it.
        const std::string problem =
            setgid(nobody) == 0 && setuid(nobody) == 0 ? steps() : "cannot become the user nobody";
        // When all went well there is nothing to send: zero bytes are written and zero equals the
        // size.
        const bool sent = write(channel[1], problem.data(), problem.size()) == static_cast<ssize_t>(problem.size());
        // _exit leaves without destructors, exit handlers or flushing of stdio buffers, so the
        // child does not carry on with the test run or print its output twice.
        _exit(sent ? 0 : 1);
    }
    // As long as this copy of the writing end is open, the read below would never see the end of
    // the data.
    close(channel[1]);
    std::string problem;
    char buffer[256];
    // One read may bring only part of the text, so it is collected until the end. Waiting for the
    // child before reading could hang if a long text filled the pipe.
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<std::size_t>(count));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // An empty text means success only if the child ended normally with status 0; a crash would
    // leave it empty as well.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? problem : "the child process failed";
}

TEST_F(AutostartFileTest, AnUnwritableFolderIsReportedAndTheOldEntryKept)
{
    const Autostart autostart = entry();
    fs::create_directories(folder());
    // An entry for another copy, which Abacino may replace, so only the missing access can stop
    // the change.
    const std::string old = Autostart::entryText("/old/abacino");
    std::ofstream(autostart.entryPath()) << old;
    // Others may read the file, so the user nobody can compare it. Its owner may still write it,
    // so in a run without root the refusal has to come from the folder.
    fs::permissions(autostart.entryPath(),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const fs::perms readAndSearch = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                    | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder(), readAndSearch);
    // mkdtemp opens its folder to the owner alone, so the folders above must let nobody pass. The
    // climb stops at the root or at a path of at most four characters, such as /tmp, whose
    // permissions are left alone.
    for (fs::path up = folder().parent_path(); up != up.parent_path() && up.string().size() > 4; up = up.parent_path())
        fs::permissions(up, readAndSearch, fs::perm_options::add);

    const std::string program = m_program.string();
    // The return type is spelled out because the returns mix literals, strings and an empty brace.
    const std::string problem = asOrdinaryUser([&]() -> std::string {
        const Outcome refused = autostart.enable(program);
        if (!refused)
            return "the entry was written into a folder without write access";
        // rfind from position 0 can match only at the start. What follows the colon is the
        // system's reason and is left open.
        if (refused->text.rfind("Cannot write the autostart entry " + autostart.entryPath() + ": ", 0) != 0)
            return "the report reads: " + refused->text;
        if (fileText(autostart.entryPath()) != old)
            return "the old entry changed";
        const Outcome kept = autostart.disable();
        if (!kept)
            return "the entry was removed from a folder without write access";
        if (kept->text.rfind("Cannot remove the autostart entry " + autostart.entryPath() + ": ", 0) != 0)
            return "the report reads: " + kept->text;
        // After both refusals the entry must still be found and recognised, not just have the same
        // bytes.
        if (autostart.find(program) != Autostart::Entry::otherProgram)
            return "the entry no longer reads as the old one";
        return {};
    });
    EXPECT_EQ(problem, "");
}

TEST_F(AutostartFileTest, AFileWhereTheFolderShouldBeIsReported)
{
    // A plain file in the folder's place blocks its creation even for root, so no change of user
    // is needed here.
    std::ofstream(folder()) << "not a folder";
    const Outcome refused = entry().enable(m_program.string());
    ASSERT_NE(refused, std::nullopt);
    EXPECT_EQ(refused->text.rfind("Cannot create the autostart folder " + folder().string() + ": ", 0), 0u)
        << refused->text;
    // The file in the way must not be removed or overwritten to make room.
    EXPECT_EQ(fileText(folder()), "not a folder");
}

TEST(Autostart, WithoutAnyHomeThereIsNoEntryToWrite)
{
    const Autostart nowhere(Autostart::entryPathFor(nullptr, nullptr));
    EXPECT_FALSE(nowhere.startsProgram("/usr/bin/abacino"));
    EXPECT_NE(nowhere.enable("/usr/bin/abacino"), std::nullopt);
    // With no entry there is nothing to remove, so this counts as success, while enabling has to
    // report that it cannot write.
    EXPECT_EQ(nowhere.disable(), std::nullopt);
}

} // namespace
