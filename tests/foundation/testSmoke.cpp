/*
 * Reads a disk file through the data-file calls by a name with a backslash and other letter case.
 * The units are started by hand and stopped in reverse order, after the file is closed.
 */
#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "tests/support/testFolders.h"

#include <gtest/gtest.h>

TEST(Smoke, OpensDiskFile)
{
    TestFolders folders;
    folders.writeFile("Bin/x.txt", "hello");
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    const int32_t handle = DataFileOpen("bin\\X.TXT");
    ASSERT_GT(handle, 0);
    char buffer[16] = {};
    EXPECT_EQ(DataFileRead(handle, buffer, 16), 5);
    EXPECT_TRUE(DataFileEof(handle));
    DataFileClose(handle);
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}
