// qzapack: a packed tree reads back through the archive reader, entry for entry.
#include "tools/qzapack/qzapack.h"

#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Packs a small folder tree, then opens the archive through the data file units, so the packer is
// checked against the reader it has to satisfy. The units start only once Bin.qza lies in the
// program folder. A second case passes a root that does not exist and expects exit code 1 with one
// message.
TEST(Qzapack, EveryFileOfTheTreeBecomesAnEntryNamedWithBackslashes) {
    TestFolders folders;
    folders.writeFile(folders.root() + "tree/Bin/Sounds/pick up.wav", "wave");
    folders.writeFile(folders.root() + "tree/Bin/Levels/Level1/Level.lev", "#floor\r\n");
    folders.writeFile(folders.root() + "tree/Bin/A.bmp", "");
    // The vectors compare in order, so A.bmp must come first although it was written last.
    EXPECT_EQ(QzapackNames(folders.root() + "tree"),
              (std::vector<std::string>{"Bin\\A.bmp", "Bin\\Levels\\Level1\\Level.lev",
                                        "Bin\\Sounds\\pick up.wav"}));
    std::ostringstream err;
    ASSERT_EQ(QzapackRun({folders.root() + "tree", folders.programFolder() + "Bin.qza"}, err), 0)
        << err.str();
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::string>{"Bin\\Sounds\\pick up.wav", "wave"},
          {"Bin\\Levels\\Level1\\Level.lev", "#floor\r\n"},
          {"Bin\\A.bmp", ""}}) {
        EXPECT_GE(DataFileArchiveFindEntry(name), 0) << name;
        int32_t handle = DataFileOpen(name);
        // Sixteen bytes exceed the longest entry, the level's 8, so surplus bytes would show.
        std::string read(16, '\0');
        read.resize(static_cast<size_t>(DataFileRead(handle, read.data(), 16)));
        DataFileClose(handle);
        EXPECT_EQ(read, bytes) << name;
    }
    // The units shut down in the reverse order of their start.
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}

TEST(Qzapack, ARootThatIsNoFolderIsRefused) {
    TestFolders folders;
    std::ostringstream err;
    EXPECT_EQ(QzapackRun({folders.root() + "none", folders.root() + "out.qza"}, err), 1);
    EXPECT_EQ(err.str(), folders.root() + "none:0: is not a folder\n");
}

} // namespace
