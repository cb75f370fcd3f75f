// programHarness: posix_spawn of a copied program, its folder filled from
// the build's outputs. Depends on testFolders and std::filesystem.
#include "tests/support/programHarness.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Fills a folder with built files, spawns a program from it and follows that process until it
// ends. The process id is the shared state: a successful start sets it, and it returns to 0 once
// the child has been reaped, which is also when the exit status becomes valid. Waiting for an end
// or for text goes through one polling loop with a common time limit. Install calls belong before
// the start, since they only copy files.
extern char** environ;

namespace fs = std::filesystem;

std::string builtVornhal() { return ZUK_BUILT_VORNHAL; }
std::string builtCleanup() { return ZUK_BUILT_CLEANUP; }
std::string builtArchive() { return std::string(ZUK_BUILD_FOLDER) + "/game/Bin.qza"; }
std::string builtContentTree() { return std::string(ZUK_BUILD_FOLDER) + "/content/"; }
std::string builtGameFolder() { return std::string(ZUK_BUILD_FOLDER) + "/game/"; }

bool eventually(const std::function<bool()>& condition) {
    // The steady clock keeps the limit unaffected by changes to the system time.
    const auto end = std::chrono::steady_clock::now() + hangGuard;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Keeps a reference to the folders, which must therefore outlive the harness.
ProgramHarness::ProgramHarness(const TestFolders& folders) : folders_(folders) {
    environment_["ASAN_OPTIONS"] = "detect_leaks=0";
}

// A program still running when the test leaves early is ended and reaped here.
ProgramHarness::~ProgramHarness() { kill(); }

void ProgramHarness::installProgram(const std::string& builtFile) const {
    fs::copy_file(builtFile, folders_.programFolder() + fs::path(builtFile).filename().string(),
                  fs::copy_options::overwrite_existing);
}

void ProgramHarness::installArchive(const std::string& archive) const {
    fs::copy_file(archive, folders_.programFolder() + "Bin.qza",
                  fs::copy_options::overwrite_existing);
}

void ProgramHarness::installTree(const std::string& tree) const {
    fs::copy(tree, folders_.programFolder(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void ProgramHarness::installPackedGame() const {
    installProgram(builtVornhal());
    const std::string game = builtGameFolder();
    installArchive(game + "Bin.qza");
    fs::copy_file(game + "settings.ini", folders_.programFolder() + "settings.ini",
                  fs::copy_options::overwrite_existing);
    for (const char* folder : {"manual", "licenses"}) {
        fs::create_directories(folders_.programFolder() + folder);
        fs::copy(game + folder, folders_.programFolder() + folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

void ProgramHarness::installLooseGame() const {
    installProgram(builtVornhal());
    installTree(builtContentTree());
    fs::copy_file(builtGameFolder() + "settings.ini", folders_.programFolder() + "settings.ini",
                  fs::copy_options::overwrite_existing);
}

void ProgramHarness::setEnvironment(const std::string& name, const std::string& value) {
    environment_[name] = value;
}

// Merges this process's variables with the overrides, which win: an inherited variable with an
// overridden name is skipped, so no name is passed on twice because of an override.
std::vector<std::string> ProgramHarness::childEnvironment() const {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const char* equals = std::strchr(*variable, '=');
        const std::string name(*variable, equals != nullptr ? size_t(equals - *variable)
                                                            : std::strlen(*variable));
        if (environment_.count(name) == 0) {
            variables.emplace_back(*variable);
        }
    }
    for (const auto& [name, value] : environment_) {
        variables.push_back(name + "=" + value);
    }
    return variables;
}

bool ProgramHarness::start(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& workFolder) {
    // This check also reaps a program that has ended, so a new start works without a wait() in
    // between.
    if (running()) {
        return false;
    }
    const std::string file = folders_.programFolder() + program;
    std::vector<std::string> words = {file};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointer arrays below point into these strings, so both vectors must stay alive and
    // unchanged until the spawn returns.
    std::vector<std::string> variables = childEnvironment();
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // The argument and environment arrays each end in a null pointer, as posix_spawn requires.
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the child's standard error. Truncating empties the file at each start, so
    // errors() shows the latest run only.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (!workFolder.empty()) {
        // File actions run in the order added, so the error file is opened before the folder
        // changes.
        posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
    }
    const bool spawned =
        posix_spawn(&pid_, file.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) {
        // A failed posix_spawn leaves the id unspecified; 0 keeps later calls from waiting on or
        // signalling a foreign process.
        pid_ = 0;
    }
    return spawned;
}

// Polls without blocking. The call that finds the child ended stores its status and clears the id,
// so the child is reaped just once.
bool ProgramHarness::running() {
    if (pid_ != 0 && waitpid(pid_, &status_, WNOHANG) == pid_) {
        pid_ = 0;
    }
    return pid_ != 0;
}

int32_t ProgramHarness::wait() {
    if (!eventually([&] { return !running(); })) {
        return -1;
    }
    // An exit with code 3 gives 3, an end by SIGKILL (9) gives 137.
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

// The id is kept, because the child still has to be reaped by running(), wait() or kill().
void ProgramHarness::terminate() const {
    if (pid_ != 0) {
        ::kill(pid_, SIGTERM);
    }
}

void ProgramHarness::kill() {
    if (pid_ != 0) {
        ::kill(pid_, SIGKILL);
        // Blocks until the child is gone, so no zombie remains, and stores the status that a later
        // wait() reports.
        waitpid(pid_, &status_, 0);
        pid_ = 0;
    }
}

int32_t countOf(const std::string& text, const std::string& part) {
    int32_t count = 0;
    // The search resumes behind each match, so "aa" occurs once in "aaa"; part must not be empty,
    // or the search would not advance.
    for (size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        count++;
    }
    return count;
}

bool ProgramHarness::waitForText(const std::function<std::string()>& read, const std::string& text,
                                 int32_t occurrences) {
    // One last read after the end: the program may write and end between two polls.
    eventually([&] { return !running() || countOf(read(), text) >= occurrences; });
    // The text alone decides the result, so a program that wrote it and then ended still counts as
    // a success.
    return countOf(read(), text) >= occurrences;
}

bool ProgramHarness::waitForLog(const std::string& text, int32_t occurrences) {
    return waitForText([&] { return log(); }, text, occurrences);
}

bool ProgramHarness::waitForErrors(const std::string& text, int32_t occurrences) {
    return waitForText([&] { return errors(); }, text, occurrences);
}
