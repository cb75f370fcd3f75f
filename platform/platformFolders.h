// platformFolders: where the program and the user's folders are, after the
// XDG conventions: the program file from /proc/self/exe, local application
// data from $XDG_DATA_HOME or ~/.local/share, pictures from user-dirs.dirs.
#pragma once

#include <string>

// Full path of the running program file (never argv[0]).
std::string PlatformFoldersGetProgramFile();
// Test seam: pretends the program file is path (its folder becomes the
// program folder); an empty path restores /proc/self/exe.
void PlatformFoldersSetProgramFile(const std::string& path);

// The local application data folder, created when missing. False (and
// path empty) when it cannot be had. No trailing separator.
bool PlatformFoldersGetLocalAppData(std::string& path);
// The user's pictures folder (XDG_PICTURES_DIR), created when named and
// missing. False when user-dirs.dirs names none, names the home folder
// however spelled ("$HOME/.", "$HOME/../user", a link to it), or the folder
// cannot be had. The game and Cleanup both ask here, so they agree on it.
bool PlatformFoldersGetPictures(std::string& path);

// The current folder, with no trailing separator; empty when unknown.
std::string PlatformFoldersGetCurrent();
// Makes the folder (content separators allowed) current; false when refused.
bool PlatformFoldersSetCurrent(const std::string& path);

// Test seam standing for the shell's folder service being unavailable:
// while missing, both folder queries above fail.
void PlatformFoldersSetShellMissing(bool missing);
bool PlatformFoldersShellPresent();
