#include "scripted_games.h"

#include <cstdio>
#include <random>

#include "graphics.h"
#include "headless.h"
#include "support/levels.h"

namespace {

// START GAME and USOR, then arrows pressed at random moments for random
// lengths, from taps shorter than a frame to holds of a few frames, until
// the snake meets a wall or its body. The moments are drawn in milliseconds,
// off the cycles' grid on purpose.
KeyScript randomArrows(unsigned seed) {
    constexpr int kArrows[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
    std::mt19937 random(seed);
    KeyScript holds = {held(VK_RETURN, 0, 1.5)};
    for (int i = 0; i < 600; ++i) {
        const long long at = std::uniform_int_distribution<long long>(200, 120'000)(random);
        const long long length = std::uniform_int_distribution<long long>(1, 400)(random);
        holds.push_back(
            {kArrows[std::uniform_int_distribution<int>(0, 3)(random)], at, at + length});
    }
    return holds;
}

std::vector<ScriptedGame> makeGames() {
    // The hard round's keys after the difficulty menu come later by a cycle
    // for each entry past the first between USOR and DIFICIL.
    const double later = downsTo(Hard) - 1;
    return {
        // Down, Down, Enter in the first main menu.
        {"exit", {held(VK_DOWN, 0.5, 2.5), held(VK_RETURN, 2.5, 2.6)}, ""},
        // START GAME, USOR; up 20 cells and left 60 to the first food, on
        // into the left wall with a score of 10.
        {"easy_first_food",
         {held(VK_RETURN, 0, 1.5), held(VK_UP, 1.5, 21.5), held(VK_LEFT, 21.5)},
         "Ai murit cu scorul 10 intr un timp de 0 minute, 9 secunde si 6 milisecunde"},
        // REGULAMENT, Enter; START GAME in the rules screen's menu, then START
        // GAME, DIFICIL; right past obstacle 6, down three cells and left into
        // the wall. Down is held across a query in the difficulty menu: a tap
        // is used up by the first of its Down tests.
        {"hard_via_rules",
         {held(VK_DOWN, 0.5, 0.6), held(VK_RETURN, 1.5, 1.6), held(VK_RETURN, 4.5, 4.6),
          held(VK_RETURN, 6.5, 6.6), held(VK_RETURN, 8.5, 8.6), held(VK_DOWN, 9.5, 10.5 + later),
          held(VK_RETURN, 10.5 + later, 10.6 + later), step(VK_DOWN, 32 + later),
          step(VK_LEFT, 35 + later)},
         "Dificultate jucata: DIFICIL"},
        {"easy_random_arrows", randomArrows(7), "Dificultate jucata: USOR"},
    };
}

}  // namespace

const std::vector<ScriptedGame>& scriptedGames() {
    static const std::vector<ScriptedGame> games = makeGames();
    return games;
}

const ScriptedGame* findScriptedGame(std::string_view name) {
    for (const ScriptedGame& game : scriptedGames())
        if (name == game.name) return &game;
    return nullptr;
}

void recordShownPictures(ShownPictures& into) {
    kit::headless::onShown([&into](const kit::Page& picture, long long atMs) {
        const auto add = [](std::uint64_t& h, std::uint64_t value) {
            h = (h ^ value) * 1099511628211ull;
        };
        std::uint64_t fingerprint = 1469598103934665603ull;
        for (std::uint8_t p : picture.pixels) add(fingerprint, p);
        ++into.count;
        into.distinct.insert(fingerprint);
        add(into.digest, static_cast<std::uint64_t>(atMs));
        add(into.digest, fingerprint);
    });
}

std::string summary(const ShownPictures& pictures) {
    char text[64];
    std::snprintf(text, sizeof text, "%llu pictures, digest %016llx",
                  static_cast<unsigned long long>(pictures.count),
                  static_cast<unsigned long long>(pictures.digest));
    return text;
}
