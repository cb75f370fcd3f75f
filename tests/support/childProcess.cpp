// childProcess: posix_spawnp with an argument vector; a stop that asks twice
// with SIGTERM, each time for a bounded wait, then kills.
#include "tests/support/childProcess.h"

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    if (argv.size() < 2 ||
        posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = 0;
    }
}

ChildProcess::~ChildProcess() {
    // A program that gets the signal just before it sleeps in its event wait
    // may see it only when something wakes it: the second SIGTERM does.
    constexpr auto bound = std::chrono::seconds(5);
    for (int ask = 0; ask < 2; ++ask) {
        if (ended()) {
            return;
        }
        kill(pid_, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!ended() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (!ended()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::ended() {
    if (pid_ != 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = 0;
    }
    return pid_ == 0;
}
