// cleanupFixture: layouts, snapshots and the comparison of the two.
#include "cleanupFixture.h"

#include "framework/zukUtilities.h"
#include "platform/platformCommandLine.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Turns the short layout notation into real files, links and pipes under a temporary root, then
// compares the tree before and after the code under test has run. The order is build, snapshot,
// the action, expectOnlyDeleted; whatever is built after the snapshot would count as a new entry.
// Both folder constants are relative to the root and end in a slash, so that expand can append the
// rest of an item directly.
const std::string userData = "data/Tolvane Studios/Zorph V/";
const std::string pictures = "home/Pictures/";

std::string expand(const std::string& item) {
    if (item.rfind("U/", 0) == 0) {
        return userData + item.substr(2);
    }
    if (item.rfind("P/", 0) == 0) {
        return pictures + item.substr(2);
    }
    return item;
}

std::string withoutTrailingSlash(std::string item) {
    if (!item.empty() && item.back() == '/') {
        item.pop_back();
    }
    return item;
}

} // namespace

CleanupTest::CleanupTest() {
    PlatformCommandLineSet({});
    UtilUnitInitialization();
}

// Runs before the members are destroyed, so the temporary folders still exist during finalization.
CleanupTest::~CleanupTest() { UtilUnitFinalization(); }

std::string CleanupTest::path(const std::string& item) const {
    return folders.root() + expand(item);
}

void CleanupTest::build(const std::vector<std::string>& layout) {
    for (const std::string& item : layout) {
        const size_t arrow = item.find(" -> ");
        // Tested first because a link to a folder, such as "a -> b/", also ends in a slash and
        // would otherwise be made as a folder.
        if (arrow != std::string::npos) {
            const fs::path link = path(item.substr(0, arrow));
            fs::create_directories(link.parent_path());
            fs::create_symlink(path(item.substr(arrow + 4)), link);
        } else if (item.back() == '/') {
            fs::create_directories(path(item));
        } else if (item.rfind("fifo:", 0) == 0) {
            // The prefix comes off before path is called, since "U/" and "P/" are recognised only
            // at the start of an item.
            fs::create_directories(fs::path(path(item.substr(5))).parent_path());
            mkfifo(path(item.substr(5)).c_str(), 0666);
        } else if (item.rfind("ro:", 0) == 0) {
            folders.writeFile(path(item.substr(3)), item);
            // The rights are cut after writing; a read-only file could not be filled by an
            // ordinary user.
            fs::permissions(path(item.substr(3)), fs::perms::owner_read | fs::perms::group_read);
        } else {
            folders.writeFile(path(item), item);
        }
    }
}

void CleanupTest::clearLayout() const {
    for (const fs::directory_entry& item : fs::directory_iterator(folders.root())) {
        fs::remove_all(item.path());
    }
    for (const std::string& folder :
         {folders.home(), folders.dataHome(), folders.configHome(), folders.programFolder()}) {
        fs::create_directories(folder);
    }
}

void CleanupTest::snapshot() { before = takeTreeSnapshot(folders.root()); }

void CleanupTest::expectOnlyDeleted(const std::set<std::string>& items) const {
    std::set<std::string> expected;
    for (const std::string& item : items) {
        // Entries in a snapshot are relative to the root and have no trailing slash, so the
        // expected names take the same form.
        expected.insert(withoutTrailingSlash(expand(item)));
    }
    const treeChanges changes = compareTrees(before, takeTreeSnapshot(folders.root()));
    // Comparing whole sets catches both an item wrongly kept and one wrongly deleted.
    EXPECT_EQ(changes.removed, expected);
    EXPECT_EQ(changes.changed, std::set<std::string>{});
    const std::set<std::string> made = {"data/Tolvane Studios", withoutTrailingSlash(userData),
                                        withoutTrailingSlash(pictures)};
    for (const std::string& added : changes.added) {
        const bool elsewhere = std::any_of(alsoMade.begin(), alsoMade.end(), [&](auto& folder) {
            // The added slash keeps "home/.fltk2" from passing as part of "home/.fltk".
            return added == folder || added.rfind(folder + "/", 0) == 0;
        });
        EXPECT_TRUE(made.count(added) == 1 || elsewhere) << "new entry " << added;
    }
}
