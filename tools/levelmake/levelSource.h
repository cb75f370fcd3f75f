// levelSource: a level as its source describes it, before it is written.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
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
    // The floor cell character the legend puts under it, 0 for the floor around it.
    char floor = 0;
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
    std::vector<std::string> plan;
    // The floor cell character under each entity cell, by (row, column) counted from 0.
    std::map<std::pair<int32_t, int32_t>, char> entityFloors;
};

// A floor that cannot be given to an entity cell, and why.
struct entityFloorFault {
    int32_t row = 0;
    std::string message;
};

// Fills entityFloors: the legend's floor, else the floor most of the cell's open
// neighbours have (the floors found for neighbouring entities count too, those
// the legend gave do not). A tie, or no floor near at all, is the first fault
// found, for the legend to settle.
std::optional<entityFloorFault> LevelEntityFloors(levelSource& level);
// The cell kind at (row, column) counted from 0; an entity cell gives its floor.
const cellKind& LevelCellAt(const levelSource& level, int32_t row, int32_t column);
// Entities in plan order (rows top to bottom, then columns).
std::vector<placedEntity> LevelEntities(const levelSource& level);
// The Level.lev text, CR LF line ends.
std::string LevelFileText(const levelSource& level);
