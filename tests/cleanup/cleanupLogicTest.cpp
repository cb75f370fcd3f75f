// The dialog's logic without a window: which boxes show for a layout, and
// exactly what closing the dialog deletes, hostile layouts included.
#include "cleanupFixture.h"

#include "cleanup/UntCleanup.h"
#include "platform/platformFolders.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct layoutCase {
    const char* name;
    std::vector<std::string> layout;
    // The user-dirs.dirs pictures entry; none: no user-dirs.dirs at all.
    const char* picturesEntry;
    bool tickSettings;
    bool tickScreenshots;
    bool settingsShown;
    bool screenshotsShown;
    std::set<std::string> deleted;
};

class CleanupLayouts : public CleanupTest, public ::testing::WithParamInterface<layoutCase> {};

// Runs the dialog as its window does: create, the first activation, then,
// while it is still open, the ticks (on shown boxes only) and OK.
TEST_P(CleanupLayouts, OffersAndDeletesExactly) {
    const layoutCase& row = GetParam();
    build(row.layout);
    if (row.picturesEntry != nullptr) {
        folders.setPicturesEntry(row.picturesEntry);
    }
    snapshot();
    int32_t hides = 0;
    TForm1 form([&hides] { ++hides; });
    form.FormCreate();
    EXPECT_EQ(form.cbxSettings.visible, row.settingsShown);
    EXPECT_EQ(form.cbxScreenshots.visible, row.screenshotsShown);
    form.FormActivate();
    const bool nothingOffered = !row.settingsShown && !row.screenshotsShown;
    EXPECT_EQ(hides, nothingOffered ? 1 : 0) << "closes by itself only with nothing to offer";
    form.cbxSettings.checked = row.tickSettings && form.cbxSettings.visible;
    form.cbxScreenshots.checked = row.tickScreenshots && form.cbxScreenshots.visible;
    form.btnOKClick();
    form.Close();
    EXPECT_EQ(hides, 1);
    expectOnlyDeleted(row.deleted);
}

const layoutCase layouts[] = {
    {"NothingToOfferClosesAndDeletesBothLogs",
     {"program/results.log", "U/results.log", "program/readme.txt"},
     nullptr, true, true, false, false,
     {"program/results.log", "U/results.log"}},
    {"SettingsGoFromBothFolders",
     {"program/settings.ini", "U/settings.ini", "program/results.log", "U/results.log"},
     nullptr, true, false, true, false,
     {"program/settings.ini", "U/settings.ini", "program/results.log", "U/results.log"}},
    {"SettingsOnlyInUserDataAreOffered",
     {"U/settings.ini", "program/results.log"},
     nullptr, true, false, true, false,
     {"U/settings.ini", "program/results.log"}},
    {"SettingsLeftUntickedStay",
     {"program/settings.ini", "U/settings.ini", "U/results.log"},
     nullptr, false, false, true, false,
     {"U/results.log"}},
    {"ScreenshotsBesideTheProgramAndTheirFolder",
     {"program/screenshots/screenshot1.bmp", "program/screenshots/Screenshot2.BMP"},
     nullptr, false, true, false, true,
     {"program/screenshots/screenshot1.bmp", "program/screenshots/Screenshot2.BMP",
      "program/screenshots/"}},
    {"EmptyScreenshotsFolderIsOfferedAndRemoved",
     {"program/screenshots/"},
     nullptr, false, true, false, true,
     {"program/screenshots/"}},
    {"KnownPicturesFolderAlwaysOffersScreenshots",
     {},
     "$HOME/Pictures", false, false, false, true,
     {}},
    {"ScreenshotNamesMatchWithoutCaseAndNothingElse",
     {"P/Zorph V/screenshot1.bmp", "P/Zorph V/Screenshot2.BMP", "P/Zorph V/screenshot.bmp",
      "P/Zorph V/myscreenshot1.bmp", "P/Zorph V/screenshot1.bmp.txt",
      "P/Zorph V/old/screenshot1.bmp", "P/screenshot3.bmp"},
     "$HOME/Pictures", false, true, false, true,
     {"P/Zorph V/screenshot1.bmp", "P/Zorph V/Screenshot2.BMP", "P/Zorph V/screenshot.bmp"}},
    {"ReadOnlyScreenshotsGoAndTheEmptiedFolder",
     {"P/Zorph V/screenshot1.bmp", "ro:P/Zorph V/screenshot2.bmp"},
     "$HOME/Pictures", false, true, false, true,
     {"P/Zorph V/screenshot1.bmp", "P/Zorph V/screenshot2.bmp", "P/Zorph V/"}},
    {"OtherFilesKeepTheScreenshotFolder",
     {"P/Zorph V/screenshot1.bmp", "P/Zorph V/notes.txt"},
     "$HOME/Pictures", false, true, false, true,
     {"P/Zorph V/screenshot1.bmp"}},
    {"FallbackScreenshotsUnderUserDataStay",
     {"U/Zorph V/screenshot1.bmp", "U/screenshots/screenshot1.bmp", "U/screenshot1.bmp"},
     "$HOME/Pictures", false, true, false, true,
     {}},
    {"ScreenshotsLeftUntickedStay",
     {"P/Zorph V/screenshot1.bmp", "program/screenshots/screenshot1.bmp", "U/results.log"},
     "$HOME/Pictures", false, false, false, true,
     {"U/results.log"}},
    {"NamesResolveWithoutCase",
     {"program/Results.LOG", "program/SETTINGS.INI", "program/Screenshots/SCREENSHOT1.BMP"},
     nullptr, true, true, true, true,
     {"program/Results.LOG", "program/SETTINGS.INI", "program/Screenshots/SCREENSHOT1.BMP",
      "program/Screenshots/"}},
    {"ExactNameWinsOverOtherCases",
     {"program/results.log", "program/RESULTS.LOG"},
     nullptr, false, false, false, false,
     {"program/results.log"}},
    {"LinksGoTheirTargetsStay",
     {"outside/log.txt", "outside/settings.ini", "outside/shot.bmp",
      "program/results.log -> outside/log.txt", "U/settings.ini -> outside/settings.ini",
      "P/Zorph V/screenshot1.bmp -> outside/shot.bmp"},
     "$HOME/Pictures", true, true, true, true,
     {"program/results.log", "U/settings.ini", "P/Zorph V/screenshot1.bmp", "P/Zorph V/"}},
    {"FoldersInPlaceOfFilesStay",
     {"program/settings.ini/", "U/settings.ini", "U/results.log/",
      "P/Zorph V/screenshot2.bmp/", "P/Zorph V/screenshot1.bmp"},
     "$HOME/Pictures", true, true, true, true,
     {"U/settings.ini", "P/Zorph V/screenshot1.bmp"}},
    {"LinkedScreenshotsFolderIsNotOffered",
     {"outside/screenshot1.bmp", "program/screenshots -> outside/"},
     nullptr, false, true, false, false,
     {}},
    {"LinkedScreenshotFoldersAreNotEntered",
     {"outside/screenshot1.bmp", "program/screenshots -> outside/",
      "P/Zorph V -> outside/"},
     "$HOME/Pictures", false, true, false, true,
     {}},
    {"ScreenshotFolderThatIsAFileStays",
     {"P/Zorph V"},
     "$HOME/Pictures", false, true, false, true,
     {}},
    {"UserDataThatCannotBeMadeIsTheProgramFolder",
     {"data/Tolvane Studios", "program/settings.ini", "program/results.log"},
     nullptr, true, false, true, false,
     {"program/settings.ini", "program/results.log"}},
    {"PicturesNamingHomeIsNone",
     {"home/Zorph V/screenshot1.bmp", "home/screenshot1.bmp"},
     "$HOME", false, true, false, false,
     {}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, CleanupLayouts, ::testing::ValuesIn(layouts),
                         [](const ::testing::TestParamInfo<layoutCase>& info) {
                             return std::string(info.param.name);
                         });

using CleanupLogic = CleanupTest;

// A program file without a folder and no user folders: every folder is
// unknown, and the bare names must not reach the current folder's files.
TEST_F(CleanupLogic, UnknownFoldersTouchNothingInTheCurrentFolder) {
    build({"work/results.log", "work/settings.ini", "work/screenshots/screenshot1.bmp",
           "work/Zorph V/screenshot1.bmp"});
    snapshot();
    const fs::path previous = fs::current_path();
    fs::current_path(path("work"));
    PlatformFoldersSetProgramFile("Cleanup");
    PlatformFoldersSetShellMissing(true);
    TForm1 form(nullptr);
    form.FormCreate();
    EXPECT_EQ(form.programFolder, "");
    EXPECT_FALSE(form.cbxSettings.visible);
    EXPECT_FALSE(form.cbxScreenshots.visible);
    form.cbxSettings.checked = true;
    form.cbxScreenshots.checked = true;
    form.FormClose();
    form.DeleteScreenshots("");
    PlatformFoldersSetShellMissing(false);
    fs::current_path(previous);
    expectOnlyDeleted({});
}

} // namespace
