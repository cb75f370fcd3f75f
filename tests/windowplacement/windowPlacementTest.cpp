// Windows placed on a 1920 x 1080 monitor: the launcher centred, a windowed
// render window centred by its client size, a full-screen one at the corner.
#include "game/UntMain.h"
#include "game/UntRender.h"
#include "platform/platformApp.h"
#include "platform/platformFolders.h"
#include "tests/support/gameUnitsStart.h"
#include "tests/support/glDriver.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

namespace {

class WideScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(GLDriverKeepLoaded());
        savedFolder = PlatformFoldersGetCurrent();
        PlatformFoldersSetProgramFile(folders.programFile());
        ASSERT_TRUE(PlatformAppStart());
        GameUnitsStart("");
        mainForm = new TmainForm();
    }
    void TearDown() override {
        delete mainForm;
        mainForm = nullptr;
        GameUnitsStop();
        PlatformAppStop();
        PlatformFoldersSetProgramFile("");
        PlatformFoldersSetCurrent(savedFolder);
    }
    TestFolders folders;
    std::string savedFolder;
};

TEST_F(WideScreen, WindowsAreCentredByTheirClientSize) {
    EXPECT_EQ(mainForm->Left(), 830);
    EXPECT_EQ(mainForm->Top(), 386);
    TrenderForm form(*mainForm);
    form.RenderFormSetResolution(false, 1024, 768);
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(PlatformWindowGetPosition(form.Handle(), x, y));
    EXPECT_EQ(x, 448);
    EXPECT_EQ(y, 156);
    EXPECT_EQ(form.windowedWidth, 1024);
    EXPECT_EQ(form.windowedHeight, 768);
    form.RenderFormSetFullscreen();
    ASSERT_TRUE(PlatformWindowGetPosition(form.Handle(), x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Switched back, it takes the monitor's size it had in full screen.
    EXPECT_EQ(form.windowedWidth, 1920);
    EXPECT_EQ(form.windowedHeight, 1080);
}

} // namespace
