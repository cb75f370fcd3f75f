// artgen: reads drawing recipes command by command. "image NAME W H [BITS]"
// and "mat NAME W H" begin an output; the drawing commands after them paint
// it; the next begin or the end of the recipe writes it.
#include "tools/artgen/artgen.h"

#include "tools/artgen/artgenOutput.h"
#include "tools/artgen/canvas.h"
#include "tools/recipe/recipe.h"
#include "tools/typeface/typeface.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace {

// Turns a recipe into files by running its lines in order through a table of handlers that share
// one artgenState. A begin command writes out whatever was open and then sets up a canvas or a
// mat. The drawing handlers check their words, fetch the open output and pass the numbers on to
// the canvas functions, while the mat handlers change the mat directly. After the last line the
// output still open is written. The handlers count on RecipeFail not returning, since the code
// after it uses what the check has just found missing.
constexpr double far = 4096;

// Between commands at most one of picture and mat is set, because Finish clears both before a
// begin command sets one.
struct artgenState {
    // Points at RunRecipe's local recipe, so a state must not outlive that call.
    const recipeFile* file = nullptr;
    std::filesystem::path root;
    std::string name;
    std::optional<canvas> picture;
    int32_t bits = 24;
    std::optional<matPicture> mat;
    // Keyed by font file and size. Finish leaves it alone, so a typeface loaded for one picture
    // serves the later ones of the same recipe.
    std::map<std::pair<std::string, int32_t>, std::unique_ptr<typeface>> faces;
};

using commandHandler = void (*)(artgenState&, const recipeLine&);

// Also fails while a mat is open, since picture is then empty. The first word of the line is the
// command, which the message quotes.
canvas& Picture(artgenState& state, const recipeLine& line) {
    if (!state.picture)
        RecipeFail(*state.file, line, "\"" + line.words[0] + "\" needs an image begun before it");
    return *state.picture;
}

// Positions and sizes may be negative or lie beyond the 1024 pixels a picture can have, so a shape
// can hang over an edge; the canvas functions clip it. The bound also keeps their conversions to
// int32_t in range.
double Number(artgenState& state, const recipeLine& line, size_t index) {
    return RecipeNumber(*state.file, line, index, -far, far);
}

uint32_t Colour(artgenState& state, const recipeLine& line, size_t index) {
    return RecipeColour(*state.file, line, index);
}

// The line serves only to place an error. A GIF with too many colours is therefore reported at the
// next begin command or at the recipe's last line, not at the command that drew the extra colour.
void Finish(artgenState& state, const recipeLine& line) {
    std::string bytes;
    if (state.mat) {
        bytes = ArtgenMat(*state.mat);
    } else if (state.picture && state.name.ends_with(".gif")) {
        bytes = ArtgenGif(*state.picture);
        if (bytes.empty())
            RecipeFail(*state.file, line, "\"" + state.name + "\" has more than 256 colours");
    } else if (state.picture) {
        bytes = ArtgenBitmap(*state.picture, state.bits);
    } else {
        // Nothing is open at the first begin command of a recipe, or at the end of one that began
        // no output.
        return;
    }
    RecipeWriteFile(RecipeContentPath(state.root, state.name), bytes);
    // Both must be cleared. A mat left set would be written again under the next image's name,
    // because the mat is tested first.
    state.picture.reset();
    state.mat.reset();
}

void Begin(artgenState& state, const recipeLine& line, const std::string& extensions) {
    // Has to come before the name changes, since Finish writes the previous output under
    // state.name.
    Finish(state, line);
    state.name = RecipeContentName(*state.file, line, 1);
    // Without a dot rfind gives npos, and substr would throw on it. The minimum turns that into
    // the name's length: "skin" gives substr(4), an empty extension, which is refused below.
    std::string extension = state.name.substr(std::min(state.name.size(), state.name.rfind('.')));
    if (extension.empty() || extensions.find(extension) == std::string::npos) {
        RecipeFail(*state.file, line, "\"" + state.name + "\" must end in one of " + extensions);
    }
}

// The word count includes the command itself. The previous output is written before the new sizes
// are read, so an error in them does not hold it back.
void ImageBegin(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 4, 5);
    Begin(state, line, ".bmp .gif");
    int32_t width = RecipeInt(*state.file, line, 2, 1, 1024);
    int32_t height = RecipeInt(*state.file, line, 3, 1, 1024);
    // The range still lets 25 to 31 through, which the next check refuses. The value matters for a
    // .bmp; Finish does not pass it on for a .gif.
    state.bits = line.words.size() > 4 ? RecipeInt(*state.file, line, 4, 24, 32) : 24;
    if (state.bits != 24 && state.bits != 32)
        RecipeFail(*state.file, line, "bits must be 24 or 32");
    state.picture = CanvasNew(width, height);
}

void MatBegin(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 4, 4);
    Begin(state, line, ".mat");
    matPicture mat;
    mat.width = RecipeInt(*state.file, line, 2, 1, 1024);
    mat.height = RecipeInt(*state.file, line, 3, 1, 1024);
    // Cells that no area covers stay in region 0. The sizes are at most 1024, so the product is at
    // most 1048576 and fits an int32_t.
    mat.cells.assign(static_cast<size_t>(mat.width * mat.height), 0);
    state.mat = mat;
}

matPicture& Mat(artgenState& state, const recipeLine& line) {
    if (!state.mat)
        RecipeFail(*state.file, line, "\"" + line.words[0] + "\" needs a mat begun before it");
    return *state.mat;
}

void Region(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 2, 2);
    matPicture& mat = Mat(state, line);
    // With 255 regions the indices run from 0 to 254, the range that Area accepts.
    if (mat.regions.size() == 255) RecipeFail(*state.file, line, "a mat holds at most 255 regions");
    mat.regions.push_back({line.words[1]});
}

// Areas are painted in recipe order, so a later one takes over the cells it shares with an earlier
// one.
void Area(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 6, 6);
    matPicture& mat = Mat(state, line);
    int32_t region = RecipeInt(*state.file, line, 1, 0, 254);
    // A region has to be declared on a line before the areas that use it.
    if (region >= static_cast<int32_t>(mat.regions.size()))
        RecipeFail(*state.file, line, "no such region");
    int32_t x = RecipeInt(*state.file, line, 2, 0, mat.width - 1);
    int32_t y = RecipeInt(*state.file, line, 3, 0, mat.height - 1);
    // The limits depend on x and y and keep the rectangle inside the cells: in a mat 64 wide, x =
    // 60 leaves a width of 1 to 4.
    int32_t w = RecipeInt(*state.file, line, 4, 1, mat.width - x);
    int32_t h = RecipeInt(*state.file, line, 5, 1, mat.height - y);
    for (int32_t row = y; row < y + h; ++row) {
        for (int32_t column = x; column < x + w; ++column) {
            mat.cells[static_cast<size_t>(row * mat.width + column)] = static_cast<uint8_t>(region);
        }
    }
}

void Fill(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 2, 2);
    CanvasFill(Picture(state, line), Colour(state, line, 1));
}

void Gradient(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 8, 8);
    const std::string& direction = line.words[7];
    if (direction != "vertical" && direction != "horizontal") {
        RecipeFail(*state.file, line, "direction must be vertical or horizontal");
    }
    CanvasGradient(Picture(state, line), Number(state, line, 1), Number(state, line, 2),
                   Number(state, line, 3), Number(state, line, 4), Colour(state, line, 5),
                   Colour(state, line, 6), direction == "vertical");
}

// The radius starts at 1 because CanvasRadial divides by it.
void Radial(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 6, 6);
    CanvasRadial(Picture(state, line), Number(state, line, 1), Number(state, line, 2),
                 RecipeNumber(*state.file, line, 3, 1, far), Colour(state, line, 4),
                 Colour(state, line, 5));
}

// With six words the corners are square (radius 0) and the edge is one pixel soft (feather 1). A
// feather can be given only after a radius, as words are told apart by position.
void Rect(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 6, 8);
    double radius = line.words.size() > 6 ? RecipeNumber(*state.file, line, 6, 0, far) : 0;
    double feather = line.words.size() > 7 ? RecipeNumber(*state.file, line, 7, 0, far) : 1;
    CanvasRect(Picture(state, line), Number(state, line, 1), Number(state, line, 2),
               Number(state, line, 3), Number(state, line, 4), radius, feather,
               Colour(state, line, 5));
}

// The radii start at 0.5 because EllipseDistance divides by them.
void Ellipse(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 6, 7);
    double feather = line.words.size() > 6 ? RecipeNumber(*state.file, line, 6, 0, far) : 1;
    CanvasEllipse(Picture(state, line), Number(state, line, 1), Number(state, line, 2),
                  RecipeNumber(*state.file, line, 3, 0.5, far),
                  RecipeNumber(*state.file, line, 4, 0.5, far), feather, Colour(state, line, 5));
}

void Ball(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 6, 6);
    CanvasBall(Picture(state, line), Number(state, line, 1), Number(state, line, 2),
               RecipeNumber(*state.file, line, 3, 0.5, far),
               RecipeNumber(*state.file, line, 4, 0.5, far), Colour(state, line, 5));
}

void Polygon(artgenState& state, const recipeLine& line) {
    // The command and the colour make two words and a corner adds two more, so the count is even
    // and three corners need 2 + 3 * 2 = 8.
    if (line.words.size() < 8 || line.words.size() % 2 != 0) {
        RecipeFail(*state.file, line, "\"polygon\" takes a colour and three or more x y pairs");
    }
    std::vector<point> corners;
    for (size_t i = 2; i + 1 < line.words.size(); i += 2) {
        corners.push_back({Number(state, line, i), Number(state, line, i + 1)});
    }
    CanvasPolygon(Picture(state, line), corners, Colour(state, line, 1));
}

void Line(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 7, 7);
    CanvasLine(Picture(state, line), {Number(state, line, 1), Number(state, line, 2)},
               {Number(state, line, 3), Number(state, line, 4)},
               RecipeNumber(*state.file, line, 5, 0.1, far), Colour(state, line, 6));
}

// Noise scales the brightness of what is already painted, so it belongs after the fill or shapes
// it should roughen. The scale is at least 1 because CanvasNoise divides by it.
void Noise(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 4, 4);
    canvas& picture = Picture(state, line);
    CanvasNoise(picture, static_cast<uint32_t>(RecipeInt(*state.file, line, 1, 0, 1 << 30)),
                RecipeNumber(*state.file, line, 2, 0, 1), RecipeInt(*state.file, line, 3, 1, 256));
}

// Bricks cover the whole picture and replace what was drawn before. The sizes must not reach 0, or
// the loops in CanvasBricks would not advance.
void Bricks(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 7, 7);
    canvas& picture = Picture(state, line);
    CanvasBricks(picture, RecipeInt(*state.file, line, 1, 2, 1024),
                 RecipeInt(*state.file, line, 2, 2, 1024), RecipeInt(*state.file, line, 3, 0, 16),
                 Colour(state, line, 4), Colour(state, line, 5),
                 static_cast<uint32_t>(RecipeInt(*state.file, line, 6, 0, 1 << 30)));
}

void Text(artgenState& state, const recipeLine& line) {
    RecipeWordCount(*state.file, line, 7, 8);
    canvas& picture = Picture(state, line);
    std::string file = TypefaceFile(line.words[1]);
    if (file.empty()) RecipeFail(*state.file, line, "font must be sans, bold or mono");
    int32_t size = RecipeInt(*state.file, line, 2, 4, 200);
    std::string align = line.words.size() > 7 ? line.words[7] : "left";
    if (align != "left" && align != "centre" && align != "right") {
        RecipeFail(*state.file, line, "align must be left, centre or right");
    }
    // A new key inserts an empty pointer, which the next line fills, so a font is loaded once for
    // a given size in a recipe.
    std::unique_ptr<typeface>& face = state.faces[{file, size}];
    if (!face) face = std::make_unique<typeface>(file, size);
    CanvasText(picture, *face, Number(state, line, 3), Number(state, line, 4),
               Colour(state, line, 5), line.words[6], align);
}

// Built on the first call and shared by the recipes of a run. A new command needs its handler
// listed here.
const std::map<std::string, commandHandler>& Commands() {
    static const std::map<std::string, commandHandler> commands = {
        {"image", ImageBegin}, {"mat", MatBegin},      {"region", Region},   {"area", Area},
        {"fill", Fill},        {"gradient", Gradient}, {"radial", Radial},   {"rect", Rect},
        {"ellipse", Ellipse},  {"ball", Ball},         {"polygon", Polygon}, {"line", Line},
        {"noise", Noise},      {"bricks", Bricks},     {"text", Text},
    };
    return commands;
}

// The state is local, so a picture or a loaded font does not carry over from one recipe to the
// next.
void RunRecipe(const std::string& root, const std::string& path) {
    recipeFile file = RecipeRead(path);
    artgenState state;
    state.file = &file;
    state.root = root;
    for (const recipeLine& line : file.lines) {
        RecipeCommand(file, line, Commands())(state, line);
    }
    // Finish needs a line to report errors at, so this one borrows the number of the last line, or
    // 0 for an empty recipe.
    recipeLine end{file.lines.empty() ? 0 : file.lines.back().number, "", {}};
    Finish(state, end);
}

} // namespace

int ArtgenRun(const std::vector<std::string>& arguments, std::ostream& err) {
    return RecipeToolRun("artgen", arguments, err, RunRecipe);
}
