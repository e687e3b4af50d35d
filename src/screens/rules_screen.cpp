/*
 * Redraws a constant table of texts each cycle until Enter is found, then runs the main menu
 * itself and hands that menu's choice to the caller.
 */
#include "screens/rules_screen.h"

#include "graphics.h"
#include "round/cycle.h"
#include "screens/screen_text.h"

namespace {

// The sentence about the wall takes three entries at y 350, because an entry holds one colour: the
// word at x 1000 is drawn in CYAN, its neighbours in WHITE.
constexpr ScreenText kRulesTexts[] = {
    {"REGULILE JOCULUI IMPLEMENTATE DE MINE", 140, 100, kTextColorArg, 5},
    {" Pentru a parasii aceasta interfata apasati tasta ENTER ", 140, 150, WHITE, 3},
    {" Prima regula :", 140, 200, WHITE, 3},
    {" Jucatorul controleaza sarpele apasand pe cele 4 butoane functionale: Sus, Jos, Stanga, "
     "Dreapta ;",
     140, 250, WHITE, 3},
    {" A doua regula :", 140, 300, WHITE, 3},
    {" Jocul se termina atunci cand sarpele loveste peretele de culoare ", 140, 350, WHITE, 3},
    {"CYAN", 1000, 350, CYAN, 3},
    {";", 1100, 350, WHITE, 3},
    {"Explicarea jocului:", 600, 400, WHITE, 3},
    {"Jocul contine doua dificultati iar ambele se caracterizeaza ca avand TIMP si SCORE . Dupa ce "
     "a doua",
     140, 450, WHITE, 3},
    {" regula se incalca jocul se va oprii si pe ecran se va afisa scorul si timpul minim obtinut",
     140, 500, WHITE, 3},
};

}  // namespace

// Only the title carries kTextColorArg, so textColor reaches that one text; the other ten keep
// their fixed colours.
void menu_regulament(int textColor) { drawTexts(kRulesTexts, textColor); }

MenuChoice runRulesScreen(int frameColor, int textColor, int arrowColor) {
    for (;;) {
        cleardevice();
        menu_regulament(textColor);
        // The rules stay up for a full wait before Enter can leave them.
        delay(kCycleMs);
        if (GetAsyncKeyState(VK_RETURN) != 0)
            return meniu_principal_generare(frameColor, textColor, arrowColor);
    }
}
