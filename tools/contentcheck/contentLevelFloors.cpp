// contentLevelFloors: the floors under a Level.lev's entities against the
// floors around them, so that a pick-up never lies on a square of another
// floor by mistake.
#include "tools/contentcheck/contentcheck.h"

#include "framework/zukUtilities.h"
#include "tools/writers/levelTextWriter.h"

#include <array>
#include <cctype>
#include <fstream>

namespace {

// Reads a level's floor grid and its entities in one pass, then compares each entity's square with
// the four squares beside it. ContentLevelFloorFaults drives the work: FloorRow splits a floor
// line into cells and FloorValue turns each into a surface and a height. The comparison waits
// until the whole file is read, so floor and entity sections may come in either order. A file that
// cannot be opened yields no faults.
constexpr int32_t side = 25;

// A floor cell as the game reads it: surface 0 (none) or 1..250, height 0..64.
struct floorCell {
    int32_t surface = 0;
    int32_t height = 0;
    bool operator==(const floorCell&) const = default;
};

struct placed {
    int32_t column = 0;
    int32_t row = 0;
    bool legend = false;
};

using floorGrid = std::array<std::array<floorCell, side>, side>;

// "T" or "T.H", trimmed as a whole; a surface outside 1..250 leaves the cell
// without a floor, a height that is no integer is 0.
floorCell FloorValue(const std::string& text) {
    const std::string value = ContentTrim(text);
    const size_t dot = value.find('.');
    const std::string surface = value.substr(0, dot);
    // The surface is checked before the height, so "300.5" gives an empty cell, while "7.90" gives
    // surface 7 with its height held to 64.
    if (!UtilIsPositiveInteger(surface) || std::stoi(surface) > 250) return {};
    const std::string height = dot == std::string::npos ? "" : value.substr(dot + 1);
    return {std::stoi(surface), UtilIsInteger(height) ? UtilClamp(std::stoi(height), 0, 64) : 0};
}

void FloorRow(const std::string& line, floorGrid& floor, int32_t row) {
    int32_t column = 0;
    // A cell counts only when a comma closes it: "3,4.2,5" sets columns 0 and 1, and the 5 is
    // passed over.
    for (size_t from = 0, comma = line.find(','); comma != std::string::npos && column < side;
         from = comma + 1, comma = line.find(',', from)) {
        floor[size_t(row)][size_t(column++)] = FloorValue(line.substr(from, comma - from));
    }
}

} // namespace

std::vector<std::string> ContentLevelFloorFaults(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    floorGrid floor{};
    std::vector<placed> entities;
    std::string line, section;
    int32_t floorRows = 0;
    while (std::getline(in, line)) {
        line = ContentTrim(line);
        // Tested before the skip below, so a note that is itself a '!' line is still seen. The
        // section is "entity" only after an entry was added, so back() has one to return.
        if (line == levelLegendFloorNote && section == "entity") entities.back().legend = true;
        if (line.empty() || line[0] == '!') continue;
        if (line[0] == '#') {
            section = line.substr(1);
            for (char& c : section)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (section == "floor") {
                // A later floor section replaces an earlier one whole.
                floor = {};
                floorRows = 0;
            }
            if (section == "entity") entities.push_back({});
            continue;
        }
        if (section == "floor" && floorRows < side) FloorRow(line, floor, floorRows++);
        size_t blank = line.find(' ');
        if (section != "entity" || blank == std::string::npos) continue;
        const std::string value = line.substr(blank + 1);
        // Anything but a positive integer becomes 0, which the range test below drops, as it does
        // an entity without x or y.
        const int32_t n = UtilIsPositiveInteger(value) ? std::stoi(value) : 0;
        if (line.substr(0, blank) == "x") entities.back().column = n;
        if (line.substr(0, blank) == "y") entities.back().row = n;
    }
    std::vector<std::string> faults;
    for (const placed& e : entities) {
        if (e.legend || e.column < 1 || e.column > side || e.row < 1 || e.row > side) continue;
        const floorCell& under = floor[size_t(e.row - 1)][size_t(e.column - 1)];
        bool floored = false, alike = false;
        for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int32_t r = e.row - 1 + dr, c = e.column - 1 + dc;
            if (r < 0 || r >= side || c < 0 || c >= side) continue;
            const floorCell& next = floor[size_t(r)][size_t(c)];
            floored = floored || next.surface > 0;
            // One floored neighbour with the same surface and height is enough. An entity on an
            // empty square beside a floor is therefore reported, but one with no floor around it
            // is not.
            alike = alike || (next.surface > 0 && next == under);
        }
        if (floored && !alike) {
            faults.push_back("the entity at column " + std::to_string(e.column) + ", row " +
                             std::to_string(e.row) +
                             " stands on a floor unlike its neighbours' and no legend says so");
        }
    }
    return faults;
}
