// zukUtilities: where things live (program, user-data and pictures folders),
// the version block, command-line switches, and the small routines the other
// units share. Depends on zukLog and the platform layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct utilArrayLong {
    std::vector<int32_t> items;
};

struct utilArrayString {
    std::vector<std::string> items;
};

// One element of the arrays UtilSortPairs sorts: the item travels with its key.
struct utilPair {
    int32_t key = 0;
    intptr_t item = 0;
};

// Registry roots, in the order UtilRegistryReadString tries them.
enum utilRegistryRoot : int32_t {
    utilRootClassesRoot = 0,
    utilRootCurrentConfig = 1,
    utilRootCurrentUser = 2,
    utilRootLocalMachine = 3,
    utilRootUsers = 4,
};

// ---- Unit ----
void UtilUnitInitialization();
void UtilUnitFinalization();

// ---- Folders (each ends in "/"; empty means none) ----
// Folder of the running program file.
void UtilGetAppFolder(std::string& folder);
// The user-data folder (created level by level); the program folder with
// "-userdatainapp" or when the user-data folder cannot be had.
void UtilGetUserDataFolder(std::string& folder);
// The user's pictures folder, or empty.
void UtilGetPicturesFolder(std::string& folder);
// Value of key in the program's version block, or empty.
std::string UtilGetVersionInfoString(const std::string& key);

// ---- Command line ----
// True when one argument equals the switch, ignoring ASCII case.
bool UtilParamPresent(const std::string& switchName);
// The integer after the first occurrence of the switch that is followed by
// an integer argument; defaultValue otherwise.
int32_t UtilParamInteger(const std::string& switchName, int32_t defaultValue);

// ---- Small routines ----
// One or more digits with an optional leading "-", within int32 range.
bool UtilIsInteger(const std::string& s);
bool UtilIsPositiveInteger(const std::string& s);
// value clamped into [min(bound1, bound2), max(bound1, bound2)].
int32_t UtilClamp(int32_t value, int32_t bound1, int32_t bound2);
// 1-based position of the last needle character in s; 0 when none.
int32_t UtilLastPos(char needle, const std::string& s);
// True when s equals one of the first count strings of list exactly.
bool UtilStringInList(const std::string& s, const std::vector<std::string>& list, int32_t count);
// Bubble sorts of the first count strings, by unsigned byte value.
void UtilSortStringsAscending(std::vector<std::string>& strings, int32_t count);
void UtilSortStringsDescending(std::vector<std::string>& strings, int32_t count);
// Stable sort of pairs[0..last] by ascending key.
void UtilSortPairs(std::vector<utilPair>& pairs, int32_t last);
// First non-empty value of that name under subKey in the five roots.
void UtilRegistryReadString(const std::string& subKey, const std::string& valueName,
                            std::string& value);
// The named value of one key as text; empty when missing.
std::string UtilRegistryReadValue(int32_t root, const std::string& subKey,
                                  const std::string& valueName);
// Starts a program in workFolder; its process id, 0 when it failed to start.
int32_t UtilRunProgram(const std::string& exePath, const std::string& workFolder);
// ASCII letters upper-cased, other bytes kept (no locale).
std::string UtilUpperCase(const std::string& s);
// A zero-terminated character sequence as a string (nullptr gives "").
std::string UtilPCharToString(const char* chars);

// ---- Byte order ----
// Every file format the units read stores its numbers little-endian.
inline uint16_t UtilLoad16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}
inline uint32_t UtilLoad32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}
