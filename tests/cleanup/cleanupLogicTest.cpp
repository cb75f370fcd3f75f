// The dialog's logic without a window: which boxes show for a layout, and
// exactly what closing the dialog deletes, hostile layouts included.
#include "cleanupFixture.h"

#include "cleanup/UntCleanup.h"
#include "platform/platformFolders.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Sets of the two boxes.
enum : int32_t { none = 0, settings = 1, screenshots = 2, both = 3 };

// Runs the cleanup form's logic on many folder layouts and compares what was offered and what was
// deleted with the row's expectations. Each row is built on disk and recorded in a snapshot; then
// the form is created, activated, ticked and closed, and the tree is compared with the snapshot.
// The boxes are bits of one number, so a row can state any set of them. A separate test at the end
// covers the case where no folder is known, which depends on state of the whole process and has to
// restore it.
struct layoutCase {
    const char* name;
    std::vector<std::string> layout;
    // The user-dirs.dirs pictures entry; none: no user-dirs.dirs at all.
    const char* picturesEntry;
    // What the user would tick if the box were there. The first row asks for both (3) although
    // none is shown, so nothing is ticked.
    int32_t ticked;
    int32_t shown;
    // The complete list, logs included: a results log goes whether or not a box is ticked, as in
    // SettingsLeftUntickedStay. Folders that must go once they are empty are listed as well.
    std::set<std::string> deleted;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter in
// messages; without it a row would appear as raw bytes.
void PrintTo(const layoutCase& row, std::ostream* out) { *out << row.name; }

// CleanupTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CleanupLayouts : public CleanupTest, public ::testing::WithParamInterface<layoutCase> {};

// Runs the dialog as its window does: create, the first activation, then,
// while it is still open, the ticks (on shown boxes only) and OK.
TEST_P(CleanupLayouts, OffersAndDeletesExactly) {
    const layoutCase& row = GetParam();
    build(row.layout);
    // A null entry writes nothing, which differs from an entry naming a folder that does not
    // count, such as "$HOME".
    if (row.picturesEntry != nullptr) {
        folders.setPicturesEntry(row.picturesEntry);
    }
    // Taken after the pictures entry is written, so that its file belongs to the starting state
    // and is not reported as new.
    snapshot();
    // Declared before the form because the callback holds a reference to it and must not outlive
    // it.
    int32_t hides = 0;
    TForm1 form([&hides] { ++hides; });
    form.FormCreate();
    // Visibility is decided in FormCreate, before the form is activated. A row showing only
    // screenshots has the value 2, so the settings bit is 0 and that box must be hidden.
    EXPECT_EQ(form.cbxSettings.visible, (row.shown & settings) != 0);
    EXPECT_EQ(form.cbxScreenshots.visible, (row.shown & screenshots) != 0);
    form.FormActivate();
    EXPECT_EQ(hides, row.shown == none ? 1 : 0) << "closes by itself only with nothing to offer";
    // A hidden box can't be ticked by a user, so the tick is dropped here.
    // LinkedScreenshotsFolderIsNotOffered asks for screenshots but shows none, and must delete
    // nothing.
    form.cbxSettings.checked = (row.ticked & settings) != 0 && form.cbxSettings.visible;
    form.cbxScreenshots.checked = (row.ticked & screenshots) != 0 && form.cbxScreenshots.visible;
    form.btnOKClick();
    form.Close();
    // One hide in total on both paths. With nothing to offer, activation has already hidden the
    // form and neither OK nor Close may add another; otherwise OK hides it and the following Close
    // must not do so again.
    EXPECT_EQ(hides, 1);
    // Compared only after the form has closed, because closing is what deletes.
    expectOnlyDeleted(row.deleted);
}

// Name, layout, pictures entry, boxes ticked (when shown), boxes shown, deleted.
const layoutCase layouts[] = {
    {"NothingToOfferClosesAndDeletesBothLogs",
     {"program/results.log", "U/results.log", "program/readme.txt"},
     nullptr,
     both,
     none,
     {"program/results.log", "U/results.log"}},
    {"SettingsGoFromBothFolders",
     {"program/settings.ini", "U/settings.ini", "program/results.log", "U/results.log"},
     nullptr,
     settings,
     settings,
     {"program/settings.ini", "U/settings.ini", "program/results.log", "U/results.log"}},
    {"SettingsOnlyInUserDataAreOffered",
     {"U/settings.ini", "program/results.log"},
     nullptr,
     settings,
     settings,
     {"U/settings.ini", "program/results.log"}},
    {"SettingsLeftUntickedStay",
     {"program/settings.ini", "U/settings.ini", "U/results.log"},
     nullptr,
     none,
     settings,
     {"U/results.log"}},
    // What rewrites killed midway left beside the settings goes with them.
    {"SettingsTemporariesGoWithTheSettings",
     {"U/settings.ini", "U/settings.ini.0123456789abcdef", "program/settings.ini.fedcba9876543210",
      "U/settings.ini.bak", "U/other.ini.0123456789abcdef"},
     nullptr,
     settings,
     settings,
     {"U/settings.ini", "U/settings.ini.0123456789abcdef",
      "program/settings.ini.fedcba9876543210"}},
    {"SettingsTemporariesStayWithSettingsUnticked",
     {"U/settings.ini", "U/settings.ini.0123456789abcdef"},
     nullptr,
     none,
     settings,
     {}},
    {"ScreenshotsBesideTheProgramAndTheirFolder",
     {"program/screenshots/screenshot1.bmp", "program/screenshots/Screenshot2.BMP"},
     nullptr,
     screenshots,
     screenshots,
     {"program/screenshots/screenshot1.bmp", "program/screenshots/Screenshot2.BMP",
      "program/screenshots/"}},
    {"EmptyScreenshotsFolderIsOfferedAndRemoved",
     {"program/screenshots/"},
     nullptr,
     screenshots,
     screenshots,
     {"program/screenshots/"}},
    {"KnownPicturesFolderAlwaysOffersScreenshots", {}, "$HOME/Pictures", none, screenshots, {}},
    {"ScreenshotNamesMatchWithoutCaseAndNothingElse",
     {"P/Zorph V/screenshot1.bmp", "P/Zorph V/Screenshot2.BMP", "P/Zorph V/screenshot.bmp",
      "P/Zorph V/myscreenshot1.bmp", "P/Zorph V/screenshot1.bmp.txt",
      "P/Zorph V/old/screenshot1.bmp", "P/screenshot3.bmp"},
     "$HOME/Pictures",
     screenshots,
     screenshots,
     {"P/Zorph V/screenshot1.bmp", "P/Zorph V/Screenshot2.BMP", "P/Zorph V/screenshot.bmp"}},
    {"ReadOnlyScreenshotsGoAndTheEmptiedFolder",
     {"P/Zorph V/screenshot1.bmp", "ro:P/Zorph V/screenshot2.bmp"},
     "$HOME/Pictures",
     screenshots,
     screenshots,
     {"P/Zorph V/screenshot1.bmp", "P/Zorph V/screenshot2.bmp", "P/Zorph V/"}},
    {"OtherFilesKeepTheScreenshotFolder",
     {"P/Zorph V/screenshot1.bmp", "P/Zorph V/notes.txt"},
     "$HOME/Pictures",
     screenshots,
     screenshots,
     {"P/Zorph V/screenshot1.bmp"}},
    // Where the game put them while it knew no pictures folder.
    {"FallbackScreenshotsUnderUserDataGoToo",
     {"U/Zorph V/screenshot1.bmp", "U/screenshots/screenshot1.bmp", "U/screenshot1.bmp"},
     "$HOME/Pictures",
     screenshots,
     screenshots,
     {"U/Zorph V/screenshot1.bmp", "U/Zorph V/"}},
    {"FallbackScreenshotsAreOfferedWithoutAPicturesFolder",
     {"U/Zorph V/screenshot1.bmp", "U/Zorph V/screenshot2.bmp"},
     nullptr,
     screenshots,
     screenshots,
     {"U/Zorph V/screenshot1.bmp", "U/Zorph V/screenshot2.bmp", "U/Zorph V/"}},
    {"ScreenshotsLeftUntickedStay",
     {"P/Zorph V/screenshot1.bmp", "program/screenshots/screenshot1.bmp", "U/results.log"},
     "$HOME/Pictures",
     none,
     screenshots,
     {"U/results.log"}},
    {"NamesResolveWithoutCase",
     {"program/Results.LOG", "program/SETTINGS.INI", "program/Screenshots/SCREENSHOT1.BMP"},
     nullptr,
     both,
     both,
     {"program/Results.LOG", "program/SETTINGS.INI", "program/Screenshots/SCREENSHOT1.BMP",
      "program/Screenshots/"}},
    {"ExactNameWinsOverOtherCases",
     {"program/results.log", "program/RESULTS.LOG"},
     nullptr,
     none,
     none,
     {"program/results.log"}},
    {"LinksGoTheirTargetsStay",
     {"outside/log.txt", "outside/settings.ini", "outside/shot.bmp",
      "program/results.log -> outside/log.txt", "U/settings.ini -> outside/settings.ini",
      "P/Zorph V/screenshot1.bmp -> outside/shot.bmp"},
     "$HOME/Pictures",
     both,
     both,
     {"program/results.log", "U/settings.ini", "P/Zorph V/screenshot1.bmp", "P/Zorph V/"}},
    {"FoldersAndPipesInPlaceOfFilesStay",
     {"program/settings.ini/", "U/settings.ini", "U/results.log/", "P/Zorph V/screenshot2.bmp/",
      "fifo:P/Zorph V/screenshot3.bmp", "P/Zorph V/screenshot1.bmp"},
     "$HOME/Pictures",
     both,
     both,
     {"U/settings.ini", "P/Zorph V/screenshot1.bmp"}},
    {"LinkedScreenshotsFolderIsNotOffered",
     {"outside/screenshot1.bmp", "program/screenshots -> outside/"},
     nullptr,
     screenshots,
     none,
     {}},
    {"LinkedScreenshotFoldersAreNotEntered",
     {"outside/screenshot1.bmp", "program/screenshots -> outside/", "P/Zorph V -> outside/"},
     "$HOME/Pictures",
     screenshots,
     screenshots,
     {}},
    {"ScreenshotFolderThatIsAFileStays",
     {"P/Zorph V"},
     "$HOME/Pictures",
     screenshots,
     screenshots,
     {}},
    {"UserDataThatCannotBeMadeIsTheProgramFolder",
     {"data/Tolvane Studios", "program/settings.ini", "program/results.log"},
     nullptr,
     settings,
     settings,
     {"program/settings.ini", "program/results.log"}},
    {"PicturesNamingHomeIsNone",
     {"home/Zorph V/screenshot1.bmp", "home/screenshot1.bmp"},
     "$HOME",
     screenshots,
     none,
     {}},
    // The home folder spelled otherwise is none as well: a shot the game kept
    // under it is not the pictures folder's, whatever is ticked.
    {"PicturesNamingHomeWithADotIsNone",
     {"home/Zorph V/screenshot9.bmp", "program/screenshots/screenshot1.bmp"},
     "$HOME/.",
     screenshots,
     screenshots,
     {"program/screenshots/screenshot1.bmp", "program/screenshots/"}},
    {"PicturesNamingHomeWithASlashIsNone",
     {"home/Zorph V/screenshot9.bmp", "program/screenshots/screenshot1.bmp"},
     "$HOME/",
     screenshots,
     screenshots,
     {"program/screenshots/screenshot1.bmp", "program/screenshots/"}},
    {"PicturesNamingHomeFromItsParentIsNone",
     {"home/Zorph V/screenshot9.bmp", "program/screenshots/screenshot1.bmp"},
     "$HOME/../home",
     screenshots,
     screenshots,
     {"program/screenshots/screenshot1.bmp", "program/screenshots/"}},
    {"PicturesNamingALinkToHomeIsNone",
     {"home/Zorph V/screenshot9.bmp", "program/screenshots/screenshot1.bmp", "homelink -> home/"},
     "$HOME/../homelink",
     screenshots,
     screenshots,
     {"program/screenshots/screenshot1.bmp", "program/screenshots/"}},
};

// Makes one test of each table row, so a failing layout does not stop the others and a single one
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Layouts, CleanupLayouts, ::testing::ValuesIn(layouts),
                         [](const ::testing::TestParamInfo<layoutCase>& info) {
                             // The row's name becomes part of the test name, so it must be unique
                             // in the table and made of letters, digits and underscores only; the
                             // default would be the row's index.
                             return std::string(info.param.name);
                         });

using CleanupLogic = CleanupTest;

// A program file without a folder and no user folders: every folder is
// unknown, and the bare names must not reach the current folder's files.
TEST_F(CleanupLogic, UnknownFoldersTouchNothingInTheCurrentFolder) {
    // These are the names the cleanup looks for, placed where a bare relative name would find
    // them. An empty folder joined to "results.log" gives just "results.log", which the system
    // resolves to work/results.log.
    build({"work/results.log", "work/settings.ini", "work/screenshots/screenshot1.bmp",
           "work/Zorph V/screenshot1.bmp"});
    snapshot();
    // The current folder belongs to the whole process, so it is kept here and put back before the
    // test ends; other tests would otherwise run inside a temporary folder.
    const fs::path previous = fs::current_path();
    fs::current_path(path("work"));
    // A bare name without a slash gives no folder to derive, so the program folder comes out
    // empty.
    PlatformFoldersSetProgramFile("Cleanup");
    PlatformFoldersSetShellMissing(true);
    // No callback is needed, as this test calls FormClose directly and does not count hides.
    TForm1 form(nullptr);
    form.FormCreate();
    EXPECT_EQ(form.programFolder, "");
    EXPECT_FALSE(form.cbxSettings.visible);
    EXPECT_FALSE(form.cbxScreenshots.visible);
    // Ticked by hand although both boxes are hidden. The deleting code then has to stop at the
    // unknown folders by itself and can't rely on the boxes being off.
    form.cbxSettings.checked = true;
    form.cbxScreenshots.checked = true;
    form.FormClose();
    // Both settings are restored before the comparison. The checks above use EXPECT, which carries
    // on after a failure; an ASSERT there would return early and leave the changed state to later
    // tests.
    PlatformFoldersSetShellMissing(false);
    fs::current_path(previous);
    // An empty set means that not even the logs may go, though they are deleted without a tick
    // when their folder is known.
    expectOnlyDeleted({});
}

} // namespace
