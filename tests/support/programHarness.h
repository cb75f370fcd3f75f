// programHarness: one whole program (Vornhal, Cleanup) run as a player meets
// it: copied with its game files into a TestFolders program folder, started
// with its standard error captured, watched through results.log and
// settings.ini, and waited for under a hang guard. Only its own process is
// ever killed.
#pragma once

#include "tests/support/testFolders.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// What the build made: the programs, the sample game's archive, its loose
// tree and the folder beside the game program (settings.ini, manual, licences).
std::string builtVornhal();
std::string builtCleanup();
std::string builtArchive();
std::string builtContentTree();
std::string builtGameFolder();

// The one limit of every wait on a program: far longer than any step takes
// in a sanitised build on a machine loaded many times over, so that only a
// hung program meets it.
constexpr std::chrono::seconds hangGuard{240};
// True as soon as the condition holds, false when it has not held within
// the hang guard. Polls every 20 ms.
bool eventually(const std::function<bool()>& condition);
// How often part occurs in text, without overlaps.
int32_t countOf(const std::string& text, const std::string& part);

class ProgramHarness {
  public:
    explicit ProgramHarness(const TestFolders& folders);
    ~ProgramHarness();
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    // Copies a built program into the program folder under its own name.
    void installProgram(const std::string& builtFile) const;
    // Copies the archive in as Bin.qza.
    void installArchive(const std::string& archive = builtArchive()) const;
    // Copies every file below tree into the program folder, keeping the layout.
    void installTree(const std::string& tree) const;
    // Vornhal with the sample archive, and the settings, manual and licences
    // that ship beside it.
    void installPackedGame() const;
    // Vornhal with the loose content tree instead of the archive.
    void installLooseGame() const;

    // An environment variable of the started program only (the test's own
    // environment is left alone). Leak checks are off by default: a killed
    // program reports what it held.
    void setEnvironment(const std::string& name, const std::string& value);

    // Starts program (a name in the program folder) with the arguments, in
    // workFolder (empty: this process's folder). False when it cannot spawn or
    // one is still running.
    bool start(const std::string& program, const std::vector<std::string>& arguments = {},
               const std::string& workFolder = "");
    bool running();
    pid_t pid() const { return pid_; }
    // Its exit code (128 + signal when a signal ended it), -1 when it is still
    // running after the hang guard.
    int32_t wait();
    // Asks it to end (SIGTERM); then wait().
    void terminate() const;
    void kill();

    // Outputs; each empty when missing.
    std::string errorFile() const { return folders_.root() + "stderr.txt"; }
    std::string errors() const { return folders_.readFile(errorFile()); }
    std::string log() const { return folders_.readFile(folders_.userDataFolder() + "results.log"); }
    std::string settings() const {
        return folders_.readFile(folders_.userDataFolder() + "settings.ini");
    }
    // Waits until results.log / standard error hold the text at least
    // occurrences times; false on the hang guard or when the program has
    // ended without writing it.
    bool waitForLog(const std::string& text, int32_t occurrences = 1);
    bool waitForErrors(const std::string& text, int32_t occurrences = 1);

  private:
    bool waitForText(const std::function<std::string()>& read, const std::string& text,
                     int32_t occurrences);
    std::vector<std::string> childEnvironment() const;

    const TestFolders& folders_;
    std::map<std::string, std::string> environment_;
    pid_t pid_ = 0;
    int status_ = 0;
};
