// levelTextWriter: Level.lev text for levelmake and the tests.
#include "tools/writers/levelTextWriter.h"

// Collects level text in one string. Section, pair, entity and row all end in line(), the one
// place that appends text and the current line ending, so the order of calls is the order of
// lines.
levelTextWriter& levelTextWriter::section(const std::string& name) { return line("#" + name); }

levelTextWriter& levelTextWriter::line(const std::string& text) {
    text_ += text + ending_;
    return *this;
}

levelTextWriter& levelTextWriter::pair(const std::string& key, const std::string& value) {
    return line(key + " " + value);
}

levelTextWriter& levelTextWriter::entity(int32_t type, int32_t column, int32_t row,
                                         const std::string& difficulty) {
    section("entity");
    pair("type", std::to_string(type));
    pair("x", std::to_string(column));
    pair("y", std::to_string(row));
    if (!difficulty.empty()) pair("difficulty", difficulty);
    return *this;
}

levelTextWriter& levelTextWriter::row(const std::vector<std::string>& values) {
    std::string text;
    // The values "1", "" and "2" give "1,,2,"; an empty list gives a blank line.
    for (const std::string& value : values) text += value + ",";
    return line(text);
}

// Lines already written keep their ending, since line() reads ending_ as it appends.
levelTextWriter& levelTextWriter::ending(const std::string& text) {
    ending_ = text;
    return *this;
}
