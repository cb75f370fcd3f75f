// Utilities: folders, version strings, switches and the small routines.
#include "foundationFixture.h"

#include "platform/platformFiles.h"
#include "platform/platformFolders.h"
#include "platform/platformVersion.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <thread>

namespace {

using Utilities = FoundationTest;
namespace fs = std::filesystem;

// Puts the version strings back when the scope ends, even when a failed ASSERT leaves the test
// early, so a string emptied by one test is not read by the next.
struct VersionRestore {
    ~VersionRestore() { PlatformVersionReset(); }
};

// Clears the missing-shell flag at scope end. It only resets the flag and does not run the unit's
// start again.
struct ShellRestore {
    ~ShellRestore() { PlatformFoldersSetShellMissing(false); }
};

// An integer here is at most one leading minus, then digits alone, with a value that fits 32
// signed bits. Leading zeros do not count towards overflow, so the twenty digits of
// 00000000002147483647 pass while 2147483648 fails. Positive also needs a value above zero, which
// rules out "-0" and "000000".
TEST(UtilitiesPlain, IntegerTexts) {
    const struct {
        const char* text;
        bool integer;
        bool positive;
    } cases[] = {{"007", true, true},
                 {"-0", true, false},
                 {"", false, false},
                 {"-", false, false},
                 {"+5", false, false},
                 {" 5", false, false},
                 {"5-", false, false},
                 {"--5", false, false},
                 {"2147483647", true, true},
                 {"2147483648", false, false},
                 {"-2147483648", true, false},
                 {"-2147483649", false, false},
                 {"99999999999999999999999", false, false},
                 {"000000", true, false},
                 {"000001", true, true},
                 {"00000000002147483647", true, true},
                 {"1 2", false, false}};
    for (const auto& c : cases) {
        // The quotes keep the empty row and the one with a leading space readable in a failure
        // message.
        EXPECT_EQ(UtilIsInteger(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(UtilIsPositiveInteger(c.text), c.positive) << '"' << c.text << '"';
    }
}

TEST(UtilitiesPlain, SmallRoutines) {
    // The two bounds may come in either order: 15 between 10 and 0 gives 10.
    EXPECT_EQ(UtilClamp(15, 10, 0), 10);
    EXPECT_EQ(UtilClamp(-3, 10, 0), 0);
    EXPECT_EQ(UtilClamp(5, 0, 10), 5);
    // Positions count from 1, which leaves 0 free to mean not found. The second space of "Key Name
    // 100" is its ninth character.
    EXPECT_EQ(UtilLastPos(' ', "Key Name 100"), 9);
    EXPECT_EQ(UtilLastPos(' ', "Key"), 0);
    EXPECT_EQ(UtilLastPos(' ', ""), 0);
    const std::vector<std::string> list{"a", "B", "c"};
    // The last argument is how many leading elements to search: 2 hides "c" at index 2, -1
    // searches none, and 99 stops at the end of the list. Case matters.
    EXPECT_TRUE(UtilStringInList("B", list, 3));
    EXPECT_FALSE(UtilStringInList("b", list, 3));
    EXPECT_FALSE(UtilStringInList("c", list, 2));
    EXPECT_FALSE(UtilStringInList("a", list, -1));
    EXPECT_TRUE(UtilStringInList("c", list, 99));
    EXPECT_EQ(UtilPCharToString("abc"), "abc");
    EXPECT_EQ(UtilPCharToString(nullptr), "");
    // Only ASCII letters change; the byte 0xE9 passes through as it is.
    EXPECT_EQ(UtilUpperCase("aZ\xe9-q"), "AZ\xe9-Q");
}

TEST(UtilitiesPlain, SortsByByteValue) {
    std::vector<std::string> strings{"B", "a", "A", "AB", "\xC0", "zz"};
    // The count limits the sort to the first four strings, so "\xC0" and "zz" stay where they
    // were.
    UtilSortStringsAscending(strings, 4);
    EXPECT_EQ(strings, (std::vector<std::string>{"A", "AB", "B", "a", "\xC0", "zz"}));
    // Bytes compare as unsigned: 0xC0 is 192 and follows 'z' at 122. A signed comparison would put
    // it first.
    UtilSortStringsAscending(strings, 6);
    EXPECT_EQ(strings, (std::vector<std::string>{"A", "AB", "B", "a", "zz", "\xC0"}));
    UtilSortStringsDescending(strings, 6);
    EXPECT_EQ(strings, (std::vector<std::string>{"\xC0", "zz", "a", "B", "AB", "A"}));
    // A count of zero or less leaves the list as the descending sort left it.
    UtilSortStringsAscending(strings, 0);
    UtilSortStringsAscending(strings, -2);
    EXPECT_EQ(strings.front(), "\xC0");
}

TEST(UtilitiesPlain, PairSortIsStableUpToTheLastIndex) {
    std::vector<utilPair> pairs{{3, 1}, {-1, 2}, {3, 3}, {0, 4}, {-1, 5}, {-9, 6}};
    // Unlike the string sorts, this takes the last index, not a count: 4 covers five pairs and
    // leaves {-9, 6} at the end. Equal keys keep their order, so items 2 and 5 (key -1) come
    // first, then 4, then 1 and 3 (key 3).
    UtilSortPairs(pairs, 4);
    std::vector<intptr_t> items;
    for (const utilPair& pair : pairs) {
        items.push_back(pair.item);
    }
    EXPECT_EQ(items, (std::vector<intptr_t>{2, 5, 4, 1, 3, 6}));
    // An index past the end is cut to the list, which now brings the key -9 to the front.
    UtilSortPairs(pairs, 100);
    EXPECT_EQ(pairs.front().item, 6);
    UtilSortPairs(pairs, -1);
}

TEST(UtilitiesPlain, PairSortTakesLargeListsInOrder) {
    // Large enough that a quadratic sort would not finish in the test's time.
    std::vector<utilPair> pairs;
    // The keys take just 13 values, -6 to 6, so each is shared by some 23,000 pairs and stability
    // is tested as well as speed. Items count upwards, which records the original order.
    for (intptr_t i = 0; i < 300000; ++i)
        pairs.push_back({static_cast<int32_t>((i * 7919) % 13) - 6, i});
    UtilSortPairs(pairs, static_cast<int32_t>(pairs.size()) - 1);
    for (size_t i = 1; i < pairs.size(); ++i) {
        // Equal keys must still have rising items. ASSERT stops at the first misplaced pair
        // instead of reporting thousands.
        ASSERT_TRUE(pairs[i - 1].key < pairs[i].key ||
                    (pairs[i - 1].key == pairs[i].key && pairs[i - 1].item < pairs[i].item))
            << i;
    }
}

TEST_F(Utilities, SwitchesIgnoreCase) {
    PlatformCommandLineSet({"-Window", "-sleep", "x", "-SLEEP", "5", "-depth", "-5", "-last"});
    EXPECT_TRUE(UtilParamPresent("-window"));
    EXPECT_TRUE(UtilParamPresent("-WINDOW"));
    EXPECT_FALSE(UtilParamPresent("-win"));
    // The first -sleep is followed by "x", which is no integer, yet the result is the 5 after the
    // later -SLEEP and not the default.
    EXPECT_EQ(UtilParamInteger("-sleep", 0), 5);
    // A value may begin with a minus; -5 is not taken for another switch.
    EXPECT_EQ(UtilParamInteger("-depth", 0), -5);
    // A switch with nothing after it gives the default, just as an absent one does.
    EXPECT_EQ(UtilParamInteger("-last", 7), 7);
    EXPECT_EQ(UtilParamInteger("-absent", 3), 3);
    PlatformCommandLineSet({"-sleep"});
    EXPECT_EQ(UtilParamInteger("-sleep", 0), 0);
}

TEST_F(Utilities, AppFolderIsTheProgramsFolder) {
    std::string folder;
    UtilGetAppFolder(folder);
    EXPECT_EQ(folder, folders.programFolder());
    // With no program file set, the folder comes from the running executable instead.
    PlatformFoldersSetProgramFile("");
    UtilGetAppFolder(folder);
    // The real program file: this test program, whatever argv[0] said.
    EXPECT_EQ(folder, fs::read_symlink("/proc/self/exe").parent_path().string() + "/");
    EXPECT_TRUE(fs::exists(folder + "test_foundation"));
    PlatformFoldersSetProgramFile(folders.programFile());
}

TEST_F(Utilities, UserDataFolderIsCreatedUnderLocalAppData) {
    start();
    std::string folder;
    UtilGetUserDataFolder(folder);
    EXPECT_EQ(folder, folders.userDataFolder());
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(Utilities, UserDataFolderFallsBackToTheProgramFolder) {
    VersionRestore restoreVersion;
    ShellRestore restoreShell;
    start({"-USERDATAINAPP"});
    std::string folder;
    UtilGetUserDataFolder(folder);
    EXPECT_EQ(folder, folders.programFolder());
    EXPECT_FALSE(fs::exists(folders.dataHome() + "Tolvane Studios"));
    // Drops the switch, which would otherwise decide the cases below as well.
    PlatformCommandLineSet({});

    // An empty company name just leaves out its folder level, while an empty product name, tested
    // next, gives up the data folder altogether.
    PlatformVersionSetString("CompanyName", "");
    UtilGetUserDataFolder(folder);
    EXPECT_EQ(folder, folders.dataHome() + "Zorph V/");
    PlatformVersionReset();

    PlatformVersionSetString("ProductName", "");
    UtilGetUserDataFolder(folder);
    EXPECT_EQ(folder, folders.programFolder());
    // The product name must be back before the last case, or its fallback would not show the
    // effect of the missing shell.
    PlatformVersionReset();

    PlatformFoldersSetShellMissing(true);
    // Ends and starts the unit again so that it comes up with the shell missing.
    UtilUnitFinalization();
    UtilUnitInitialization();
    UtilGetUserDataFolder(folder);
    EXPECT_EQ(folder, folders.programFolder());
}

TEST_F(Utilities, UserDataFolderWhenTheCompanyFolderCannotBeMade) {
    // A file where the folder belongs.
    folders.writeFile(folders.dataHome() + "Tolvane Studios", "in the way");
    // A plain file under the company's name makes creating the folder fail whatever rights the
    // test runs with, which permission bits would not do for root.
    start();
    std::string folder;
    UtilGetUserDataFolder(folder);
    EXPECT_EQ(folder, folders.programFolder());
}

TEST_F(Utilities, UserDataFolderUsesHomeWhenXdgDataHomeIsRelative) {
    // The XDG rules accept absolute paths only, so a relative one counts as unset and
    // $HOME/.local/share takes over.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    start();
    std::string folder;
    UtilGetUserDataFolder(folder);
    EXPECT_EQ(folder, folders.home() + ".local/share/Tolvane Studios/Zorph V/");
}

TEST_F(Utilities, PicturesFolderComesFromUserDirs) {
    ShellRestore restoreShell;
    start();
    // The junk shows that the result is cleared when there is no entry, not left alone.
    std::string folder = "junk";
    UtilGetPicturesFolder(folder);
    EXPECT_EQ(folder, "");

    folders.setPicturesEntry("$HOME/Pictures");
    UtilGetPicturesFolder(folder);
    EXPECT_EQ(folder, folders.home() + "Pictures/");
    EXPECT_TRUE(fs::is_directory(folder));

    // An entry that already ends in a slash does not get a second one.
    folders.setPicturesEntry(folders.root() + "shots/");
    UtilGetPicturesFolder(folder);
    EXPECT_EQ(folder, folders.root() + "shots/");

    for (const std::string& none : {std::string("$HOME/"), std::string("$HOME"), std::string("")}) {
        folders.setPicturesEntry(none);
        UtilGetPicturesFolder(folder);
        EXPECT_EQ(folder, "") << none;
    }

    // A usable entry again, so the empty result below can only come from the missing shell.
    folders.setPicturesEntry("$HOME/Pictures");
    PlatformFoldersSetShellMissing(true);
    UtilUnitFinalization();
    UtilUnitInitialization();
    UtilGetPicturesFolder(folder);
    EXPECT_EQ(folder, "");
}

// The home folder however spelled is no pictures folder, and nothing is made
// for it; a missing home, or a way to it through a missing folder, is told by
// its spelling. Other folders keep theirs.
TEST_F(Utilities, PicturesFolderIsNoneForTheHomeFolderHoweverSpelled) {
    start();
    const std::string home = folders.home();
    const std::string root = folders.root();
    fs::create_directories(home + "Pictures");
    // Two links to tell apart: one leads to the home folder and must give none, the other leads to
    // Pictures and must keep the link's own spelling.
    fs::create_symlink(home, root + "homelink");
    fs::create_symlink(home + "Pictures", root + "pictureslink");
    const struct {
        std::string entry;
        std::string folder;
    } cases[] = {
        {"$HOME/.", ""},
        {"$HOME/./", ""},
        {"$HOME//", ""},
        {"$HOME/../home", ""},
        {"$HOME/Pictures/..", ""},
        {root + "homelink", ""},
        {root + "homelink/.", ""},
        {"$HOME/nothere/..", ""},
        {"$HOME/nothere/../", ""},
        {"$HOME/nothere/deeper/../..", ""},
        {root + "homelink/nothere/..", ""},
        {"$HOME/..", home + "../"},
        {"$HOME/./Pictures", home + "./Pictures/"},
        {root + "pictureslink", root + "pictureslink/"},
        {root + "elsewhere/nothere/..", root + "elsewhere/nothere/../"},
    };
    for (const auto& row : cases) {
        folders.setPicturesEntry(row.entry);
        std::string folder = "junk";
        UtilGetPicturesFolder(folder);
        EXPECT_EQ(folder, row.folder) << row.entry;
    }
    // Pictures is still the one item in the home folder, so no row made "nothere".
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1);
    // The same entry passed while Pictures existed; now the path cannot be followed on disk and
    // must still be known as home, without Pictures being made again.
    fs::remove(home + "Pictures");
    folders.setPicturesEntry("$HOME/Pictures/..");
    std::string folder = "junk";
    UtilGetPicturesFolder(folder);
    EXPECT_EQ(folder, "") << "through a Pictures that is missing";
    EXPECT_TRUE(fs::is_empty(home));

    // Now the home folder itself does not exist, and both entries lead back to it by spelling
    // alone.
    setenv("HOME", (root + "gone/").c_str(), 1);
    for (const std::string entry : {"$HOME/.", "$HOME/../gone"}) {
        folders.setPicturesEntry(entry);
        std::string folder = "junk";
        UtilGetPicturesFolder(folder);
        EXPECT_EQ(folder, "") << entry;
    }
    EXPECT_FALSE(fs::exists(root + "gone"));
}

TEST_F(Utilities, VersionStrings) {
    EXPECT_EQ(UtilGetVersionInfoString("CompanyName"), "Tolvane Studios");
    EXPECT_EQ(UtilGetVersionInfoString("ProductName"), "Zorph V");
    EXPECT_EQ(UtilGetVersionInfoString("FileVersion"), "1.2.0.0");
    EXPECT_EQ(UtilGetVersionInfoString("ProductVersion"), "1.2.0.0");
    EXPECT_EQ(UtilGetVersionInfoString("LegalCopyright"), "");
    EXPECT_EQ(UtilGetVersionInfoString("NoSuchKey"), "");
}

TEST_F(Utilities, RegistryHasNoValuesOnLinux) {
    std::string value = "junk";
    UtilRegistryReadString("SYSTEM\\CurrentControlSet", "Anything", value);
    EXPECT_EQ(value, "");
    EXPECT_EQ(UtilRegistryReadValue(utilRootCurrentUser, "Software", "x"), "");
}

TEST_F(Utilities, RunProgramStartsInTheWorkFolderWithoutAShell) {
    const std::string work = folders.root() + "work/";
    fs::create_directories(work);
    // The script writes its argument count to a relative path, so "0" in the work folder proves
    // both the starting folder and that no arguments were passed.
    folders.writeFile("unins000", "#!/bin/sh\necho \"$#\" > started\n");
    fs::permissions(folders.programFolder() + "unins000", fs::perms::owner_all);
    const int32_t process = UtilRunProgram(folders.programFolder() + "unins000", work);
    EXPECT_GT(process, 0);
    // The child runs on its own, so wait up to five seconds (500 times 10 ms). Waiting for
    // content, not mere existence, covers the moment when the shell has created the file but not
    // yet written it.
    for (int i = 0; i < 500 && folders.readFile(work + "started").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(folders.readFile(work + "started"), "0\n");
    // Reaped once it ends: no zombie keeps the process id.
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        // Signal 0 sends nothing and only asks whether the process exists. A zombie still answers,
        // so ESRCH comes only after it has been reaped.
        gone = kill(process, 0) != 0 && errno == ESRCH;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
    // A missing program and a missing work folder are both reported to the caller as 0.
    EXPECT_EQ(UtilRunProgram(folders.programFolder() + "missing.exe", work), 0);
    EXPECT_EQ(UtilRunProgram(folders.programFolder() + "unins000", folders.root() + "nowhere"), 0);
}

TEST_F(Utilities, RunProgramNamesAFileFromTheCurrentFolderNeverSearchesPath) {
    const std::string work = folders.root() + "work/";
    fs::create_directories(work);
    folders.writeFile("unins000", "#!/bin/sh\necho ran > started\n");
    fs::permissions(folders.programFolder() + "unins000", fs::perms::owner_all);
    // The current folder belongs to the whole process, so it is put back before any check is made.
    const fs::path saved = fs::current_path();
    fs::current_path(folders.programFolder());
    // Relative to our folder, not the child's work folder; "sh" lies only on PATH.
    const int32_t relative = UtilRunProgram("unins000", work);
    const int32_t onPath = UtilRunProgram("sh", work);
    fs::current_path(saved);
    EXPECT_GT(relative, 0);
    EXPECT_EQ(onPath, 0);
    for (int i = 0; i < 500 && folders.readFile(work + "started").empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(folders.readFile(work + "started"), "ran\n");
}

TEST_F(Utilities, StartedProgramsInheritNoOpenFile) {
    folders.writeFile("data.bin", "x");
    for (const char* mode : {"rb", "ab"}) {
        std::FILE* file = PlatformFilesOpen(folders.programFolder() + "data.bin", mode);
        ASSERT_NE(file, nullptr) << mode;
        // The flag closes the descriptor when a child executes its program, so a started program
        // cannot keep the file open.
        EXPECT_NE(fcntl(fileno(file), F_GETFD) & FD_CLOEXEC, 0) << mode;
        std::fclose(file);
    }
}

} // namespace
