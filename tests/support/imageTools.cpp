// imageTools: tool runs and PPM files for the tests.
#include "tests/support/imageTools.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

// Runs image tools as child processes and converts between 0x00RRGGBB pixels and binary PPM data.
// Making a picture only returns its bytes, while reading one starts from a file path.
extern char** environ;

bool ToolRun(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // These pointers borrow the strings of arguments, and posix_spawnp needs the null at the end.
    // The first argument names the program, so the list must not be empty.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // No child exists to wait for when the spawn fails.
    if (started != 0) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<uint8_t> PpmMake(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    for (uint32_t pixel : pixels) {
        bytes.push_back(uint8_t(pixel >> 16));
        bytes.push_back(uint8_t(pixel >> 8));
        bytes.push_back(uint8_t(pixel));
    }
    return bytes;
}

bool PpmRead(const std::string& path, int32_t& width, int32_t& height,
             std::vector<uint32_t>& pixels) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int32_t maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Exactly one byte separates the maximum from the pixels; skipping all white space could
    // swallow pixel bytes such as 0x20.
    in.get();
    if (!in || magic != "P6" || maximum != 255 || width < 1 || height < 1) return false;
    std::vector<uint8_t> bytes(size_t(width) * size_t(height) * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A short file fails before pixels is touched, though width and height are already
    // overwritten.
    if (!in) return false;
    pixels.resize(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] =
            (uint32_t(bytes[3 * i]) << 16) | (uint32_t(bytes[3 * i + 1]) << 8) | bytes[3 * i + 2];
    }
    return true;
}
