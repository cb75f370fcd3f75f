// platformMessageBoxStop: fork handlers that make the box's child die with the
// program and take its pid, and the stop-signal handler that kills it.
// Depends on POSIX signals, fork handlers and Linux's parent-death signal.
#include "platform/platformMessageBoxStop.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Read by the signal handler and the fork handlers.
std::atomic<bool> boxOpen{false};
std::atomic<int> stopSignal{0};
std::atomic<pid_t> boxChild{0};

// What was there before Begin; a signal the program ignores stays ignored.
struct sigaction previous[std::size(stopSignals)];
bool caught[std::size(stopSignals)] = {};
sigset_t forkMask;
// The child writes its pid to the parent through this pipe.
int pidPipe[2] = {-1, -1};
pid_t forkParent = 0;
bool forkHandlersAdded = false;

void onStopSignal(int signal) {
    stopSignal = signal;
    const pid_t child = boxChild;
    if (child > 0) {
        kill(child, SIGKILL);
    }
}

void closePipe() {
    for (int& end : pidPipe) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }
}

// Until the parent knows the child's pid, a stop signal could not reach it.
void beforeFork() {
    if (!boxOpen) {
        return;
    }
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : stopSignals) {
        sigaddset(&blocked, signal);
    }
    pthread_sigmask(SIG_BLOCK, &blocked, &forkMask);
    forkParent = getpid();
    if (pipe2(pidPipe, O_CLOEXEC) != 0) {
        pidPipe[0] = pidPipe[1] = -1;
    }
}

void inParent() {
    if (!boxOpen) {
        return;
    }
    if (pidPipe[1] >= 0) {
        close(pidPipe[1]);
        pidPipe[1] = -1;
    }
    pid_t child = 0;
    // The child writes at once; a failed fork leaves the pipe empty.
    if (pidPipe[0] >= 0 && read(pidPipe[0], &child, sizeof child) == sizeof child) {
        boxChild = child;
        if (stopSignal != 0) {
            kill(child, SIGKILL);
        }
    }
    closePipe();
    pthread_sigmask(SIG_SETMASK, &forkMask, nullptr);
}

// The child inherited the parent's handlers, which only ask the parent's
// event loop to stop, and would outlive a parent that dies.
void inChild() {
    if (!boxOpen) {
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (size_t i = 0; i < std::size(stopSignals); i++) {
        if (caught[i]) {
            std::signal(stopSignals[i], SIG_DFL);
        }
    }
    if (pidPipe[1] >= 0) {
        const pid_t self = getpid();
        [[maybe_unused]] const ssize_t written = write(pidPipe[1], &self, sizeof self);
    }
    closePipe();
    // A stop that came before the fork, or a parent gone before the death
    // signal was set.
    if (stopSignal != 0 || getppid() != forkParent) {
        _exit(1);
    }
    pthread_sigmask(SIG_SETMASK, &forkMask, nullptr);
}

} // namespace

void PlatformMessageBoxStopBegin() {
    if (!forkHandlersAdded) {
        forkHandlersAdded = pthread_atfork(beforeFork, inParent, inChild) == 0;
    }
    stopSignal = 0;
    boxChild = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(stopSignals); i++) {
        sigaction(stopSignals[i], nullptr, &previous[i]);
        caught[i] = previous[i].sa_handler != SIG_IGN;
        if (caught[i]) {
            sigaction(stopSignals[i], &action, nullptr);
        }
    }
    boxOpen = true;
}

bool PlatformMessageBoxStopEnd() {
    boxOpen = false;
    for (size_t i = 0; i < std::size(stopSignals); i++) {
        if (caught[i]) {
            sigaction(stopSignals[i], &previous[i], nullptr);
        }
    }
    boxChild = 0;
    const int signal = stopSignal.exchange(0);
    if (signal != 0) {
        raise(signal);
    }
    return signal != 0;
}
