// qzapack: every regular file below the root becomes one entry, named by
// its path with backslashes, in byte order so the archive is the same on
// every run.
#include "tools/qzapack/qzapack.h"

#include "tools/recipe/recipe.h"
#include "tools/writers/qzaBuilder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Packs the files below a root into one archive. QzapackRun takes the sorted list from
// QzapackNames, turns each name back into a path, reads that file through ReadAll and adds it to
// the builder, and writes the archive only after the last file is in. Faults travel as exceptions
// to RecipeMain, so a failed read leaves the target untouched.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) throw recipeError(path.string(), 0, "cannot be read");
    return bytes.str();
}

} // namespace

std::vector<std::string> QzapackNames(const std::filesystem::path& root) {
    std::error_code fault;
    if (!std::filesystem::is_directory(root, fault))
        throw recipeError(root.string(), 0, "is not a folder");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().lexically_relative(root).generic_string();
        for (unsigned char c : name) {
            if (c < 32 || c > 126 || c == '\\') {
                throw recipeError(entry.path().string(), 0,
                                  "a content name holds characters 32-126 but \\");
            }
        }
        std::replace(name.begin(), name.end(), '/', '\\');
        names.push_back(name);
    }
    // Sorting has to follow the change of separator: "a/b" sorts before "a0" (47 < 48), but "a\b"
    // sorts after it (92 > 48).
    std::sort(names.begin(), names.end());
    return names;
}

int QzapackRun(const std::vector<std::string>& arguments, std::ostream& err) {
    return RecipeMain(
        [&] {
            if (arguments.size() != 2)
                throw recipeError("qzapack", 0, "usage: qzapack ROOT ARCHIVE");
            QzaBuilder archive;
            uint64_t total = 0;
            for (const std::string& name : QzapackNames(arguments[0])) {
                std::string bytes = ReadAll(RecipeContentPath(arguments[0], name));
                total += bytes.size();
                // Checked before the file is added, counting contents only. The 64-bit total can
                // pass the limit without wrapping.
                if (total > 0x7FFFFFFF)
                    throw recipeError(arguments[1], 0, "an archive holds at most 2 GiB");
                archive.add(name, bytes);
            }
            RecipeWriteFile(arguments[1], archive.build());
        },
        err);
}
