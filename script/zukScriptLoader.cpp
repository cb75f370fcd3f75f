// zukScriptLoader: reads a compiled .vmc script file through the data-file
// unit into a script record, then hands it to the compile step. Every field
// is read with an exact-size read; the first short read logs what it was
// reading and fails the load. Depends on zukDataFile, zukLog, zukUtilities.
#include <algorithm>
#include <string>

#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "script/zukScript.h"
#include "script/zukScriptCompile.h"
#include "script/zukScriptLoader.h"
#include "script/zukScriptRegistry.h"
#include "script/zukScriptTable.h"

namespace {

// Upper bound for the version field. Fields in the file carry no tags or lengths, so a newer
// layout could not be skipped over, only misread. The readers below branch at versions 2, 3, 4 and
// 5; a version 6 file is read the same way as a version 5 one.
constexpr int32_t highestVersion = 6;

// Logs nothing itself, so that each caller can name what was missing. The value is assigned only
// after all four bytes have arrived; on a short read it keeps what it held. UtilLoad32 decides the
// byte order.
bool ReadRawInt(int32_t handle, int32_t& value) {
    uint8_t bytes[4];
    if (!DataFileReadExact(handle, bytes, 4)) {
        return false;
    }
    value = static_cast<int32_t>(UtilLoad32(bytes));
    return true;
}

bool ReadRawByte(int32_t handle, uint8_t& value) { return DataFileReadExact(handle, &value, 1); }

void LogAttribute(const char* reader, const char* attribute) {
    LogError(std::string(reader) + " - Unable to read object attribute \"" + attribute + "\".");
}

// One attribute each: stored in its field as soon as it is read, logged by
// the reader's name and the attribute's when the file ends first.
bool ReadInt(int32_t handle, int32_t& value, const char* reader, const char* attribute) {
    if (ReadRawInt(handle, value)) {
        return true;
    }
    LogAttribute(reader, attribute);
    return false;
}

bool ReadByte(int32_t handle, uint8_t& value, const char* reader, const char* attribute) {
    if (ReadRawByte(handle, value)) {
        return true;
    }
    LogAttribute(reader, attribute);
    return false;
}

// Any nonzero byte counts as true, so 1 and 255 load alike. On a short read the flag keeps its
// earlier value.
bool ReadBool(int32_t handle, bool& value, const char* reader, const char* attribute) {
    uint8_t byte = 0;
    if (!ReadByte(handle, byte, reader, attribute)) {
        return false;
    }
    value = byte != 0;
    return true;
}

// Unlike the integer readers, a failed read does not keep the old value: ScriptFileReadString
// clears the text before it reads, so the field ends up empty.
bool ReadText(int32_t handle, std::string& value, const char* reader, const char* attribute) {
    bool ok = false;
    ScriptFileReadString(handle, value, ok);
    if (!ok) {
        LogAttribute(reader, attribute);
    }
    return ok;
}

// Counts are never negative in a sound file; one that is cannot be held.
bool CountValid(int32_t count, const char* reader, const char* field) {
    // Zero passes: the loops that follow simply run no times.
    if (count >= 0) {
        return true;
    }
    LogError(std::string(reader) + " - Invalid count " + std::to_string(count) + " for \"" + field +
             "\".");
    return false;
}

// Reads a count that is logged by its own message when the file ends first.
bool ReadCount(int32_t handle, int32_t& count, const std::string& shortMessage, const char* reader,
               const char* field) {
    // The count is written before it is checked, so on a false return it may hold a negative
    // number. Callers may use it only when the result is true.
    if (!ReadRawInt(handle, count)) {
        LogError(shortMessage);
        return false;
    }
    return CountValid(count, reader, field);
}

// Same check as ReadCount, but a short read is logged in the attribute style. The && keeps a
// failed read from being logged a second time as an invalid count.
bool ReadAttributeCount(int32_t handle, int32_t& count, const char* reader, const char* field) {
    return ReadInt(handle, count, reader, field) && CountValid(count, reader, field);
}

bool ReadAppRoutines(int32_t handle, script& record) {
    int32_t count = 0;
    if (!ReadCount(handle, count, "ScriptFileLoad - Unable to read app routine count.",
                   "ScriptFileLoad", "app routine count")) {
        return false;
    }
    // The list grows name by name: a count larger than the file ends in the
    // message of the first name that is missing.
    for (int32_t n = 0; n < count; ++n) {
        std::string name;
        bool ok = false;
        ScriptFileReadString(handle, name, ok);
        if (!ok) {
            LogError("ScriptFileLoad - Unable to read app routine " + std::to_string(n) + ".");
            return false;
        }
        // Appended only once the whole name is in, so the list holds complete names in file order,
        // even when a later one fails.
        record.appRoutines.push_back(name);
    }
    return true;
}

// Picks the reader that matches the object's type; each one sets ok itself. A new object type
// needs a case here, since without one its bytes would be taken for the start of the next object.
bool ReadPayload(int32_t handle, objEntry& object, int32_t version) {
    // Starts as true for the default case, where no reader runs to set it: an object of unknown
    // type is kept with its name and display ID, and loading goes on.
    bool ok = true;
    switch (object.type) {
        case scriptObjectButton:
            ScriptFileReadObjectButton(handle, object.button, ok, version);
            break;
        case scriptObjectColor:
            ScriptFileReadObjectColor(handle, object.color, ok, version);
            break;
        case scriptObjectDisplay:
            ScriptFileReadObjectDisplay(handle, object.display, ok, version);
            break;
        case scriptObjectImage:
            ScriptFileReadObjectImage(handle, object.image, ok, version);
            break;
        case scriptObjectLabel:
            ScriptFileReadObjectLabel(handle, object.label, ok, version);
            break;
        case scriptObjectList:
            ScriptFileReadObjectList(handle, object.list, ok, version);
            break;
        case scriptObjectPointer:
            ScriptFileReadObjectPointer(handle, object.pointer, ok, version);
            break;
        case scriptObjectSlider:
            ScriptFileReadObjectSlider(handle, object.slider, ok, version);
            break;
        case scriptObjectMat:
            ScriptFileReadObjectMat(handle, object.mat, ok, version);
            break;
        case scriptObjectRender:
            ScriptFileReadObjectRender(handle, object.render, ok, version);
            break;
        case scriptObjectAtex:
            ScriptFileReadObjectAtex(handle, object.atex, ok, version);
            break;
        case scriptObjectAppObj:
            ScriptFileReadObjectAppObj(handle, object.appObj, ok, version);
            break;
        case scriptObjectCamera:
            ScriptFileReadObjectCamera(handle, object.camera, ok, version);
            break;
        default:
            break; // an unknown type has no payload
    }
    return ok;
}

// Reads one object in file order: type, name, display ID, order from version 4 on, then the type's
// own fields. It adds one element to objects and one to drawList before reading anything, so a
// failed read leaves a half-filled pair behind for the caller to discard.
bool ReadObject(int32_t handle, int32_t n, script& record, int32_t version) {
    const std::string prefix = "ScriptFileLoad - Unable to read object " + std::to_string(n);
    // The two references stay valid because neither list grows again until the next object is
    // read.
    objEntry& object = record.objects.emplace_back();
    drawEntry& entry = record.drawList.emplace_back();
    // The draw entry refers to its object by position. This holds as long as objects was empty
    // when the load began, because n counts from 0.
    entry.object = n;
    if (!ReadRawInt(handle, object.type)) {
        LogError(prefix + " type.");
        return false;
    }
    bool ok = false;
    ScriptFileReadString(handle, object.name, ok);
    if (!ok) {
        LogError(prefix + " name.");
        return false;
    }
    // Names are folded to upper case here, and the camera reader folds its list of object names
    // the same way, so the two can be matched without regard to the case used in the file.
    object.name = UtilUpperCase(object.name);
    // The file stores the display ID in one byte, 0 to 255, so it is read into a byte first and
    // then widened into the field.
    uint8_t display = 0;
    if (!ReadRawByte(handle, display)) {
        LogError(prefix + " display ID.");
        return false;
    }
    object.displayId = display;
    // Files before version 4 hold no order. Their draw entries all keep the order they were
    // constructed with, so the sort in ReadObjects leaves them in file order.
    if (version >= 4) {
        if (!ReadRawInt(handle, object.order)) {
            LogError("ScriptFileLoad - Unable to read object attribute \"order\".");
            return false;
        }
        entry.order = object.order;
    }
    return ReadPayload(handle, object, version);
}

// Only drawList is sorted; objects stays in file order, because the entries point into it by
// index. With orders 5, 0, 5 for objects 0, 1, 2, the draw list becomes 1, 0, 2: object 1 moves to
// the front, and 0 stays ahead of 2. The sort waits until every object has been read.
bool ReadObjects(int32_t handle, script& record, int32_t version) {
    int32_t count = 0;
    if (!ReadCount(handle, count, "ScriptFileLoad - Unable to read object count.", "ScriptFileLoad",
                   "object count")) {
        return false;
    }
    for (int32_t n = 0; n < count; ++n) {
        if (!ReadObject(handle, n, record, version)) {
            return false;
        }
    }
    // Objects of equal order keep their file order.
    std::stable_sort(record.drawList.begin(), record.drawList.end(),
                     [](const drawEntry& a, const drawEntry& b) { return a.order < b.order; });
    return true;
}

// Last section of the file: the listener byte, the listener address, the code length and the code
// itself. Bytes that follow the code are ignored, not treated as an error.
bool ReadCode(int32_t handle, script& record) {
    if (!ReadRawByte(handle, record.hasListener)) {
        LogError("ScriptFileLoad - Unable to read listener information.");
        return false;
    }
    if (!ReadRawInt(handle, record.listenerAddress)) {
        LogError("ScriptFileLoad - Unable to read listener address information.");
        return false;
    }
    int32_t count = 0;
    if (!ReadCount(handle, count, "ScriptFileLoad - Unable to read code count.", "ScriptFileLoad",
                   "code count")) {
        return false;
    }
    // Checked against what the file still holds before anything is allocated.
    const int64_t left = int64_t{DataFileSize(handle)} - DataFileTell(handle);
    // With 100 bytes left, a count of 100 is accepted and 101 is refused. Without this test, a
    // damaged count could ask for up to 2 GB before the read had a chance to fail.
    if (count > left) {
        LogError("ScriptFileLoad - Unable to read " + std::to_string(count) + " bytes of code.");
        return false;
    }
    record.code.resize(static_cast<size_t>(count));
    if (!DataFileReadExact(handle, record.code.data(), count)) {
        LogError("ScriptFileLoad - Unable to read " + std::to_string(count) + " bytes of code.");
        return false;
    }
    return true;
}

// Everything after the file name; the caller closes the file.
bool ReadScript(int32_t handle, script& record) {
    // The version comes first because it decides which fields the later sections contain.
    int32_t version = 0;
    if (!ReadRawInt(handle, version)) {
        LogError("ScriptFileLoad - Unable to read version number.");
        return false;
    }
    if (version > highestVersion) {
        LogError("ScriptFileLoad - Script uses unsupported features.  Script requires version " +
                 std::to_string(version) + ".  Module supports up to " +
                 std::to_string(highestVersion) + ".");
        return false;
    }
    // Zero and negative versions are read as version 1, so the readers called from here get a
    // value from 1 to 6.
    version = std::max(version, 1);
    // The order of the calls is the order of the sections in the file. Each starts where the
    // previous one stopped, and the && ends the load at the first failure.
    return ReadAppRoutines(handle, record) && ReadObjects(handle, record, version) &&
           ReadCode(handle, record);
}

} // namespace

// Creates a script, fills it from the file and returns its ID, or 0 on failure. Both failure paths
// close the new script, so the caller has nothing to clean up after a 0.
int32_t ScriptOpen(const std::string& fileName) {
    const int32_t scriptId = ScriptNew();
    // Past the last thread ID a new script has no main thread to run on.
    const script* record = ScriptAt(ScriptIndexOf(scriptId));
    if (record->threads.empty()) {
        LogError("ScriptOpen - No thread left for script file \"" + fileName + "\".");
        ScriptClose(scriptId);
        return 0;
    }
    // A failed load may leave the record partly filled; closing the script discards it.
    if (!ScriptFileLoad(scriptId, fileName)) {
        ScriptClose(scriptId);
        return 0;
    }
    return scriptId;
}

// Expects a freshly created record: the readers append to appRoutines, objects and drawList
// without clearing them, and draw entries number their objects from 0. On failure the record is
// left as far as it got and the script stays open; ScriptOpen closes it, and any other caller has
// to do the same.
bool ScriptFileLoad(int32_t scriptId, const std::string& fileName) {
    const int32_t index = ScriptIndexOf(scriptId);
    if (index < 0) {
        LogError("ScriptFileLoad - Invalid script ID for script file \"" + fileName + "\".");
        return false;
    }
    const int32_t handle = DataFileOpen(fileName);
    // Handles start at 1; anything lower means the file could not be opened, and there is nothing
    // to close.
    if (handle < 1) {
        LogError("ScriptFileLoad - Unable to open script file \"" + fileName + "\".");
        return false;
    }
    script& record = *ScriptAt(index);
    record.fileName = fileName;
    const bool read = ReadScript(handle, record);
    // Closed before the result is looked at, so that success and failure both release the handle.
    // ReadScript can therefore return from anywhere without closing it.
    DataFileClose(handle);
    if (!read) {
        return false;
    }
    // Runs only on a completely read record, and takes the script's index, not its ID. A result of
    // 0 means failure.
    if (ScriptCompile(index) == 0) {
        LogError("ScriptFileLoad - Unable to compile script assets for script file \"" + fileName +
                 "\".");
        return false;
    }
    return true;
}

// Reads one length byte and then that many characters, with no terminator: the bytes 3, 'A', 'B',
// 'C' give "ABC". A string can hold at most 255 bytes. ok is overwritten, not combined with its
// earlier value, so a caller reading several strings must test it after each one.
void ScriptFileReadString(int32_t handle, std::string& text, bool& ok) {
    text.clear();
    uint8_t length = 0;
    ok = ReadRawByte(handle, length);
    if (!ok) {
        return;
    }
    // Read into a local first, so that a string cut off by the end of the file leaves text empty
    // rather than partly filled.
    std::string read(length, '\0');
    ok = DataFileReadExact(handle, read.data(), length);
    if (ok) {
        text = std::move(read);
    }
}

// ---- Blocks ----

void ScriptFileReadFrames(int32_t handle, frameSet& frames, bool& ok, int32_t version) {
    const char* reader = "ScriptFileReadFrames";
    // Failure is the default: every early return below reports it, and only reaching the end sets
    // ok to true.
    ok = false;
    // Version 1 files hold neither field and version 2 files lack memory, so both get a value here
    // before the version tests.
    frames.blend = 0;
    frames.memory = 0;
    if (version >= 2 && !ReadByte(handle, frames.blend, reader, "blend")) {
        return;
    }
    if (version >= 3 && !ReadByte(handle, frames.memory, reader, "memory")) {
        return;
    }
    int32_t frameCount = 0;
    if (!ReadAttributeCount(handle, frameCount, reader, "frameCount")) {
        return;
    }
    for (int32_t n = 0; n < frameCount; ++n) {
        const std::string prefix =
            "ScriptFileReadFrames - Unable to read object frame " + std::to_string(n) + " image";
        // A frame is added even when its image count turns out to be 0, which keeps frame numbers
        // in step with the file.
        frame& entry = frames.frames.emplace_back();
        int32_t imageCount = 0;
        if (!ReadCount(handle, imageCount, prefix + " count.", reader, "image count")) {
            return;
        }
        for (int32_t m = 0; m < imageCount; ++m) {
            // The string is read straight into its place in the list. The reference is good for
            // this pass only, since the next emplace_back may move the strings.
            std::string& name = entry.images.emplace_back();
            bool read = false;
            ScriptFileReadString(handle, name, read);
            if (!read) {
                LogError(prefix + " " + std::to_string(m) + " count.");
                return;
            }
        }
    }
    ok = true;
}

// The layout is the same in every version, so the version goes unused. Each triangle is twelve
// integers, 48 bytes; a count of 2 is followed by 96 bytes. After success, triangleCount equals
// the number of triangles read.
void ScriptFileReadTriangles(int32_t handle, trianglesData& triangles, bool& ok, int32_t) {
    const char* reader = "ScriptFileReadTriangles";
    ok = false;
    if (!ReadAttributeCount(handle, triangles.triangleCount, reader, "triangleCount")) {
        return;
    }
    // Paired by index with fields below, and both follow the file's order. Changing one without
    // the other would store values in the wrong corner or log the wrong name; index 7, for
    // instance, is v2 in both.
    const char* names[12] = {"x1", "y1", "u1", "v1", "x2", "y2",
                             "u2", "v2", "x3", "y3", "u3", "v3"};
    for (int32_t i = 0; i < triangles.triangleCount; ++i) {
        atexTriangle& t = triangles.triangles.emplace_back();
        // Built anew for each triangle, because adding to the list may move the earlier ones and
        // leave old pointers dangling.
        int32_t* fields[12] = {&t.x1, &t.y1, &t.u1, &t.v1, &t.x2, &t.y2,
                               &t.u2, &t.v2, &t.x3, &t.y3, &t.u3, &t.v3};
        for (int32_t k = 0; k < 12; ++k) {
            if (!ReadInt(handle, *fields[k], reader, names[k])) {
                return;
            }
        }
    }
    ok = true;
}

// ---- Objects ----

void ScriptFileReadObjectButton(int32_t handle, objButton& button, bool& ok, int32_t version) {
    // The chain sets the file order of the fields: && evaluates from left to right and stops at
    // the first missing field, so just that one is logged. The other object readers work the same
    // way. The position is stored in the frame set, whose own data comes last in the file.
    const char* r = "ScriptFileReadObjectButton";
    ok = ReadInt(handle, button.frames.left, r, "left") &&
         ReadInt(handle, button.frames.top, r, "top") &&
         ReadInt(handle, button.frame, r, "frame") &&
         ReadBool(handle, button.visible, r, "visible") &&
         ReadBool(handle, button.enabled, r, "enabled");
    if (ok) {
        ScriptFileReadFrames(handle, button.frames, ok, version);
    }
}

// A color has no frames, and its fields are the same in every version.
void ScriptFileReadObjectColor(int32_t handle, objColor& color, bool& ok, int32_t) {
    const char* r = "ScriptFileReadObjectColor";
    ok = ReadInt(handle, color.left, r, "left") && ReadInt(handle, color.top, r, "top") &&
         ReadInt(handle, color.width, r, "width") && ReadInt(handle, color.height, r, "height") &&
         ReadInt(handle, color.color, r, "color") && ReadInt(handle, color.alpha, r, "alpha") &&
         ReadBool(handle, color.visible, r, "visible") &&
         ReadBool(handle, color.enabled, r, "enabled");
}

void ScriptFileReadObjectDisplay(int32_t handle, objDisplay& display, bool& ok, int32_t version) {
    const char* r = "ScriptFileReadObjectDisplay";
    // Set beforehand because version 1 files have no viewMode. In the chain, "version < 2 ||"
    // counts as success without reading anything, so the default stands.
    display.viewMode = 0;
    ok = ReadInt(handle, display.width, r, "width") &&
         ReadInt(handle, display.height, r, "height") &&
         (version < 2 || ReadInt(handle, display.viewMode, r, "viewMode"));
}

void ScriptFileReadObjectImage(int32_t handle, objImage& image, bool& ok, int32_t version) {
    const char* r = "ScriptFileReadObjectImage";
    ok = ReadInt(handle, image.frames.left, r, "left") &&
         ReadInt(handle, image.frames.top, r, "top") &&
         ReadInt(handle, image.rotation, r, "rotation") &&
         ReadInt(handle, image.frame, r, "frame") &&
         ReadBool(handle, image.visible, r, "visible") && ReadInt(handle, image.alpha, r, "alpha");
    if (ok) {
        ScriptFileReadFrames(handle, image.frames, ok, version);
    }
}

void ScriptFileReadObjectLabel(int32_t handle, objLabel& label, bool& ok, int32_t version) {
    const char* r = "ScriptFileReadObjectLabel";
    // Files before version 4 end after the visible flag; their labels keep these zeros. From
    // version 4 on, both values must be present.
    label.wrapWidth = 0;
    label.wrapLineOffset = 0;
    ok = ReadInt(handle, label.left, r, "left") && ReadInt(handle, label.top, r, "top") &&
         ReadText(handle, label.fontFile, r, "file name") &&
         ReadInt(handle, label.color, r, "color") && ReadText(handle, label.text, r, "text") &&
         ReadBool(handle, label.visible, r, "visible") &&
         (version < 4 || (ReadInt(handle, label.wrapWidth, r, "wrapWidth") &&
                          ReadInt(handle, label.wrapLineOffset, r, "wrapLineOffset")));
}

namespace {

// A step of the list reader's chain, logged under that reader's name. The kind is folded to upper
// case first, so "vertical" is accepted; anything other than the two known words fails the load.
bool ReadListKind(int32_t handle, objList& list) {
    const char* r = "ScriptFileReadObjectList";
    if (!ReadText(handle, list.kind, r, "kind")) {
        return false;
    }
    list.kind = UtilUpperCase(list.kind);
    if (list.kind != "HORIZONTAL" && list.kind != "VERTICAL") {
        LogError("ScriptFileReadObjectList - Unrecognized value \"" + list.kind +
                 "\" for object attribute \"kind\".");
        return false;
    }
    return true;
}

} // namespace

void ScriptFileReadObjectList(int32_t handle, objList& list, bool& ok, int32_t version) {
    const char* r = "ScriptFileReadObjectList";
    // Defaults for older files. Version 4 brought the two text offsets and version 5 the text
    // width, so a version 4 list reads its offsets from the file and keeps a textWidth of 0.
    list.textOffsetX = 5;
    list.textOffsetY = 0;
    list.textWidth = 0;
    ok = ReadInt(handle, list.frames.left, r, "left") &&
         ReadInt(handle, list.frames.top, r, "top") && ReadListKind(handle, list) &&
         ReadText(handle, list.fontFile, r, "file name") &&
         ReadInt(handle, list.color, r, "color") &&
         ReadInt(handle, list.colorSelected, r, "colorSelected") &&
         ReadInt(handle, list.frame, r, "frame") &&
         ReadInt(handle, list.frameSelected, r, "frameSelected") &&
         ReadInt(handle, list.frameMouseOver, r, "frameMouseOver") &&
         ReadInt(handle, list.cellCount, r, "cellCount") &&
         ReadBool(handle, list.visible, r, "visible") &&
         ReadBool(handle, list.enabled, r, "enabled") && ReadText(handle, list.matFile, r, "mat") &&
         (version < 4 || (ReadInt(handle, list.textOffsetX, r, "textOffsetX") &&
                          ReadInt(handle, list.textOffsetY, r, "textOffsetY"))) &&
         (version < 5 || ReadInt(handle, list.textWidth, r, "textWidth"));
    if (ok) {
        ScriptFileReadFrames(handle, list.frames, ok, version);
    }
    // Run-time state that the file does not hold, reset whether or not the read succeeded. The
    // list starts without cells; cellCount comes from the file and is separate from the size of
    // cells. mouseOver starts at -1, which is no cell's index, while selected starts at 0.
    list.cells.clear();
    list.firstVisible = 0;
    list.selected = 0;
    list.mouseOver = -1;
    list.clickedRegion.clear();
}

void ScriptFileReadObjectPointer(int32_t handle, objPointer& pointer, bool& ok, int32_t version) {
    const char* r = "ScriptFileReadObjectPointer";
    ok = ReadInt(handle, pointer.frame, r, "frame") &&
         ReadBool(handle, pointer.visible, r, "visible");
    if (ok) {
        ScriptFileReadFrames(handle, pointer.frames, ok, version);
    }
}

// A slider has two frame sets, stored range first and thumb second, but only one position in the
// file.
void ScriptFileReadObjectSlider(int32_t handle, objSlider& slider, bool& ok, int32_t version) {
    const char* r = "ScriptFileReadObjectSlider";
    ok = ReadInt(handle, slider.rangeFrames.left, r, "left") &&
         ReadInt(handle, slider.rangeFrames.top, r, "top") &&
         ReadInt(handle, slider.frameRange, r, "frameRange") &&
         ReadInt(handle, slider.frameSlider, r, "frameSlider") &&
         ReadInt(handle, slider.minValue, r, "minValue") &&
         ReadInt(handle, slider.maxValue, r, "maxValue") &&
         ReadInt(handle, slider.value, r, "value") &&
         ReadInt(handle, slider.sliderType, r, "sliderType") &&
         ReadBool(handle, slider.visible, r, "visible") &&
         ReadBool(handle, slider.enabled, r, "enabled");
    // Both frame sets stand at the slider's position.
    slider.thumbFrames.left = slider.rangeFrames.left;
    slider.thumbFrames.top = slider.rangeFrames.top;
    if (ok) {
        ScriptFileReadFrames(handle, slider.rangeFrames, ok, version);
    }
    // ok now holds the result of the range frames. If those failed, the file position is somewhere
    // inside them, and reading thumb frames from there would yield nonsense.
    if (ok) {
        ScriptFileReadFrames(handle, slider.thumbFrames, ok, version);
    }
}

void ScriptFileReadObjectMat(int32_t handle, objMat& mat, bool& ok, int32_t) {
    const char* r = "ScriptFileReadObjectMat";
    // Not part of the file; -1 is the starting value. The mat's file is only named here, not
    // opened.
    mat.region = -1;
    ok = ReadInt(handle, mat.left, r, "left") && ReadInt(handle, mat.top, r, "top") &&
         ReadBool(handle, mat.enabled, r, "enabled") && ReadText(handle, mat.file, r, "file name");
}

// Keeps only the routine's name; no lookup takes place here, unlike in the app object reader.
void ScriptFileReadObjectRender(int32_t handle, objRender& render, bool& ok, int32_t) {
    ok = ReadText(handle, render.appRoutineName, "ScriptFileReadObjectRender", "appRoutineName");
}

void ScriptFileReadObjectAtex(int32_t handle, objAtex& atex, bool& ok, int32_t version) {
    const char* r = "ScriptFileReadObjectAtex";
    // Neither ID comes from the file, which supplies only the texture's name; -1 is the starting
    // value for both.
    atex.model = -1;
    atex.textureId = -1;
    ok = ReadInt(handle, atex.left, r, "left") && ReadInt(handle, atex.top, r, "top") &&
         ReadInt(handle, atex.alpha, r, "alpha") && ReadBool(handle, atex.visible, r, "visible") &&
         ReadText(handle, atex.texture, r, "texture") && ReadByte(handle, atex.blend, r, "blend") &&
         ReadInt(handle, atex.uvelocity, r, "uvelocity") &&
         ReadInt(handle, atex.vvelocity, r, "vvelocity");
    if (ok) {
        ScriptFileReadTriangles(handle, atex.triangles, ok, version);
    }
}

// The three routine names live only in local strings. The object keeps what the lookups return, so
// a lookup can find only routines known when the script is loaded.
void ScriptFileReadObjectAppObj(int32_t handle, objAppObj& appObj, bool& ok, int32_t) {
    const char* r = "ScriptFileReadObjectAppObj";
    std::string animate;
    std::string inObject;
    std::string render;
    ok = ReadBool(handle, appObj.enabled, r, "enabled") &&
         ReadBool(handle, appObj.visible, r, "visible") &&
         ReadText(handle, animate, r, "scriptAnimate") &&
         ReadText(handle, inObject, r, "scriptInObject") &&
         ReadText(handle, render, r, "scriptRender");
    // The lookups wait until all three names are read; after a short read the object's routine
    // fields are left as they were.
    if (ok) {
        appObj.animate = ScriptAppObjRoutineAnimateAt(ScriptAppObjRoutineAnimateFind(animate));
        appObj.inObject = ScriptAppObjRoutineInObjectAt(ScriptAppObjRoutineInObjectFind(inObject));
        appObj.render = ScriptAppObjRoutineRenderAt(ScriptAppObjRoutineRenderFind(render));
    }
}

void ScriptFileReadObjectCamera(int32_t handle, objCamera& camera, bool& ok, int32_t) {
    const char* r = "ScriptFileReadObjectCamera";
    // Cleared because the loop below appends. Only objectNames is filled here; objects stays
    // empty, since an object a camera names may come later in the file.
    camera.objectNames.clear();
    camera.objects.clear();
    int32_t count = 0;
    ok = ReadBool(handle, camera.enabled, r, "enabled") &&
         ReadInt(handle, camera.viewLeft, r, "viewLeft") &&
         ReadInt(handle, camera.viewTop, r, "viewTop") &&
         ReadInt(handle, camera.viewWidth, r, "viewWidth") &&
         ReadInt(handle, camera.viewHeight, r, "viewHeight") &&
         ReadInt(handle, camera.cameraX, r, "cameraX") &&
         ReadInt(handle, camera.cameraY, r, "cameraY") &&
         ReadAttributeCount(handle, count, r, "objectCount");
    // ok is part of the condition because ScriptFileReadString overwrites it: the first missing
    // name ends the loop with ok false, and no later read can turn it true again. A count of 0
    // leaves a camera without objects and still succeeds.
    for (int32_t n = 0; ok && n < count; ++n) {
        std::string& name = camera.objectNames.emplace_back();
        ScriptFileReadString(handle, name, ok);
        if (!ok) {
            LogError("ScriptFileReadObjectCamera - Unable to read object name " +
                     std::to_string(n) + " for camera.");
        }
        name = UtilUpperCase(name);
    }
}
