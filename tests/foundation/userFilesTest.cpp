// User files on a hostile disk: settings.ini and results.log never written
// through links or planted names, a log link that leads nowhere replaced,
// FIFOs skipped, the file's mode kept, a read-only settings.ini and another
// user's one left alone, forged log lines escaped, writers of two processes
// keeping each other's keys, the temporaries of killed rewrites removed,
// and nothing written when no folder is known.
#include "foundationFixture.h"

#include "framework/zukIni.h"
#include "platform/platformFolders.h"
#include "tests/support/programHarness.h"

#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class UserFiles : public FoundationTest {
  protected:
    void startAll(const std::vector<std::string>& arguments = {"-startinfo"}) {
        start(arguments);
        IniUnitInitialization();
        iniStarted = true;
    }

    ~UserFiles() override {
        if (iniStarted) {
            IniUnitFinalization();
        }
    }

    std::string userCopy() const { return folders.userDataFolder() + "settings.ini"; }
    std::string logFile() const { return folders.userDataFolder() + "results.log"; }
    std::vector<std::string> userFolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folders.userDataFolder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    bool iniStarted = false;
};

TEST_F(UserFiles, RewriteKeepsModeAndLeavesNoTemporary) {
    folders.writeFile(userCopy(), "[Video]\r\nWidth=800\r\n");
    fs::permissions(userCopy(), fs::perms::owner_read | fs::perms::owner_write);
    startAll({});
    IniWriteInteger("Video", "Width", 640);
    EXPECT_EQ(fs::status(userCopy()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folders.readFile(userCopy()), "[Video]\r\nWidth=640\r\n");
    EXPECT_EQ(userFolderEntries(), std::vector<std::string>{"settings.ini"});
}

// Every entry of the tree, the tree's own folder included, becomes uid's.
void giveTree(const std::string& root, uid_t uid) {
    ASSERT_EQ(lchown(root.c_str(), uid, uid), 0);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        ASSERT_EQ(lchown(entry.path().c_str(), uid, uid), 0);
    }
}

// A settings.ini that refuses to be changed stays as it is: its bytes, its
// mode, its owner, its inode. Shut-down's writes, single and grouped, are
// refused with one log line, and reads still give the file's values. Each
// writer runs in a child process: the file's owner (root under CI, where
// modes refuse nothing by themselves), a non-root owner, a non-root user
// facing root's 0644 file in a folder of its own, and one of the group that
// may write another user's 0664 file, which a new file of its own could not
// hand back to that user.
TEST_F(UserFiles, ASettingsFileThatRefusesChangeStaysWithOneLine) {
    struct writer {
        const char* name;
        uid_t uid;
        bool ownsFile;
        fs::perms mode;
        // The file's owner and group when the writer does not own it.
        uid_t fileUid = 0;
        gid_t fileGid = 0;
        // A group the writer belongs to besides its own; 0 none.
        gid_t sharedGroup = 0;
    };
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    std::vector<writer> writers = {{"its owner", getuid(), true, readOnly}};
    if (getuid() == 0) {
        constexpr uid_t nobody = 65534;
        constexpr uid_t otherUser = 4242;
        constexpr gid_t shared = 4243;
        writers.push_back({"a non-root owner", nobody, true, readOnly});
        writers.push_back({"not its owner", nobody, false, readOnly | fs::perms::owner_write});
        writers.push_back({"a member of its group", nobody, false,
                           readOnly | fs::perms::owner_write | fs::perms::group_write, otherUser,
                           shared, shared});
    }
    const std::string shipped = "[Video]\r\nWidth=800\r\n";
    for (const writer& row : writers) {
        SCOPED_TRACE(row.name);
        fs::remove_all(folders.userDataFolder());
        folders.writeFile(userCopy(), shipped);
        fs::permissions(userCopy(), row.mode);
        if (row.uid != getuid()) {
            giveTree(folders.root(), row.uid);
        }
        if (!row.ownsFile) {
            ASSERT_EQ(lchown(userCopy().c_str(), row.fileUid, row.fileGid), 0);
        }
        struct stat before {};
        ASSERT_EQ(lstat(userCopy().c_str(), &before), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (row.uid != getuid() &&
                (setgroups(row.sharedGroup != 0 ? 1 : 0, &row.sharedGroup) != 0 ||
                 setgid(row.uid) != 0 || setuid(row.uid) != 0)) {
                _exit(2);
            }
            startAll();
            IniWriteInteger("Video", "Width", 640);
            IniWriteBool("Video", "Fullscreen", false);
            IniWriteGroupBegin();
            IniWriteInteger("Audio", "App Volume", 5);
            IniWriteInteger("Audio", "Music Volume", 6);
            IniWriteGroupEnd();
            const bool kept = IniReadInteger("Video", "Width", 1024) == 800 &&
                              IniReadInteger("Audio", "App Volume", 100) == 100;
            IniUnitFinalization();
            stop();
            _exit(kept ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(folders.readFile(userCopy()), shipped);
        struct stat after {};
        ASSERT_EQ(lstat(userCopy().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(userFolderEntries(), (std::vector<std::string>{"results.log", "settings.ini"}));
        EXPECT_EQ(countOf(logText(), "Error: IniWriteString - Unable to write"), 1) << logText();
    }
}

TEST_F(UserFiles, LinksAndPlantedNamesAreNeverWrittenThrough) {
    const std::string outside = folders.root() + "outside.txt";
    folders.writeFile(outside, "keep");
    fs::create_directories(folders.userDataFolder());
    fs::create_symlink(outside, userCopy() + ".new");
    startAll();
    IniWriteInteger("Video", "Width", 640);
    EXPECT_EQ(folders.readFile(userCopy()), "[Video]\r\nWidth=640\r\n");
    fs::remove(userCopy());
    fs::create_symlink(outside, userCopy());
    IniWriteInteger("Video", "Width", 320);
    EXPECT_EQ(folders.readFile(outside), "keep");
    EXPECT_TRUE(fs::is_symlink(userCopy()));
    EXPECT_NE(logText().find("Error: IniWriteString - Unable to write \"Width\""),
              std::string::npos);
}

// A link in the log's place: one that leads nowhere holds nothing to keep
// and the log takes its place, nothing made at its target; one to a file
// goes as the last run's log does, its target kept; one to a folder is
// never written through.
TEST_F(UserFiles, ALogLinkGoesOnlyWhenItHoldsNothing) {
    struct linkCase {
        const char* name;
        std::string target;
        bool replaced;
    };
    const std::string elsewhere = folders.root() + "elsewhere.log";
    const std::string outside = folders.root() + "outside.txt";
    const std::string folder = folders.root() + "folder";
    const linkCase cases[] = {
        {"to nothing", elsewhere, true},
        {"in a loop", logFile(), true},
        {"to a file", outside, true},
        {"to a folder", folder, false},
    };
    fs::create_directories(folders.userDataFolder());
    fs::create_directories(folder);
    folders.writeFile(outside, "keep");
    for (const linkCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.target, logFile());
        testing::internal::CaptureStderr();
        start({"-startinfo"});
        LogError("Foo - bar");
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::is_symlink(logFile()), !c.replaced);
        if (c.replaced) {
            EXPECT_NE(logText().find("\r\nError: Foo - bar\r\n"), std::string::npos) << errors;
        } else {
            EXPECT_NE(errors.find("is not a regular file"), std::string::npos);
        }
        stop();
        fs::remove(logFile());
    }
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_EQ(folders.readFile(outside), "keep");
    EXPECT_TRUE(fs::is_empty(folder));
}

// Temporaries that rewrites killed midway left beside settings.ini go with
// the next rewrite, however large; one that a running writer holds (its
// lock taken) stays until it is let go; names that are no temporary of this
// file stay, and a link or a folder under a temporary's name as well.
TEST_F(UserFiles, ARewriteRemovesTheTemporariesOfKilledRewrites) {
    const std::string folder = folders.userDataFolder();
    const std::string outside = folders.root() + "outside.txt";
    folders.writeFile(outside, "keep");
    folders.writeFile(userCopy(), "[Video]\r\nWidth=800\r\n");
    for (const char* stale : {".0123456789abcdef", ".fedcba9876543210"}) {
        folders.writeFile(userCopy() + stale, std::string(2 << 20, 'x'));
    }
    std::vector<std::string> kept = {
        "settings.ini.0123456789abcde", "settings.ini.0123456789abcdef0",
        "settings.ini.0123456789ABCDEF", "settings.ini.bak", "other.ini.0123456789abcdef"};
    for (const std::string& name : kept) {
        folders.writeFile(folder + name, "keep");
    }
    fs::create_directories(folder + "settings.ini.00000000000000aa");
    fs::create_symlink(outside, folder + "settings.ini.00000000000000bb");
    const std::string held = "settings.ini.00000000000000cc";
    folders.writeFile(folder + held, "in flight");
    const int holder = open((folder + held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    kept.insert(kept.end(), {"settings.ini", "settings.ini.00000000000000aa",
                             "settings.ini.00000000000000bb", held});
    std::sort(kept.begin(), kept.end());
    startAll({});
    IniWriteInteger("Video", "Width", 640);
    EXPECT_EQ(userFolderEntries(), kept);
    close(holder);
    IniWriteInteger("Video", "Width", 320);
    std::erase(kept, held);
    EXPECT_EQ(userFolderEntries(), kept);
    EXPECT_EQ(folders.readFile(userCopy()), "[Video]\r\nWidth=320\r\n");
    EXPECT_EQ(folders.readFile(outside), "keep");
}

TEST_F(UserFiles, FifosAreSkippedWithOneLine) {
    fs::create_directories(folders.userDataFolder());
    ASSERT_EQ(mkfifo(logFile().c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(userCopy().c_str(), 0644), 0);
    folders.writeFile("settings.ini", "[Video]\r\nWidth=800\r\n");
    testing::internal::CaptureStderr();
    startAll();
    LogError("Foo - bar");
    EXPECT_EQ(IniReadInteger("Video", "Width", 1024), 800);
    EXPECT_EQ(IniReadInteger("Video", "Height", 768), 768);
    IniWriteInteger("Video", "Width", 640);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(errors, "results.log\" is not a regular file"), 1) << errors;
    EXPECT_EQ(countOf(errors, "settings.ini\" is not a regular file"), 1) << errors;
    struct stat info {};
    ASSERT_EQ(lstat(userCopy().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(UserFiles, ControlCharactersInLoggedTextAreEscaped) {
    start({"a\r\nError: forged", "tab\there"});
    LogError("Foo - name \"x\x7Fy\"");
    const std::string text = logText();
    EXPECT_NE(text.find("\r\n    a\\x0D\\x0AError: forged\r\n    tab\\x09here\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nError: Foo - name \"x\\x7Fy\"\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nError: forged"), std::string::npos);
}

// No program folder (its path too long to read) and no HOME: the name alone
// would be a file of the current folder, so nothing is written anywhere.
TEST_F(UserFiles, NoKnownFolderWritesNothing) {
    const std::string work = folders.root() + "work/";
    fs::create_directories(work);
    folders.writeFile(work + "settings.ini", "[Video]\r\nWidth=800\r\n");
    const fs::path before = fs::current_path();
    fs::current_path(work);
    PlatformFoldersSetProgramFile("Vornhal");
    PlatformFoldersSetShellMissing(true);
    testing::internal::CaptureStderr();
    startAll();
    LogError("Foo - bar");
    EXPECT_EQ(IniReadInteger("Video", "Width", 1024), 1024);
    IniWriteInteger("Audio", "App Volume", 5);
    const std::string errors = testing::internal::GetCapturedStderr();
    PlatformFoldersSetShellMissing(false);
    PlatformFoldersSetProgramFile(folders.programFile());
    fs::current_path(before);
    EXPECT_EQ(countOf(errors, "No log folder is known"), 1) << errors;
    EXPECT_EQ(countOf(errors, "No settings folder is known"), 1) << errors;
    EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 1);
    EXPECT_EQ(folders.readFile(work + "settings.ini"), "[Video]\r\nWidth=800\r\n");
}

// Two processes writing their own keys into one settings.ini at the same
// moment, the first of them creating it: each keeps every key of the other.
TEST_F(UserFiles, TwoWritersKeepEachOthersKeys) {
    folders.writeFile("settings.ini", "[Shipped]\r\nKey=1\r\n");
    startAll({});
    constexpr int keys = 60;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> writers;
    for (const char* section : {"First", "Second"}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(go[1]);
            char byte = 0;
            // Both start when the parent closes the pipe.
            (void)!read(go[0], &byte, 1);
            for (int i = 0; i < keys; ++i) {
                IniWriteInteger(section, "Key " + std::to_string(i), i);
                if (i % 10 == 0) {
                    IniWriteGroupBegin();
                    IniWriteInteger(section, "Grouped " + std::to_string(i), i);
                    IniWriteInteger(section, "Grouped " + std::to_string(i + 1), i + 1);
                    IniWriteGroupEnd();
                }
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (const char* section : {"First", "Second"}) {
        for (int i = 0; i < keys; ++i) {
            EXPECT_EQ(IniReadInteger(section, "Key " + std::to_string(i), -1), i) << section << i;
        }
        for (int i = 0; i < keys; i += 10) {
            EXPECT_EQ(IniReadInteger(section, "Grouped " + std::to_string(i + 1), -1), i + 1);
        }
    }
    EXPECT_EQ(IniReadInteger("Shipped", "Key", -1), 1);
    EXPECT_EQ(userFolderEntries(), std::vector<std::string>{"settings.ini"});
}

} // namespace
