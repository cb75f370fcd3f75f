// entityFloors: the floor under each entity cell of a plan. An entity stands
// on the floor of the room around it, so a pick-up in a straw room lies on
// straw; where its neighbours disagree the legend has to say.
#include "tools/levelmake/levelSource.h"

#include <algorithm>

namespace {

using cell = std::pair<int32_t, int32_t>;

std::string Where(char symbol, const cell& at) {
    return std::string("\"") + symbol + "\" at row " + std::to_string(at.first + 1) + ", column " +
           std::to_string(at.second + 1);
}

// The floor of a neighbour as known before this round, 0 when none. A
// floor the legend gave is an exception and does not spread.
char KnownFloor(const levelSource& level, const std::map<cell, char>& known, const cell& at) {
    if (at.first < 0 || at.first >= static_cast<int32_t>(level.plan.size()) || at.second < 0 ||
        at.second >= static_cast<int32_t>(level.plan[0].size())) {
        return 0;
    }
    char symbol = level.plan[static_cast<size_t>(at.first)][static_cast<size_t>(at.second)];
    if (level.entities.count(symbol)) {
        auto found = known.find(at);
        return found == known.end() ? 0 : found->second;
    }
    auto kind = level.cells.find(symbol);
    return kind != level.cells.end() && !kind->second.solid ? symbol : 0;
}

} // namespace

std::optional<entityFloorFault> LevelEntityFloors(levelSource& level) {
    std::map<cell, char>& floors = level.entityFloors;
    floors.clear();
    std::map<cell, char> around;
    std::vector<cell> open;
    for (int32_t r = 0; r < static_cast<int32_t>(level.plan.size()); ++r) {
        for (int32_t c = 0; c < static_cast<int32_t>(level.plan[0].size()); ++c) {
            auto entity = level.entities.find(level.plan[size_t(r)][size_t(c)]);
            if (entity == level.entities.end()) continue;
            if (entity->second.floor != 0) {
                floors[{r, c}] = entity->second.floor;
            } else {
                open.push_back({r, c});
            }
        }
    }
    // Rounds outward from the rooms: each round reads only what earlier
    // rounds found, so the result does not depend on the order of the cells.
    while (!open.empty()) {
        std::map<cell, char> found;
        for (const cell& at : open) {
            std::map<char, int32_t> votes;
            for (auto [dr, dc] : {cell{1, 0}, cell{-1, 0}, cell{0, 1}, cell{0, -1}}) {
                char floor = KnownFloor(level, around, {at.first + dr, at.second + dc});
                if (floor != 0) ++votes[floor];
            }
            if (votes.empty()) continue;
            auto best = std::max_element(votes.begin(), votes.end(),
                                         [](auto& a, auto& b) { return a.second < b.second; });
            char symbol = level.plan[size_t(at.first)][size_t(at.second)];
            if (std::count_if(votes.begin(), votes.end(),
                              [&](auto& v) { return v.second == best->second; }) > 1) {
                return entityFloorFault{at.first, "the floor under " + Where(symbol, at) +
                                                      " is unclear: its neighbours' floors "
                                                      "differ; name one in the legend"};
            }
            found[at] = best->first;
        }
        if (found.empty()) {
            const cell& at = open.front();
            char symbol = level.plan[size_t(at.first)][size_t(at.second)];
            return entityFloorFault{at.first, "no floor lies next to " + Where(symbol, at) +
                                                  "; name one in the legend"};
        }
        around.insert(found.begin(), found.end());
        std::erase_if(open, [&](const cell& at) { return found.count(at) > 0; });
    }
    floors.insert(around.begin(), around.end());
    return std::nullopt;
}
