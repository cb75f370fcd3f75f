// platformFiles: the file-system boundary. Content names use backslashes and
// the original's case-blind file system; these routines map them to "/" and
// match each missing part of a path without case.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Maps "\" to "/" and, part by part, replaces a part that does not exist
// exactly by the first entry of its folder that equals it ignoring ASCII
// case. Parts that match nothing are kept as given (a file to be created).
std::string PlatformFilesResolve(const std::string& path);
// True when the resolved path is a regular file (folders are not files).
bool PlatformFilesExists(const std::string& path);
bool PlatformFilesFolderExists(const std::string& path);
// True when the resolved path names an entry of any kind: file, folder or
// link, even one whose target is missing.
bool PlatformFilesEntryExists(const std::string& path);
// True when the resolved path is a folder itself, not a link to one.
bool PlatformFilesRealFolderExists(const std::string& path);
// Creates one folder level; true when it exists afterwards.
bool PlatformFilesCreateFolder(const std::string& path);
// Deletes a regular file; true when it was deleted.
bool PlatformFilesDelete(const std::string& path);
// Deletes a link that leads to nothing (its target missing, or a loop of
// links); true when it was deleted.
bool PlatformFilesDeleteDanglingLink(const std::string& path);
// Removes an empty folder; true when it was removed.
bool PlatformFilesRemoveFolder(const std::string& path);
// fopen of the resolved path, not inherited by started programs; nullptr
// on failure (errno in platformError).
std::FILE* PlatformFilesOpen(const std::string& path, const char* mode);
// What PlatformFilesWriteText did.
enum class fileWriteResult { written, missing, refused, failed };
// Writes bytes to the regular file at path, never through a final link and
// never waiting on a FIFO: with create the file is made or emptied first,
// else the bytes are appended to a file that exists. refused: path names a
// link or something other than a regular file; missing: no file to append
// to (errno in platformError).
fileWriteResult PlatformFilesWriteText(const std::string& path, const std::string& bytes,
                                       bool create);
// For the layer's own files: writes all of bytes to an open descriptor;
// false on a write error (errno in platformError).
bool PlatformFilesWriteAll(int fd, const std::string& bytes);
// Size in bytes of an open file; -1 when unknown.
int64_t PlatformFilesSizeOf(std::FILE* file);
// Names (without folder) of the entries of folder, files and folders alike,
// whose names match pattern ("*" any run, "?" one character) ignoring ASCII
// case; "." and ".." never match. In the order the file system gives.
std::vector<std::string> PlatformFilesList(const std::string& folder, const std::string& pattern);
// Deletes the files and links of folder that pattern names: with "*" or "?"
// every match (as PlatformFilesList matches), else the exact entry or the
// first that equals it ignoring case, as a lookup of that name finds it. A
// link goes itself, never its target; folders and other entries stay. The
// folder is opened without following a link and entries are deleted relative
// to it, so a folder swapped for a link meanwhile is not followed. The number
// deleted; -1 when folder is empty or no real folder (missing, a link).
int32_t PlatformFilesDeleteMatching(const std::string& folder, const std::string& pattern);
// Wildcard match ignoring ASCII case, as PlatformFilesList uses it.
bool PlatformFilesMatch(const std::string& pattern, const std::string& name);
