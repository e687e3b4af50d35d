// The game's entry in the browser: the same program as on the desktop, over
// the canvas backend. There is no command line and no window icon there;
// the page learns when the program has ended.
#include <cstdio>

#include "graphics.h"
#include "screens/program.h"

int main() {
    const int status = runProgram();
    std::fflush(stdout);
    programended(status);
    return status;
}
