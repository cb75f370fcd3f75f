// Every script of the made tree opens through the script loader: its
// objects compile (frames, fonts, mats, the animated texture) and its
// start-up code runs, with no error line.
#include "framework/zukFont.h"
#include "framework/zukImage.h"
#include "framework/zukInput.h"
#include "framework/zukMat.h"
#include "framework/zukModel.h"
#include "framework/zukState.h"
#include "script/zukScript.h"
#include "tests/support/fontUnits.h"
#include "tests/support/logLines.h"
#include "tests/support/testFolders.h"
#include "tools/qzapack/qzapack.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ContentScripts, EachOpensWithItsAssetsAndRunsItsStartUp) {
    TestFolders folders;
    std::filesystem::copy(ZUK_CONTENT_TREE, folders.programFolder(),
                          std::filesystem::copy_options::recursive);
    fontUnitsStart();
    ImageUnitInitialization();
    MatUnitInitialization();
    StateUnitInitialization();
    InputUnitInitialization();
    ScriptUnitInitialization();
    ModelDisplayAdd(1);
    FontDisplayAdd(1);
    int32_t scripts = 0;
    for (const std::string& name : QzapackNames(ZUK_CONTENT_TREE)) {
        if (!name.ends_with(".vmc")) continue;
        ++scripts;
        EXPECT_GT(ScriptOpen(name), 0) << name;
    }
    EXPECT_EQ(scripts, 9);
    EXPECT_EQ(logErrorLines(folders.userDataFolder()), std::vector<std::string>{});
    FontDisplayRemove(1);
    ModelDisplayRemove(1);
    ScriptUnitFinalization();
    InputUnitFinalization();
    StateUnitFinalization();
    MatUnitFinalization();
    ImageUnitFinalization();
    fontUnitsStop();
}

} // namespace
