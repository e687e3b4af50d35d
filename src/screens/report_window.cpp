#include "screens/report_window.h"

#include <string>

#include "graphics.h"
#include "round/report.h"
#include "screens/program.h"

void showReportWindow() {
    if (endReport[0] == '\0') return;
    // The lines before the closing one: its keys restart nothing from here.
    std::string text = endReport;
    const auto lastLineEnd = text.rfind('\n');
    if (lastLineEnd != std::string::npos) text.erase(lastLineEnd);
    // Nothing to do when it cannot be shown: the report is on stdout already.
    showmessagebox(kWindowTitle, text.c_str());
}
