#include "console_output.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "program_end.h"

namespace kit::console {

namespace {

bool lost = false;
bool closedAtStart = false;

// Until the console can take bytes, or says why it never will (the write
// that follows tells which). A short poll between looks at the window.
void waitWritable() {
    for (;;) {
        pollfd out{STDOUT_FILENO, POLLOUT, 0};
        const int ready = poll(&out, 1, 10);
        if (ready > 0 || (ready < 0 && errno != EINTR)) return;
        serveWindowWhileWaiting();
    }
}

void sayLost(int error) {
    std::fprintf(stderr,
                 "snake: standard output could not be written (%s): the game's text is lost\n",
                 std::strerror(error));
    lost = true;
    markOutputLost();
}

ssize_t writeAll(void*, const char* bytes, std::size_t size) {
    if (lost) return -1;
    if (closedAtStart) {
        sayLost(EBADF);
        return -1;
    }
    std::size_t done = 0;
    while (done < size) {
        waitWritable();
        // No more than a pipe takes at once, so that a write after the poll
        // never waits.
        const std::size_t chunk = std::min<std::size_t>(size - done, PIPE_BUF);
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, chunk);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        sayLost(n < 0 ? errno : EIO);
        return -1;
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

void guard() {
    static bool guarded = false;
    if (guarded) return;
    guarded = true;
    // Started with standard output closed: the next file opened would get
    // its number (the display's connection, say), and the game's text would
    // go there. /dev/null holds the place; the text is known lost.
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0 && errno == EBADF) {
        closedAtStart = true;
        const int placeholder = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (placeholder >= 0 && placeholder != STDOUT_FILENO) {
            dup2(placeholder, STDOUT_FILENO);
            ::close(placeholder);
        }
    }
    // A reader that has left is a write error, said and ended with a status,
    // not a death by signal.
    std::signal(SIGPIPE, SIG_IGN);
    const cookie_io_functions_t io{nullptr, writeAll, nullptr, nullptr};
    FILE* out = fopencookie(nullptr, "w", io);
    if (!out) return;
    std::fflush(stdout);
    setvbuf(out, nullptr, _IOFBF, BUFSIZ);
    stdout = out;
}

}  // namespace kit::console
