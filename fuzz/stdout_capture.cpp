/*
 * Swaps the stdout pointer for a memory stream while the object lives.
 */
#include "stdout_capture.h"

#include <cstdlib>

StdoutCapture::StdoutCapture() : saved_(stdout), stream_(open_memstream(&buffer_, &size_)) {
    if (stream_ == nullptr) std::abort();
    stdout = stream_;
}

StdoutCapture::~StdoutCapture() {
    stdout = saved_;
    std::fclose(stream_);
    std::free(buffer_);
}

std::string StdoutCapture::text() {
    // The flush brings buffer_ and size_ up to date.
    std::fflush(stream_);
    return {buffer_, size_};
}
