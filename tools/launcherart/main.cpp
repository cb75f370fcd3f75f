// launcherart description.txt font.ttf output.cpp: draws the launcher's
// artwork and writes it as the arrays the game's UntMainArt.h declares.
#include "launcherArt.h"

#include <cstdio>
#include <fstream>

namespace {

// The point counts the launcher's outline is made of.
const std::vector<int32_t> unionCounts = {152, 108, 110, 137, 103, 9, 9, 9, 9};
// Entry i belongs to the i-th cut line of the description, so reordering those lines means
// reordering this list.
const std::vector<int32_t> cutCounts = {7, 14, 55, 21, 20, 14, 14, 11};
constexpr int32_t baseCount = 630;

struct buttonArray {
    const char* name;
    const char* symbol;
};

// The name is looked up among the description's buttons and the symbol is the array written for
// it. The arrays come out in this order; a described button that is not listed here is not
// written.
const buttonArray buttonArrays[] = {{"play", "launcherArtPlay"},
                                    {"install", "launcherArtInstall"},
                                    {"manual", "launcherArtManual"},
                                    {"uninstall", "launcherArtUninstall"},
                                    {"exit", "launcherArtExit"}};

int32_t countOf(const artShape& shape) { return static_cast<int32_t>(shape.xy.size() / 2); }

bool countsMatch(const artSource& source) {
    // The list sizes are compared before any element, and match stays in the loop conditions, so a
    // list of the wrong length is not indexed past its end.
    bool match = countOf(source.base) == baseCount && source.unions.size() == unionCounts.size() &&
                 source.cuts.size() == cutCounts.size();
    for (size_t i = 0; match && i < unionCounts.size(); i++) {
        match = countOf(source.unions[i]) == unionCounts[i];
    }
    for (size_t i = 0; match && i < cutCounts.size(); i++) {
        match = countOf(source.cuts[i]) == cutCounts[i];
    }
    return match;
}

void writePixels(std::ofstream& out, const std::vector<uint32_t>& pixels) {
    for (size_t i = 0; i < pixels.size(); i++) {
        // A pixel takes eleven characters, as in "0xFF102030,", plus the terminator, so 16 is
        // enough. The comma after the last pixel is allowed in a C++ initialiser.
        char word[16];
        std::snprintf(word, sizeof word, "0x%08X,", pixels[i]);
        out << word << ((i % 8 == 7) ? "\n" : "");
    }
}

void writeShape(std::ofstream& out, const std::string& name, const artShape& shape) {
    out << "const int32_t " << name << "[] = {";
    for (int32_t v : shape.xy) {
        out << v << ",";
    }
    out << "};\n";
}

// The point arrays are written before the tables because the tables refer to them by name. The
// numbering of unionPoints and cutPoints must stay the same in both passes.
void writeShapes(std::ofstream& out, const artSource& source) {
    out << "namespace {\n";
    writeShape(out, "basePoints", source.base);
    for (size_t i = 0; i < source.unions.size(); i++) {
        writeShape(out, "unionPoints" + std::to_string(i), source.unions[i]);
    }
    for (size_t i = 0; i < source.cuts.size(); i++) {
        writeShape(out, "cutPoints" + std::to_string(i), source.cuts[i]);
    }
    out << "} // namespace\n";
    out << "const launcherArtShape launcherArtBase = {" << countOf(source.base)
        << ", basePoints};\n";
    out << "const launcherArtShape launcherArtUnions[launcherArtUnionCount] = {\n";
    for (size_t i = 0; i < source.unions.size(); i++) {
        out << "    {" << countOf(source.unions[i]) << ", unionPoints" << i << "},\n";
    }
    out << "};\nconst launcherArtShape launcherArtCuts[launcherArtCutCount] = {\n";
    for (size_t i = 0; i < source.cuts.size(); i++) {
        out << "    {" << countOf(source.cuts[i]) << ", cutPoints" << i << "},\n";
    }
    out << "};\n";
}

// Gives the first button of that name, or nullptr. The pointer leads into source.buttons, so it
// holds only while that vector is left unchanged.
const artButton* buttonNamed(const artSource& source, const std::string& name) {
    for (const artButton& button : source.buttons) {
        if (button.name == name) {
            return &button;
        }
    }
    return nullptr;
}

bool write(const std::string& path, const artSource& source) {
    // Binary mode keeps the line ends as a bare LF on Windows too. Opening empties an existing
    // file, so a missing button found later leaves a partly written output.
    std::ofstream out(path, std::ios::binary);
    // The include has to stand before the definitions: a const array at namespace scope is local
    // to its file in C++ unless an earlier declaration makes it extern.
    out << "// Made by tools/launcherart from content/launcher/launcher.txt.\n"
           "#include \"game/UntMainArt.h\"\n\n";
    out << "const uint32_t launcherArtBackground[launcherArtBackgroundWidth * "
           "launcherArtBackgroundHeight] = {\n";
    writePixels(out, ArtDrawBackground(source).pixels);
    out << "};\n";
    for (const buttonArray& array : buttonArrays) {
        const artButton* button = buttonNamed(source, array.name);
        if (button == nullptr) {
            std::fprintf(stderr, "launcherart: no button %s\n", array.name);
            return false;
        }
        // The first index is the button's picture number, 0 to 2, as passed to ArtDrawButton; the
        // second runs over its width times height pixels.
        out << "const uint32_t " << array.symbol << "[3][" << button->width * button->height
            << "] = {\n";
        for (int32_t index = 0; index < 3; index++) {
            out << "{\n";
            writePixels(out, ArtDrawButton(source, *button, index).pixels);
            out << "},\n";
        }
        out << "};\n";
    }
    writeShapes(out, source);
    // A failed open or write leaves the stream in a failed state, so one test at the end covers
    // the writes before it.
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    // A wrong call gives exit code 2, a failure during the work gives 1.
    if (argc != 4) {
        std::fprintf(stderr, "usage: launcherart description.txt font.ttf output.cpp\n");
        return 2;
    }
    artSource source;
    if (!ArtSourceRead(argv[1], source)) {
        return 1;
    }
    // Checked before the output is opened, so a description with wrong counts leaves an existing
    // output file as it was.
    if (!countsMatch(source)) {
        std::fprintf(stderr,
                     "launcherart: the outline's shapes do not have the launcher's point counts\n");
        return 1;
    }
    if (!ArtFontOpen(argv[2])) {
        std::fprintf(stderr, "launcherart: cannot load the font %s\n", argv[2]);
        return 1;
    }
    // The result is kept until the font is closed, so the font is closed after a failed write as
    // well.
    bool written = write(argv[3], source);
    ArtFontClose();
    if (!written) {
        std::fprintf(stderr, "launcherart: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
