// UntCleanup: the uninstall dialog's logic. It decides which boxes show and,
// when the dialog closes, deletes the log, the settings and the screenshots
// that the game left. No window toolkit here: the window file mirrors the
// boxes into widgets. Depends on zukUtilities, platformFiles and platformIni.
#pragma once

#include <functional>
#include <string>

// A check box as the logic sees it.
struct cleanupCheckBox {
    bool visible = false;
    bool checked = false;
};

class TForm1 {
  public:
    // hideWindow takes the window away once FormClose has run.
    explicit TForm1(std::function<void()> hideWindow);

    // ---- Events ----
    // Finds the program folder and shows each box when there is something
    // of its kind to delete.
    void FormCreate();
    // Closes at once when both boxes are hidden. Runs once, at the first show.
    void FormActivate();
    // The deletions; every way of closing comes here, once.
    void FormClose();
    void btnOKClick();
    // Closes the dialog: FormClose, then the window goes. Later calls do nothing.
    void Close();

    // ---- Deletions (folders end in "/"; an empty folder is skipped) ----
    // results.log, and settings.ini with the temporaries that killed
    // rewrites of it left when cbxSettings is ticked.
    void DeleteData(const std::string& folder);
    // When cbxScreenshots is ticked: every "screenshot*.bmp" file, then the
    // folder itself when that left it empty.
    void DeleteScreenshots(const std::string& folder);

    cleanupCheckBox cbxSettings;
    cleanupCheckBox cbxScreenshots;
    // Folder of the program file, ending in "/"; empty when unknown.
    std::string programFolder;

  private:
    std::function<void()> hideWindow_;
    bool closed_ = false;
};
