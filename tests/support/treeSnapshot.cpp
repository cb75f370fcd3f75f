// treeSnapshot: a walk with std::filesystem that never follows a link.
#include "tests/support/treeSnapshot.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Records a folder tree as a map from relative path to entry, and compares two such maps. An
// entry's hash comes from std::hash, which is only sure to repeat within one run of a program, so
// both snapshots must be taken by the same process.
treeEntry entryOf(const fs::directory_entry& item) {
    treeEntry entry;
    // symlink_status describes the link itself; status() would describe its target, and a link to
    // a folder would be recorded as a folder.
    const fs::file_status status = item.symlink_status();
    if (fs::is_symlink(status)) {
        entry.type = 'l';
        entry.target = fs::read_symlink(item.path()).string();
    } else if (fs::is_directory(status)) {
        entry.type = 'd';
    } else if (fs::is_regular_file(status)) {
        entry.type = 'f';
        entry.size = item.file_size();
        std::string bytes(entry.size, '\0');
        std::ifstream(item.path(), std::ios::binary)
            .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        entry.hash = std::hash<std::string>{}(bytes);
    }
    return entry;
}

} // namespace

treeSnapshot takeTreeSnapshot(const std::string& root) {
    treeSnapshot snapshot;
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(root)) {
        snapshot[item.path().lexically_relative(root).string()] = entryOf(item);
    }
    return snapshot;
}

treeChanges compareTrees(const treeSnapshot& before, const treeSnapshot& after) {
    treeChanges changes;
    for (const auto& [path, entry] : before) {
        const auto found = after.find(path);
        if (found == after.end()) {
            changes.removed.insert(path);
        } else if (!(found->second == entry)) {
            // A path whose type alone changed, say from file to link, lands here and not in
            // removed and added.
            changes.changed.insert(path);
        }
    }
    for (const auto& [path, entry] : after) {
        if (before.count(path) == 0) {
            changes.added.insert(path);
        }
    }
    return changes;
}
