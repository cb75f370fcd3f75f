// recipe: the line-based source files of the content tools. One statement a
// line, words split at blanks, a "quoted word" kept whole; blank lines and
// lines starting with "//" are skipped. A fault in a source is a recipeError
// naming the file and line, which RecipeMain prints as "file:line: message".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

struct recipeLine {
    int32_t number = 0;
    std::string text;
    std::vector<std::string> words;
};

struct recipeFile {
    std::string name;
    std::vector<recipeLine> lines;
};

class recipeError : public std::runtime_error {
  public:
    recipeError(const std::string& file, int32_t line, const std::string& message);
};

// Reads and splits a source; an unreadable file is an error of line 0.
recipeFile RecipeRead(const std::string& path);
// Splits one line into words; throws on an unclosed quote.
std::vector<std::string> RecipeSplit(const std::string& file, int32_t number,
                                     const std::string& text);

[[noreturn]] void RecipeFail(const recipeFile& file, const recipeLine& line,
                             const std::string& message);
// Fails unless the line has between least and most words (the command included).
void RecipeWordCount(const recipeFile& file, const recipeLine& line, size_t least, size_t most);
int32_t RecipeInt(const recipeFile& file, const recipeLine& line, size_t index, int32_t low,
                  int32_t high);
double RecipeNumber(const recipeFile& file, const recipeLine& line, size_t index, double low,
                    double high);
// "#RRGGBB" (opaque) or "#AARRGGBB", as 0xAARRGGBB.
uint32_t RecipeColour(const recipeFile& file, const recipeLine& line, size_t index);
// A content name ("Bin\Sprites\Egg1.bmp"): relative, backslash separators, characters 32-126.
const std::string& RecipeContentName(const recipeFile& file, const recipeLine& line, size_t index);

// Where a content name lands below a folder.
std::filesystem::path RecipeContentPath(const std::filesystem::path& root, const std::string& name);
// Writes bytes, making the folders; throws recipeError(path, 0) on failure.
void RecipeWriteFile(const std::filesystem::path& path, const std::string& bytes);

// The handler of the line's command; an unknown command is an error.
template <typename handler>
handler RecipeCommand(const recipeFile& file, const recipeLine& line,
                      const std::map<std::string, handler>& commands) {
    auto found = commands.find(line.words[0]);
    if (found == commands.end())
        RecipeFail(file, line, "unknown command \"" + line.words[0] + "\"");
    return found->second;
}

// Runs "TOOL OUTPUT-FOLDER SOURCE...": runSource(folder, source) for each
// source in turn, under RecipeMain.
int RecipeToolRun(const std::string& tool, const std::vector<std::string>& arguments,
                  std::ostream& err,
                  const std::function<void(const std::string&, const std::string&)>& runSource);

// Runs a tool's body: 0 when it ends normally, 1 after printing a
// recipeError (or any other exception) to err.
int RecipeMain(const std::function<void()>& body, std::ostream& err);
