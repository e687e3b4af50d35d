#include "program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "headless.h"
#include "round/report.h"
#include "round/round.h"

void resetProgram() {
    kit::headless::reset();
    std::fill(std::begin(x), std::end(x), 0);
    std::fill(std::begin(y), std::end(y), 0);
    std::srand(1);  // the generator's state at program start
    endReport[0] = '\0';  // no round played yet
}

std::string captureStdout(const std::function<void()>& fn) {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

ChildEnd runWithBrokenStdout(const std::function<int()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {false, -1};
    close(fds[0]);  // nobody will read what the child writes
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return {false, -1};
    if (child == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        _exit(body());
    }
    close(fds[1]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return {false, -1};
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
}
