// Control codes and their names: the fixed table of keys and mouse controls,
// the controls of each game controller, the parser of settings names, the
// analog test and the list of analog controls present. Depends on
// zukInputState.h, zukUtilities and platformInput.
#include <charconv>

#include "framework/zukInputState.h"
#include "framework/zukUtilities.h"
#include "platform/platformInput.h"

using namespace zukInputInternal;

namespace {

// Display names of codes 1 to 126; a one-character name is the key that
// types that character.
const char* const controlNames[126] = {"1",
                                       "2",
                                       "3",
                                       "4",
                                       "5",
                                       "6",
                                       "7",
                                       "8",
                                       "9",
                                       "0",
                                       "A",
                                       "Left Alt",
                                       "Right Alt",
                                       "Down Arrow",
                                       "Left Arrow",
                                       "Right Arrow",
                                       "Up Arrow",
                                       "B",
                                       "\\",
                                       "Backspace",
                                       "[",
                                       "]",
                                       "C",
                                       "Caps Lock",
                                       ",",
                                       "Context Menu",
                                       "Left Control",
                                       "Right Control",
                                       "D",
                                       "-",
                                       "Delete",
                                       "E",
                                       "End",
                                       "Enter",
                                       "=",
                                       "Escape",
                                       "F",
                                       "F1",
                                       "F2",
                                       "F3",
                                       "F4",
                                       "F5",
                                       "F6",
                                       "F7",
                                       "F8",
                                       "F9",
                                       "F10",
                                       "F11",
                                       "F12",
                                       "F13",
                                       "F14",
                                       "F15",
                                       "F16",
                                       "F17",
                                       "F18",
                                       "F19",
                                       "F20",
                                       "F21",
                                       "F22",
                                       "F23",
                                       "F24",
                                       "G",
                                       "H",
                                       "Home",
                                       "I",
                                       "Insert",
                                       "J",
                                       "K",
                                       "L",
                                       "M",
                                       "N",
                                       "Num Lock",
                                       "Numpad 1",
                                       "Numpad 2",
                                       "Numpad 3",
                                       "Numpad 4",
                                       "Numpad 5",
                                       "Numpad 6",
                                       "Numpad 7",
                                       "Numpad 8",
                                       "Numpad 9",
                                       "Numpad 0",
                                       "Numpad Enter",
                                       "Numpad -",
                                       "Numpad *",
                                       "Numpad .",
                                       "Numpad +",
                                       "Numpad /",
                                       "O",
                                       "P",
                                       "Page Down",
                                       "Page Up",
                                       "Pause",
                                       ".",
                                       "Q",
                                       "'",
                                       "R",
                                       "S",
                                       "Scroll Lock",
                                       ";",
                                       "Left Shift",
                                       "Right Shift",
                                       "/",
                                       "Space",
                                       "T",
                                       "Tab",
                                       "`",
                                       "U",
                                       "V",
                                       "W",
                                       "X",
                                       "Y",
                                       "Z",
                                       "Mouse Left Button",
                                       "Mouse Middle Button",
                                       "Mouse Right Button",
                                       "Mouse Button 4",
                                       "Mouse Button 5",
                                       "Mouse Down",
                                       "Mouse Left",
                                       "Mouse Right",
                                       "Mouse Scroll Left",
                                       "Mouse Scroll Right",
                                       "Mouse Scroll Down",
                                       "Mouse Scroll Up",
                                       "Mouse Up"};

// Controller controls 33 to 45; 1 to 32 are "Button " + n.
const char* const axisNames[13] = {"POV Hat",      "R-axis Down", "R-axis Up", "U-axis Down",
                                   "U-axis Up",    "V-axis Down", "V-axis Up", "X-axis Left",
                                   "X-axis Right", "Y-axis Down", "Y-axis Up", "Z-axis Down",
                                   "Z-axis Up"};

// Codes 119 to 126 are the relative mouse controls, movement and scrolling, and form one unbroken
// run that InputControlIsAnalog tests as a range. They index controlNames as code - 1, so 119 is
// entry 118, "Mouse Down"; inserting a name earlier in the table would shift every later code.
constexpr int32_t codeMouseDown = 119;
// Also the last code of the fixed table: controller codes begin right after it, at 127.
constexpr int32_t codeMouseUp = 126;
// The spacing of controller codes, 32 buttons plus the 13 entries of axisNames.
// InputJoystickControl builds codes with the same spacing, so SplitCode can only undo them while
// both values agree.
constexpr int32_t controlsPerController = 45;
constexpr int32_t lastButton = 32;

// Expects n from 1 to 45 and does not check it; a larger n would read past axisNames. Callers get
// n from SplitCode or from a loop over that range. Presence is not considered here, so the name of
// an absent control is returned too.
std::string ControllerControlName(int32_t n) {
    if (n <= lastButton) return "Button " + std::to_string(n);
    // Control 33 gives index 0, "POV Hat", and control 45 gives index 12, "Z-axis Up".
    return axisNames[n - lastButton - 1];
}

// Controller position and control number of a code from 127 on.
void SplitCode(int32_t code, int32_t& joystickIndex, int32_t& n) {
    // Inverse of 126 + 45 * joystickIndex + n. Code 172 gives 46 % 45 = 1, the first control of
    // the second controller. Code 171 gives 45 % 45 = 0, which the next line turns into 45,
    // because control numbers start at 1.
    n = (code - 126) % controlsPerController;
    if (n == 0) n = controlsPerController;
    // Subtracting 127 rather than 126 keeps control 45 with its own controller: 171 gives 44 / 45
    // = 0, while 45 / 45 would already name the next one.
    joystickIndex = (code - 127) / controlsPerController;
}

// The controller control's name, empty when the controller or the control
// is not present.
std::string PresentControllerControl(int32_t code, int32_t& joystickIndex) {
    // joystickIndex is filled in even when the result is empty and may then lie beyond the list,
    // so callers test the name before they use it.
    int32_t n = 0;
    SplitCode(code, joystickIndex, n);
    // InputJoystickControl answers -1 both for a position outside the list and for a button, hat
    // or axis the controller lacks, so this one test covers both.
    if (InputJoystickControl(joystickIndex, n) < 0) return std::string();
    return ControllerControlName(n);
}

// Reads the form that InputControlGetSettingName writes, already in upper case, and returns the
// present code or 0. The number in the text is the one saved with the settings; map turns it into
// a position in the present list, which may differ.
int32_t ParseControllerControl(const std::string& upper, const utilArrayLong& map) {
    const std::string prefix = "CONTROLLER";
    // The first blank ends the controller number; later blanks belong to the control's name.
    // "CONTROLLER2 X-AXIS LEFT" splits into "2" and "X-AXIS LEFT".
    size_t blank = upper.find(' ');
    // The prefix holds no blank, so once it matches, the blank lies at index 10 or later and the
    // length taken for the number cannot go below zero.
    if (upper.compare(0, prefix.size(), prefix) != 0 || blank == std::string::npos) return 0;
    std::string number = upper.substr(prefix.size(), blank - prefix.size());
    if (!UtilIsInteger(number)) return 0;
    // Read in 64 bits: numbers down to -2147483648 are integers, and k - 1
    // must not wrap.
    int64_t k = 0;
    // When from_chars cannot read the number or it does not fit, k stays 0 and the range test
    // below turns the text away.
    std::from_chars(number.data(), number.data() + number.size(), k);
    if (k < 1 || k > static_cast<int64_t>(map.items.size())) return 0;
    // The entry is -1 when no present controller matched the saved ids. InputJoystickControl then
    // returns -1 for every n, and the result is 0.
    int32_t joystickIndex = map.items[static_cast<size_t>(k - 1)];
    std::string rest = upper.substr(blank + 1);
    for (int32_t n = 1; n <= controlsPerController; ++n) {
        // Compares with the names ControllerControlName produces, so whatever was written can be
        // read back. Changing a name there makes bindings saved under the old one unreadable.
        if (rest != UtilUpperCase(ControllerControlName(n))) continue;
        int32_t code = InputJoystickControl(joystickIndex, n);
        // Turns the -1 of an absent control into 0, the value this parser uses for no control.
        return code > 0 ? code : 0;
    }
    return 0;
}

// Analog controls present, in the order the controls menu offers them.
std::vector<int32_t> AnalogControls() {
    // Mouse left, right, up, down: the order is that of the menu, not of the codes.
    std::vector<int32_t> codes = {120, 121, codeMouseUp, codeMouseDown};
    // Scroll up comes before scroll down here, so the codes are not ascending.
    if (PlatformInputWheelPresent()) codes.insert(codes.end(), {125, 124});
    if (PlatformInputHorizontalWheelPresent()) codes.insert(codes.end(), {122, 123});
    // X left/right, Y up/down, then Z, R, U, V as up/down.
    const int32_t order[] = {40, 41, 43, 42, 45, 44, 35, 34, 37, 36, 39, 38};
    for (size_t j = 0; j < unit.joysticks.size(); ++j) {
        // Axes the controller lacks yield -1 and are skipped, so the number of entries per
        // controller varies. With only X and Y, the first controller adds 166, 167, 169 and 168.
        for (int32_t n : order) {
            int32_t code = InputJoystickControl(static_cast<int32_t>(j), n);
            if (code > 0) codes.push_back(code);
        }
    }
    return codes;
}

} // namespace

// The text is cleared first, so a code below 1 or a control that is not present leaves it empty
// rather than unchanged.
void InputControlGetDisplayName(int32_t code, std::string& text) {
    text.clear();
    if (code < 1) return;
    if (code <= codeMouseUp) {
        text = controlNames[code - 1];
        return;
    }
    int32_t joystickIndex = 0;
    std::string name = PresentControllerControl(code, joystickIndex);
    if (name.empty()) return;
    // Shows the device name and not its position, so two controllers with the same name give the
    // same text. Use InputControlGetSettingName where the text has to be read back.
    text = name + " (" + unit.joysticks[static_cast<size_t>(joystickIndex)].name + ")";
}

// Fixed controls use their display name as the settings name too, so editing an entry of
// controlNames also changes what is written to and accepted from the settings.
void InputControlGetSettingName(int32_t code, std::string& text) {
    if (code <= codeMouseUp) {
        InputControlGetDisplayName(code, text);
        return;
    }
    text.clear();
    int32_t joystickIndex = 0;
    std::string name = PresentControllerControl(code, joystickIndex);
    if (name.empty()) return;
    // The number is the position in the present list plus 1: code 172 becomes "Controller2 Button
    // 1". It means something later only together with the controller ids that InputControlSetSave
    // writes beside it.
    text = "Controller" + std::to_string(joystickIndex + 1) + " " + name;
}

// Ignores case and returns 0 for a text that names no control. The fixed table is tried first; map
// matters only for controller names.
int32_t InputControlParseName(const std::string& text, const utilArrayLong& map) {
    std::string upper = UtilUpperCase(text);
    for (int32_t i = 0; i < codeMouseUp; ++i) {
        if (upper == UtilUpperCase(controlNames[i])) return i + 1;
    }
    return ParseControllerControl(upper, map);
}

// Decided from the code alone, whether or not the controller is present.
bool InputControlIsAnalog(int32_t code) {
    if (code >= codeMouseDown && code <= codeMouseUp) return true;
    if (code <= codeMouseUp) return false;
    int32_t joystickIndex = 0;
    int32_t n = 0;
    SplitCode(code, joystickIndex, n);
    // Controls 33 to 45, the hat and the axis halves, count as analog; buttons 1 to 32 do not. The
    // hat is not among the controls that AnalogControls lists.
    return n > lastButton;
}

// Index counts from 0, and 0 as the result marks the end, so a caller can step upward until it
// gets 0. The list is built anew on each call; an index keeps its meaning only while the
// controllers and wheels present stay the same.
int32_t InputAnalogControlByIndex(int32_t index) {
    std::vector<int32_t> codes = AnalogControls();
    if (index < 0 || static_cast<size_t>(index) >= codes.size()) return 0;
    return codes[static_cast<size_t>(index)];
}
