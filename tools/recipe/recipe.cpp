// recipe: reading, splitting and checking the content tools' sources.
#include "tools/recipe/recipe.h"

#include <charconv>
#include <fstream>
#include <sstream>

recipeError::recipeError(const std::string& file, int32_t line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}

std::vector<std::string> RecipeSplit(const std::string& file, int32_t number,
                                     const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) <= ' ') {
            ++i;
            continue;
        }
        // A quote opens a quoted word only where a word begins, so a"b stays one bare word. The
        // pair "" gives an empty word, which still counts as a value.
        if (text[i] == '"') {
            size_t close = text.find('"', i + 1);
            if (close == std::string::npos) throw recipeError(file, number, "unclosed quote");
            words.push_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

recipeFile RecipeRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw recipeError(path, 0, "cannot be read");
    recipeFile file{path, {}};
    std::string text;
    int32_t number = 0;
    while (std::getline(in, text)) {
        ++number;
        // getline strips only the \n, so a source with CRLF line ends would otherwise fail the
        // character check below.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        for (unsigned char c : text) {
            if (c != '\t' && (c < 32 || c > 126))
                throw recipeError(path, number, "character outside 32-126");
        }
        std::vector<std::string> words = RecipeSplit(path, number, text);
        // Stored lines therefore have at least one word, which RecipeCommand and RecipeWordCount
        // rely on when they read words[0]. Skipped lines have already been counted, so later
        // numbers still match the source.
        if (words.empty() || words[0].starts_with("//")) continue;
        file.lines.push_back({number, text, std::move(words)});
    }
    return file;
}

void RecipeFail(const recipeFile& file, const recipeLine& line, const std::string& message) {
    throw recipeError(file.name, line.number, message);
}

void RecipeWordCount(const recipeFile& file, const recipeLine& line, size_t least, size_t most) {
    size_t n = line.words.size();
    if (n < least || n > most) {
        // The limits include the command but the message counts values only: 7 and 11 read as "6
        // to 10 values", 2 and 2 as "1 value".
        std::string count =
            std::to_string(least - 1) + (least == most ? "" : " to " + std::to_string(most - 1));
        RecipeFail(file, line,
                   "\"" + line.words[0] + "\" takes " + count + (most == 2 ? " value" : " values"));
    }
}

int32_t RecipeInt(const recipeFile& file, const recipeLine& line, size_t index, int32_t low,
                  int32_t high) {
    const std::string& word = line.words.at(index);
    int32_t value = 0;
    auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // "12x". A number too large for int32_t sets fault and gets this message, not the range one.
    if (fault != std::errc() || end != word.data() + word.size()) {
        RecipeFail(file, line, "\"" + word + "\" is not a whole number");
    }
    if (value < low || value > high) {
        RecipeFail(file, line,
                   "\"" + word + "\" is outside " + std::to_string(low) + ".." +
                       std::to_string(high));
    }
    return value;
}

double RecipeNumber(const recipeFile& file, const recipeLine& line, size_t index, double low,
                    double high) {
    const std::string& word = line.words.at(index);
    double value = 0;
    auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (fault != std::errc() || end != word.data() + word.size()) {
        RecipeFail(file, line, "\"" + word + "\" is not a number");
    }
    if (value < low || value > high) {
        // A stream prints a limit of 0.5 as "0.5", where std::to_string would give "0.500000".
        std::ostringstream range;
        range << low << ".." << high;
        RecipeFail(file, line, "\"" + word + "\" is outside " + range.str());
    }
    return value;
}

uint32_t RecipeColour(const recipeFile& file, const recipeLine& line, size_t index) {
    const std::string& word = line.words.at(index);
    uint32_t value = 0;
    // The length is tested first, so word[0] exists when it is read. from_chars takes neither "0x"
    // nor a sign here, which leaves exactly six or eight hex digits.
    bool ok = word.size() == 7 || word.size() == 9;
    if (ok && word[0] == '#') {
        auto [end, fault] = std::from_chars(word.data() + 1, word.data() + word.size(), value, 16);
        ok = fault == std::errc() && end == word.data() + word.size();
    } else {
        ok = false;
    }
    if (!ok) RecipeFail(file, line, "\"" + word + "\" is not a colour (#RRGGBB or #AARRGGBB)");
    // Six digits carry no alpha, so it is set to full: "#FF8000" gives 0xFFFF8000, while
    // "#80FF8000" is returned as it stands.
    return word.size() == 7 ? (0xFF000000u | value) : value;
}

// Returns a reference into the line, valid as long as the line is. The rules refuse "C:\x", "\x"
// and "..\x"; ".." is refused anywhere, so "a..b" fails too.
const std::string& RecipeContentName(const recipeFile& file, const recipeLine& line, size_t index) {
    const std::string& word = line.words.at(index);
    bool ok = !word.empty() && word[0] != '\\' && word.find('/') == std::string::npos &&
              word.find(':') == std::string::npos && word.find("..") == std::string::npos &&
              word.back() != '\\';
    if (!ok) RecipeFail(file, line, "\"" + word + "\" is not a content name (Folder\\File.ext)");
    return word;
}

std::filesystem::path RecipeContentPath(const std::filesystem::path& root,
                                        const std::string& name) {
    std::filesystem::path path = root;
    size_t start = 0;
    // Appends one folder at a time so the platform's own separator is used: "Bin\Egg1.bmp" adds
    // "Bin", then "Egg1.bmp". The last piece sets start to size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t cut = name.find('\\', start);
        if (cut == std::string::npos) cut = name.size();
        path /= name.substr(start, cut - start);
        start = cut + 1;
    }
    return path;
}

void RecipeWriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code fault;
    // The error is ignored on purpose of the check below: a bare file name has an empty parent,
    // and a folder that could not be made shows up when the file fails to open.
    std::filesystem::create_directories(path.parent_path(), fault);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point is still seen by the
    // test after it.
    out.close();
    if (!out) throw recipeError(path.string(), 0, "cannot be written");
}

int RecipeMain(const std::function<void()>& body, std::ostream& err) {
    try {
        body();
        return 0;
    } catch (const std::exception& fault) {
        err << fault.what() << "\n";
        return 1;
    }
}

int RecipeToolRun(const std::string& tool, const std::vector<std::string>& arguments,
                  std::ostream& err,
                  const std::function<void(const std::string&, const std::string&)>& runSource) {
    return RecipeMain(
        [&] {
            if (arguments.size() < 2)
                throw recipeError(tool, 0, "usage: " + tool + " OUTPUT-FOLDER SOURCE...");
            // The first source that throws ends the run. Later sources are not started, and files
            // written by earlier ones stay.
            for (size_t i = 1; i < arguments.size(); ++i) runSource(arguments[0], arguments[i]);
        },
        err);
}
