// zukIni: typed reads and writes of settings.ini in the user-data folder; a
// copy beside the program serves until the user's own copy exists. Depends
// on zukUtilities, zukLog and platformIni.
#pragma once

#include <cstdint>
#include <string>

// ---- Unit ----
void IniUnitInitialization();
void IniUnitFinalization();
void IniUnitInit();

// ---- Reads (every read sees the file's current content) ----
// A settings.ini that is no regular file is skipped (one line on standard
// error); with no known folder at all, nothing is read or written.
void IniReadString(const std::string& section, const std::string& key,
                   const std::string& defaultValue, std::string& value);
// The stored value when UtilIsInteger accepts it, else defaultValue.
int32_t IniReadInteger(const std::string& section, const std::string& key, int32_t defaultValue);
// True for "YES", false for "NO" in any case; defaultValue for anything else.
bool IniReadBool(const std::string& section, const std::string& key, bool defaultValue);

// ---- Writes (always to the user's copy; the first refused write of a run
// is logged, as is one given up after a few seconds on a lock that another
// program holds) ----
// The user's copy starts as a copy of the one beside the program when the
// first write finds it missing.
void IniWriteString(const std::string& section, const std::string& key, const std::string& value);
void IniWriteInteger(const std::string& section, const std::string& key, int32_t value);
void IniWriteBool(const std::string& section, const std::string& key, bool value);

// ---- Groups of writes ----
// Writes between Begin and End reach the file in one rewrite, at the
// outermost End; reads in between see them. Finalisation ends a group still
// open, so one begun at the game's shut-down takes in what the units write
// as they finalise.
void IniWriteGroupBegin();
void IniWriteGroupEnd();
