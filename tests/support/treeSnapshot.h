// treeSnapshot: every entry under a folder (type, size, content hash, link
// target), so a test can say exactly what an operation changed on disk.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

struct treeEntry {
    // 'f' file, 'd' folder, 'l' link (never followed), 'o' anything else.
    char type = 'o';
    uintmax_t size = 0;
    size_t hash = 0;
    std::string target;
    bool operator==(const treeEntry&) const = default;
};

// Entries by path relative to the root, without a leading "/".
using treeSnapshot = std::map<std::string, treeEntry>;

struct treeChanges {
    std::set<std::string> removed;
    std::set<std::string> added;
    std::set<std::string> changed;
};

treeSnapshot takeTreeSnapshot(const std::string& root);
treeChanges compareTrees(const treeSnapshot& before, const treeSnapshot& after);
