// levelWriter: level text files for tests, written line by line: section
// headers, key-value lines, entities, grid rows drawn as ASCII maps and raw
// lines, ended by CR LF unless told otherwise. The text itself is the
// shared levelTextWriter's.
#pragma once

#include "tools/writers/levelTextWriter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TestFolders;

class levelWriter {
  public:
    // "#" + name.
    levelWriter& section(const std::string& name);
    levelWriter& line(const std::string& text);
    // "key value" in the current section.
    levelWriter& pair(const std::string& key, const std::string& value);
    // An entity section with its type and cell, and letters when given.
    levelWriter& entity(int32_t type, int32_t column, int32_t row,
                        const std::string& difficulty = "");
    // A grid section with one row per map line (an empty line is skipped by
    // the reader: give " " for a row of no cells). Each character is one cell:
    // a digit stands for that surface, a blank or "." for an empty value, any
    // other character for what legend gives it. Every value ends in a comma.
    levelWriter& grid(const std::string& name, const std::vector<std::string>& map,
                      const std::map<char, std::string>& legend = {});
    // Line ending of the lines that follow (CR LF at first).
    levelWriter& ending(const std::string& text);

    const std::string& text() const { return writer_.text(); }
    // Writes Bin/Levels/Level<n>/Level.lev in the program folder; gives the
    // level's data-file name.
    std::string write(const TestFolders& folders, int32_t level) const;

    static std::string name(int32_t level);

  private:
    levelTextWriter writer_;
};
