// The report's message window (--show-report) on the headless window: the
// first three lines of stdout's report (the closing line's restart keys do
// nothing there), titled as the game's window, and why the system's font was
// not used when it was not; nothing after EXIT.
#include <gtest/gtest.h>

#include <string>

#include "glyph_source.h"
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
             // Enter's first press is over at 0.6, before Down begins at 1.5, and the second
             // starts at the moment Down ends. Down's hold is as long as downsTo(Hard), so the
             // cursor stops at DIFICIL when Enter comes.
             const double down = 1.5, enter = down + downsTo(Hard);
             schedule({held(VK_RETURN, 0.5, 0.6), held(VK_DOWN, down, enter),
                       held(VK_RETURN, enter, enter + 0.1)});
         },
         "\nDificultate jucata: DIFICIL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves a message behind and the assertion below needs an empty list, so
        // each case resets first and schedules its keys after.
        resetProgram();
        c.keys();
        const std::string out = captureStdout([] { runProgram(); });
        ASSERT_TRUE(kit::headless::messages().empty())
            << "nothing is shown before the program has run";

        const std::string more = captureStdout(showReportWindow);
        EXPECT_EQ(more, "") << "stdout stays as it was";
        // Fatal on purpose: the next line takes element 0.
        ASSERT_EQ(kit::headless::messages().size(), 1u);
        const kit::headless::Message& shown = kit::headless::messages()[0];
        EXPECT_EQ(shown.title, kit::headless::window().title);
        // The closing line ends without a newline, so cutting at the last '\n' drops that line
        // alone: "a\nb\nc\nd" leaves "a\nb\nc". With no newline at all, substr would keep the
        // whole output, hence the assertion.
        ASSERT_NE(out.rfind('\n'), std::string::npos) << out;
        EXPECT_EQ(shown.text, out.substr(0, out.rfind('\n')));
        // Guards the cut above: if the output ever ended in a newline, the cut would drop only
        // that newline and the closing line would stay in both texts.
        EXPECT_EQ(shown.text.find("Pentru a repornii"), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find(c.levelLine), std::string::npos) << shown.text;
    }
}

TEST(ReportWindow, SaysWhyTheSystemsFontWasNotUsed) {
    // Started from the desktop's menu, the game has no console to say it on.
    kit::text::resetForTests("Times New Roman", false);
    resetProgram();
    kit::headless::hold(VK_RETURN, 0, 1'000'000'000);
    const std::string out = captureStdout([] { runProgram(); });
    showReportWindow();
    // Undone before the first assertion, since a failing ASSERT returns at once and would leave
    // this font setting to later tests.
    kit::text::resetForTests();
    ASSERT_EQ(kit::headless::messages().size(), 1u);
    const std::string& shown = kit::headless::messages()[0].text;
    const std::string report = out.substr(0, out.rfind('\n'));
    // The 2 is for the blank line between report and reason; from there on the reason must match
    // to its last character.
    EXPECT_EQ(shown.substr(0, report.size() + 2), report + "\n\n") << shown;
    EXPECT_EQ(shown.substr(report.size() + 2),
              "no font could be loaded (asked fontconfig for \"Times New Roman\" and \"serif\");\n"
              "the texts are drawn with the game's own copy of its face.");
}

// After EXIT the output is the closing line alone, with no newline in it, so no report lines are
// left to show.
TEST(ReportWindow, ShowsNothingAfterExit) {
    resetProgram();
    schedule({held(VK_DOWN, 0.5, 2.5), held(VK_RETURN, 2.5, 2.6)});
    const std::string out = captureStdout([] { runProgram(); });
    ASSERT_EQ(out, "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)");
    showReportWindow();
    EXPECT_TRUE(kit::headless::messages().empty());
}

}  // namespace
