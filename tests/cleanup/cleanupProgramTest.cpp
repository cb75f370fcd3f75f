// The real Cleanup in a real window on this test's display: copied into a
// temporary program folder, found by its caption and driven with xdotool.
#include "cleanupFixture.h"

#include "tests/support/programHarness.h"
#include "tests/support/windowCloseRequest.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class CleanupProgram : public CleanupTest {
  protected:
    // FLTK keeps its own options for the user under ~/.fltk, made at its
    // first look at them.
    CleanupProgram() { alsoMade = {"home/.fltk"}; }

    ~CleanupProgram() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // The built program, copied where the layout's program folder is.
    void install() const { fs::copy_file(CLEANUP_PROGRAM, path("program/Cleanup")); }

    // Starts file with argv[0] as given, in workFolder (root-relative; empty:
    // this process's folder), with or without this test's display.
    void start(const std::string& file, const std::string& argv0,
               const std::string& workFolder = "", bool display = true) {
        std::vector<char*> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (display || std::strncmp(*variable, "DISPLAY=", 8) != 0) {
                environment.push_back(*variable);
            }
        }
        environment.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!workFolder.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, path(workFolder).c_str());
        }
        std::string name = argv0;
        char* arguments[] = {name.data(), nullptr};
        ASSERT_EQ(posix_spawn(&pid, file.c_str(), &actions, nullptr, arguments, environment.data()),
                  0);
        posix_spawn_file_actions_destroy(&actions);
    }

    void start() { start(path("program/Cleanup"), "Cleanup"); }

    // The program's exit status once it has ended within the time; -1 when
    // it is still running then.
    int exitWithin(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

    // xdotool with its arguments; its output without the last line end.
    static std::string xdotool(const std::string& arguments) {
        std::FILE* pipe = popen(("timeout 10 xdotool " + arguments).c_str(), "r");
        std::string output;
        char chunk[256];
        while (pipe != nullptr && std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
            output += chunk;
        }
        if (pipe != nullptr) {
            pclose(pipe);
        }
        while (!output.empty() && output.back() == '\n') {
            output.pop_back();
        }
        return output;
    }

    // The dialog's window once it is on the screen.
    static std::string dialogWindow() {
        return xdotool("search --sync --onlyvisible --name '^Zorph V: Cleanup$'");
    }

    static void click(const std::string& window, int x, int y) {
        xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                " click 1");
    }

    // Clicks the settings box when asked, then OK; the program must end.
    void clickThrough(bool settingsBox) {
        const std::string window = dialogWindow();
        ASSERT_FALSE(window.empty());
        if (settingsBox) {
            click(window, 19, 39);
        }
        click(window, 245, 108);
        EXPECT_EQ(exitWithin(hangGuard), 0);
    }

    pid_t pid = 0;
};

const std::vector<std::string> dataFiles = {"program/results.log", "program/settings.ini",
                                            "U/results.log", "U/settings.ini"};

TEST_F(CleanupProgram, NothingToOfferEndsByItself) {
    build({"program/results.log", "U/results.log"});
    install();
    snapshot();
    start();
    EXPECT_EQ(exitWithin(hangGuard), 0);
    expectOnlyDeleted({"program/results.log", "U/results.log"});
}

TEST_F(CleanupProgram, ClickingOKDeletesTheSettingsOnlyWhenTicked) {
    const std::pair<bool, std::set<std::string>> rows[] = {
        {true, {dataFiles.begin(), dataFiles.end()}},
        {false, {"program/results.log", "U/results.log"}},
    };
    for (const auto& [settingsBox, deleted] : rows) {
        SCOPED_TRACE(settingsBox);
        clearLayout();
        build(dataFiles);
        install();
        snapshot();
        start();
        clickThrough(settingsBox);
        expectOnlyDeleted(deleted);
    }
}

TEST_F(CleanupProgram, KeyboardTicksTheScreenshots) {
    struct row {
        std::vector<std::string> layout;
        std::set<std::string> deleted;
    };
    const row rows[] = {
        {{"program/settings.ini", "P/Zorph V/screenshot1.bmp", "P/Zorph V/Screenshot2.BMP"},
         {"P/Zorph V/screenshot1.bmp", "P/Zorph V/Screenshot2.BMP", "P/Zorph V/"}},
        {{"program/settings.ini", "P/Zorph V/screenshot1.bmp", "P/Zorph V/notes.txt"},
         {"P/Zorph V/screenshot1.bmp"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.layout.back());
        clearLayout();
        build(r.layout);
        folders.setPicturesEntry("$HOME/Pictures");
        install();
        snapshot();
        start();
        const std::string window = dialogWindow();
        ASSERT_FALSE(window.empty());
        xdotool("windowfocus --sync " + window + " key Tab space Tab space");
        EXPECT_EQ(exitWithin(hangGuard), 0);
        expectOnlyDeleted(r.deleted);
    }
}

TEST_F(CleanupProgram, EscapeDoesNothingACloseRequestActsLikeOK) {
    build(dataFiles);
    install();
    snapshot();
    start();
    const std::string window = dialogWindow();
    ASSERT_FALSE(window.empty());
    click(window, 19, 39);
    xdotool("windowfocus --sync " + window + " key Escape");
    EXPECT_EQ(exitWithin(500ms), -1) << "Escape closed the dialog";
    ASSERT_TRUE(sendWindowCloseRequest(std::stoul(window)));
    EXPECT_EQ(exitWithin(hangGuard), 0);
    expectOnlyDeleted({dataFiles.begin(), dataFiles.end()});
}

// What the caller passes says nothing of where the program is: a link in a
// second folder, argv[0] naming a third, a fourth as the working folder.
TEST_F(CleanupProgram, ProgramFolderIsWhereTheFileReallyIs) {
    build(dataFiles);
    for (const std::string folder : {"link/", "third/", "fourth/"}) {
        build({folder + "results.log", folder + "settings.ini"});
    }
    install();
    build({"link/Cleanup -> program/Cleanup"});
    snapshot();
    start(path("link/Cleanup"), path("third/Cleanup"), "fourth");
    clickThrough(true);
    expectOnlyDeleted({dataFiles.begin(), dataFiles.end()});
}

TEST_F(CleanupProgram, WithoutADisplayTheFormDeletesNothing) {
    build(dataFiles);
    install();
    snapshot();
    start(path("program/Cleanup"), "Cleanup", "", false);
    EXPECT_NE(exitWithin(hangGuard), 0);
    // The log unit clears its own folder's log at start-up, as in the game.
    expectOnlyDeleted({"U/results.log"});
}

} // namespace
