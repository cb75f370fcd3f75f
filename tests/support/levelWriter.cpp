// levelWriter: level text files for tests.
#include "tests/support/levelWriter.h"

#include "tests/support/testFolders.h"

levelWriter& levelWriter::section(const std::string& name) {
    return line("#" + name);
}

levelWriter& levelWriter::line(const std::string& text) {
    text_ += text + ending_;
    return *this;
}

levelWriter& levelWriter::pair(const std::string& key, const std::string& value) {
    return line(key + " " + value);
}

levelWriter& levelWriter::entity(int32_t type, int32_t column, int32_t row,
                                 const std::string& difficulty) {
    section("entity");
    pair("type", std::to_string(type));
    pair("x", std::to_string(column));
    pair("y", std::to_string(row));
    if (!difficulty.empty()) {
        pair("difficulty", difficulty);
    }
    return *this;
}

levelWriter& levelWriter::grid(const std::string& name, const std::vector<std::string>& map,
                               const std::map<char, std::string>& legend) {
    section(name);
    for (const std::string& row : map) {
        std::string values;
        for (char cell : row) {
            const auto given = legend.find(cell);
            if (given != legend.end()) {
                values += given->second;
            } else if (cell >= '0' && cell <= '9') {
                values += cell;
            }
            values += ',';
        }
        line(values);
    }
    return *this;
}

levelWriter& levelWriter::ending(const std::string& text) {
    ending_ = text;
    return *this;
}

std::string levelWriter::name(int32_t level) {
    return "Bin\\Levels\\Level" + std::to_string(level) + "\\Level.lev";
}

std::string levelWriter::write(const TestFolders& folders, int32_t level) const {
    folders.writeFile(
        folders.programFolder() + "Bin/Levels/Level" + std::to_string(level) + "/Level.lev", text_);
    return name(level);
}
