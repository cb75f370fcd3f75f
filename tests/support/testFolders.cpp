// testFolders: temporary folder tree and environment for one test.
// Depends on std::filesystem and platformFolders (program file seam).
#include "tests/support/testFolders.h"

#include "platform/platformFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// Gives a test its own folder tree under the system's temporary directory and points HOME, two XDG
// variables and the program file into it until the destructor puts the environment back. The
// environment belongs to the whole process, so objects that overlap must end in reverse order of
// creation. The file helpers take relative paths from the program folder.
TestFolders::TestFolders() {
    std::string pattern = (fs::temp_directory_path() / "zukTest-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern + "/";
    home_ = root_ + "home/";
    dataHome_ = root_ + "data/";
    configHome_ = root_ + "config/";
    programFolder_ = root_ + "program/";
    for (const std::string& folder : {home_, dataHome_, configHome_, programFolder_}) {
        fs::create_directories(folder);
    }
    const std::pair<const char*, std::string> variables[] = {
        {"HOME", home_}, {"XDG_DATA_HOME", dataHome_}, {"XDG_CONFIG_HOME", configHome_}};
    for (const auto& [name, value] : variables) {
        if (const char* old = std::getenv(name)) {
            // Copied before setenv below, which may invalidate the pointer from getenv.
            savedEnvironment_.emplace_back(name, old);
        } else {
            // Kept apart because a variable restored as empty would still count as set.
            unsetEnvironment_.emplace_back(name);
        }
        setenv(name, value.c_str(), 1);
    }
    PlatformFoldersSetProgramFile(programFile());
}

TestFolders::~TestFolders() {
    PlatformFoldersSetProgramFile("");
    for (const auto& [name, value] : savedEnvironment_) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    for (const std::string& name : unsetEnvironment_) {
        unsetenv(name.c_str());
    }
    // With an error code remove_all reports a failed deletion without throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string TestFolders::absolute(const std::string& path) const {
    return !path.empty() && path[0] == '/' ? path : programFolder_ + path;
}

void TestFolders::writeFile(const std::string& path, const std::string& bytes) const {
    const fs::path target = absolute(path);
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened reads as an empty string, like an empty file.
std::string TestFolders::readFile(const std::string& path) const {
    std::ifstream in(absolute(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A missing file, a folder and an empty file all give 0.
uintmax_t TestFolders::fileSize(const std::string& path) const {
    std::error_code error;
    const fs::path file = absolute(path);
    return fs::is_regular_file(file, error) ? fs::file_size(file, error) : 0;
}

void TestFolders::setPicturesEntry(const std::string& folder) const {
    writeFile(configHome_ + "user-dirs.dirs",
              "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"" + folder + "\"\n");
}
