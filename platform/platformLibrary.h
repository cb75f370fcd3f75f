// platformLibrary: the program libraries by their Windows names. A name such
// as "openal32.dll" maps to its Linux file (libopenal.so.1), searched in the
// program folder, LD_LIBRARY_PATH and the system library folders.
#pragma once

#include <string>

// dlopen of the mapped library; nullptr when it is missing (or marked
// missing by a test).
void* PlatformLibraryOpen(const std::string& windowsName);
// Address of name in an opened library; nullptr when absent.
void* PlatformLibrarySymbol(void* library, const char* name);
// Closes a library from PlatformLibraryOpen; nullptr is ignored.
void PlatformLibraryClose(void* library);
// True when the mapped file exists on the search path.
bool PlatformLibraryExists(const std::string& windowsName);
// Test seam: while missing, Exists is false and Open gives nullptr.
void PlatformLibrarySetMissing(const std::string& windowsName, bool missing);
// The Linux file name for a Windows library name (ASCII case ignored);
// names without a mapping are returned unchanged.
std::string PlatformLibraryMapName(const std::string& windowsName);
