/*
 * Checks how files are replaced, using real files in a temporary folder that each test gets for
 * itself and that is removed afterwards. A test sets up the folder, calls checkReplaceable or
 * replaceFileAtomically, and then compares the returned Outcome, the file's content or mode, and
 * often the full list of names in the folder. That list matters because a temporary file left
 * behind, or a file wrongly removed, shows up there and nowhere else. The tests rely on POSIX
 * calls for file types, process ids and the umask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/AtomicFile.h"
#include "files/FileHandle.h"

namespace {

namespace fs = std::filesystem;

// The word given here is the one that the error messages must contain, as in "Cannot write the
// output".
constexpr FileKind outputKind{"output"};

// A file that cannot be opened reads as an empty string, so a comparison with some expected text
// also fails when the file is missing.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view text)
{
    // The stream is a temporary and closes at the end of the statement, so the text is in the file
    // before the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted to be comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended: a child that exits at once, reaped.
pid_t endedProcess()
{
    const pid_t child = fork();
    if (child == 0) {
        // _exit leaves without running the exit handlers or flushing the output buffers that the
        // child inherited from the test program.
        _exit(0);
    }
    int status = 0;
    // Until it is waited for, an ended child remains as a zombie and its id still counts as an
    // existing process.
    waitpid(child, &status, 0);
    return child;
}

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the six X's, so it needs a string of its own that
        // it can change.
        std::string pattern = testing::TempDir() + "abacino-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }

    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

// Whatever is in the file's place that is not a regular file stays as it
// is: replacing /dev/null, or a pipe another program reads, with a regular
// file would break the system or that program. Device nodes are copies made
// here, never the machine's own.
TEST_F(AtomicFileTest, OnlyARegularFileIsReplaced)
{
    // The type is the file type part of a mode: mknod gets it to make the node, and it is compared
    // with what lstat finds afterwards.
    struct Case {
        const char* what;
        mode_t type;
    };
    const std::vector<Case> cases = {
        {"a folder", S_IFDIR},
        {"a named pipe", S_IFIFO},
        {"a character device", S_IFCHR},
        {"a block device", S_IFBLK},
        {"a socket", S_IFSOCK},
    };
    for (const bool throughLink : {false, true}) {
        for (const Case& c : cases) {
            const fs::path node = m_folder / "node";
            const fs::path path = throughLink ? m_folder / "link" : node;
            if (c.type == S_IFDIR) {
                ASSERT_EQ(mkdir(node.c_str(), 0755), 0);
            } else if (c.type == S_IFSOCK) {
                FileHandle socketFd(socket(AF_UNIX, SOCK_STREAM, 0));
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                // Copying one byte less than the field holds keeps the closing zero from the
                // initialisation above.
                node.string().copy(address.sun_path, sizeof address.sun_path - 1);
                // Binding is what creates the socket's entry in the folder, and the entry stays
                // when the descriptor is closed.
                ASSERT_EQ(bind(socketFd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            } else if (mknod(node.c_str(), c.type | 0644, c.type == S_IFIFO ? 0 : makedev(1, 3)) != 0) {
                // An unprivileged user may not make device nodes.
                continue;
            }
            if (throughLink) {
                // The target is relative, so it is looked up from the link's own folder and leads
                // to the node beside it.
                fs::create_symlink("node", path);
            }
            const std::string name = path.string() + (throughLink ? " (a link to " + node.string() + ")" : "");
            const std::string expected = "Cannot write the output " + name + ": it is not a regular file";
            const Outcome checked = checkReplaceable(path, outputKind);
            ASSERT_TRUE(checked.has_value()) << c.what;
            EXPECT_EQ(checked->text, expected) << c.what;
            // The refusal must come from the replacing call itself, with the same words, and not
            // only from the check before it.
            const Outcome refused = replaceFileAtomically(path, "new", outputKind);
            ASSERT_TRUE(refused.has_value()) << c.what;
            EXPECT_EQ(refused->text, expected) << c.what;
            struct stat status { };
            // lstat does not follow links, so a link put in the node's place would be noticed. The
            // mask on the next check drops the permission bits and leaves the type.
            ASSERT_EQ(lstat(node.c_str(), &status), 0) << c.what;
            EXPECT_EQ(status.st_mode & S_IFMT, c.type) << c.what;
            const std::vector<std::string> expectedEntries =
                throughLink ? std::vector<std::string>{"link", "node"} : std::vector<std::string>{"node"};
            EXPECT_EQ(entries(m_folder), expectedEntries) << c.what;
            // The names must be free again for the next case. remove_all also takes the folder
            // case; the second call removes the link, or finds nothing when path is the node
            // itself.
            fs::remove_all(node);
            fs::remove(path);
        }
    }
}

TEST_F(AtomicFileTest, MissingFileAndRegularFileAreReplaceable)
{
    // The first save creates the file and the second replaces it, so both the check and the save
    // meet a missing file and then a regular one.
    const fs::path path = m_folder / "out.png";
    EXPECT_EQ(checkReplaceable(path, outputKind), std::nullopt);
    EXPECT_EQ(replaceFileAtomically(path, "one", outputKind), std::nullopt);
    EXPECT_EQ(checkReplaceable(path, outputKind), std::nullopt);
    EXPECT_EQ(replaceFileAtomically(path, "two", outputKind), std::nullopt);
    EXPECT_EQ(fileText(path), "two");
    EXPECT_EQ(entries(m_folder), std::vector<std::string>{"out.png"});
}

// A save killed half way leaves its temporary file; the next save removes
// those whose process has ended, and nothing that may still be in use or
// is not a leftover of this file.
TEST_F(AtomicFileTest, LeftoversOfEndedProcessesAreRemovedByTheNextSave)
{
    const std::string ended = std::to_string(endedProcess());
    // The parent of the test program serves as another process that is still running.
    const std::string running = std::to_string(getppid());
    const std::string own = std::to_string(getpid());
    const std::vector<std::string> removed = {
        ".abacino.ini.tmp-" + ended + "-0",
        ".abacino.ini.tmp-" + ended + "-7",
        ".abacino.ini.tmp-" + own + "-0",
    };
    // Apart from the first, which belongs to a running process, each name misses the pattern in
    // one place: another file's name, an ending after the number, no number, no process id, a
    // letter before the id, or no leading dot.
    const std::vector<std::string> kept = {
        ".abacino.ini.tmp-" + running + "-0",
        ".other.ini.tmp-" + ended + "-0",
        ".abacino.ini.tmp-" + ended + "-0.bak",
        ".abacino.ini.tmp-" + ended,
        ".abacino.ini.tmp--0",
        ".abacino.ini.tmp-x" + ended + "-0",
        "abacino.ini.tmp-" + ended + "-0",
    };
    for (const auto& name : removed) {
        writeFile(m_folder / name, "half");
    }
    for (const auto& name : kept) {
        writeFile(m_folder / name, "half");
    }
    // A folder of a leftover's name is not a file this program wrote.
    const std::string folderLeftover = ".abacino.ini.tmp-" + ended + "-1";
    fs::create_directory(m_folder / folderLeftover);

    ASSERT_EQ(replaceFileAtomically(m_folder / "abacino.ini", "new", FileKind{"settings file"}), std::nullopt);
    std::vector<std::string> expected = kept;
    expected.push_back("abacino.ini");
    expected.push_back(folderLeftover);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(m_folder), expected);
    EXPECT_EQ(fileText(m_folder / "abacino.ini"), "new");
}

TEST_F(AtomicFileTest, NewFileGetsTheKindsModeLessTheUmask)
{
    // The umask belongs to the whole process, so it is put back before anything else is checked.
    // The expectations in between do not end the test, so the restoring line is reached even if
    // one fails.
    const mode_t oldMask = umask(027);
    EXPECT_EQ(replaceFileAtomically(m_folder / "a.png", "x", FileKind{"", 0666}), std::nullopt);
    EXPECT_EQ(replaceFileAtomically(m_folder / "b.ini", "x", FileKind{"settings file"}), std::nullopt);
    umask(oldMask);
    // 0666 less 027 is 0640: the group loses its write bit and others lose everything.
    EXPECT_EQ(fs::status(m_folder / "a.png").permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(fs::status(m_folder / "b.ini").permissions(), static_cast<fs::perms>(0640));
}

} // namespace
