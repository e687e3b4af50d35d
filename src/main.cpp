#include "desktop/window_icon.h"
#include "screens/program.h"

int main() {
    desktop::setGameWindowIcon();
    return runProgram();
}
