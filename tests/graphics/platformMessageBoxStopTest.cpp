// Stop signals while a box's process runs: the process forked for the box
// starts with the default handling and the parent-death signal, a stop
// signal kills it (before or after the fork) and reaches the handling the
// program had once the box is done.
#include "platform/platformMessageBoxStop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t handed = 0;

void recordSignal(int signal) { handed = signal; }

// The program's own handling, as SDL's asks its event loop to quit.
class BoxStop : public ::testing::Test {
  protected:
    void SetUp() override {
        handed = 0;
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction action {};
            action.sa_handler = recordSignal;
            sigemptyset(&action.sa_mask);
            sigaction(signal, &action, &saved[signal]);
        }
    }
    void TearDown() override {
        for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
            sigaction(signal, &saved[signal], nullptr);
        }
    }

    // Forks as the box does; the child reports how it started (1 when with
    // the default handling and the death signal) and then waits to be ended.
    pid_t ForkBox(int& started) {
        int report[2];
        EXPECT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            int deathSignal = 0;
            prctl(PR_GET_PDEATHSIG, &deathSignal);
            struct sigaction action {};
            sigaction(SIGTERM, nullptr, &action);
            const char plain = deathSignal == SIGKILL && action.sa_handler == SIG_DFL ? 1 : 0;
            [[maybe_unused]] const ssize_t written = write(report[1], &plain, 1);
            pause();
            _exit(0);
        }
        close(report[1]);
        char plain = 0;
        started = read(report[0], &plain, 1) == 1 ? plain : -1;
        close(report[0]);
        return child;
    }

    // SDL's wait for the box's process, which goes on through signals.
    static int WaitFor(pid_t child) {
        int status = 0;
        pid_t reaped = 0;
        do {
            reaped = waitpid(child, &status, 0);
        } while (reaped == -1 && errno == EINTR);
        return status;
    }

    struct sigaction saved[NSIG] {};
};

TEST_F(BoxStop, AStopSignalEndsTheBoxAndReachesTheProgramAfterIt) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        handed = 0;
        PlatformMessageBoxStopBegin();
        int started = 0;
        const pid_t child = ForkBox(started);
        EXPECT_EQ(started, 1) << signal;
        ASSERT_EQ(kill(getpid(), signal), 0);
        const int status = WaitFor(child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << signal;
        EXPECT_EQ(handed, 0) << "handed on while the box was open";
        EXPECT_TRUE(PlatformMessageBoxStopEnd()) << signal;
        EXPECT_EQ(handed, signal);
    }
}

TEST_F(BoxStop, AStopBeforeTheForkKeepsTheBoxFromShowing) {
    PlatformMessageBoxStopBegin();
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    // The child ends before it reports, by its own hand or the parent's.
    int started = 0;
    WaitFor(ForkBox(started));
    EXPECT_EQ(started, -1);
    EXPECT_TRUE(PlatformMessageBoxStopEnd());
    EXPECT_EQ(handed, SIGTERM);
}

TEST_F(BoxStop, ASignalTheProgramIgnoresLeavesTheBoxOpen) {
    std::signal(SIGINT, SIG_IGN);
    PlatformMessageBoxStopBegin();
    int started = 0;
    const pid_t child = ForkBox(started);
    EXPECT_EQ(started, 1);
    ASSERT_EQ(kill(getpid(), SIGINT), 0);
    EXPECT_FALSE(PlatformMessageBoxStopEnd());
    // Still there for the player to answer.
    ASSERT_EQ(kill(child, SIGTERM), 0);
    const int status = WaitFor(child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

TEST_F(BoxStop, WithoutASignalNothingIsHandedOnAndLaterForksAreLeftAlone) {
    PlatformMessageBoxStopBegin();
    EXPECT_FALSE(PlatformMessageBoxStopEnd());
    EXPECT_EQ(handed, 0);
    // The program's own processes keep what they inherit.
    int started = 0;
    const pid_t child = ForkBox(started);
    EXPECT_EQ(started, 0);
    kill(child, SIGKILL);
    WaitFor(child);
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    EXPECT_EQ(handed, SIGTERM);
}

} // namespace
