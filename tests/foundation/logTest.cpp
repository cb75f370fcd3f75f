// Log: the run header, when the file comes into being, error, trace and
// version lines, and the error text.
#include "foundationFixture.h"

#include "framework/zukIni.h"
#include "framework/zukMath.h"
#include "framework/zukState.h"
#include "platform/platformError.h"
#include "platform/platformFolders.h"

#include <filesystem>
#include <regex>

namespace {

using Log = FoundationTest;
namespace fs = std::filesystem;

// Splits on CR LF and drops the terminators: "a\r\nb\r\n" gives {"a", "b"} with start ending at 6,
// the text's size. A lone LF stays inside its line, and an unfinished last line is not returned
// but fails the expectation below.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t end = 0;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// Plain concatenation, so the folder has to come with its trailing separator.
std::string logPath(const TestFolders& folders) { return folders.userDataFolder() + "results.log"; }

TEST_F(Log, QuietRunLeavesNoLogAndDeletesThePreviousOne) {
    // Planted before start(), so that the first check shows the start itself removing the old log.
    // Without -trace the two trace calls write nothing and so do not bring the file back.
    folders.writeFile(logPath(folders), "last run\r\n");
    start();
    LogTrace("not traced");
    LogBegin("X - ");
    EXPECT_FALSE(fs::exists(logPath(folders)));
    stop();
    EXPECT_FALSE(fs::exists(logPath(folders)));
}

TEST_F(Log, StartInfoWritesExactlyTheHeader) {
    start({"-startinfo"});
    const std::vector<std::string> lines = linesOf(logText());
    ASSERT_EQ(lines.size(), 3u);
    // Month, day and hour may have one digit, while minutes and seconds need two: 9:05:07 AM
    // matches, 9:5:7 AM does not.
    const std::regex first(
        "Application \"" + folders.programFile() +
        "\" started on [0-9]{1,2}/[0-9]{1,2}/[0-9]{4} at [0-9]{1,2}:[0-9]{2}:[0-9]{2} [AP]M");
    EXPECT_TRUE(std::regex_match(lines[0], first)) << lines[0];
    EXPECT_EQ(lines[1], "Parameters:");
    EXPECT_EQ(lines[2], "    -startinfo");
}

TEST_F(Log, HeaderListsEveryArgumentOrNone) {
    start({"-window", "-sleep", "5"});
    LogWrite("one");
    // The first line carries the start time, so it is taken from the log itself; the other five
    // are compared literally.
    EXPECT_EQ(linesOf(logText()),
              (std::vector<std::string>{linesOf(logText())[0], "Parameters:", "    -window",
                                        "    -sleep", "    5", "one"}));
    stop();
    start();
    LogError("Foo - bar");
    const std::vector<std::string> lines = linesOf(logText());
    // Four lines in all, so the six of the run before are gone: a new run starts its log afresh
    // instead of appending.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "Parameters:");
    EXPECT_EQ(lines[2], "    (None)");
    EXPECT_EQ(lines[3], "Error: Foo - bar");
}

TEST_F(Log, TraceLinesIndentBetweenBeginAndEnd) {
    start({"-trace"});
    LogBegin("AudioPlay - ");
    LogTrace("inside");
    LogError("Foo - bar");
    LogBegin("Inner - ");
    LogWrite("deeper");
    LogEnd("Inner - ");
    LogEnd("AudioPlay - ");
    // One LogEnd more than there were LogBegins. The indent must stop at zero, which is why this
    // line and "flat" both stand at the left edge.
    LogEnd("AudioPlay - ");
    LogWrite("flat");
    const std::vector<std::string> lines = linesOf(logText());
    // Skips the header, which is three lines long only because a single argument was given: the
    // application line, "Parameters:" and "-trace". Another argument would shift the offset.
    const std::vector<std::string> body(lines.begin() + 3, lines.end());
    EXPECT_EQ(body, (std::vector<std::string>{"AudioPlay - Begin", "  inside", "  Error: Foo - bar",
                                              "  Inner - Begin", "    deeper", "  Inner - End",
                                              "AudioPlay - End", "AudioPlay - End", "flat"}));
}

TEST_F(Log, VersionLinesFollowTheUnitOrder) {
    start({"-ver"});
    // Each unit adds its version line while it initialises, so the order of these calls is the
    // order of the lines expected below. The heading and the zukLog line are already there from
    // start().
    MathUnitInitialization();
    IniUnitInitialization();
    StateUnitInitialization();
    const std::vector<std::string> lines = linesOf(logText());
    const std::vector<std::string> body(lines.begin() + 3, lines.end());
    EXPECT_EQ(body,
              (std::vector<std::string>{"Framework Versions:", "    zukLog - Version 1.0",
                                        "    zukMath - Version Alpha.0", "    zukIni - Version 1.0",
                                        "    zukState - Version Alpha.0"}));
    // Units are taken down in the reverse order of their start, before the log unit they wrote to.
    StateUnitFinalization();
    IniUnitFinalization();
    MathUnitFinalization();
}

TEST_F(Log, CleanupOrderListsUtilitiesAfterTheLog) {
    // Starts the units by hand instead of through start(), to have the utilities come up after the
    // log. Their version line then has a log to go to, whereas the list in the test above has no
    // such line.
    PlatformCommandLineSet({"-ver"});
    DataFileUnitInitialization();
    LogUnitInitialization();
    UtilUnitInitialization();
    const std::vector<std::string> lines = linesOf(logText());
    const std::vector<std::string> body(lines.begin() + 3, lines.end());
    EXPECT_EQ(body, (std::vector<std::string>{"Framework Versions:", "    zukLog - Version 1.0",
                                              "    zukUtilities - Version 1.0"}));
    UtilUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
}

TEST_F(Log, LinesBeforeInitialisationAndAfterFinalisationGoNowhere) {
    LogWrite("too early");
    start();
    LogWrite("kept");
    stop();
    LogWrite("too late");
    const std::vector<std::string> lines = linesOf(logText());
    // Three header lines, with "(None)" for the missing arguments, plus "kept". Neither the early
    // nor the late line is held back and written at another time.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "kept");
}

TEST_F(Log, FailedHeaderIsNotRetriedAndNothingElseCreatesTheLog) {
    // A folder where the log file belongs makes the header fail.
    fs::create_directories(logPath(folders));
    start();
    LogWrite("lost");
    // Takes the obstacle away, so a second try at the header would now succeed. That the file is
    // still missing afterwards shows the failure is remembered for the run.
    fs::remove(logPath(folders));
    LogWrite("also lost");
    EXPECT_FALSE(fs::exists(logPath(folders)));
}

TEST_F(Log, LogLivesInTheProgramFolderWithUserDataInApp) {
    start({"-userdatainapp", "-startinfo"});
    EXPECT_TRUE(fs::is_regular_file(folders.programFolder() + "results.log"));
    std::string name;
    // Gives the bare name, without the folder the log was put in.
    LogGetFileName(name);
    EXPECT_EQ(name, "results.log");
}

TEST_F(Log, UnknownFolderDeletesNothingInTheCurrentFolder) {
    // A program file without a folder and no user-data folder leave the log
    // folder empty; the bare name must not reach the current folder's log.
    const fs::path previous = fs::current_path();
    // The current folder belongs to the whole process, so it is saved before and put back before
    // the result is checked.
    fs::current_path(folders.root());
    folders.writeFile(folders.root() + "results.log", "someone else's\r\n");
    PlatformFoldersSetProgramFile("Vornhal");
    PlatformFoldersSetShellMissing(true);
    start();
    PlatformFoldersSetShellMissing(false);
    fs::current_path(previous);
    EXPECT_EQ(folders.readFile(folders.root() + "results.log"), "someone else's\r\n");
}

TEST_F(Log, SetFolderAddsOneSeparator) {
    start();
    // The fixture's root ends in a separator; cutting it off leaves LogSetFolder to supply the one
    // without which "other.log" would be glued to the folder's name.
    LogSetFolder(folders.root().substr(0, folders.root().size() - 1));
    // No line has been written yet, so the header and "x" both go to the new name.
    LogSetFileName("other.log");
    LogWrite("x");
    EXPECT_TRUE(fs::is_regular_file(folders.root() + "other.log"));
    LogSetFolder(folders.root() + "sub");
    fs::create_directories(folders.root() + "sub");
    LogWrite("y");
    // The header was written once for the run; the new file is not created.
    EXPECT_FALSE(fs::exists(folders.root() + "sub/other.log"));
}

TEST_F(Log, ErrorTextTrimsOnlyLineEnds) {
    std::string text;
    // The blank before the CR LF has to survive: line ends are trimmed, other white space is not.
    PlatformErrorSet("Bad thing happened. \r\n");
    LogGetWindowsErrorText(text);
    EXPECT_EQ(text, "Bad thing happened. ");
    // Both LFs at the end go, while the one between the lines and the leading blanks stay.
    PlatformErrorSet("  two lines\nsecond\n\n");
    LogGetWindowsErrorText(text);
    EXPECT_EQ(text, "  two lines\nsecond");
    // Code 2 is ENOENT, so the expected text is the system's own message.
    PlatformErrorSetCode(2);
    LogGetWindowsErrorText(text);
    EXPECT_EQ(text, "No such file or directory");
    PlatformErrorSet("");
    LogGetWindowsErrorText(text);
    EXPECT_EQ(text, "Unrecognized windows error code: 0");
    // A code the system has no message for.
    PlatformErrorSetCode(99999);
    LogGetWindowsErrorText(text);
    EXPECT_EQ(text, "Unrecognized windows error code: 99999");
}

} // namespace
