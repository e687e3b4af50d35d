#include "screens/screen_flow.h"

#include "screens/difficulty_menu.h"
#include "screens/main_menu.h"
#include "screens/rules_screen.h"

std::optional<Level> runScreenFlow(int frameColor, int textColor, int arrowColor) {
    std::optional<Level> level;
    for (;;) {
        MenuChoice choice = meniu_principal_generare(frameColor, textColor, arrowColor);
        if (choice == MenuStartGame) {
            const DifficultyResult difficulty =
                runDifficultyMenu(frameColor, textColor, arrowColor);
            if (difficulty.difficultyChoice != DifficultyBack)
                level = levelOfEntry(difficulty.difficultyChoice);
            else choice = difficulty.menuChoice;  // the back entry ran a main menu of its own
        }
        // At most once per pass: whatever the rules screen's own main menu
        // returns, START GAME and REGULAMENT there lead to a fresh main menu.
        if (choice == MenuRules) choice = runRulesScreen(frameColor, textColor, arrowColor);
        if (choice == MenuExit) return std::nullopt;
        if (level) return level;
    }
}
