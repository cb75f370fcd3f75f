// childProcess: a program of the desktop (a window manager, another client)
// started by the test and ended by its pid when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ChildProcess {
  public:
    // Starts the program (found on PATH) with the test's environment.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    // Ends it and reaps it: SIGTERM, again after a bounded wait, then SIGKILL.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ != 0; }
    // True once it has ended (it is reaped then).
    bool ended();

  private:
    pid_t pid_ = 0;
};
