// levelWriter: level text files for tests.
#include "tests/support/levelWriter.h"

#include "game/gameContentNames.h"
#include "tests/support/testFolders.h"

// Builds a level's text in call order by handing each call to one shared text writer; the building
// calls return the object, so they chain. The class itself turns ASCII maps into rows of values
// and stores the finished text under a level number.
levelWriter& levelWriter::section(const std::string& name) {
    writer_.section(name);
    return *this;
}

levelWriter& levelWriter::line(const std::string& text) {
    writer_.line(text);
    return *this;
}

levelWriter& levelWriter::pair(const std::string& key, const std::string& value) {
    writer_.pair(key, value);
    return *this;
}

levelWriter& levelWriter::entity(int32_t type, int32_t column, int32_t row,
                                 const std::string& difficulty) {
    writer_.entity(type, column, row, difficulty);
    return *this;
}

levelWriter& levelWriter::grid(const std::string& name, const std::vector<std::string>& map,
                               const std::map<char, std::string>& legend) {
    writer_.section(name);
    for (const std::string& row : map) {
        std::vector<std::string> values;
        for (char cell : row) {
            // The legend is asked first, so it can redefine even a digit. With a = "12", the map
            // line "1.a" gives "1", an empty value and "12".
            const auto given = legend.find(cell);
            if (given != legend.end()) {
                values.push_back(given->second);
            } else {
                values.push_back(cell >= '0' && cell <= '9' ? std::string(1, cell) : "");
            }
        }
        writer_.row(values);
    }
    return *this;
}

levelWriter& levelWriter::ending(const std::string& text) {
    writer_.ending(text);
    return *this;
}

std::string levelWriter::name(int32_t level) { return gameContent::LevelFile(level); }

std::string levelWriter::write(const TestFolders& folders, int32_t level) const {
    // The path is built here but the returned name comes from gameContent::LevelFile, so the two
    // must agree. The text is kept and can be written again for another level.
    folders.writeFile(folders.programFolder() + "Bin/Levels/Level" + std::to_string(level) +
                          "/Level.lev",
                      text());
    return name(level);
}
