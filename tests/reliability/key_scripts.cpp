#include "key_scripts.h"

#include <random>

#include "graphics.h"
#include "headless.h"

namespace {

constexpr long long kForever = 1'000'000'000;

// START GAME and USOR, then arrows pressed at random moments for random
// lengths, from taps shorter than a frame to holds of a few frames, until
// the snake meets a wall or its body.
std::vector<KeyHold> randomArrows(unsigned seed) {
    constexpr int kArrows[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
    std::mt19937 random(seed);
    std::vector<KeyHold> holds = {{VK_RETURN, 0, 150}};
    for (int i = 0; i < 600; ++i) {
        const long long at = std::uniform_int_distribution<long long>(200, 120'000)(random);
        const long long length = std::uniform_int_distribution<long long>(1, 400)(random);
        holds.push_back({kArrows[std::uniform_int_distribution<int>(0, 3)(random)], at, at + length});
    }
    return holds;
}

std::vector<KeyScript> makeScripts() {
    return {
        // Down, Down, Enter in the first main menu.
        {"exit", {{VK_DOWN, 50, 250}, {VK_RETURN, 250, 260}}, ""},
        // START GAME, USOR; up 20 cells and left 60 to the first food, on
        // into the left wall with a score of 10.
        {"easy_first_food",
         {{VK_RETURN, 0, 150}, {VK_UP, 150, 2150}, {VK_LEFT, 2150, kForever}},
         "Ai murit cu scorul 10 intr un timp de 0 minute, 9 secunde si 6 milisecunde"},
        // REGULAMENT, Enter; START GAME in the rules screen's menu, then START
        // GAME, DIFICIL; right past obstacle 6, down three cells and left into
        // the wall. Down is held across a query in the difficulty menu: a tap
        // is used up by the first of its Down tests.
        {"hard_via_rules",
         {{VK_DOWN, 50, 60},
          {VK_RETURN, 150, 160},
          {VK_RETURN, 450, 460},
          {VK_RETURN, 650, 660},
          {VK_RETURN, 850, 860},
          {VK_DOWN, 950, 1050},
          {VK_RETURN, 1050, 1060},
          {VK_DOWN, 3200, 3300},
          {VK_LEFT, 3500, 3600}},
         "Dificultate jucata: DIFICIL"},
        {"easy_random_arrows", randomArrows(7), "Dificultate jucata: USOR"},
    };
}

}  // namespace

const std::vector<KeyScript>& keyScripts() {
    static const std::vector<KeyScript> scripts = makeScripts();
    return scripts;
}

const KeyScript* findKeyScript(std::string_view name) {
    for (const KeyScript& script : keyScripts())
        if (name == script.name) return &script;
    return nullptr;
}

void schedule(const KeyScript& script) {
    for (const KeyHold& hold : script.holds) kit::headless::hold(hold.key, hold.fromMs, hold.toMs);
}
