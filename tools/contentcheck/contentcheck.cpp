// contentcheck: the names first (from the game's table, the levels and the
// scripts, against the shipped tree), the texts' controls and the levels'
// floors, then every shipped file read back twice: loose from the tree, and
// packed from the game folder's Bin.qza.
#include "tools/contentcheck/contentcheck.h"

#include "framework/zukAudio.h"
#include "framework/zukDataFile.h"
#include "framework/zukImage.h"
#include "framework/zukLog.h"
#include "framework/zukMat.h"
#include "framework/zukUtilities.h"
#include "game/gameContentNames.h"
#include "platform/platformFolders.h"
#include "tools/qzapack/qzapack.h"
#include "tools/recipe/recipe.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

// Checks a made game folder in stages that all report through one checkRun, which prints each
// fault and counts it. The list of shipped names is taken once from the loose tree and serves
// every stage, the packed pass included. ContentcheckRun compares names, then texts and floors,
// and then lets ReadBackAll start the system's units on each folder in turn. A fault does not stop
// the run; the count decides the exit code at the end.
struct checkRun {
    std::ostream& err;
    int32_t faults = 0;

    void fault(const std::string& where, const std::string& message) {
        err << where << ": " << message << "\n";
        ++faults;
    }
};

// The levels and scripts searched are the shipped ones themselves. Repeats stay in the list, so a
// missing name is reported at each place that uses it.
std::vector<namedContent> ReferencedNames(const fs::path& loose,
                                          const std::vector<std::string>& shipped) {
    std::vector<namedContent> names;
    for (const std::string& name : GameContentNames()) names.push_back({name, "the game's table"});
    for (const std::string& name : shipped) {
        fs::path path = RecipeContentPath(loose, name);
        if (name.ends_with("\\Level.lev")) {
            for (namedContent& named : ContentLevelNames(path)) names.push_back(named);
        }
        if (name.ends_with(".vmc")) {
            for (namedContent& named : ContentScriptNames(path)) names.push_back(named);
        }
    }
    return names;
}

void CheckNames(checkRun& run, const fs::path& loose, const std::vector<std::string>& shipped) {
    std::set<std::string> present(shipped.begin(), shipped.end());
    std::set<std::string> used;
    for (const namedContent& named : ReferencedNames(loose, shipped)) {
        // Recorded whether or not the file is present, since the second loop asks only what was
        // named.
        used.insert(named.name);
        if (!present.count(named.name))
            run.fault(named.where, "\"" + named.name + "\" is not shipped (exact case)");
    }
    // Levels and scripts are held to this too, so their own names must also come from one of the
    // sources above.
    for (const std::string& name : shipped) {
        if (!used.count(name))
            run.fault(RecipeContentPath(loose, name).string(), "shipped but never used");
    }
}

void CheckControls(checkRun& run, const fs::path& loose, const fs::path& game,
                   const std::vector<std::string>& shipped) {
    // The manual is read from the game folder, the levels and scripts from the loose tree.
    std::vector<fs::path> texts = {game / "manual" / "index.html"};
    for (const std::string& name : shipped) {
        if (name.ends_with("\\Level.lev") || name.ends_with(".vmc"))
            texts.push_back(RecipeContentPath(loose, name));
    }
    for (const fs::path& text : texts) {
        for (const std::string& message : ContentUnboundControls(text))
            run.fault(text.string(), message);
    }
}

void CheckLevelFloors(checkRun& run, const fs::path& loose,
                      const std::vector<std::string>& shipped) {
    for (const std::string& name : shipped) {
        if (!name.ends_with("\\Level.lev")) continue;
        fs::path path = RecipeContentPath(loose, name);
        for (const std::string& message : ContentLevelFloorFaults(path))
            run.fault(path.string(), message);
    }
}

void UnitsStart(const fs::path& folder, const fs::path& logFolder) {
    // The given folder stands in for the program's own, which lets the same code read the loose
    // tree in one pass and the game folder in the other.
    PlatformFoldersSetProgramFile((folder / "contentcheck").string());
    UtilUnitInitialization();
    DataFileUnitInitialization();
    LogUnitInitialization();
    // Set before the image, mat and audio units start, so that what they log lands in the folder
    // NewErrorLines reads.
    LogSetFolder(logFolder.string());
    ImageUnitInitialization();
    MatUnitInitialization();
    AudioUnitInitialization();
}

// Stops the units in the reverse of their starting order, so each goes before those started ahead
// of it.
void UnitsStop() {
    AudioUnitFinalization();
    MatUnitFinalization();
    ImageUnitFinalization();
    LogUnitFinalization();
    DataFileUnitFinalization();
    UtilUnitFinalization();
}

// The error lines the log gained since the last call.
std::vector<std::string> NewErrorLines(const fs::path& log, size_t& seen) {
    std::ifstream in(log, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    for (size_t number = 0; std::getline(in, line); ++number) {
        // The log is read from the top on each call and the lines already counted are skipped:
        // with seen at 3 and five lines in the log, only the last two are looked at and seen
        // becomes 5.
        if (number < seen) continue;
        seen = number + 1;
        if (line.find("Error: ") != std::string::npos)
            lines.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
    }
    return lines;
}

void ReadBackAll(checkRun& run, const fs::path& folder, const std::vector<std::string>& shipped,
                 bool packed, const fs::path& logFolder) {
    // Each pass starts with an empty log folder. Lines left by an earlier pass would otherwise be
    // counted again, because seen restarts at 0.
    fs::remove_all(logFolder);
    fs::create_directories(logFolder);
    UnitsStart(folder, logFolder);
    size_t seen = 0;
    std::string how = packed ? " (packed)" : " (loose)";
    for (const std::string& name : shipped) {
        std::string where = RecipeContentPath(folder, name).string() + how;
        if (packed && DataFileArchiveFindEntry(name) < 0) run.fault(where, "not in Bin.qza");
        for (const std::string& message : ContentReadBack(name)) run.fault(where, message);
        // Reading the log after each file ties an error line to the file that caused it. Lines
        // logged while the units started count against the first file.
        for (const std::string& line : NewErrorLines(logFolder / "results.log", seen))
            run.fault(where, line);
    }
    UnitsStop();
}

} // namespace

int ContentcheckRun(const std::vector<std::string>& arguments, std::ostream& err) {
    checkRun run{err};
    int code = RecipeMain(
        [&] {
            if (arguments.size() != 2)
                throw recipeError("contentcheck", 0, "usage: contentcheck LOOSE-TREE GAME-FOLDER");
            fs::path loose = arguments[0], game = arguments[1];
            std::vector<std::string> shipped = QzapackNames(loose);
            CheckNames(run, loose, shipped);
            CheckControls(run, loose, game, shipped);
            CheckLevelFloors(run, loose, shipped);
            // Beside the loose tree and not in it: "out/tree" logs to "out/tree.log".
            fs::path logFolder = loose.string() + ".log";
            ReadBackAll(run, loose, shipped, false, logFolder);
            if (fs::exists(game / "Bin"))
                run.fault((game / "Bin").string(), "a packed game folder holds no loose files");
            ReadBackAll(run, game, shipped, true, logFolder);
            fs::remove_all(logFolder);
        },
        err);
    // A run that broke off and a run that found faults both give 1.
    return code != 0 || run.faults > 0 ? 1 : 0;
}
