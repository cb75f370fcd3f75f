// The data directives of the assembler: version, app routine names,
// objects with their attributes, listener, count overrides, raw bytes; and
// the writing of the file in its layout.
#include <algorithm>

#include "framework/zukUtilities.h"
#include "tools/vmcasm/vmcProgram.h"
#include "tools/vmcasm/vmcTables.h"

namespace vmc {

namespace {

// Turns data directives into program state and, at the end, lays that state out as the file's
// bytes. DataDirective picks the handler by the first word; ObjectBlock reads on to the closing
// line, gathers the attributes in an objectBlock and then writes them in the table's order,
// whatever order the source had. The version decides which fields exist, so it has to be settled
// before the first object is written. Count overrides change the number written and leave the
// items themselves alone. WriteFile needs the labels resolved first, as it copies the code and the
// listener address as they stand.
bool Fail(const sourceLine& line, const std::string& message, std::string& error) {
    error = Where(line) + message;
    return false;
}

// A .vmc string: length byte, then the characters.
bool WriteString(const sourceLine& line, const std::string& s, byteWriter& out,
                 std::string& error) {
    // The length byte cannot hold more than 255.
    if (s.size() > 255) return Fail(line, "text longer than 255 bytes", error);
    out.u8(static_cast<uint32_t>(s.size())).text(s);
    return true;
}

// A missing token, a quoted one and one that does not parse all give the same error.
bool Number(const sourceLine& line, size_t index, int32_t& value, std::string& error) {
    if (index >= line.tokens.size() || line.tokens[index].quoted ||
        !ParseNumber(line.tokens[index].text, value))
        return Fail(line, "number expected", error);
    return true;
}

// "count=N" among the tokens overrides a count; the token is removed.
bool CountOverride(const sourceLine& line, std::vector<token>& tokens,
                   std::optional<int32_t>& count, std::string& error) {
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Only the first such token is taken, and the prefix must be in lower case. With none,
        // count keeps its former value.
        if (tokens[i].quoted || tokens[i].text.rfind("count=", 0) != 0) continue;
        int32_t value = 0;
        if (!ParseNumber(tokens[i].text.substr(6), value)) return Fail(line, "bad count", error);
        count = value;
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return true;
}

// One set of frames. The optionals tell "not written" from 0, so that WriteFrames can default a
// missing value and still reject one the version cannot hold.
struct frameBlock {
    std::optional<int32_t> blend;
    std::optional<int32_t> memory;
    std::optional<int32_t> frameCount;
    // The images of a single frame; an unset count means the number of names.
    struct images {
        std::optional<int32_t> count;
        std::vector<std::string> names;
    };
    std::vector<images> frames;
};

struct triangleBlock {
    std::optional<int32_t> count;
    // Each inner list has exactly 12 numbers, which TriangleLine checks.
    std::vector<std::vector<int32_t>> triangles;
};

struct nameBlock {
    std::optional<int32_t> count;
    std::vector<std::string> names;
};

// The attributes of one .object block as written in the source.
struct objectBlock {
    // May be a plain number the type table does not know; ObjectHeader accepts either form.
    int32_t type = 0;
    std::string name;
    int32_t display = 0;
    // Set only for version 4 and up; ObjectHeader rejects it below that.
    std::optional<int32_t> order;
    // Whole tokens are kept because the check of number against quoted text waits until the
    // attribute is written.
    std::map<std::string, token> values;         // by upper-cased attribute name
    std::map<std::string, frameBlock> frameSets; // "FRAMES", "TRACK", "THUMB"
    triangleBlock triangles;
    nameBlock names;
    // Bytes from raw directives inside the block. They are written after all attributes, wherever
    // in the block they stood.
    byteWriter raw;
    // Set that "frame" lines add to, null until one is opened. It points into frameSets, whose map
    // entries stay in place when others are added.
    frameBlock* currentFrames = nullptr;
};

// Ignores case on both sides and gives null when the type has no such attribute.
const attribute* FindAttribute(int32_t type, const std::string& name) {
    for (const attribute& a : ObjectAttributes(type)) {
        if (UtilUpperCase(a.name) == UtilUpperCase(name)) return &a;
    }
    return nullptr;
}

bool FrameSetLine(const sourceLine& line, objectBlock& o, const std::string& key,
                  std::string& error) {
    std::vector<token> tokens(line.tokens.begin() + 1, line.tokens.end());
    frameBlock block;
    if (!CountOverride(line, tokens, block.frameCount, error)) return false;
    if (tokens.size() > 2) return Fail(line, "frames take blend and memory at most", error);
    // Without the keyword and the count, index 0 is the blend and index 1 the memory. The file and
    // line number are kept for the error message. As the two go by position, memory cannot be
    // given without blend.
    sourceLine values{line.file, line.number, tokens};
    for (size_t i = 0; i < tokens.size(); ++i) {
        int32_t value = 0;
        if (!Number(values, i, value, error)) return false;
        (i == 0 ? block.blend : block.memory) = value;
    }
    if (o.frameSets.count(key) != 0) return Fail(line, "frames given twice", error);
    // Later "frame" lines go to this set until another one is opened.
    o.currentFrames = &(o.frameSets[key] = block);
    return true;
}

// Needs an open frame set, which AttributeLine checks. A line without names still adds a frame,
// one with no images.
bool FrameLine(const sourceLine& line, objectBlock& o, std::string& error) {
    std::vector<token> tokens(line.tokens.begin() + 1, line.tokens.end());
    frameBlock::images images;
    if (!CountOverride(line, tokens, images.count, error)) return false;
    for (const token& t : tokens) images.names.push_back(t.text);
    o.currentFrames->frames.push_back(images);
    return true;
}

bool TriangleLine(const sourceLine& line, objectBlock& o, std::string& error) {
    // The directive word and its 12 numbers make 13 tokens.
    if (line.tokens.size() != 13) return Fail(line, "a triangle takes 12 numbers", error);
    std::vector<int32_t> numbers(12);
    for (size_t i = 0; i < 12; ++i) {
        if (!Number(line, i + 1, numbers[i], error)) return false;
    }
    o.triangles.triangles.push_back(numbers);
    return true;
}

// Several lines add to one list. A later count replaces an earlier one, while a line without a
// count leaves it alone.
bool NamesLine(const sourceLine& line, objectBlock& o, std::string& error) {
    std::vector<token> tokens(line.tokens.begin() + 1, line.tokens.end());
    if (!CountOverride(line, tokens, o.names.count, error)) return false;
    for (const token& t : tokens) o.names.names.push_back(t.text);
    return true;
}

bool AttributeLine(const sourceLine& line, objectBlock& o, int32_t version, std::string& error) {
    const std::string& word = line.tokens[0].text;
    // Raw directives come first so that they are not looked up as attributes.
    if (IsRawDirective(line)) return WriteRaw(line, o.raw, error);
    // After frames, track or thumb, "frame" lines list a frame's images;
    // before them "frame" is the attribute of that name.
    if (UtilUpperCase(word) == "FRAME" && o.currentFrames != nullptr)
        return FrameLine(line, o, error);
    const attribute* a = FindAttribute(o.type, word);
    if (a == nullptr && UtilUpperCase(word) == "TRIANGLES") a = FindAttribute(o.type, "triangles");
    // "triangle" is looked up through the plural, so it is accepted only for types that have that
    // attribute.
    if (a == nullptr && UtilUpperCase(word) == "TRIANGLE" &&
        FindAttribute(o.type, "triangles") != nullptr)
        return TriangleLine(line, o, error);
    if (a == nullptr) return Fail(line, "unknown attribute \"" + word + "\"", error);
    // An attribute newer than the chosen layout would have no place in the file, so it is an error
    // and not dropped in silence.
    if (a->version > version)
        return Fail(line,
                    "attribute \"" + std::string(a->name) + "\" needs version " +
                        std::to_string(a->version),
                    error);
    // These kinds have a syntax of their own; the rest fall through to the single value below.
    switch (a->kind) {
        case attributeKind::frames:
            return FrameSetLine(line, o, "FRAMES", error);
        case attributeKind::track:
            return FrameSetLine(line, o, "TRACK", error);
        case attributeKind::thumb:
            return FrameSetLine(line, o, "THUMB", error);
        case attributeKind::names:
            return NamesLine(line, o, error);
        case attributeKind::triangles: {
            std::vector<token> tokens(line.tokens.begin() + 1, line.tokens.end());
            if (!CountOverride(line, tokens, o.triangles.count, error)) return false;
            // This line carries the count alone; the numbers come from the "triangle" lines.
            return tokens.empty() || Fail(line, "triangles takes count=N only", error);
        }
        default:
            break;
    }
    if (line.tokens.size() != 2)
        return Fail(line, "attribute \"" + word + "\" takes one value", error);
    // emplace does not overwrite, so a false result means the attribute was already there. The key
    // is the table's name in upper case, the same one WriteAttribute looks up.
    if (!o.values.emplace(UtilUpperCase(a->name), line.tokens[1]).second)
        return Fail(line, "attribute \"" + word + "\" given twice", error);
    return true;
}

// A number, or true / false for booleans.
bool ValueNumber(const sourceLine& line, const token& t, int32_t& value, std::string& error) {
    // Quoted "true" is neither a boolean nor a number here and ends in the error.
    std::string word = UtilUpperCase(t.text);
    if (!t.quoted && (word == "TRUE" || word == "FALSE")) {
        value = word == "TRUE";
        return true;
    }
    if (t.quoted || !ParseNumber(t.text, value))
        return Fail(line, "number expected for \"" + t.text + "\"", error);
    return true;
}

bool WriteFrames(const sourceLine& line, const frameBlock& block, int32_t version, byteWriter& out,
                 std::string& error) {
    // Version 1 has neither byte, version 2 adds blend, and version 3 adds memory after it. A
    // value given for a version without the byte is an error, and a missing one is written as 0.
    if (version >= 2)
        out.u8(static_cast<uint32_t>(block.blend.value_or(0)));
    else if (block.blend)
        return Fail(line, "frames blend needs version 2", error);
    if (version >= 3)
        out.u8(static_cast<uint32_t>(block.memory.value_or(0)));
    else if (block.memory)
        return Fail(line, "frames memory needs version 3", error);
    // The override replaces the number only: count=5 with two "frame" lines writes 5 and then two
    // frames.
    out.u32(static_cast<uint32_t>(
        block.frameCount.value_or(static_cast<int32_t>(block.frames.size()))));
    for (const frameBlock::images& f : block.frames) {
        // Every frame is its image count followed by that many names, unless the count was
        // overridden.
        out.u32(static_cast<uint32_t>(f.count.value_or(static_cast<int32_t>(f.names.size()))));
        for (const std::string& name : f.names) {
            if (!WriteString(line, name, out, error)) return false;
        }
    }
    return true;
}

// Attributes the source left out are still written, as 0, an empty text or an empty frame set. The
// file holds values without names, so leaving one out would shift everything after it.
bool WriteAttribute(const sourceLine& line, const objectBlock& o, const attribute& a,
                    int32_t version, byteWriter& out, std::string& error) {
    static const std::map<attributeKind, std::string> frameKeys = {
        {attributeKind::frames, "FRAMES"},
        {attributeKind::track, "TRACK"},
        {attributeKind::thumb, "THUMB"}};
    switch (a.kind) {
        case attributeKind::frames:
        case attributeKind::track:
        case attributeKind::thumb: {
            auto found = o.frameSets.find(frameKeys.at(a.kind));
            return WriteFrames(line, found != o.frameSets.end() ? found->second : frameBlock(),
                               version, out, error);
        }
        case attributeKind::triangles:
            // A count first, then 12 numbers for each triangle, with no separators.
            out.u32(static_cast<uint32_t>(
                o.triangles.count.value_or(static_cast<int32_t>(o.triangles.triangles.size()))));
            for (const std::vector<int32_t>& t : o.triangles.triangles) {
                for (int32_t n : t) out.u32(static_cast<uint32_t>(n));
            }
            return true;
        case attributeKind::names:
            out.u32(static_cast<uint32_t>(
                o.names.count.value_or(static_cast<int32_t>(o.names.names.size()))));
            for (const std::string& name : o.names.names) {
                if (!WriteString(line, name, out, error)) return false;
            }
            return true;
        default:
            break;
    }
    auto found = o.values.find(UtilUpperCase(a.name));
    // Texts are taken as they stand, quoted or not.
    if (a.kind == attributeKind::text)
        return WriteString(line, found != o.values.end() ? found->second.text : "", out, error);
    int32_t value = 0;
    if (found != o.values.end() && !ValueNumber(line, found->second, value, error)) return false;
    // Integers take four bytes; the kinds left over at this point take one.
    if (a.kind == attributeKind::integer)
        out.u32(static_cast<uint32_t>(value));
    else
        out.u8(static_cast<uint32_t>(value));
    return true;
}

// The first image of the frame an object shows first (frame counts from 1).
std::string FirstImage(const objectBlock& o, int32_t frame) {
    // A set that is absent or has no frames passes the search on to the next key.
    for (const char* key : {"FRAMES", "TRACK"}) {
        auto set = o.frameSets.find(key);
        if (set == o.frameSets.end() || set->second.frames.empty()) continue;
        const std::vector<frameBlock::images>& frames = set->second.frames;
        // With 5 frames, frame 3 gives index 2, while 0 or 9 is out of range and gives index 0.
        const size_t shown = frame >= 1 && size_t(frame) <= frames.size() ? size_t(frame - 1) : 0;
        return frames[shown].names.empty() ? "" : frames[shown].names[0];
    }
    // Only the two types tested below show an image file named by a plain attribute; for others
    // the result is empty.
    for (const char* key : {"TEXTURE", "FILENAME"}) {
        auto file = o.values.find(key);
        if (file != o.values.end() &&
            (o.type == FindObjectType("atex") || o.type == FindObjectType("mat")))
            return file->second.text;
    }
    return "";
}

// What the object dump shows of an object; a camera's place is its view.
bool Summary(const sourceLine& line, const objectBlock& o, vmcObject& out, std::string& error) {
    const bool camera = o.type == FindObjectType("camera");
    const std::pair<const char*, int32_t*> fields[] = {
        {camera ? "VIEWLEFT" : "LEFT", &out.left},
        {camera ? "VIEWTOP" : "TOP", &out.top},
        {camera ? "VIEWWIDTH" : "WIDTH", &out.width},
        {camera ? "VIEWHEIGHT" : "HEIGHT", &out.height},
        {"FRAME", &out.frame}};
    // Fields the source does not give keep the 0 they start with.
    for (const auto& [key, value] : fields) {
        auto found = o.values.find(key);
        if (found != o.values.end() && !ValueNumber(line, found->second, *value, error))
            return false;
    }
    out.name = o.name;
    out.type = ObjectTypeName(o.type);
    out.display = o.display;
    // Uses the frame number the loop above has just read, so it has to come after it.
    out.image = FirstImage(o, out.frame);
    return true;
}

bool ObjectHeader(const sourceLine& line, objectBlock& o, int32_t version, std::string& error) {
    const std::vector<token>& t = line.tokens;
    // Five tokens without an order, seven with one.
    if (t.size() != 5 && t.size() != 7)
        return Fail(line, ".object takes TYPE NAME display N [order N]", error);
    o.type = FindObjectType(t[1].text);
    // The name table is tried first; a token it does not know may still be the type's number.
    if (o.type < 0 && !Number(line, 1, o.type, error))
        return Fail(line, "unknown object type \"" + t[1].text + "\"", error);
    o.name = t[2].text;
    // Tokens 3 and 4 are the word "display" and its number.
    if (UtilUpperCase(t[3].text) != "DISPLAY" || !Number(line, 4, o.display, error))
        return Fail(line, "display N expected", error);
    if (t.size() == 7) {
        int32_t order = 0;
        if (UtilUpperCase(t[5].text) != "ORDER" || !Number(line, 6, order, error))
            return Fail(line, "order N expected", error);
        // Older layouts have no field for the order, and ObjectBlock would not write it.
        if (version < 4) return Fail(line, "order needs version 4", error);
        o.order = order;
    }
    return true;
}

bool ObjectBlock(program& p, const std::vector<sourceLine>& lines, size_t& i, std::string& error) {
    const sourceLine& header = lines[i];
    // Limited to the layouts that exist; it governs both which attributes are accepted and which
    // are written.
    int32_t version = LayoutVersion(p);
    objectBlock o;
    if (!ObjectHeader(header, o, version, error)) return false;
    // Leaves i on the ".end" line, so the caller's own step moves on to the line after the block.
    for (++i; i < lines.size() && lines[i].tokens[0].text != ".end"; ++i) {
        if (!AttributeLine(lines[i], o, version, error)) return false;
    }
    if (i >= lines.size()) return Fail(header, ".object without .end", error);
    byteWriter& out = p.objectBytes;
    // Nothing is written until the whole block has been read, because the attributes go out in
    // table order. Type, name, display and order come before them.
    out.u32(static_cast<uint32_t>(o.type));
    if (!WriteString(header, o.name, out, error)) return false;
    out.u8(static_cast<uint32_t>(o.display));
    if (version >= 4) out.u32(static_cast<uint32_t>(o.order.value_or(0)));
    for (const attribute& a : ObjectAttributes(o.type)) {
        // Must skip the same attributes that AttributeLine refuses for this version, or the layout
        // would not match.
        if (a.version <= version && !WriteAttribute(header, o, a, version, out, error))
            return false;
    }
    out.append(o.raw.bytes());
    // Code refers to an object by its index here, so entries must be added in the order the
    // objects are written.
    p.objects.push_back({o.type, UtilUpperCase(o.name)});
    vmcObject summary;
    if (!Summary(header, o, summary, error)) return false;
    p.dump.push_back(summary);
    return true;
}

bool Listener(program& p, const sourceLine& line, std::string& error) {
    const std::vector<token>& t = line.tokens;
    // Points into the caller's lines; ResolveLabels uses it to report an unknown label.
    p.listenerLine = &line;
    // Tested ahead of the label form, so a label called "none" can be reached only through the
    // flag form.
    if (t.size() == 2 && UtilUpperCase(t[1].text) == "NONE") {
        p.listenerFlag = 0;
        p.listenerAddress = 0;
        p.listenerLabel.clear();
        return true;
    }
    // Index of the token that names the target: 1 in ".listener main", 3 in ".listener flag 2
    // main".
    size_t target = 1;
    p.listenerFlag = 1;
    if (t.size() == 4 && UtilUpperCase(t[1].text) == "FLAG") {
        if (!Number(line, 2, p.listenerFlag, error)) return false;
        target = 3;
    } else if (t.size() != 2) {
        return Fail(line, ".listener takes LABEL, none or flag N LABEL", error);
    }
    // Clears the label of an earlier directive so that the last one wins; otherwise the old label
    // would later overwrite a plain number.
    p.listenerLabel.clear();
    // A number is used as the address at once; anything else waits as a label for ResolveLabels.
    if (!ParseNumber(t[target].text, p.listenerAddress)) p.listenerLabel = t[target].text;
    return true;
}

bool Count(program& p, const sourceLine& line, std::string& error) {
    int32_t value = 0;
    // Token 1 says which count is meant and token 2 is the number. Given again for the same thing,
    // the later number holds.
    if (line.tokens.size() != 3 || !Number(line, 2, value, error))
        return Fail(line, ".count takes WHAT N", error);
    std::string what = UtilUpperCase(line.tokens[1].text);
    if (what == "ROUTINES")
        p.routineCount = value;
    else if (what == "OBJECTS")
        p.objectCount = value;
    else if (what == "CODE")
        p.codeCount = value;
    else
        return Fail(line, ".count names routines, objects or code", error);
    return true;
}

bool Version(program& p, const sourceLine& line, std::string& error) {
    // Objects are turned into bytes as they are read, so a later change would leave earlier ones
    // in another layout.
    if (!p.routines.empty() || !p.objects.empty())
        return Fail(line, ".version must come first", error);
    if (line.tokens.size() != 2) return Fail(line, ".version takes a number", error);
    // Any number is accepted and kept as written; LayoutVersion does the limiting.
    return Number(line, 1, p.version, error);
}

bool Routine(program& p, const sourceLine& line, std::string& error) {
    if (line.tokens.size() != 2) return Fail(line, ".routine takes one name", error);
    // Checked here because WriteFile has no way to report an error.
    if (line.tokens[1].text.size() > 255) return Fail(line, "text longer than 255 bytes", error);
    // The position in this list is the number that code uses for the routine.
    p.routines.push_back(line.tokens[1].text);
    return true;
}

// DataDirective treats any word it does not test for as a count, so a directive added here needs a
// branch there as well.
const std::vector<std::string> dataDirectives = {".version", ".routine", ".object", ".listener",
                                                 ".count"};

} // namespace

// A version of 0 uses layout 1, and one above the latest uses the latest. The file header still
// gets the number as written.
int32_t LayoutVersion(const program& p) { return std::clamp(p.version, 1, latestVersion); }

// Shared by all sections and by object blocks; the words are matched in lower case only.
bool IsRawDirective(const sourceLine& line) {
    const std::string& w = line.tokens[0].text;
    return w == ".bytes" || w == ".word" || w == ".int" || w == ".text";
}

bool WriteRaw(const sourceLine& line, byteWriter& out, std::string& error) {
    const std::string& w = line.tokens[0].text;
    if (w == ".text") {
        // Unlike the numeric forms, this takes a single item and writes a length byte before it.
        if (line.tokens.size() != 2) return Fail(line, ".text takes one text", error);
        return WriteString(line, line.tokens[1].text, out, error);
    }
    if (line.tokens.size() < 2) return Fail(line, w + " takes numbers", error);
    for (size_t i = 1; i < line.tokens.size(); ++i) {
        int32_t value = 0;
        if (!Number(line, i, value, error)) return false;
        // The range covers signed and unsigned readings of a byte, so -1 and 255 are both accepted
        // and write the same bits. Words are handled alike.
        if (w == ".bytes" && (value < -128 || value > 255))
            return Fail(line, "byte out of range", error);
        if (w == ".word" && (value < -32768 || value > 65535))
            return Fail(line, "word out of range", error);
        if (w == ".bytes")
            out.u8(static_cast<uint32_t>(value));
        else if (w == ".word")
            out.u16(static_cast<uint32_t>(value));
        else
            out.u32(static_cast<uint32_t>(value));
    }
    return true;
}

bool IsDataDirective(const sourceLine& line) {
    return std::find(dataDirectives.begin(), dataDirectives.end(), line.tokens[0].text) !=
           dataDirectives.end();
}

bool DataDirective(program& p, const std::vector<sourceLine>& lines, size_t& i,
                   std::string& error) {
    // The line is read through i before ObjectBlock moves it, and i is passed on by reference for
    // that purpose.
    const sourceLine& line = lines[i];
    const std::string& word = line.tokens[0].text;
    if (word == ".version") return Version(p, line, error);
    if (word == ".routine") return Routine(p, line, error);
    if (word == ".object") return ObjectBlock(p, lines, i, error);
    if (word == ".listener") return Listener(p, line, error);
    return Count(p, line, error);
}

std::vector<uint8_t> WriteFile(const program& p) {
    byteWriter out;
    // The number from the source goes out unchanged, even where the objects use a limited layout.
    out.u32(static_cast<uint32_t>(p.version));
    out.u32(
        static_cast<uint32_t>(p.routineCount.value_or(static_cast<int32_t>(p.routines.size()))));
    // The name lengths were checked when the routines were declared, so each fits its byte.
    for (const std::string& name : p.routines)
        out.u8(static_cast<uint32_t>(name.size())).text(name);
    out.u32(static_cast<uint32_t>(p.objectCount.value_or(static_cast<int32_t>(p.objects.size()))));
    // Holds the objects together with raw bytes from the data part, in source order; the count
    // before it covers the objects alone.
    out.append(p.objectBytes.bytes());
    out.u8(static_cast<uint32_t>(p.listenerFlag));
    out.u32(static_cast<uint32_t>(p.listenerAddress));
    // Counts code bytes, not instructions. The tail after the code is left out of it.
    out.u32(static_cast<uint32_t>(p.codeCount.value_or(static_cast<int32_t>(p.code.size()))));
    out.append(p.code.bytes());
    out.append(p.tail.bytes());
    return out.bytes();
}

} // namespace vmc
