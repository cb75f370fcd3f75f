// platformProcess: starting other programs with posix_spawn: an argument
// vector (never a shell), the given work folder, the child reaped when it
// ends so that no zombie is left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Starts program with arguments (argv[1] on) in workFolder (empty: the
// current folder). A bare name is searched on PATH; a relative path counts
// from the current folder. The process id, or 0 when it failed to start.
int32_t PlatformProcessStart(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workFolder);
// Opens a document (the manual) with xdg-open; true when xdg-open started.
bool PlatformProcessOpenDocument(const std::string& path);
