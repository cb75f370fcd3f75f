// testFolders: a scoped temporary HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and
// program folder for one test. The program folder stands in for the
// folder of the running program (and so the data folder); the user-data
// folder is XDG_DATA_HOME/Tolvane Studios/Zorph V/. Everything is restored
// and removed when the object goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TestFolders {
  public:
    TestFolders();
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    // Each folder ends in "/".
    const std::string& root() const { return root_; }
    const std::string& home() const { return home_; }
    const std::string& dataHome() const { return dataHome_; }
    const std::string& configHome() const { return configHome_; }
    const std::string& programFolder() const { return programFolder_; }
    // Full path of the pretended program file.
    std::string programFile() const { return programFolder_ + "Vornhal"; }
    // Where the user-data folder lies once created.
    std::string userDataFolder() const { return dataHome_ + "Tolvane Studios/Zorph V/"; }

    // Writes bytes to path (absolute, or relative to the program folder),
    // creating the folders on the way.
    void writeFile(const std::string& path, const std::string& bytes) const;
    // The file's bytes; empty when it is missing.
    std::string readFile(const std::string& path) const;
    // The size of the regular file (or of what a link names); 0 for anything
    // else, missing included.
    uintmax_t fileSize(const std::string& path) const;
    // Makes user-dirs.dirs name folder (e.g. "$HOME/Pictures") as pictures.
    void setPicturesEntry(const std::string& folder) const;

  private:
    std::string absolute(const std::string& path) const;

    std::string root_;
    std::string home_;
    std::string dataHome_;
    std::string configHome_;
    std::string programFolder_;
    std::vector<std::pair<std::string, std::string>> savedEnvironment_;
    std::vector<std::string> unsetEnvironment_;
};
