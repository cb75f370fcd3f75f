// Conversions between the three kinds of script value. Depends on zukUtilities.
#include <charconv>

#include "framework/zukUtilities.h"
#include "script/zukScript.h"

// Converts a script value to a bool, an integer or a string by switching on its kind; a value that
// is neither int nor bool falls to default and is read as a string. A string is true only if it
// spells "true" in any letter case, since OR with 0x20 lowers an ASCII capital: 'T' (0x54) becomes
// 't' (0x74).
bool ScriptParamToBool(const parameter& value) {
    switch (value.valueKind) {
        case scriptKindInt:
            return value.intValue != 0;
        case scriptKindBool:
            return value.boolValue;
        default: {
            const std::string& s = value.stringValue;
            return s.size() == 4 && (s[0] | 0x20) == 't' && (s[1] | 0x20) == 'r' &&
                   (s[2] | 0x20) == 'u' && (s[3] | 0x20) == 'e';
        }
    }
}

int32_t ScriptParamToInt(const parameter& value) {
    switch (value.valueKind) {
        case scriptKindInt:
            return value.intValue;
        case scriptKindBool:
            return value.boolValue ? 1 : 0;
        default: {
            if (!UtilIsInteger(value.stringValue)) return 0;
            int32_t result = 0;
            const std::string& s = value.stringValue;
            // from_chars writes result only on success, so digits beyond int32_t, such as
            // 3000000000, leave it at 0.
            std::from_chars(s.data(), s.data() + s.size(), result);
            return result;
        }
    }
}

std::string ScriptParamToString(const parameter& value) {
    switch (value.valueKind) {
        case scriptKindInt:
            return std::to_string(value.intValue);
        case scriptKindBool:
            return value.boolValue ? "true" : "false";
        default:
            return value.stringValue;
    }
}
