// platformProcess: posix_spawn with chdir in the child, and a detached
// waiter thread per child that reaps it. Depends on platformFiles.
#include "platform/platformProcess.h"

#include "platform/platformError.h"
#include "platform/platformFiles.h"

#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

void reap(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

int32_t PlatformProcessStart(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workFolder) {
    // A bare name (xdg-open) is looked up on PATH. A relative path names a
    // file from our current folder, not from the child's work folder.
    const bool bare = program.find_first_of("/\\") == std::string::npos;
    std::error_code failed;
    const std::string resolved =
        bare ? program : std::filesystem::absolute(PlatformFilesResolve(program), failed).string();
    std::vector<std::string> words{resolved};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string folder = PlatformFilesResolve(workFolder);
    if (!folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    pid_t child = 0;
    const int rc =
        bare ? posix_spawnp(&child, resolved.c_str(), &actions, nullptr, argv.data(), environ)
             : posix_spawn(&child, resolved.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        PlatformErrorSetCode(rc);
        return 0;
    }
    std::thread(reap, child).detach();
    return static_cast<int32_t>(child);
}

bool PlatformProcessOpenDocument(const std::string& path) {
    return PlatformProcessStart("xdg-open", {PlatformFilesResolve(path)}, "") != 0;
}
