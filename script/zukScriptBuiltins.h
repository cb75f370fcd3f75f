// The script runtime's built-in routines, called by number from script code.
#pragma once

#include <cstdint>

// ---- Built-in routines ----
// 1 when the built-in of that number ran; 0 for a bad index or number.
int32_t ScriptBuiltinRun(int32_t scriptIndex, int32_t threadIndex, int32_t number);
// Parameter 1 is the exclusive upper bound and parameter 2 receives the number. Like all routines
// below, it takes IDs, not the indices that ScriptBuiltinRun takes.
int32_t ScriptBuiltinRandom(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateTime(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeGetMusic(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeSetMusic(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinFullscreenGet(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinDisplayModeText(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinDisplayModeIndex(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeGetSound(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeSetSound(int32_t scriptId, int32_t threadId);
// Parameters 1 to 3 are the action, the control code and a percent; nothing is written back.
int32_t ScriptBuiltinInputBindKey(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputClearKeys(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputActionKey(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputActionId(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputActionName(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputKeyCode(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputKeyAction(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputKeyName(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputControlSetFind(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputActionCount(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputFlushKeys(int32_t scriptId, int32_t threadId);
// Parameter 1 receives the control code, or 0 for none. The call uses up the events it fetched, so
// store the result instead of asking twice.
int32_t ScriptBuiltinInputLastKey(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeGetApp(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeSetApp(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinLength(int32_t scriptId, int32_t threadId);
// Parameter 1 is the target's file name without folder and extension, 2 the event code, 3 the
// event name. The return value is 1 even when nothing was delivered.
int32_t ScriptBuiltinScriptEventSend(int32_t scriptId, int32_t threadId);
// Parameters 1 to 3 are the text, the start counted from 1 and the number of bytes; parameter 4
// receives the part.
int32_t ScriptBuiltinCopy(int32_t scriptId, int32_t threadId);
// Parameters 1 to 3 are the display, the font's name and the text; parameter 4 receives the width.
int32_t ScriptBuiltinFontTextWidth(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarGetBool(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarGetInt(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarGetString(int32_t scriptId, int32_t threadId);
// The setters take the state ID, the variable's name and the new value; the getters above use the
// same layout with parameter 3 as the result.
int32_t ScriptBuiltinStateVarSetBool(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarSetInt(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinStateVarSetString(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinChr(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputMouseSwapped(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeGetVoice(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinAudioVolumeSetVoice(int32_t scriptId, int32_t threadId);
int32_t ScriptBuiltinInputJoystickCount(int32_t scriptId, int32_t threadId);
