#include "screens/program.h"

int main() { return runProgram(); }
