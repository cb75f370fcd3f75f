// levelSource: a level as its source describes it, before it is written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int32_t boardSide = 25;

// What a plan character stands for: an open cell with a floor (and
// perhaps a ceiling), or a solid cell whose faces are walls.
struct cellKind {
    bool solid = false;
    int32_t surface = 0;
    int32_t height = 0;
    int32_t ceiling = 0;
};

struct entityKind {
    int32_t type = 0;
    std::string letters;
};

struct levelSurfaceSource {
    std::string texture;
    std::string footstep;
};

struct placedEntity {
    entityKind kind;
    int32_t row = 0;
    int32_t column = 0;
};

struct levelSource {
    std::string name;
    std::string type = "normal";
    std::string music;
    std::vector<std::string> briefing;
    std::map<int32_t, levelSurfaceSource> surfaces;
    std::map<char, cellKind> cells;
    std::map<char, entityKind> entities;
    // The open cell kind that entity characters stand on: the first floor declared.
    char entityFloor = 0;
    std::vector<std::string> plan;
    int32_t planLine = 0;
};

// The cell kind at (row, column) counted from 0; entity characters give the entity floor.
const cellKind& LevelCellAt(const levelSource& level, int32_t row, int32_t column);
// Entities in plan order (rows top to bottom, then columns).
std::vector<placedEntity> LevelEntities(const levelSource& level);
// The Level.lev text, CR LF line ends.
std::string LevelFileText(const levelSource& level);
