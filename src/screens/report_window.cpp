#include "screens/report_window.h"

#include "graphics.h"
#include "round/report.h"
#include "screens/program.h"

void showReportWindow() {
    if (endReport[0] == '\0') return;
    // Nothing to do when it cannot be shown: the report is on stdout already.
    showmessagebox(kWindowTitle, endReport);
}
