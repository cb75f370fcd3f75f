// launcherart: reading launcher.txt and turning its shapes into polygons
// with the point counts the launcher's outline needs.
#include "launcherArt.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

// Words of one line; a word in double quotes may hold blanks.
std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    // Blanks are skipped before the end is tested, so trailing blanks add no word. A blank line
    // gives an empty list, which ArtSourceRead skips.
    while (in >> std::ws && !in.eof()) {
        if (in.peek() == '"') {
            in.get();
            std::getline(in, word, '"');
        } else {
            in >> word;
        }
        words.push_back(word);
    }
    return words;
}

// std::stol throws on a word that does not start with a number. The catch in ArtSourceRead turns
// that into a message with the line number.
int32_t number(const std::string& word) { return static_cast<int32_t>(std::stol(word)); }

uint32_t colour(const std::string& word) {
    if (word.size() != 7 || word[0] != '#') {
        throw std::invalid_argument("colour " + word);
    }
    // Six hex digits fill the low three bytes and the top byte is set to FF, so "#102030" becomes
    // 0xFF102030.
    return 0xFF000000u | static_cast<uint32_t>(std::stoul(word.substr(1), nullptr, 16));
}

// Coordinates are stored flat as x, y, x, y, rounded to the nearest pixel with halves going away
// from zero. Both pushes belong together, because the readers of xy take it in pairs.
void addPoint(artShape& shape, double x, double y) {
    shape.xy.push_back(static_cast<int32_t>(std::lround(x)));
    shape.xy.push_back(static_cast<int32_t>(std::lround(y)));
}

// Points lie at equal steps of angle, starting at the rightmost one and going clockwise on screen.
// Centre (100, 50), radii 40 and 20 and count 4 give (140, 50), (100, 70), (60, 50), (100, 30).
// The first point is not repeated at the end.
artShape ellipse(double cx, double cy, double rx, double ry, int32_t count) {
    artShape shape;
    for (int32_t i = 0; i < count; i++) {
        double angle = 2 * std::numbers::pi * i / count;
        addPoint(shape, cx + rx * std::cos(angle), cy + ry * std::sin(angle));
    }
    return shape;
}

// A vertex of every step-th corner of a regular polygon: the edges cross.
artShape star(double cx, double cy, double radius, int32_t count, int32_t step) {
    artShape shape;
    for (int32_t i = 0; i < count; i++) {
        // With count 5 and step 2 the corners come in the order 0, 2, 4, 1, 3. The quarter turn
        // taken off puts corner 0 at the top.
        double angle = 2 * std::numbers::pi * ((i * step) % count) / count - std::numbers::pi / 2;
        addPoint(shape, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    return shape;
}

// One record serves both kinds of segment: a straight one leaves angle at 0, a curved one leaves
// dx and dy at 0.
struct plateSegment {
    bool curved;
    double x; // start of a straight segment, centre of a curved one
    double y;
    double dx; // direction of a straight segment
    double dy;
    double angle; // start angle of a curved one
    double length;
};

// The point at distance d along the outline of a rounded rectangle, walked
// clockwise (on screen) from the top edge's left end.
void platePoint(artShape& shape, double l, double t, double r, double b, double radius, double d) {
    const double w = r - l - 2 * radius;
    const double h = b - t - 2 * radius;
    const double arc = std::numbers::pi * radius / 2;
    const double pi = std::numbers::pi;
    // The order is the walk itself: each segment starts where the one before it ends, and the arcs
    // start a quarter turn further on each time. Moving an entry would make the outline jump.
    const plateSegment segments[8] = {
        {false, l + radius, t, 1, 0, 0, w},  {true, r - radius, t + radius, 0, 0, -pi / 2, arc},
        {false, r, t + radius, 0, 1, 0, h},  {true, r - radius, b - radius, 0, 0, 0, arc},
        {false, r - radius, b, -1, 0, 0, w}, {true, l + radius, b - radius, 0, 0, pi / 2, arc},
        {false, l, b - radius, 0, -1, 0, h}, {true, l + radius, t + radius, 0, 0, pi, arc},
    };
    for (int i = 0; i < 8; i++) {
        const plateSegment& s = segments[i];
        // The distance is used up segment by segment. On a 100 by 60 plate at the origin with
        // radius 10, the top edge is 80 long, so d = 90 leaves 10 for the first arc and gives (98,
        // 5). The last segment takes whatever remains, so a rounding error in d still yields a
        // point.
        if (d > s.length && i < 7) {
            d -= s.length;
            continue;
        }
        if (s.curved) {
            // An arc length divided by the radius is the angle in radians.
            double angle = s.angle + d / radius;
            addPoint(shape, s.x + radius * std::cos(angle), s.y + radius * std::sin(angle));
        } else {
            addPoint(shape, s.x + s.dx * d, s.y + s.dy * d);
        }
        return;
    }
}

artShape plate(double l, double t, double r, double b, double radius, int32_t count) {
    // This has to equal the sum of the eight segment lengths in platePoint; the four quarter arcs
    // together make the full circle term.
    const double perimeter =
        2 * (r - l - 2 * radius) + 2 * (b - t - 2 * radius) + 2 * std::numbers::pi * radius;
    artShape shape;
    for (int32_t i = 0; i < count; i++) {
        // Points are spaced evenly by length along the outline, so a corner's start or end need
        // not get a point of its own. Dividing by count keeps the last point from falling on the
        // first.
        platePoint(shape, l, t, r, b, radius, perimeter * i / count);
    }
    return shape;
}

// Word 0 is the keyword and word 1 the kind of shape. A line with too few words makes at() throw,
// which ArtSourceRead reports like any other bad line.
artShape shapeOf(const std::vector<std::string>& w) {
    const std::string& kind = w.at(1);
    if (kind == "ellipse") {
        return ellipse(number(w.at(2)), number(w.at(3)), number(w.at(4)), number(w.at(5)),
                       number(w.at(6)));
    }
    if (kind == "plate") {
        return plate(number(w.at(2)), number(w.at(3)), number(w.at(4)), number(w.at(5)),
                     number(w.at(6)), number(w.at(7)));
    }
    if (kind == "star") {
        return star(number(w.at(2)), number(w.at(3)), number(w.at(4)), number(w.at(5)),
                    number(w.at(6)));
    }
    throw std::invalid_argument("shape " + kind);
}

artText textOf(const std::vector<std::string>& w) {
    return {w.at(1), number(w.at(2)), number(w.at(3)), number(w.at(4))};
}

// A later title, subtitle or base line replaces the earlier one, while button, add and cut lines
// append. The order of the add and cut lines matters, since main.cpp checks their point counts by
// position.
void readLine(const std::vector<std::string>& w, artSource& source) {
    const std::string& key = w[0];
    if (key == "background") {
        source.width = number(w.at(1));
        source.height = number(w.at(2));
    } else if (key == "colour") {
        source.colours[w.at(1)] = colour(w.at(2));
    } else if (key == "title") {
        source.title = textOf(w);
    } else if (key == "subtitle") {
        source.subtitle = textOf(w);
    } else if (key == "face") {
        source.faces[number(w.at(1)) % 3] = {colour(w.at(2)), colour(w.at(3)), colour(w.at(4))};
    } else if (key == "button") {
        source.buttons.push_back({w.at(1), number(w.at(2)), number(w.at(3)), w.at(4)});
    } else if (key == "base") {
        source.base = shapeOf(w);
    } else if (key == "add") {
        source.unions.push_back(shapeOf(w));
    } else if (key == "cut") {
        source.cuts.push_back(shapeOf(w));
    } else {
        throw std::invalid_argument("keyword " + key);
    }
}

} // namespace

// On false the message has already been printed, and source may hold the lines read before the bad
// one.
bool ArtSourceRead(const std::string& path, artSource& source) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "launcherart: cannot read %s\n", path.c_str());
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Skipped lines are counted too, so the reported number matches the text file.
        lineNumber++;
        std::vector<std::string> words = wordsOf(line);
        // Only a # that starts the first word makes a comment, so colour values later in a line
        // are kept.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        try {
            readLine(words, source);
        } catch (const std::exception& e) {
            // The exception texts are worded to follow "bad", as in "bad keyword foo".
            std::fprintf(stderr, "launcherart: %s:%d: bad %s\n", path.c_str(), lineNumber,
                         e.what());
            return false;
        }
    }
    return true;
}
