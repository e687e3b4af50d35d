/*
 * Flushes stdout around the call, so text buffered earlier stays out of the capture.
 */
#include "program.h"

#include <gtest/gtest.h>

#include <cstdio>

std::string captureStdout(const std::function<void()>& fn) {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}
