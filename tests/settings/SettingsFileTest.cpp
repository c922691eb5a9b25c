/*
 * Runs loading, saving and atomic replacement of the settings file against real files, links,
 * pipes and folders in a temporary folder. An Outcome without a value is success and one with a
 * value carries the message for the user, which the tests mostly compare in full. After a refusal
 * they also check that the old bytes are still there and, by counting the folder's entries, that
 * no temporary file was left behind. Steps that need another user or a file size limit run in a
 * forked child, because such changes could not be undone in the test process.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/AtomicFile.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

namespace {

namespace fs = std::filesystem;

// What saving Settings{} writes where no file exists; the keys stand in the order in which a save
// adds missing ones.
constexpr std::string_view defaultsFile =
    "[Calc]\nLeft=200\nTop=200\nWidth=9\nHeight=12\nCalDisp=0\nCalLeft=250\nCalTop=250\n";
// One key, a comment and CRLF line ends, so that a save which lost the comment or changed the line
// ends would show.
constexpr std::string_view oldText = "[Calc]\r\nLeft=1\r\n; keep me\r\n";
// These words become part of the messages, as in "Cannot write the settings file".
constexpr FileKind settingsKind{"settings file"};

// Reads the bytes as they are, so CRLF and NUL can be compared. A file that cannot be opened gives
// an empty string.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the next line of the test runs. An existing file is overwritten.
void writeFile(const fs::path& path, std::string_view text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Uses lstat, not stat, so that a link is reported as a link and not as the file it leads to; the
// link tests depend on it.
mode_t modeOf(const fs::path& path)
{
    struct stat status { };
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode;
}

// Counts files, folders and links directly inside the folder, without "." and "..". A result of 1
// beside a settings file means that no temporary file remains.
std::size_t entryCount(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A fresh folder per test, removed with everything in it afterwards.
class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the string must be writable and holds the real
        // name afterwards.
        std::string pattern = testing::TempDir() + "abacino-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // An unprivileged user must reach into it for the folder test.
        fs::permissions(m_folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // The modes the tests expect, such as 0644 for a new file, depend on the umask, so it is
        // fixed here. It belongs to the whole process, and TearDown puts the old one back.
        m_oldMask = umask(022);
    }

    void TearDown() override
    {
        umask(m_oldMask);
        // A test may leave a folder without write access, from which nothing could be removed. The
        // owner's rights are added before the iterator steps into the folder. Links are left out
        // because changing permissions would follow them to their target.
        for (const auto& entry : fs::recursive_directory_iterator(m_folder)) {
            if (!entry.is_symlink() && entry.is_directory()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
        fs::remove_all(m_folder);
    }

    fs::path m_folder;
    mode_t m_oldMask = 022;
};

// A missing file is no failure but an empty text, which gives the default settings. The stale text
// and the values 1 to 7 show that old contents are cleared, not merely left alone.
TEST_F(SettingsFileTest, MissingFileReadsAsEmptyText)
{
    std::string text = "stale";
    EXPECT_EQ(readSettingsFile(m_folder / "abacino.ini", text), std::nullopt);
    EXPECT_EQ(text, "");
    Settings settings{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(loadSettingsFile(m_folder / "abacino.ini", settings), std::nullopt);
    EXPECT_EQ(settings, Settings{});
}

TEST_F(SettingsFileTest, FolderOrPipeIsAFailureNamingIt)
{
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a read
    // that did not refuse the pipe would hang the test.
    const fs::path pipe = m_folder / "pipe.ini";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    for (const fs::path& path : {m_folder, pipe}) {
        std::string text;
        const Outcome outcome = readSettingsFile(path, text);
        ASSERT_TRUE(outcome.has_value()) << path;
        EXPECT_EQ(outcome->text, "Cannot read the settings file " + path.string() + ": it is not a regular file");
    }
}

TEST_F(SettingsFileTest, SaveWritesTheEightLinesInANewConfigurationFolder)
{
    // Neither "config" nor "abacino" exists yet, so the save has to create both levels.
    const fs::path folder = m_folder / "config" / "abacino";
    const fs::path path = folder / "abacino.ini";
    EXPECT_EQ(saveSettingsFile(path, Settings{}), std::nullopt);
    EXPECT_EQ(fileText(path), defaultsFile);
    // The new folder is open to its owner alone, although the umask of 022 would have allowed
    // 0755.
    EXPECT_EQ(modeOf(folder) & 0777, 0700u);
    EXPECT_EQ(modeOf(path) & 0777, 0644u);
    EXPECT_EQ(entryCount(folder), 1u);
}

TEST_F(SettingsFileTest, SaveKeepsOtherLinesAndLoadReadsBack)
{
    const fs::path path = m_folder / "abacino.ini";
    writeFile(path, oldText);
    // The values follow the order Left, Top, Width, Height, CalDisp, CalLeft, CalTop. Left is
    // changed where it stands; the six missing keys are added after the comment with the file's
    // CRLF.
    const Settings saved{-5, 7, 13, 24, 1, 815, 412};
    EXPECT_EQ(saveSettingsFile(path, saved), std::nullopt);
    EXPECT_EQ(fileText(path),
              "[Calc]\r\nLeft=-5\r\n; keep me\r\nTop=7\r\nWidth=13\r\n"
              "Height=24\r\nCalDisp=1\r\nCalLeft=815\r\nCalTop=412\r\n");
    Settings loaded;
    EXPECT_EQ(loadSettingsFile(path, loaded), std::nullopt);
    EXPECT_EQ(loaded, saved);
}

TEST_F(SettingsFileTest, ReplaceKeepsThePermissions)
{
    const fs::path path = m_folder / "abacino.ini";
    writeFile(path, oldText);
    // 0600 differs from the 0644 of a new file, so the check below fails if the replacement does
    // not take over the old file's mode.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(replaceFileAtomically(path, "new", settingsKind), std::nullopt);
    EXPECT_EQ(fileText(path), "new");
    EXPECT_EQ(modeOf(path) & 0777, 0600u);
    EXPECT_EQ(entryCount(m_folder), 1u);
}

TEST_F(SettingsFileTest, LinkIsFollowedToItsTargetAndStaysALink)
{
    const fs::path real = m_folder / "real";
    fs::create_directory(real);
    writeFile(real / "settings.ini", oldText);
    // One absolute link to a relative one, to the file.
    fs::create_symlink("real/settings.ini", m_folder / "relative.ini");
    // The chain is abacino.ini to relative.ini to real/settings.ini. The relative step counts from
    // the link's own folder, not from the working directory. Replacing a link itself would turn it
    // into a regular file, which the S_ISLNK checks would catch.
    fs::create_symlink(m_folder / "relative.ini", m_folder / "abacino.ini");
    EXPECT_EQ(replaceFileAtomically(m_folder / "abacino.ini", "new", settingsKind), std::nullopt);
    EXPECT_EQ(fileText(real / "settings.ini"), "new");
    EXPECT_TRUE(S_ISLNK(modeOf(m_folder / "abacino.ini")));
    EXPECT_TRUE(S_ISLNK(modeOf(m_folder / "relative.ini")));
    EXPECT_EQ(entryCount(real), 1u);
}

TEST_F(SettingsFileTest, DanglingLinkGetsItsTargetCreated)
{
    // The link's target does not exist yet; the save must create target.ini and leave the link in
    // place.
    fs::create_symlink("target.ini", m_folder / "abacino.ini");
    EXPECT_EQ(saveSettingsFile(m_folder / "abacino.ini", Settings{}), std::nullopt);
    EXPECT_EQ(fileText(m_folder / "target.ini"), defaultsFile);
    EXPECT_TRUE(S_ISLNK(modeOf(m_folder / "abacino.ini")));
}

TEST_F(SettingsFileTest, LinkIntoAMissingFolderOrALoopFails)
{
    // The target's folder is missing too, and it is not created through the link. The message
    // names both the link and the target, since the path alone would not show what is missing.
    fs::create_symlink(m_folder / "gone" / "target.ini", m_folder / "abacino.ini");
    const Outcome missing = replaceFileAtomically(m_folder / "abacino.ini", "new", settingsKind);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->text, "Cannot write the settings file " + (m_folder / "abacino.ini").string() + " (a link to "
                                 + (m_folder / "gone" / "target.ini").string() + "): No such file or directory");

    fs::create_symlink("loop.ini", m_folder / "loop.ini");
    const Outcome loop = replaceFileAtomically(m_folder / "loop.ini", "new", settingsKind);
    ASSERT_TRUE(loop.has_value());
    // Only the system's reason is compared here, not the whole message.
    EXPECT_NE(loop->text.find("Too many levels of symbolic links"), std::string::npos) << loop->text;
}

TEST_F(SettingsFileTest, ReadOnlyFileIsRefusedUntilMadeWritable)
{
    const fs::path path = m_folder / "abacino.ini";
    writeFile(path, oldText);
    // Replacing a file by renaming needs write access to the folder only, so a read-only file
    // would not stop it by itself; the refusal has to come from a look at the file. The test has
    // no exception for root, so it expects the refusal whichever user runs it.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const Outcome refused = saveSettingsFile(path, Settings{});
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text, "Cannot write the settings file " + path.string() + ": Permission denied");
    EXPECT_EQ(fileText(path), oldText);
    EXPECT_EQ(entryCount(m_folder), 1u);

    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(saveSettingsFile(path, Settings{}), std::nullopt);
    EXPECT_EQ(readSettings(IniText(fileText(path))), Settings{});
}

// Exit statuses of a child that runs one step.
constexpr int childSucceeded = 0;
// The step ran and failed; the text of its failure is in the pipe.
constexpr int childFailed = 1;
// The step could not be prepared, or its text could not be sent in full; runInChild turns this
// into nullopt, so it is not mistaken for a result of the step.
constexpr int childCannotTest = 2;

// Runs the step in a child process, so that what prepare changes of the
// process (its user, its limits) ends with it; the failure's text comes back
// through a pipe. Nothing when prepare could not be done.
std::optional<Outcome> runInChild(const std::function<bool()>& prepare, const std::function<Outcome()>& step)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (!prepare()) {
            // _exit, unlike exit, neither runs the exit handlers nor flushes the output buffers
            // copied from the test process, which would print their contents twice.
            _exit(childCannotTest);
        }
        const Outcome outcome = step();
        const std::string text = outcome ? outcome->text : std::string();
        // On success the text is empty and the write of 0 bytes counts as sent.
        const bool sent = write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(!sent ? childCannotTest : outcome ? childFailed : childSucceeded);
    }
    // The parent's copy of the write end must be closed, or the loop below would never see the end
    // of the pipe. After a failed fork it was the only copy, so the loop ends at once.
    close(channel[1]);
    std::string text;
    char buffer[256];
    // The pipe is emptied before waitpid, so a child with a text longer than the pipe holds cannot
    // block while the parent waits for it.
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    // The test for a failed fork comes first, because waitpid with -1 would wait for any child at
    // all.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) == childCannotTest) {
        return std::nullopt;
    }
    // The exit status decides, not the text, so a failure with an empty message would still be a
    // failure.
    return WEXITSTATUS(status) == childSucceeded ? Outcome() : fail(text);
}

// Saves the defaults as the user "nobody" when the tests run as root, who
// may write in any folder.
std::optional<Outcome> saveAsOrdinaryUser(const fs::path& path)
{
    // Two levels of optional come back: the outer one is empty if the save could not be tried as
    // that user, the inner one if it succeeded.
    const auto save = [&] { return saveSettingsFile(path, Settings{}); };
    if (geteuid() != 0) {
        return save();
    }
    const auto becomeNobody = [] {
        const uid_t nobody = 65534;
        // The group goes first: once setuid has given up root, setgid would no longer be allowed.
        return setgid(nobody) == 0 && setuid(nobody) == 0;
    };
    return runInChild(becomeNobody, save);
}

TEST_F(SettingsFileTest, FailedWriteRemovesTheTemporaryFile)
{
    const fs::path path = m_folder / "abacino.ini";
    writeFile(path, oldText);
    // A file size limit makes the write itself fail, after the temporary
    // file exists; the limit's signal is ignored so that write reports it.
    const auto limitFileSize = [] {
        // Both the soft and the hard limit become 16 bytes, so the 1000 bytes written below cannot
        // fit. The limit concerns files, not the pipe that brings the message back.
        const rlimit limit{16, 16};
        return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };
    const std::optional<Outcome> refused =
        runInChild(limitFileSize, [&] { return replaceFileAtomically(path, std::string(1000, 'x'), settingsKind); });
    ASSERT_TRUE(refused.has_value());
    // The first check says that the child could run the step, this one that the step failed as it
    // should.
    ASSERT_TRUE(refused->has_value());
    EXPECT_EQ((*refused)->text, "Cannot write the settings file " + path.string() + ": File too large");
    EXPECT_EQ(fileText(path), oldText);
    EXPECT_EQ(entryCount(m_folder), 1u);
}

TEST_F(SettingsFileTest, FolderWithoutWriteAccessFailsUntilWritable)
{
    const fs::path folder = m_folder / "locked";
    fs::create_directory(folder);
    const fs::path path = folder / "abacino.ini";
    writeFile(path, oldText);
    // The file itself is writable for everyone, so only the folder's 0555 can cause the refusal:
    // the replacement needs to create a new file in it.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    const std::optional<Outcome> refused = saveAsOrdinaryUser(path);
    if (!refused) {
        GTEST_SKIP() << "no ordinary user to save as";
    }
    ASSERT_TRUE(refused->has_value());
    EXPECT_EQ((*refused)->text, "Cannot write the settings file " + path.string() + ": Permission denied");
    EXPECT_EQ(fileText(path), oldText);
    EXPECT_EQ(entryCount(folder), 1u);

    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const std::optional<Outcome> later = saveAsOrdinaryUser(path);
    ASSERT_TRUE(later.has_value());
    EXPECT_FALSE(later->has_value()) << (*later)->text;
    EXPECT_EQ(readSettings(IniText(fileText(path))), Settings{});
    // A file newly made under the umask of 022 would lack the write bits for group and others, so
    // 0666 shows that the mode was set again on the replacement.
    EXPECT_EQ(modeOf(path) & 0777, 0666u);
}

TEST_F(SettingsFileTest, VanishedFileIsCreatedAgain)
{
    const fs::path path = m_folder / "abacino.ini";
    writeFile(path, oldText);
    Settings settings;
    EXPECT_EQ(loadSettingsFile(path, settings), std::nullopt);
    EXPECT_EQ(settings.left, 1);
    // The save must not rely on the file that the load has seen; it starts from an empty text and
    // writes all the keys.
    fs::remove(path);
    EXPECT_EQ(saveSettingsFile(path, settings), std::nullopt);
    EXPECT_EQ(readSettings(IniText(fileText(path))), settings);
}

TEST_F(SettingsFileTest, FolderInTheFilesPlaceIsRefused)
{
    const fs::path path = m_folder / "abacino.ini";
    // The refusal has to come before anything is put in the folder's place, which the last check
    // confirms.
    fs::create_directory(path);
    const Outcome refused = replaceFileAtomically(path, "new", settingsKind);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text, "Cannot write the settings file " + path.string() + ": it is not a regular file");
    EXPECT_TRUE(fs::is_directory(path));
}

} // namespace

namespace {

// Each byte of an ASCII text as a UTF-16 unit in the given byte order.
std::string utf16(std::string_view ascii, bool little)
{
    // Works for ASCII only, where the high byte of a unit is zero: "A" becomes 41 00 in
    // little-endian order and 00 41 in big-endian order.
    std::string out;
    for (const char c : ascii) {
        out += little ? c : '\0';
        out += little ? '\0' : c;
    }
    return out;
}

TEST_F(SettingsFileTest, Utf16FilesAreEditedInTheirOwnEncoding)
{
    const fs::path path = m_folder / "abacino.ini";
    for (const bool little : {true, false}) {
        // A comment with an e acute (U+00E9) and a G clef (U+1D11E, a
        // surrogate pair), which must come back unchanged.
        const std::string eAcute = little ? std::string("\xE9\x00", 2) : std::string("\x00\xE9", 2);
        // U+1D11E less 0x10000 is 0xD11E; its upper ten bits give D834 and its lower ten DD1E. The
        // order of the bytes changes with the encoding, the order of the two units does not.
        const std::string clef = little ? "\x34\xD8\x1E\xDD" : "\xD8\x34\xDD\x1E";
        const std::string mark = little ? "\xFF\xFE" : "\xFE\xFF";
        const std::string comment = utf16("; caf", little) + eAcute + utf16(" ", little) + clef + utf16("\r\n", little);
        writeFile(path, mark + utf16("[Calc]\r\nLeft=5\r\n", little) + comment);
        Settings loaded;
        EXPECT_EQ(loadSettingsFile(path, loaded), std::nullopt);
        EXPECT_EQ(loaded.left, 5);
        EXPECT_EQ(saveSettingsFile(path, Settings{}), std::nullopt);
        // The mark and the comment return byte for byte, Left is replaced where it stood, and the
        // added lines use the file's encoding and its CRLF.
        EXPECT_EQ(fileText(path), mark + utf16("[Calc]\r\nLeft=200\r\n", little) + comment
                                      + utf16("Top=200\r\nWidth=9\r\nHeight=12\r\nCalDisp=0\r\nCalLeft=250\r\n"
                                              "CalTop=250\r\n",
                                              little))
            << (little ? "little-endian" : "big-endian");
    }
}

TEST_F(SettingsFileTest, FilesThatAreNoEditableTextAreRefusedAndKept)
{
    const fs::path path = m_folder / "abacino.ini";
    const std::string name = path.string();
    // The bytes are built with explicit lengths where they hold NUL, since a plain literal would
    // end at the first one. The lone surrogate is the unit D800 followed by "[", which is no
    // second half.
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"NUL bytes", std::string("[Calc]\nLeft=5\n\0\0\x01junk", 20),
         "it holds NUL bytes, which a text file does not"},
        {"UTF-16 without its mark", utf16("[Calc]\nLeft=5\n", true), "it holds NUL bytes, which a text file does not"},
        {"UTF-16 of odd length", std::string("\xFF\xFE[\0C", 5), "it is UTF-16 text of an odd number of bytes"},
        {"a lone surrogate", std::string("\xFF\xFE\x00\xD8[\0", 6), "it is UTF-16 text with a broken surrogate pair"},
        {"one byte above the limit", std::string(settingsFileLimit + 1, '\n'), "it is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        writeFile(path, c.bytes);
        // Values other than the defaults show that a refused load still resets the settings.
        Settings loaded{1, 2, 3, 4, 5, 6, 7};
        const Outcome load = loadSettingsFile(path, loaded);
        ASSERT_TRUE(load.has_value()) << c.what;
        EXPECT_EQ(load->text, "Cannot read the settings file " + name + ": " + c.reason) << c.what;
        EXPECT_EQ(loaded, Settings{}) << c.what;
        const Outcome save = saveSettingsFile(path, Settings{});
        ASSERT_TRUE(save.has_value()) << c.what;
        // A save reads the file first and stops at the same failure, so its message also says
        // "Cannot read".
        EXPECT_EQ(save->text, load->text) << c.what;
        EXPECT_EQ(fileText(path), c.bytes) << c.what << ": the refused save changed the file";
        EXPECT_EQ(entryCount(m_folder), 1u) << c.what;
    }
    // A file of exactly the limit is still a settings file.
    writeFile(path, "[Calc]\nLeft=5\n" + std::string(settingsFileLimit - 14, '\n'));
    // The two lines of text take 14 bytes, so with the newlines after them the file is exactly at
    // the limit.
    Settings loaded;
    EXPECT_EQ(loadSettingsFile(path, loaded), std::nullopt);
    EXPECT_EQ(loaded.left, 5);
}

} // namespace

namespace {

// A file at the limit is read, but the keys a save adds would take it past
// the limit, where the next start would refuse it: the save is refused and
// the file kept.
TEST_F(SettingsFileTest, SaveThatWouldPassTheLimitIsRefusedBeforeWriting)
{
    const fs::path path = m_folder / "abacino.ini";
    const std::string atLimit = "[Calc]\nLeft=5\n" + std::string(settingsFileLimit - 14, '\n');
    writeFile(path, atLimit);
    // Left=200 alone is two bytes longer than Left=5, and six more lines are added. The file can
    // be read, so this time the message is about writing.
    const Outcome refused = saveSettingsFile(path, Settings{});
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text, "Cannot write the settings file " + path.string() + ": it would be larger than 1 MiB");
    EXPECT_EQ(fileText(path), atLimit);
    EXPECT_EQ(entryCount(m_folder), 1u);
}

} // namespace
