#include "program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "headless.h"
#include "round/round.h"

void resetProgram() {
    kit::headless::reset();
    std::fill(std::begin(x), std::end(x), 0);
    std::fill(std::begin(y), std::end(y), 0);
    std::srand(1);  // the generator's state at program start
}

std::string captureStdout(const std::function<void()>& fn) {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}
