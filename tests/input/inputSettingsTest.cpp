// Saving control sets to settings.ini and loading them back from
// hand-written sections: good, damaged, stale, and with controller maps.
#include <string>

#include "tests/input/inputFixture.h"

namespace {

// Puts CR LF after every line, the last one included, which is the line ending the saved file is
// expected to have.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// Holds a set with two actions and the helpers to write a settings file and look at the bindings a
// load leaves. The ids stay 0 until MakeGameSet runs, so a test can write its file before the set
// exists.
class ControlSetSettings : public InputTest {
  protected:
    // The game's way: create, add actions, bind defaults, then load.
    void MakeGameSet() {
        set = InputControlSetCreate("Game Controls", true);
        // The actions must exist before the load: it matches the names in the file with the set's
        // actions and does not create missing ones.
        fire = InputControlSetAddAction(set, "Fire");
        jump = InputControlSetAddAction(set, "Jump");
        InputActionAddControl(fire, 27, 100);
        InputActionAddControl(jump, 104, 100);
    }
    void Write(const std::string& text) { folders.writeFile(SettingsFile(), text); }
    std::vector<int32_t> Bindings(int32_t actionId) {
        std::vector<int32_t> codes;
        // A code of 0 marks the end of the list, so no count is needed.
        for (int32_t i = 0; InputActionGetControl(actionId, i) != 0; ++i) {
            codes.push_back(InputActionGetControl(actionId, i));
        }
        return codes;
    }
    // Gives 0 for a code that moves the pointer in no direction. The position within the direction
    // is not reported.
    int32_t Direction(int32_t code) {
        int32_t direction = 0;
        int32_t position = -1;
        InputPointerActionFindControl(set, code, direction, position);
        return direction;
    }
    int32_t set = 0;
    int32_t fire = 0;
    int32_t jump = 0;
};

TEST_F(ControlSetSettings, SavedSetWritesItsKeysAndLoadsBack) {
    MakeGameSet();
    InputActionAddControl(fire, 114, 50);
    InputPointerActionAddControl(set, 3, 16, 50);
    InputPointerActionAddControl(set, 2, 120, 100); // maps the mouse
    InputUnitFinalization();                        // saves the sets with the save flag

    std::string text = folders.readFile(SettingsFile());
    // Each line is looked for on its own, so the order is not checked. The CR LF belongs to the
    // text searched for: without it "Action Count=2" would match "Action Count=20" as well.
    const char* const expected[] = {"[Input Control Set Game Controls]\r\n",
                                    "Game Controllers=0\r\n",
                                    "Action Count=2\r\n",
                                    "Action 1=Fire\r\n",
                                    "Action 1 Controls=2\r\n",
                                    "Action 1 Control 1=Left Control 100\r\n",
                                    "Action 1 Control 2=Mouse Left Button 50\r\n",
                                    "Action 2=Jump\r\n",
                                    "Action 2 Controls=1\r\n",
                                    "Action 2 Control 1=Space 100\r\n",
                                    "Pointer Map Mouse=Yes\r\n",
                                    "Pointer Action 1 Controls=0\r\n",
                                    "Pointer Action 3 Controls=1\r\n",
                                    "Pointer Action 3 Control 1=Right Arrow 50\r\n",
                                    "Pointer Action 4 Controls=0\r\n"};
    for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line;
    // The built-in menu set is not among the saved ones.
    EXPECT_EQ(text.find("Menu Controls"), std::string::npos);

    // Starting the unit anew drops the sets in memory, so the bindings checked below can come only
    // from the file.
    InputUnitInitialization();
    set = InputControlSetCreate("Game Controls", true);
    fire = InputControlSetAddAction(set, "Fire");
    jump = InputControlSetAddAction(set, "Jump");
    InputActionAddControl(fire, 11, 100); // new defaults, replaced by the saved ones
    InputControlSetLoad(set);
    // The saved list replaces the new default 11 and does not add to it; the saved order is kept.
    EXPECT_EQ(Bindings(fire), (std::vector<int32_t>{27, 114}));
    EXPECT_EQ(InputActionGetControlPercent(fire, 1), 50);
    EXPECT_EQ(Bindings(jump), (std::vector<int32_t>{104}));
    EXPECT_EQ(Direction(16), 3);
}

TEST_F(ControlSetSettings, HandWrittenSectionSkipsWhatItCannotUse) {
    // Action 1 names no action of the set and is skipped with its bindings. Of the five bindings
    // of Action 2, Tab has no percent, "lots" is no number and one key name is unknown, which
    // leaves Left Control and E. Action 4 lies past the count of 3, so Q is not read.
    Write(Lines({"[Video]",
                 "Width=800",
                 "[input control set GAME CONTROLS]",
                 "Action Count=3",
                 "Action 1=Retired Action",
                 "Action 1 Controls=1",
                 "Action 1 Control 1=Space 100",
                 "Action 2=fire",
                 "Action 2 Controls=5",
                 "Action 2 Control 1=Left Control 250",
                 "Action 2 Control 2=Tab",
                 "Action 2 Control 3=Enter lots",
                 "Action 2 Control 4=No Such Key 100",
                 "Action 2 Control 5=  E -3  ",
                 "Action 3=Jump",
                 "Action 4=Fire",
                 "Action 4 Controls=1",
                 "Action 4 Control 1=Q 100",
                 "Pointer Map Mouse=NO",
                 "Pointer Action 1 Controls=2",
                 "Pointer Action 1 Control 1=Down Arrow 75",
                 "Pointer Action 1 Control 2=Mouse Up 100",
                 "Pointer Action 4 Controls=1",
                 "Pointer Action 4 Control 1=Space 20"}));
    MakeGameSet();
    InputPointerActionAddControl(set, 4, 14, 50); // moved to direction 1 by the file
    InputPointerActionAddControl(set, 2, 15, 50); // a default the file leaves alone
    InputControlSetLoad(set);

    EXPECT_EQ(Bindings(fire), (std::vector<int32_t>{27, 32}));
    // 250 is limited to 100, and the -3 of the second binding is raised to 0; a percent out of
    // range does not drop the binding.
    EXPECT_EQ(InputActionGetControlPercent(fire, 0), 100);
    EXPECT_EQ(InputActionGetControlPercent(fire, 1), 0);
    // Listed without a count: its bindings are gone; Space went to the pointer.
    EXPECT_TRUE(Bindings(jump).empty());
    EXPECT_EQ(Direction(14), 1);
    EXPECT_EQ(Direction(15), 2);
    EXPECT_EQ(Direction(104), 4);
    // The retired action was not added to the set.
    EXPECT_EQ(InputControlSetGetActionCount(set), 2);
}

TEST_F(ControlSetSettings, MapMouseFlagFollowsTheFileAndDefaultsToTheSet) {
    MakeGameSet();
    // Binding this mouse code turns the map flag on, so the "No" in the file has something to turn
    // off.
    InputPointerActionAddControl(set, 1, 119, 100);
    Write(Lines({"[Input Control Set Game Controls]", "Pointer Map Mouse=No"}));
    InputControlSetLoad(set);
    // The flag is checked through a save, which writes it out as Yes or No.
    InputControlSetSave(set);
    EXPECT_NE(folders.readFile(SettingsFile()).find("Pointer Map Mouse=No\r\n"), std::string::npos);

    Write(Lines({"[Input Control Set Game Controls]", "Pointer Map Mouse=maybe"}));
    // The load above turned the flag off, so it is turned on again here. "maybe" is neither Yes
    // nor No, and the set's own value then has to stay.
    InputPointerActionAddControl(set, 1, 119, 100);
    InputControlSetLoad(set);
    InputControlSetSave(set);
    EXPECT_NE(folders.readFile(SettingsFile()).find("Pointer Map Mouse=Yes\r\n"),
              std::string::npos);
}

TEST_F(ControlSetSettings, DamagedCountsAreCapped) {
    // Counts stop at 1000, so entry 1000 is still read and 1001 is not. Without the limit each
    // loop would run up to 2147483647 times.
    Write(Lines({"[Input Control Set Game Controls]", "Game Controllers=2147483647",
                 "Action Count=2147483647", "Action 1=Fire", "Action 1 Controls=2147483647",
                 "Action 1 Control 1=Left Alt 100", "Action 1000=Jump", "Action 1000 Controls=1",
                 "Action 1000 Control 1=B 100", "Action 1001=Fire", "Action 1001 Controls=1",
                 "Action 1001 Control 1=C 100", "Pointer Action 2 Controls=2147483647",
                 "Pointer Action 2 Control 1000=Numpad 4 100",
                 "Pointer Action 2 Control 1001=Numpad 6 100"}));
    MakeGameSet();
    InputControlSetLoad(set);
    // Had Action 1001 been read, it would have given fire the binding to C.
    EXPECT_EQ(Bindings(fire), (std::vector<int32_t>{12}));
    EXPECT_EQ(Bindings(jump), (std::vector<int32_t>{18}));
    EXPECT_EQ(Direction(76), 2);
    EXPECT_EQ(Direction(78), 0);
}

TEST_F(ControlSetSettings, MissingSectionOrSetChangesNothing) {
    MakeGameSet();
    // No settings file has been written yet, so there is no section to load and the defaults stay.
    InputControlSetLoad(set);
    InputControlSetLoad(99);
    InputControlSetSave(99);
    EXPECT_EQ(Bindings(fire), (std::vector<int32_t>{27}));
    // Saving an unknown set writes nothing, not even an empty section.
    EXPECT_TRUE(folders.readFile(SettingsFile()).empty());
}

// Two identical controllers, vendor 5 and product 12.
class ControllerMaps : public ControlSetSettings {
  protected:
    // Vendor and product are the same for both, so only their order can tell the two controllers
    // apart.
    std::vector<virtualJoystickLayout> Controllers() override {
        return {{2, 4, 0, 5, 12, "Pad"}, {2, 4, 0, 5, 12, "Pad"}};
    }
    // Loads a section with a single binding for fire. The controller lines go in right after the
    // header and must bring their own line ends. The set is kept between calls, so each load has
    // to replace the bindings of the one before.
    void LoadBinding(const char* controllers, const char* binding) {
        Write(std::string("[Input Control Set Game Controls]\r\n") + controllers +
              "Action Count=1\r\nAction 1=Fire\r\nAction 1 Controls=1\r\nAction 1 Control 1=" +
              binding + "\r\n");
        InputControlSetLoad(set);
    }
};

TEST_F(ControllerMaps, SavedIdsFindTheSameControllers) {
    MakeGameSet();
    // Controllers count from 0 in the code and from 1 in the file, so controller 1 is written as
    // Controller2. The binding is fire's second, after the default 27.
    InputActionAddControl(fire, InputJoystickControl(1, 3), 100);
    InputControlSetSave(set);
    std::string text = folders.readFile(SettingsFile());
    EXPECT_NE(text.find("Game Controllers=2\r\nController 1=5;12\r\nController 2=5;12\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Action 1 Control 2=Controller2 Button 3 100\r\n"), std::string::npos);

    // Code 0 stands for a dropped binding. In the second row "abc" matches no controller, and
    // 65541 is 65536 + 5, of which the low 16 bits give vendor 5. In the third row product 13 is
    // not present, in the fourth each id lacks a half, and in the last the count of 1 leaves the
    // second controller line unread.
    const std::pair<const char*, int32_t> rows[] = {
        {"Game Controllers=2\r\nController 1=5;12\r\nController 2=5;12\r\n",
         InputJoystickControl(1, 3)},
        // The second saved controller is the first present one left.
        {"Game Controllers=2\r\nController 1=abc\r\nController 2=65541;12\r\n",
         InputJoystickControl(0, 3)},
        {"Game Controllers=2\r\nController 1=5;12\r\nController 2=5;13\r\n", 0},
        {"Game Controllers=2\r\nController 1=5\r\nController 2=;12\r\n", 0},
        {"Game Controllers=1\r\nController 1=5;12\r\nController 2=5;12\r\n", 0},
    };
    for (const auto& [controllers, code] : rows) {
        LoadBinding(controllers, "Controller2 Button 3 100");
        // For a dropped binding the list must be empty: neither the default nor the result of an
        // earlier row may remain.
        EXPECT_EQ(Bindings(fire), code > 0 ? std::vector<int32_t>{code} : std::vector<int32_t>{})
            << controllers;
    }
}

// Only one of two saved controllers is present. The first saved one takes it, and a present
// controller is given out once, so the second finds none although its ids are the same.
class OneController : public ControllerMaps {
  protected:
    std::vector<virtualJoystickLayout> Controllers() override { return {{2, 4, 0, 5, 12, "Pad"}}; }
};

TEST_F(OneController, BindingsToAMissingControllerAreDropped) {
    MakeGameSet();
    LoadBinding("Game Controllers=2\r\nController 1=5;12\r\nController 2=5;12\r\n",
                "Controller2 Button 3 100");
    EXPECT_TRUE(Bindings(fire).empty());
    // The same controller lines with a binding to the first controller show that the loss of the
    // second does not affect it.
    LoadBinding("Game Controllers=2\r\nController 1=5;12\r\nController 2=5;12\r\n",
                "Controller1 Button 3 100");
    EXPECT_EQ(Bindings(fire), (std::vector<int32_t>{InputJoystickControl(0, 3)}));
}

} // namespace
