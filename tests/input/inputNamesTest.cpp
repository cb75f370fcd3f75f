// Control names: the fixed table, controller controls of virtual
// controllers, the settings-name parser and the analog list.
#include <string>

#include "tests/input/inputFixture.h"

namespace {

// Checks both kinds of control name, displayed and stored in settings, and the way back from a
// stored name to a code. The helpers wrap the two name calls so that a test can compare text
// directly. Without controllers only codes 1 to 126 have names; ControllerNames attaches two
// unequal pads, whose blocks of 45 codes follow. A stored name holds a controller number, which
// the parser turns into an attached controller through the map it is given.
std::string DisplayName(int32_t code) {
    std::string text;
    InputControlGetDisplayName(code, text);
    return text;
}

std::string SettingName(int32_t code) {
    std::string text;
    InputControlGetSettingName(code, text);
    return text;
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

using ControlNames = InputTest;

TEST_F(ControlNames, FixedTableRoundTripsInAnyCase) {
    utilArrayLong none;
    for (int32_t code = 1; code <= 126; ++code) {
        std::string name = DisplayName(code);
        ASSERT_FALSE(name.empty()) << code;
        // Fixed controls are displayed and stored under the same name; controller controls are
        // not.
        EXPECT_EQ(SettingName(code), name) << code;
        EXPECT_EQ(InputControlParseName(name, none), code) << name;
        EXPECT_EQ(InputControlParseName(Lower(name), none), code) << name;
    }
}

TEST_F(ControlNames, NamesOfChosenCodes) {
    const std::pair<int32_t, const char*> rows[] = {
        {1, "1"},
        {10, "0"},
        {11, "A"},
        {12, "Left Alt"},
        {19, "\\"},
        {61, "F24"},
        {96, "'"},
        {107, "`"},
        {113, "Z"},
        {114, "Mouse Left Button"},
        {119, "Mouse Down"},
        {126, "Mouse Up"},
        {0, ""},
        {-7, ""},
        {127, ""},
    };
    for (const auto& [code, name] : rows) EXPECT_EQ(DisplayName(code), name) << code;
}

TEST_F(ControlNames, ParsingIsExactAfterUpperCasing) {
    utilArrayLong none;
    EXPECT_EQ(InputControlParseName("left alt", none), 12);
    EXPECT_EQ(InputControlParseName("LEFT ALT", none), 12);
    // Case is folded, but spaces count, both inside the name and before it.
    EXPECT_EQ(InputControlParseName("LeftAlt", none), 0);
    EXPECT_EQ(InputControlParseName(" Left Alt", none), 0);
    EXPECT_EQ(InputControlParseName("", none), 0);
}

TEST_F(ControlNames, AnalogTestLooksOnlyAtTheCode) {
    // No controller is attached, so the place within a block of 45 decides: 158 is 126 + 32, the
    // last button, 159 the hat and 171 the last axis half. 172 starts the next block, and 204 is
    // its hat.
    const std::pair<int32_t, bool> rows[] = {{114, false}, {118, false}, {119, true}, {126, true},
                                             {0, false},   {158, false}, {159, true}, {171, true},
                                             {172, false}, {204, true}};
    for (const auto& [code, analog] : rows) EXPECT_EQ(InputControlIsAnalog(code), analog) << code;
}

TEST_F(ControlNames, AnalogListWithoutControllers) {
    // This platform reports a vertical wheel and no horizontal one.
    const int32_t expected[] = {120, 121, 126, 119, 125, 124, 0};
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(InputAnalogControlByIndex(i), expected[i]) << i;
    EXPECT_EQ(InputAnalogControlByIndex(-1), 0);
}

// A full controller and a small one: 12 buttons, two axes, no hat.
class ControllerNames : public InputTest {
  protected:
    std::vector<virtualJoystickLayout> Controllers() override {
        return {{6, 32, 1, 0x45e, 0x28e, "Full Pad"}, {2, 12, 0, 0x46d, 0xc216, "Gamepad"}};
    }
    // Counts j from 0 and n from 1 and checks neither: Code(2, 1) gives 217 although only two
    // controllers are attached.
    static int32_t Code(int32_t j, int32_t n) { return 126 + 45 * j + n; }
};

TEST_F(ControllerNames, PresentControlsRoundTripThroughSettingsNames) {
    ASSERT_EQ(InputJoystickCount(), 2);
    utilArrayLong map = Map({0, 1});
    int32_t present = 0;
    for (int32_t code = 127; code <= 126 + 90; ++code) {
        std::string setting = SettingName(code);
        if (DisplayName(code).empty()) {
            EXPECT_TRUE(setting.empty()) << code;
            continue;
        }
        ++present;
        EXPECT_EQ(InputControlParseName(setting, map), code) << setting;
        EXPECT_EQ(InputControlParseName(Lower(setting), map), code) << setting;
    }
    // 45 controls of the full pad; 12 buttons and four axis halves of the other.
    EXPECT_EQ(present, 45 + 12 + 4);
}

TEST_F(ControllerNames, NamesOfControllerControls) {
    const std::pair<int32_t, const char*> rows[] = {
        {Code(1, 12), "Button 12 (Gamepad)"},
        {Code(1, 13), ""},
        {Code(1, 44), ""},
        {Code(1, 40), "X-axis Left (Gamepad)"},
        {Code(1, 33), ""},
        {Code(0, 33), "POV Hat (Full Pad)"},
        {Code(0, 39), "V-axis Up (Full Pad)"},
        {Code(2, 1), ""},
    };
    for (const auto& [code, name] : rows) EXPECT_EQ(DisplayName(code), name) << code;
    EXPECT_EQ(SettingName(Code(1, 3)), "Controller2 Button 3");
    EXPECT_EQ(SettingName(Code(0, 40)), "Controller1 X-axis Left");
}

TEST_F(ControllerNames, TheMapChoosesTheController) {
    EXPECT_EQ(InputControlParseName("controller1 x-axis left", Map({0})), Code(0, 40));
    EXPECT_EQ(InputControlParseName("controller1 x-axis left", Map({1})), Code(1, 40));
    // Map entry 0 serves Controller1 and entry 1 Controller2; each holds the index of an attached
    // controller, so the stored Controller2 is index 0 here. An entry of -1, a missing entry or an
    // index without a controller gives 0.
    EXPECT_EQ(InputControlParseName("Controller2 Button 3", Map({-1, 0})), Code(0, 3));
    EXPECT_EQ(InputControlParseName("controller1 x-axis left", Map({-1})), 0);
    EXPECT_EQ(InputControlParseName("controller1 x-axis left", Map({})), 0);
    EXPECT_EQ(InputControlParseName("controller1 x-axis left", Map({2})), 0);
    EXPECT_EQ(InputControlParseName("Controller1 Z-axis Up", Map({1})), 0);
    EXPECT_EQ(InputControlParseName("Controller1 Button 13", Map({1})), 0);
}

TEST_F(ControllerNames, MalformedControllerNumbersGiveNoControl) {
    // With both controllers mapped, CONTROLLER1 BUTTON 1 itself would parse, so each 0 comes from
    // the spelling or the number. 2147483648 is one past int32_t and must not wrap; 2147483647
    // fits but lies far beyond the two map entries.
    const char* const names[] = {
        "CONTROLLER-2147483648 BUTTON 1",
        "CONTROLLER2147483647 BUTTON 1",
        "CONTROLLER2147483648 BUTTON 1",
        "CONTROLLER99999999999999999999 BUTTON 1",
        "CONTROLLER-1 BUTTON 1",
        "CONTROLLER0 BUTTON 1",
        "Controller 1 Button 5",
        "CONTROLLER+1 BUTTON 1",
        "CONTROLLER1",
        "CONTROLLER1 ",
        "CONTROLLER1 BUTTON 1 ",
        "XCONTROLLER1 BUTTON 1",
        "CONTROLLER1 BUTTON 0",
    };
    for (const char* name : names) EXPECT_EQ(InputControlParseName(name, Map({0, 1})), 0) << name;
}

TEST_F(ControllerNames, AnalogListAddsEachControllersAxes) {
    std::vector<int32_t> expected = {120, 121, 126, 119, 125, 124};
    // The halves come in pairs, one pair per axis, X first. The hat is left out, although
    // InputControlIsAnalog() accepts its code 159.
    for (int32_t n : {40, 41, 43, 42, 45, 44, 35, 34, 37, 36, 39, 38})
        expected.push_back(Code(0, n));
    for (int32_t n : {40, 41, 43, 42}) expected.push_back(Code(1, n));
    expected.push_back(0);
    // The loop also checks the closing 0, at index 22 after 6 mouse codes and 12 + 4 axis halves.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(InputAnalogControlByIndex(static_cast<int32_t>(i)), expected[i]) << i;
    }
}

} // namespace
