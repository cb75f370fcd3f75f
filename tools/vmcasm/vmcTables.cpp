// The assembler's tables of names and numbers.
#include "tools/vmcasm/vmcTables.h"

#include <array>

#include "framework/zukUtilities.h"

namespace vmc {

namespace {

const std::array<instruction, 27> instructions = {{
    {"RETURN", 0, operands::none},
    {"CALL", 1, operands::address},
    {"NOT", 5, operands::slot},
    {"JUMP", 10, operands::address},
    {"JUMPNE", 11, operands::compare},
    {"JUMPEQ", 12, operands::compare},
    {"JUMPGE", 13, operands::compare},
    {"JUMPLT", 14, operands::compare},
    {"JUMPGT", 15, operands::compare},
    {"JUMPLE", 16, operands::compare},
    {"MOVE", 17, operands::arithmetic},
    {"ADD", 18, operands::arithmetic},
    {"SUB", 19, operands::arithmetic},
    {"AND", 20, operands::arithmetic},
    {"OR", 21, operands::arithmetic},
    {"MUL", 22, operands::arithmetic},
    {"DIV", 23, operands::arithmetic},
    {"MOD", 24, operands::arithmetic},
    {"PUSH", 25, operands::value},
    {"POP", 26, operands::none},
    {"CALLAPP", 31, operands::routine},
    {"CALLBUILTIN", 32, operands::builtin},
    {"SETPROPERTY", 33, operands::setProperty},
    {"GETPROPERTY", 34, operands::getProperty},
    {"NOP", 35, operands::none},
    {"WAIT", 36, operands::none},
    {"FORK", 37, operands::address},
}};

const std::array<const char*, 13> typeNames = {"button", "color",   "display", "image", "label",
                                               "list",   "pointer", "slider",  "mat",   "render",
                                               "atex",   "appObj",  "camera"};

using kind = attributeKind;

const std::vector<std::vector<attribute>> attributes = {
    // button
    {{"left", kind::integer, 1},
     {"top", kind::integer, 1},
     {"frame", kind::integer, 1},
     {"visible", kind::boolean, 1},
     {"enabled", kind::boolean, 1},
     {"frames", kind::frames, 1}},
    // colour rectangle
    {{"left", kind::integer, 1},
     {"top", kind::integer, 1},
     {"width", kind::integer, 1},
     {"height", kind::integer, 1},
     {"color", kind::integer, 1},
     {"alpha", kind::integer, 1},
     {"visible", kind::boolean, 1},
     {"enabled", kind::boolean, 1}},
    // display
    {{"width", kind::integer, 1}, {"height", kind::integer, 1}, {"viewMode", kind::integer, 2}},
    // image
    {{"left", kind::integer, 1},
     {"top", kind::integer, 1},
     {"rotation", kind::integer, 1},
     {"frame", kind::integer, 1},
     {"visible", kind::boolean, 1},
     {"alpha", kind::integer, 1},
     {"frames", kind::frames, 1}},
    // label
    {{"left", kind::integer, 1},
     {"top", kind::integer, 1},
     {"fileName", kind::text, 1},
     {"color", kind::integer, 1},
     {"text", kind::text, 1},
     {"visible", kind::boolean, 1},
     {"wrapWidth", kind::integer, 4},
     {"wrapLineOffset", kind::integer, 4}},
    // list
    {{"left", kind::integer, 1},
     {"top", kind::integer, 1},
     {"kind", kind::text, 1},
     {"fileName", kind::text, 1},
     {"color", kind::integer, 1},
     {"colorSelected", kind::integer, 1},
     {"frame", kind::integer, 1},
     {"frameSelected", kind::integer, 1},
     {"frameMouseOver", kind::integer, 1},
     {"cellCount", kind::integer, 1},
     {"visible", kind::boolean, 1},
     {"enabled", kind::boolean, 1},
     {"mat", kind::text, 1},
     {"textOffsetX", kind::integer, 4},
     {"textOffsetY", kind::integer, 4},
     {"textWidth", kind::integer, 5},
     {"frames", kind::frames, 1}},
    // pointer
    {{"frame", kind::integer, 1}, {"visible", kind::boolean, 1}, {"frames", kind::frames, 1}},
    // slider
    {{"left", kind::integer, 1},
     {"top", kind::integer, 1},
     {"frameRange", kind::integer, 1},
     {"frameSlider", kind::integer, 1},
     {"minValue", kind::integer, 1},
     {"maxValue", kind::integer, 1},
     {"value", kind::integer, 1},
     {"sliderType", kind::integer, 1},
     {"visible", kind::boolean, 1},
     {"enabled", kind::boolean, 1},
     {"track", kind::track, 1},
     {"thumb", kind::thumb, 1}},
    // mat
    {{"left", kind::integer, 1},
     {"top", kind::integer, 1},
     {"enabled", kind::boolean, 1},
     {"fileName", kind::text, 1}},
    // render
    {{"appRoutineName", kind::text, 1}},
    // animated texture
    {{"left", kind::integer, 1},
     {"top", kind::integer, 1},
     {"alpha", kind::integer, 1},
     {"visible", kind::boolean, 1},
     {"texture", kind::text, 1},
     {"blend", kind::byte, 1},
     {"uvelocity", kind::integer, 1},
     {"vvelocity", kind::integer, 1},
     {"triangles", kind::triangles, 1}},
    // app object
    {{"enabled", kind::boolean, 1},
     {"visible", kind::boolean, 1},
     {"scriptAnimate", kind::text, 1},
     {"scriptInObject", kind::text, 1},
     {"scriptRender", kind::text, 1}},
    // camera
    {{"enabled", kind::boolean, 1},
     {"viewLeft", kind::integer, 1},
     {"viewTop", kind::integer, 1},
     {"viewWidth", kind::integer, 1},
     {"viewHeight", kind::integer, 1},
     {"cameraX", kind::integer, 1},
     {"cameraY", kind::integer, 1},
     {"names", kind::names, 1}},
};

// Property names by number; get and set number alike but for lists.
struct propertyNames {
    std::vector<const char*> get;
    std::vector<const char*> set;
};

const std::vector<propertyNames> properties = {
    {{"left", "top", "frame", "visible", "enabled", "height"},
     {"left", "top", "frame", "visible", "enabled"}},
    {{"left", "top", "color", "alpha", "visible", "enabled", "width", "height"},
     {"left", "top", "color", "alpha", "visible", "enabled", "width", "height"}},
    {{"width", "height", "viewMode"}, {"width", "height", "viewMode"}},
    {{"left", "top", "rotation", "frame", "visible", "alpha"},
     {"left", "top", "rotation", "frame", "visible", "alpha"}},
    {{"left", "top", "color", "text", "visible", "wrapWidth", "wrapLineOffset"},
     {"left", "top", "color", "text", "visible", "wrapWidth", "wrapLineOffset"}},
    {{"left",        "top",          "color",         "frame",   "cellCount",     "cell",
      "selected",    "firstVisible", "visible",       "enabled", "frameSelected", "frameMouseOver",
      "height",      "width",        "colorSelected", "kind",    "clickedRegion", "textOffsetX",
      "textOffsetY", "textWidth"},
     {"left", "top", "color", "frame", "cellCount", "cell", "selected", "firstVisible", "visible",
      "enabled", "colorSelected", "kind", "textOffsetX", "textOffsetY", "textWidth"}},
    {{"visible", "frame", "pointerX", "pointerY"}, {"visible", "frame"}},
    {{"left", "top", "frameRange", "frameSlider", "minValue", "maxValue", "value", "visible",
      "enabled", "height"},
     {"left", "top", "frameRange", "frameSlider", "minValue", "maxValue", "value", "visible",
      "enabled"}},
    {{"left", "top", "enabled", "file"}, {"left", "top", "enabled", "file"}},
    {{}, {}},
    {{"left", "top", "alpha", "visible", "uvelocity", "vvelocity"},
     {"left", "top", "alpha", "visible", "uvelocity", "vvelocity"}},
    {{"enabled", "visible"}, {"enabled", "visible"}},
    {{"enabled", "viewLeft", "viewTop", "viewWidth", "viewHeight", "cameraX", "cameraY"},
     {"enabled", "viewLeft", "viewTop", "viewWidth", "viewHeight", "cameraX", "cameraY"}},
};

const std::array<const char*, 38> builtins = {
    "Random",
    "StateTime",
    "AudioVolumeGetMusic",
    "AudioVolumeSetMusic",
    "FullscreenGet",
    "DisplayModeText",
    "DisplayModeIndex",
    "AudioVolumeGetSound",
    "AudioVolumeSetSound",
    "InputBindKey",
    "InputClearKeys",
    "InputActionKey",
    "InputActionId",
    "InputActionName",
    "InputKeyCode",
    "InputKeyAction",
    "InputKeyName",
    "InputControlSetFind",
    "InputActionCount",
    "InputFlushKeys",
    "InputLastKey",
    "AudioVolumeGetApp",
    "AudioVolumeSetApp",
    "Length",
    "ScriptEventSend",
    "Copy",
    "FontTextWidth",
    "StateVarGetBool",
    "StateVarGetInt",
    "StateVarGetString",
    "StateVarSetBool",
    "StateVarSetInt",
    "StateVarSetString",
    "Chr",
    "InputMouseSwapped",
    "AudioVolumeGetVoice",
    "AudioVolumeSetVoice",
    "InputJoystickCount",
};

template <typename Names>
int32_t IndexOf(const Names& names, const std::string& name) {
    std::string wanted = UtilUpperCase(name);
    for (size_t i = 0; i < names.size(); ++i) {
        if (UtilUpperCase(names[i]) == wanted) return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace

const instruction* FindInstruction(const std::string& mnemonic) {
    std::string wanted = UtilUpperCase(mnemonic);
    for (const instruction& i : instructions) {
        if (wanted == i.name) return &i;
    }
    return nullptr;
}

int32_t FindObjectType(const std::string& name) { return IndexOf(typeNames, name); }

std::string ObjectTypeName(int32_t type) {
    return type >= 0 && type < static_cast<int32_t>(typeNames.size())
               ? typeNames[static_cast<size_t>(type)]
               : std::to_string(type);
}

const std::vector<attribute>& ObjectAttributes(int32_t type) {
    static const std::vector<attribute> none;
    return type >= 0 && type < static_cast<int32_t>(attributes.size()) ? attributes[type] : none;
}

int32_t FindProperty(int32_t type, const std::string& name, bool set) {
    if (UtilUpperCase(name) == "ORDER") return propertyOrder;
    if (type < 0 || type >= static_cast<int32_t>(properties.size())) return -1;
    return IndexOf(set ? properties[type].set : properties[type].get, name);
}

bool PropertyTakesCell(int32_t type, int32_t property) { return type == 5 && property == 5; }

int32_t FindBuiltin(const std::string& name) { return IndexOf(builtins, name); }

} // namespace vmc
