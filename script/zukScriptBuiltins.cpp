// zukScriptBuiltins: the routines script code reaches with CALLBUILTIN, each a
// bridge from the calling thread's parameters to one framework operation.
// Depends on zukState, zukAudio, zukGraphics, zukInput, zukFont, zukUtilities
// and platformClock.
#include "script/zukScriptBuiltins.h"
#include "script/zukScript.h"
#include "script/zukScriptEvents.h"
#include "script/zukScriptTable.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>

#include "framework/zukAudio.h"
#include "framework/zukFont.h"
#include "framework/zukGraphics.h"
#include "framework/zukInput.h"
#include "framework/zukState.h"
#include "framework/zukUtilities.h"
#include "platform/platformClock.h"

namespace {

// The paramGet and paramSet overloads give the templates below one name for all three kinds, so
// the type of the last argument picks the runtime call. A missing parameter arrives here as 0.
void paramGet(int32_t scriptId, int32_t threadId, int32_t n, int32_t& value) {
    ScriptParamGetInt(scriptId, threadId, n, value);
}

void paramGet(int32_t scriptId, int32_t threadId, int32_t n, bool& value) {
    ScriptParamGetBool(scriptId, threadId, n, value);
}

void paramGet(int32_t scriptId, int32_t threadId, int32_t n, std::string& value) {
    ScriptParamGetString(scriptId, threadId, n, value);
}

void paramSet(int32_t scriptId, int32_t threadId, int32_t n, int32_t value) {
    ScriptParamSetInt(scriptId, threadId, n, value);
}

// The kind stored for the script follows the argument's static type: a bool expression lands here
// and an int32_t in the overload above, so changing a variable's type also changes what the script
// receives.
void paramSet(int32_t scriptId, int32_t threadId, int32_t n, bool value) {
    ScriptParamSetBool(scriptId, threadId, n, value);
}

// Pass a std::string, not a literal or char pointer: C++ prefers the built-in pointer-to-bool
// conversion, so such an argument would pick the bool overload and store true.
void paramSet(int32_t scriptId, int32_t threadId, int32_t n, const std::string& value) {
    ScriptParamSetString(scriptId, threadId, n, value);
}

int32_t intParam(int32_t scriptId, int32_t threadId, int32_t n) {
    int32_t value = 0;
    paramGet(scriptId, threadId, n, value);
    return value;
}

std::string textParam(int32_t scriptId, int32_t threadId, int32_t n) {
    std::string value;
    paramGet(scriptId, threadId, n, value);
    return value;
}

// p1 -> p2 and (p1, p2) -> p3 through one lookup of the input unit.
int32_t intToInt(int32_t scriptId, int32_t threadId, int32_t (*lookup)(int32_t)) {
    // The lookup has returned before parameter 2 is written, so a script may reuse that parameter
    // for anything beforehand.
    paramSet(scriptId, threadId, 2, lookup(intParam(scriptId, threadId, 1)));
    return 1;
}

// Both inputs are read into locals, in order, before the lookup runs; the answer goes to parameter
// 3, leaving the inputs as they were.
int32_t intsToInt(int32_t scriptId, int32_t threadId, int32_t (*lookup)(int32_t, int32_t)) {
    const int32_t first = intParam(scriptId, threadId, 1);
    const int32_t second = intParam(scriptId, threadId, 2);
    paramSet(scriptId, threadId, 3, lookup(first, second));
    return 1;
}

// For lookups that hand text back through a reference. The string starts empty, so a lookup that
// leaves it alone gives the script an empty text.
int32_t intToText(int32_t scriptId, int32_t threadId, void (*lookup)(int32_t, std::string&)) {
    std::string text;
    lookup(intParam(scriptId, threadId, 1), text);
    paramSet(scriptId, threadId, 2, text);
    return 1;
}

// (stateId, name) -> p3, and (stateId, name, p3) into the state's variable.
template <typename T>
int32_t stateVarGet(int32_t scriptId, int32_t threadId,
                    void (*get)(int32_t, const std::string&, T&)) {
    const int32_t stateId = intParam(scriptId, threadId, 1);
    const std::string name = textParam(scriptId, threadId, 2);
    // Value-initialized to false, 0 or the empty text, which is what the script gets when the
    // getter does not touch it.
    T value{};
    get(stateId, name, value);
    paramSet(scriptId, threadId, 3, value);
    return 1;
}

// T is named by the caller and fixes how parameter 3 is read; Arg is deduced from the setter, so
// setters taking a plain value and setters taking a const reference both fit.
template <typename T, typename Arg>
int32_t stateVarSet(int32_t scriptId, int32_t threadId,
                    void (*set)(int32_t, const std::string&, Arg)) {
    const int32_t stateId = intParam(scriptId, threadId, 1);
    const std::string name = textParam(scriptId, threadId, 2);
    T value{};
    paramGet(scriptId, threadId, 3, value);
    set(stateId, name, value);
    return 1;
}

// The audio unit keeps volumes as 0..1; scripts see whole percents, halves
// going to the even neighbour (the default rounding mode).
int32_t getVolume(int32_t scriptId, int32_t threadId, double (*get)()) {
    // Rounding matters because the product is rarely exact: 0.29 * 100.0 comes out just under 29,
    // and a bare cast would show 28. An exact half such as 0.125 gives 12.5 and becomes 12, while
    // 0.375 gives 37.5 and becomes 38.
    paramSet(scriptId, threadId, 1, static_cast<int32_t>(std::nearbyint(get() * 100.0)));
    return 1;
}

// The inverse of getVolume: 45 becomes 0.45. The divisor is a double, as an integer division would
// turn each percent below 100 into 0. The percent is not limited here, so 150 reaches the setter
// as 1.5.
int32_t setVolume(int32_t scriptId, int32_t threadId, void (*set)(double)) {
    set(intParam(scriptId, threadId, 1) / 100.0);
    return 1;
}

// The last part of a file name, after its folders.
std::string fileNamePart(const std::string& fileName) {
    const size_t slash = fileName.find_last_of("\\/");
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

} // namespace

int32_t ScriptBuiltinRandom(int32_t scriptId, int32_t threadId) {
    const int32_t n = intParam(scriptId, threadId, 1);
    // Reseeded before every draw, so draws within one millisecond agree.
    std::mt19937 generator(PlatformClockGetUtcTimeOfDay());
    int32_t result = 0;
    // The distribution needs its lower bound not above its upper one; n = 0 would ask for 0 to -1.
    // For n of 0 or less the result therefore stays 0, and n = 6 draws from 0 to 5.
    if (n > 0) {
        result = std::uniform_int_distribution<int32_t>(0, n - 1)(generator);
    }
    paramSet(scriptId, threadId, 2, result);
    return 1;
}

// The time belongs to whichever state is current at the call; the script cannot name another one.
int32_t ScriptBuiltinStateTime(int32_t scriptId, int32_t threadId) {
    paramSet(scriptId, threadId, 1, StateGetTime(StateGetCurrent()));
    return 1;
}

// The volume getters write parameter 1 and the setters read it, so a script can read a volume,
// change it and set it with the same parameter layout.
int32_t ScriptBuiltinAudioVolumeGetMusic(int32_t scriptId, int32_t threadId) {
    return getVolume(scriptId, threadId, AudioVolumeGetMusic);
}

int32_t ScriptBuiltinAudioVolumeSetMusic(int32_t scriptId, int32_t threadId) {
    return setVolume(scriptId, threadId, AudioVolumeSetMusic);
}

int32_t ScriptBuiltinFullscreenGet(int32_t scriptId, int32_t threadId) {
    paramSet(scriptId, threadId, 1, GraphicsIsFullscreen());
    return 1;
}

// Does by hand what intToText does for one input, since this lookup takes two numbers before the
// text; hence the result sits in parameter 3.
int32_t ScriptBuiltinDisplayModeText(int32_t scriptId, int32_t threadId) {
    const int32_t monitor = intParam(scriptId, threadId, 1);
    const int32_t modeIndex = intParam(scriptId, threadId, 2);
    std::string text;
    GraphicsMonitorGetModeText(monitor, modeIndex, text);
    paramSet(scriptId, threadId, 3, text);
    return 1;
}

int32_t ScriptBuiltinDisplayModeIndex(int32_t scriptId, int32_t threadId) {
    return intToInt(scriptId, threadId, GraphicsDisplayGetModeIndex);
}

int32_t ScriptBuiltinAudioVolumeGetSound(int32_t scriptId, int32_t threadId) {
    return getVolume(scriptId, threadId, AudioVolumeGetSound);
}

int32_t ScriptBuiltinAudioVolumeSetSound(int32_t scriptId, int32_t threadId) {
    return setVolume(scriptId, threadId, AudioVolumeSetSound);
}

int32_t ScriptBuiltinInputBindKey(int32_t scriptId, int32_t threadId) {
    const int32_t actionId = intParam(scriptId, threadId, 1);
    const int32_t code = intParam(scriptId, threadId, 2);
    const int32_t percent = intParam(scriptId, threadId, 3);
    // Only the low byte of the percent is kept, so 100 passes unchanged while 300 arrives as 44
    // and -1 as 255.
    InputActionAddControl(actionId, code, static_cast<uint8_t>(percent & 0xFF));
    return 1;
}

int32_t ScriptBuiltinInputClearKeys(int32_t scriptId, int32_t threadId) {
    InputActionClearControls(intParam(scriptId, threadId, 1));
    return 1;
}

// The action and key lookups below differ only in the function they pass on; the helper's name
// tells the layout, with the result in the parameter right after the inputs.
int32_t ScriptBuiltinInputActionKey(int32_t scriptId, int32_t threadId) {
    return intsToInt(scriptId, threadId, InputActionGetControl);
}

int32_t ScriptBuiltinInputActionId(int32_t scriptId, int32_t threadId) {
    return intsToInt(scriptId, threadId, InputControlSetGetAction);
}

int32_t ScriptBuiltinInputActionName(int32_t scriptId, int32_t threadId) {
    return intToText(scriptId, threadId, InputActionGetName);
}

int32_t ScriptBuiltinInputKeyCode(int32_t scriptId, int32_t threadId) {
    return intToInt(scriptId, threadId, InputAnalogControlByIndex);
}

int32_t ScriptBuiltinInputKeyAction(int32_t scriptId, int32_t threadId) {
    return intsToInt(scriptId, threadId, InputControlSetFindActionByControl);
}

int32_t ScriptBuiltinInputKeyName(int32_t scriptId, int32_t threadId) {
    return intToText(scriptId, threadId, InputControlGetDisplayName);
}

// Reads a name instead of a number, so none of the int helpers fits; the result still follows its
// input, in parameter 2.
int32_t ScriptBuiltinInputControlSetFind(int32_t scriptId, int32_t threadId) {
    const std::string name = textParam(scriptId, threadId, 1);
    paramSet(scriptId, threadId, 2, InputControlSetFind(name));
    return 1;
}

int32_t ScriptBuiltinInputActionCount(int32_t scriptId, int32_t threadId) {
    return intToInt(scriptId, threadId, InputControlSetGetActionCount);
}

// Fetches the active control set's events into a local buffer and drops them. No parameter is read
// or written, so the IDs stay unnamed.
int32_t ScriptBuiltinInputFlushKeys(int32_t, int32_t) {
    inputBuffer events;
    InputGetControlEvents(InputControlSetGetActive(), events);
    return 1;
}

int32_t ScriptBuiltinInputLastKey(int32_t scriptId, int32_t threadId) {
    inputBuffer events;
    InputGetControlEvents(InputControlSetGetActive(), events);
    // Stays 0 when no event qualifies, which is how the script learns that there was nothing.
    int32_t code = 0;
    for (const inputEvent& event : events) {
        // Takes the first event in buffer order whose value is 0 and whose control is not analog.
        // The rest of the fetched batch is discarded with the buffer.
        if (event.value == 0 && !InputControlIsAnalog(event.id)) {
            code = event.id;
            break;
        }
    }
    paramSet(scriptId, threadId, 1, code);
    return 1;
}

int32_t ScriptBuiltinAudioVolumeGetApp(int32_t scriptId, int32_t threadId) {
    return getVolume(scriptId, threadId, AudioVolumeGetApp);
}

int32_t ScriptBuiltinAudioVolumeSetApp(int32_t scriptId, int32_t threadId) {
    return setVolume(scriptId, threadId, AudioVolumeSetApp);
}

int32_t ScriptBuiltinLength(int32_t scriptId, int32_t threadId) {
    const std::string text = textParam(scriptId, threadId, 1);
    // Counts bytes, not characters: a letter that takes two bytes in UTF-8 adds 2.
    // ScriptBuiltinCopy counts the same way, so lengths and positions agree.
    paramSet(scriptId, threadId, 2, static_cast<int32_t>(text.size()));
    return 1;
}

int32_t ScriptBuiltinScriptEventSend(int32_t scriptId, int32_t threadId) {
    // The script gives the bare name and the extension is added here. Both sides are upper-cased
    // and folders are cut off, so "menu" finds "ui/Menu.vmc".
    const std::string name = UtilUpperCase(textParam(scriptId, threadId, 1) + ".vmc");
    const int32_t code = intParam(scriptId, threadId, 2);
    const std::string eventName = textParam(scriptId, threadId, 3);
    for (int32_t i = 0; i < ScriptCount(); ++i) {
        const script* record = ScriptAt(i);
        // The null test must come first, as the file name is read through the same pointer.
        if (record == nullptr || UtilUpperCase(fileNamePart(record->fileName)) != name) {
            continue;
        }
        const script& target = *record;
        // Only the first match counts, even when it is skipped: the caller's
        // own script and a script already running are never re-entered.
        if (target.id != scriptId && !target.threads.empty() && !target.threads[0].running) {
            // ScriptListenerRun gets the table index i, whereas the test above compares IDs; the
            // two are different numbers and must not be swapped.
            ScriptListenerRun(i, code, eventName);
        }
        // Ends the search whether or not the event was delivered, so a second script with the same
        // file name is not tried, and the record is not touched after the listener has run.
        break;
    }
    return 1;
}

// Positions start at 1 and both ends are cut to the text. For "abcdef", index 3 and count 2, last
// is 4 and substr(2, 2) gives "cd"; with count 100, last is 6 and the result is "cdef".
int32_t ScriptBuiltinCopy(int32_t scriptId, int32_t threadId) {
    const std::string text = textParam(scriptId, threadId, 1);
    // The arithmetic is 64-bit so that index + count - 1 cannot overflow when a script passes the
    // largest int32 as count to mean "the rest".
    const int64_t length = static_cast<int64_t>(text.size());
    // An index below 1 is moved to 1 without shortening the count: index -1 with count 2 gives the
    // first two bytes.
    const int64_t index = std::max<int64_t>(intParam(scriptId, threadId, 2), 1);
    const int64_t count = intParam(scriptId, threadId, 3);
    std::string part;
    // An index past the end or a negative count leaves the part empty. A count of 0 passes, but
    // then last is index - 1 and the length works out to 0.
    if (index <= length && count >= 0) {
        const int64_t last = std::min(index + count - 1, length);
        part = text.substr(static_cast<size_t>(index - 1), static_cast<size_t>(last - index + 1));
    }
    paramSet(scriptId, threadId, 4, part);
    return 1;
}

int32_t ScriptBuiltinFontTextWidth(int32_t scriptId, int32_t threadId) {
    const int32_t displayId = intParam(scriptId, threadId, 1);
    const std::string fontName = textParam(scriptId, threadId, 2);
    const std::string text = textParam(scriptId, threadId, 3);
    const int32_t fontId = FontIdByName(displayId, fontName);
    // Font ID 0 means that no font of this name was found for the display; the width is then 0 and
    // FontTextWidth is not called.
    paramSet(scriptId, threadId, 4, fontId != 0 ? FontTextWidth(fontId, text) : 0);
    return 1;
}

// The template argument has to match the getter's reference type; it also decides which paramSet
// overload stores parameter 3.
int32_t ScriptBuiltinStateVarGetBool(int32_t scriptId, int32_t threadId) {
    return stateVarGet<bool>(scriptId, threadId, StateVariableGetBool);
}

int32_t ScriptBuiltinStateVarGetInt(int32_t scriptId, int32_t threadId) {
    return stateVarGet<int32_t>(scriptId, threadId, StateVariableGetInteger);
}

int32_t ScriptBuiltinStateVarGetString(int32_t scriptId, int32_t threadId) {
    return stateVarGet<std::string>(scriptId, threadId, StateVariableGetString);
}

// Nothing is written back. A missing third parameter sets the variable to false, and to 0 or the
// empty text in the two setters that follow.
int32_t ScriptBuiltinStateVarSetBool(int32_t scriptId, int32_t threadId) {
    return stateVarSet<bool>(scriptId, threadId, StateVariableSetBool);
}

int32_t ScriptBuiltinStateVarSetInt(int32_t scriptId, int32_t threadId) {
    return stateVarSet<int32_t>(scriptId, threadId, StateVariableSetInteger);
}

int32_t ScriptBuiltinStateVarSetString(int32_t scriptId, int32_t threadId) {
    return stateVarSet<std::string>(scriptId, threadId, StateVariableSetString);
}

int32_t ScriptBuiltinChr(int32_t scriptId, int32_t threadId) {
    const int32_t code = intParam(scriptId, threadId, 1);
    // Only the low byte counts, so 65 and 321 both give "A". The string is built with an explicit
    // length of one byte, so code 0 makes a one-byte string, not an empty one.
    paramSet(scriptId, threadId, 2, std::string(1, static_cast<char>(code & 0xFF)));
    return 1;
}

int32_t ScriptBuiltinInputMouseSwapped(int32_t scriptId, int32_t threadId) {
    paramSet(scriptId, threadId, 1, InputMouseButtonsSwapped());
    return 1;
}

int32_t ScriptBuiltinAudioVolumeGetVoice(int32_t scriptId, int32_t threadId) {
    return getVolume(scriptId, threadId, AudioVolumeGetVoice);
}

int32_t ScriptBuiltinAudioVolumeSetVoice(int32_t scriptId, int32_t threadId) {
    return setVolume(scriptId, threadId, AudioVolumeSetVoice);
}

int32_t ScriptBuiltinInputJoystickCount(int32_t scriptId, int32_t threadId) {
    paramSet(scriptId, threadId, 1, InputJoystickCount());
    return 1;
}

namespace {

using builtinRoutine = int32_t (*)(int32_t scriptId, int32_t threadId);

// Indexed by the CALLBUILTIN routine number.
constexpr builtinRoutine builtins[] = {
    ScriptBuiltinRandom,
    ScriptBuiltinStateTime,
    ScriptBuiltinAudioVolumeGetMusic,
    ScriptBuiltinAudioVolumeSetMusic,
    ScriptBuiltinFullscreenGet,
    ScriptBuiltinDisplayModeText,
    ScriptBuiltinDisplayModeIndex,
    ScriptBuiltinAudioVolumeGetSound,
    ScriptBuiltinAudioVolumeSetSound,
    ScriptBuiltinInputBindKey,
    ScriptBuiltinInputClearKeys,
    ScriptBuiltinInputActionKey,
    ScriptBuiltinInputActionId,
    ScriptBuiltinInputActionName,
    ScriptBuiltinInputKeyCode,
    ScriptBuiltinInputKeyAction,
    ScriptBuiltinInputKeyName,
    ScriptBuiltinInputControlSetFind,
    ScriptBuiltinInputActionCount,
    ScriptBuiltinInputFlushKeys,
    ScriptBuiltinInputLastKey,
    ScriptBuiltinAudioVolumeGetApp,
    ScriptBuiltinAudioVolumeSetApp,
    ScriptBuiltinLength,
    ScriptBuiltinScriptEventSend,
    ScriptBuiltinCopy,
    ScriptBuiltinFontTextWidth,
    ScriptBuiltinStateVarGetBool,
    ScriptBuiltinStateVarGetInt,
    ScriptBuiltinStateVarGetString,
    ScriptBuiltinStateVarSetBool,
    ScriptBuiltinStateVarSetInt,
    ScriptBuiltinStateVarSetString,
    ScriptBuiltinChr,
    ScriptBuiltinInputMouseSwapped,
    ScriptBuiltinAudioVolumeGetVoice,
    ScriptBuiltinAudioVolumeSetVoice,
    ScriptBuiltinInputJoystickCount,
};

} // namespace

// The interpreter side works with table indices while the routines expect IDs, so this is where
// one is turned into the other. The number is the position in builtins, so existing entries must
// keep their order: inserting one in the middle would make script code call the wrong routine.
int32_t ScriptBuiltinRun(int32_t scriptIndex, int32_t threadIndex, int32_t number) {
    const script* owner = ScriptAt(scriptIndex);
    const scriptThread* thread = ScriptThreadAt(scriptIndex, threadIndex);
    // Both pointers are tested before their IDs are read, and the number before it indexes the
    // table. The size comes from the array, so an appended routine is reachable without a change
    // here.
    if (owner == nullptr || thread == nullptr || number < 0 ||
        number >= static_cast<int32_t>(std::size(builtins))) {
        return 0;
    }
    // Every routine in the table returns 1, so 0 from this function can only come from the check
    // above.
    return builtins[number](owner->id, thread->threadId);
}
