#include "screens/program.h"

#include "graphics.h"

int runProgram() {
    initwindow(1550, 800, "Windows BGI", 0, 0, false, true);
    return 0;
}
