// cleanupFixture: temporary folders laid out from a short notation, a
// snapshot of the whole tree before the dialog acts, and the check that the
// only changes are the expected deletions and the folders the shared
// routines make.
#pragma once

#include "tests/support/testFolders.h"
#include "tests/support/treeSnapshot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

class CleanupTest : public ::testing::Test {
  protected:
    CleanupTest();
    ~CleanupTest() override;

    // Each item, relative to the test root: "a/b" a file (its path as its
    // bytes), "a/b/" a folder, "ro:a/b" a read-only file, "fifo:a/b" a named
    // pipe, "a/b -> c/d" a link to the root's c/d. "U/" stands for the user-data folder and "P/"
    // for the pictures folder home/Pictures/.
    void build(const std::vector<std::string>& layout);
    // Empties the root, for the next row of a table.
    void clearLayout() const;
    // Full path of a root-relative item in the same notation.
    std::string path(const std::string& item) const;
    // The tree as it stands now becomes the state to compare against.
    void snapshot();
    // Fails unless exactly the given items went and nothing else changed
    // but the user-data and pictures folders coming into being.
    void expectOnlyDeleted(const std::set<std::string>& items) const;

    TestFolders folders;
    treeSnapshot before;
    // Root-relative folders whose new entries are someone else's.
    std::vector<std::string> alsoMade;
};
