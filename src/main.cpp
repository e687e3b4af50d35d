/*
 * Answers a command line that asks for anything but play and exits with that answer's status;
 * otherwise runs the game and returns through programended.
 */
#include "desktop/window_icon.h"
#include "graphics.h"
#include "screens/command_line.h"
#include "screens/program.h"
#include "screens/report_window.h"

int main(int argc, char** argv) {
    // Answered before the window opens: --help, --version, --diagnose and
    // mistakes open none.
    const StartRequest request = readCommandLine(argc, argv);
    // No return here: answerCommandLine still adds the version line and gives the status.
    if (request.action == ShowDiagnosis) printdiagnosis(kWindowWidth, kWindowHeight);
    if (request.action != PlayGame) return answerCommandLine(request);

    desktop::setGameWindowClass();
    desktop::setGameWindowIcon();
    const int status = runProgram();
    if (request.showReport) showReportWindow();
    return programended(status);
}
