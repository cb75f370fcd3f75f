// UntCleanup: what the uninstall dialog offers and deletes. The folders come
// from the shared routines, so this program and the game agree on them.
// Depends on zukUtilities, platformFiles and platformIni.
#include "cleanup/UntCleanup.h"

#include "framework/zukUtilities.h"
#include "platform/platformFiles.h"
#include "platform/platformIni.h"

#include <utility>

namespace {

// An unknown folder is skipped: a bare name would be a file of the current folder.
bool settingsIn(const std::string& folder) {
    return !folder.empty() && PlatformFilesExists(folder + "settings.ini");
}

// Where the game keeps screenshots: beside the program, under the pictures
// folder, and under the user-data folder when the game knew no pictures
// folder. Empty when a folder is unknown.
std::string programScreenshots(const std::string& programFolder) {
    return programFolder.empty() ? "" : programFolder + "screenshots/";
}

std::string picturesScreenshots() {
    std::string pictures;
    UtilGetPicturesFolder(pictures);
    return pictures.empty() ? "" : pictures + "Zorph V/";
}

std::string userDataScreenshots() {
    std::string userData;
    UtilGetUserDataFolder(userData);
    return userData.empty() ? "" : userData + "Zorph V/";
}

// A link in place of a folder is not the game's; it is not offered.
bool realFolder(const std::string& folder) {
    return !folder.empty() && PlatformFilesRealFolderExists(folder);
}

} // namespace

TForm1::TForm1(std::function<void()> hideWindow) : hideWindow_(std::move(hideWindow)) {}

void TForm1::FormCreate() {
    UtilGetAppFolder(programFolder);
    std::string userData;
    UtilGetUserDataFolder(userData);
    cbxSettings.visible = settingsIn(programFolder) || settingsIn(userData);
    cbxScreenshots.visible = realFolder(programScreenshots(programFolder)) ||
                             !picturesScreenshots().empty() || realFolder(userDataScreenshots());
}

void TForm1::FormActivate() {
    if (!cbxSettings.visible && !cbxScreenshots.visible) {
        Close();
    }
}

void TForm1::FormClose() {
    DeleteData(programFolder);
    std::string userData;
    UtilGetUserDataFolder(userData);
    DeleteData(userData);
    DeleteScreenshots(programScreenshots(programFolder));
    DeleteScreenshots(picturesScreenshots());
    if (realFolder(userDataScreenshots())) {
        DeleteScreenshots(userDataScreenshots());
    }
}

void TForm1::btnOKClick() { Close(); }

void TForm1::Close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    FormClose();
    if (hideWindow_) {
        hideWindow_();
    }
}

void TForm1::DeleteData(const std::string& folder) {
    PlatformFilesDeleteMatching(folder, "results.log");
    if (cbxSettings.checked && !folder.empty()) {
        // With it go the temporaries that killed rewrites left, named after
        // the file as it stands: so they go first.
        PlatformIniRemoveStaleTemporaries(folder + "settings.ini");
        PlatformFilesDeleteMatching(folder, "settings.ini");
    }
}

void TForm1::DeleteScreenshots(const std::string& folder) {
    // Removing the folder fails while anything is left in it, as it should.
    if (cbxScreenshots.checked && PlatformFilesDeleteMatching(folder, "screenshot*.bmp") >= 0) {
        PlatformFilesRemoveFolder(folder);
    }
}
