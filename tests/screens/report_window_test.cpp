// The report's message window (--show-report) on the headless window: the
// first three lines of stdout's report (the closing line's restart keys do
// nothing there), titled as the game's window; nothing after EXIT.
#include <gtest/gtest.h>

#include <string>

#include "graphics.h"
#include "headless.h"
#include "screens/program.h"
#include "screens/report_window.h"
#include "support/levels.h"
#include "support/play/key_script.h"
#include "support/program.h"

namespace {

TEST(ReportWindow, ShowsTheReportJustWrittenToStdout) {
    struct Case {
        const char* name;
        void (*keys)();
        const char* levelLine;
    };
    const Case cases[] = {
        {"Enter held: USOR", [] { schedule({held(VK_RETURN, 0)}); },
         "\nDificultate jucata: USOR\n"},
        {"START GAME, Down to DIFICIL, Enter",
         [] {
             const double down = 1.5, enter = down + downsTo(Hard);
             schedule({held(VK_RETURN, 0.5, 0.6), held(VK_DOWN, down, enter),
                       held(VK_RETURN, enter, enter + 0.1)});
         },
         "\nDificultate jucata: DIFICIL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgram();
        c.keys();
        const std::string out = captureStdout([] { runProgram(); });
        ASSERT_TRUE(kit::headless::messages().empty())
            << "nothing is shown before the program has run";

        const std::string more = captureStdout(showReportWindow);
        EXPECT_EQ(more, "") << "stdout stays as it was";
        ASSERT_EQ(kit::headless::messages().size(), 1u);
        const kit::headless::Message& shown = kit::headless::messages()[0];
        EXPECT_EQ(shown.title, kit::headless::window().title);
        ASSERT_NE(out.rfind('\n'), std::string::npos) << out;
        EXPECT_EQ(shown.text, out.substr(0, out.rfind('\n')));
        EXPECT_EQ(shown.text.find("Pentru a repornii"), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find(c.levelLine), std::string::npos) << shown.text;
    }
}

TEST(ReportWindow, ShowsNothingAfterExit) {
    resetProgram();
    schedule({held(VK_DOWN, 0.5, 2.5), held(VK_RETURN, 2.5, 2.6)});
    const std::string out = captureStdout([] { runProgram(); });
    ASSERT_EQ(out, "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)");
    showReportWindow();
    EXPECT_TRUE(kit::headless::messages().empty());
}

}  // namespace
