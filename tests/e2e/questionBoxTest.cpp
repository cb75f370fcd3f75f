// The launcher's real acceleration question: a double-click on Play asks
// once, without a window manager; a double-click on Yes starts the game on
// its main menu, which the second click, landing where Easy comes, leaves
// alone; under a manager the question keeps the keyboard focus against
// clicks on the launcher behind it; a stop signal while it is open ends the
// program and the box's process with it.
#include "tests/e2e/journey.h"

#include "tests/support/desktopInput.h"
#include "tests/support/launcherScreen.h"
#include "tests/support/screenPixels.h"
#include "tests/support/windowManager.h"

#include <gmock/gmock.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const caption = "Zorph V: Kelvaroon";
// Points of the launcher, from its corner: Play, the background between
// the oval's stars, the background between Uninstall and Manual.
constexpr int32_t playX = 128;
constexpr int32_t playY = 228;
constexpr int32_t backgroundX = 128;
constexpr int32_t backgroundY = 150;
constexpr int32_t lowBackgroundX = 128;
constexpr int32_t lowBackgroundY = 262;

// The box's window, framed by a manager or not: a viewable window with the
// caption and no class anywhere in the tree. 0 when there is none.
unsigned long questionWindow(Display* display, Window parent) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return 0;
    }
    unsigned long found = 0;
    for (unsigned k = 0; k < count && found == 0; ++k) {
        XTextProperty name{};
        XClassHint hint{};
        XWindowAttributes attributes{};
        const bool named = XGetWMName(display, children[k], &name) != 0;
        const bool titled =
            named && std::string(reinterpret_cast<const char*>(name.value), name.nitems) == caption;
        if (named) {
            XFree(name.value);
        }
        if (XGetWindowAttributes(display, children[k], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (titled && XGetClassHint(display, children[k], &hint) == 0) {
            found = children[k];
        } else {
            if (hint.res_name != nullptr) {
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            found = questionWindow(display, children[k]);
        }
    }
    XFree(children);
    return found;
}

unsigned long questionShown() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 0;
    }
    XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const unsigned long found = questionWindow(display, DefaultRootWindow(display));
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}

// The process's children and theirs, from /proc.
void addDescendants(pid_t pid, std::vector<pid_t>& found) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                           "/children");
    pid_t child = 0;
    while (children >> child) {
        found.push_back(child);
        addDescendants(child, found);
    }
}

// Gone, or ended and left for a parent that does not reap it.
bool processEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return true;
    }
    const size_t name = line.rfind(')');
    return name == std::string::npos || line.substr(name + 2, 1) == "Z";
}

class QuestionBox : public Journey {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Journey::SetUp());
        // The system's own question box, answered as a player answers it.
        run.setEnvironment("ZUK_MESSAGEBOX_ANSWER", "");
    }

    void LaunchAndFind() {
        ASSERT_NO_FATAL_FAILURE(Launch());
        ASSERT_TRUE(windowRect(launcher, launcherRect));
    }

    // Play as the launcher shows it now.
    std::vector<uint32_t> PlayPicture() const {
        std::vector<uint32_t> colours;
        screenRegion({launcherRect.left + 62, launcherRect.top + 215, 133, 27}, colours);
        return colours;
    }

    // The pointer onto Play until the launcher lights it, then a double-click
    // (two clicks 120 ms apart); the question shows.
    void DoubleClickPlay() {
        const std::vector<uint32_t> normal = PlayPicture();
        ASSERT_TRUE(pointerMove(launcherRect.left + playX, launcherRect.top + playY));
        ASSERT_TRUE(eventually([&] { return PlayPicture() != normal; })) << "Play never lit";
        ASSERT_TRUE(xdotool("click --repeat 2 --delay 120 1"));
        ASSERT_TRUE(eventually([&] { return (box = questionShown()) != 0; })) << run.log();
    }

    screenRect launcherRect;
    unsigned long box = 0;
};

TEST_F(QuestionBox, ADoubleClickOnPlayAsksOnce) {
    ASSERT_NO_FATAL_FAILURE(LaunchAndFind());
    // Play unlit, as the launcher draws it with the pointer on its background.
    ASSERT_TRUE(pointerMove(launcherRect.left + backgroundX, launcherRect.top + backgroundY));
    const std::vector<uint32_t> normal = PlayPicture();
    ASSERT_NO_FATAL_FAILURE(DoubleClickPlay());
    ASSERT_TRUE(focusWindow(box));
    ASSERT_TRUE(keyPress("Escape"));
    ASSERT_TRUE(eventually([&] { return questionShown() != box; }));

    // The launcher takes the move off Play after whatever came before it: a
    // click kept from the double-click would ask again first.
    ASSERT_TRUE(pointerMove(launcherRect.left + backgroundX, launcherRect.top + backgroundY));
    ASSERT_TRUE(eventually([&] { return PlayPicture() == normal || questionShown() != 0; }));
    Shot("question-box-asked-once");
    EXPECT_EQ(questionShown(), 0u) << "asked again";
    EXPECT_TRUE(run.running());
    EXPECT_EQ(shownWindow(caption, launcherRect.width, launcherRect.height), launcher);

    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_THAT(run.log(), Not(HasSubstr("GameInit")));
}

TEST_F(QuestionBox, ADoubleClickOnYesLeavesTheMainMenuUp) {
    ASSERT_NO_FATAL_FAILURE(LaunchAndFind());
    ASSERT_TRUE(pointerClick(launcherRect.left + playX, launcherRect.top + playY));
    screenRect boxRect;
    ASSERT_TRUE(eventually([&] { return messageBoxShown(caption, box, boxRect); })) << run.log();
    // SDL centres the two buttons along the box's foot, Yes on the left.
    const int32_t yesX = boxRect.left + boxRect.width / 2 - 45;
    const int32_t yesY = boxRect.top + boxRect.height - 26;
    ASSERT_TRUE(xdotool("mousemove " + std::to_string(yesX) + " " + std::to_string(yesY) +
                        " click --repeat 2 --delay 250 1"));

    ASSERT_NE(window = gameWindowShown(1024, 768), 0u) << run.log();
    ASSERT_TRUE(windowRect(window, area));
    ASSERT_TRUE(Shows("mainmenu", "OPTIONS")) << run.log();
    ASSERT_NO_FATAL_FAILURE(ClickLetterboxed("mainmenu", "OPTIONS"));
    ASSERT_TRUE(run.waitForLog(ReadFromDisk("Bin\\Menus\\Scripts\\optionsMenu.vmc"))) << run.log();
    Shot("question-box-double-click-on-yes");
    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();
    EXPECT_THAT(run.log(), Not(HasSubstr(ReadFromDisk("Bin\\Menus\\Scripts\\briefing.vmc"))));
}

TEST_F(QuestionBox, HoldsTheFocusAgainstClicksOnTheLauncherUnderAManager) {
    WindowManagerProcess manager;
    ASSERT_TRUE(manager.running()) << "openbox did not start";
    ASSERT_NO_FATAL_FAILURE(LaunchAndFind());
    ASSERT_NO_FATAL_FAILURE(DoubleClickPlay());
    // Another click on the launcher where the question leaves it uncovered,
    // then a request the manager answers only after it has dealt with the
    // click: the focus has settled.
    ASSERT_TRUE(
        pointerClick(launcherRect.left + lowBackgroundX, launcherRect.top + lowBackgroundY));
    const std::string desktops = std::to_string(std::stoi(xdotoolOutput("get_num_desktops")) + 1);
    ASSERT_TRUE(xdotool("set_num_desktops " + desktops));
    ASSERT_TRUE(eventually([&] { return xdotoolOutput("get_num_desktops") == desktops; }));
    Shot("question-box-under-a-manager");
    EXPECT_EQ(xdotoolOutput("getwindowfocus"), std::to_string(box));

    ASSERT_TRUE(keyPress("Return"));
    EXPECT_NE(gameWindowShown(1024, 768), 0u) << run.log();
    run.terminate();
    EXPECT_EQ(run.wait(), 0) << run.errors();
}

TEST_F(QuestionBox, AStopSignalEndsTheProgramAndTheBox) {
    ASSERT_NO_FATAL_FAILURE(LaunchAndFind());
    ASSERT_TRUE(pointerClick(launcherRect.left + playX, launcherRect.top + playY));
    ASSERT_TRUE(eventually([&] { return (box = questionShown()) != 0; })) << run.log();
    std::vector<pid_t> processes;
    addDescendants(run.pid(), processes);
    ASSERT_FALSE(processes.empty()) << "the box has no process of its own";

    ASSERT_EQ(::kill(run.pid(), SIGTERM), 0);
    EXPECT_EQ(run.wait(), 0) << run.errors();
    for (pid_t process : processes) {
        if (!eventually([&] { return processEnded(process); })) {
            ADD_FAILURE() << process << " still runs";
            ::kill(process, SIGKILL);
        }
    }
    EXPECT_EQ(questionShown(), 0u);
    EXPECT_THAT(run.log(), Not(HasSubstr("GameInit")));
}

} // namespace
