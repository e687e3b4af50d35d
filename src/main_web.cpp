// The game's entry in the browser: the same program as on the desktop, over
// the canvas backend. There is no command line and no window icon there;
// the page learns when the program has ended.
#include <cstdio>

#include "screens/program.h"
#include "web_page.h"

int main() {
    const int status = runProgram();
    std::fflush(stdout);
    kit::web::programEnded(status);
    return status;
}
