// levelTextWriter: Level.lev text written line by line: section headers,
// key-value lines, entity sections and grid rows, every line ended by CR LF
// unless told otherwise (tests write other endings on purpose).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The comment in an entity section that says its floor was chosen by hand,
// so that a floor unlike its neighbours' is meant (the game skips comments).
inline constexpr const char* levelLegendFloorNote = "! floor given by the legend";

class levelTextWriter {
  public:
    // "#" + name.
    levelTextWriter& section(const std::string& name);
    levelTextWriter& line(const std::string& text);
    // "key value" in the current section.
    levelTextWriter& pair(const std::string& key, const std::string& value);
    // An entity section: its type and cell, then its difficulty letters when given.
    levelTextWriter& entity(int32_t type, int32_t column, int32_t row,
                            const std::string& difficulty = "");
    // One grid row: every value, an empty one too, followed by a comma.
    levelTextWriter& row(const std::vector<std::string>& values);
    // Line ending of the lines that follow (CR LF at first).
    levelTextWriter& ending(const std::string& text);

    const std::string& text() const { return text_; }

  private:
    std::string text_;
    std::string ending_ = "\r\n";
};
