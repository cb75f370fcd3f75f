// zukDataFile: the only way content is read. A name relative to the data
// folder (the program folder) is looked up in the patch folders, the memory
// copies, the .qza archives and then on disk, and read through a 4096-byte
// read-ahead buffer per handle. Also raw files by path (writers, the archive
// index reader) and the library search. Depends on zukUtilities, zukLog and
// the platform layer.
#pragma once

#include <cstdint>
#include <string>

// ---- Unit ----
// Scans the archives and patch folders present at start-up, once.
void DataFileUnitInitialization();
void DataFileUnitFinalization();

// ---- Data files (handles count from 1, never reused; 0 = not found) ----
// A handle that names no open file makes every call below do nothing and
// give its neutral result (0, false, -1 for Tell, true for Eof).
int32_t DataFileOpen(const std::string& name);
void DataFileClose(int32_t handle);
// Bytes copied into buffer (0 to count); 0 for a count of 0 or less.
int32_t DataFileRead(int32_t handle, void* buffer, int32_t count);
bool DataFileReadExact(int32_t handle, void* buffer, int32_t count);
// One line: CR (or CR LF) ends it, LF bytes are dropped wherever they stand.
void DataFileReadLine(int32_t handle, std::string& line);
bool DataFileEof(int32_t handle);
// Sets the logical position (past the end is allowed); false for a negative
// position, an invalid handle or a failed disk seek.
bool DataFileSeek(int32_t handle, int32_t position);
int32_t DataFileTell(int32_t handle);
int32_t DataFileSize(int32_t handle);
// True when the patch-resolved name is an archive entry or a disk file.
bool DataFileExists(const std::string& name);
// True when the library is on the library search path.
bool DataFileLibraryExists(const std::string& fileName);
// When set, files that DataFileOpen takes from the disk are logged.
void DataFileSetLogSource(bool flag);

// ---- Memory copies ----
// True when the file is, or now becomes, held in memory.
bool DataFileMemoryLoad(const std::string& name);
// Closes every handle reading the copy and drops it.
void DataFileMemoryUnload(const std::string& name);

// ---- Raw files (paths used as given; own handle numbers from 1) ----
int32_t DataFileRawCreate(const std::string& path);
int32_t DataFileRawOpen(const std::string& path);
// 1 when count bytes were delivered, else 0 (the bytes there were delivered).
int32_t DataFileRawRead(int32_t handle, void* buffer, int32_t count);
bool DataFileRawWrite(int32_t handle, const void* data, int32_t count);
void DataFileRawClose(int32_t handle);
void DataFileRawCloseAll();

// ---- Archives ----
// Index of the first entry of that name (case and separator blind), or -1.
int32_t DataFileArchiveFindEntry(const std::string& name);
