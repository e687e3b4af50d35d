// Renders the game's screens to PNG files for the README and the metainfo:
// the main menu, the difficulty menu, the rules screen and a round on each
// level. It runs the real program on the headless backend, presses keys as a
// player would and saves the picture the window shows at the chosen moment.
// In a round the tests' autopilot steers the snake to the food a few times
// first, seeing only the picture and the body store.
//
//   screenshots <output-dir>
//
// The game's own console text (closing line, report) goes to stdout as
// usual; the tool's messages go to stderr.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "graphics.h"
#include "headless.h"
#include "page_png.h"
#include "round/round.h"
#include "screens/difficulty_menu.h"
#include "screens/program.h"
#include "support/keys.h"
#include "support/play/autopilot.h"
#include "support/play/headless_program.h"
#include "support/play/key_script.h"

namespace {

namespace fs = std::filesystem;

// A run that outlives this much virtual time has lost its way.
constexpr long long kRunLimitMs = 20 * 60 * 1000;

// The field, where the food lies, on the 10-pixel grid.
constexpr int kCell = 10;
constexpr int kFieldLeft = 50, kFieldTop = 50, kFieldRight = 1500, kFieldBottom = 550;

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "screenshots: %s\n", why.c_str());
    std::exit(1);
}

void save(const kit::Page& picture, const fs::path& path) {
    if (!kit::writePng(picture, path.string())) fail("cannot write " + path.string());
    std::fprintf(stderr, "screenshots: wrote %s\n", path.string().c_str());
}

// A player's key taps, half a cycle each, one every five cycles from the
// given cycle on. A screen makes its queries of one cycle at one moment of
// the virtual clock, so a tap down at that moment counts at all of them.
void tapKeys(std::initializer_list<int> keys, double fromCycle) {
    KeyScript script;
    for (int key : keys) {
        script.push_back(held(key, fromCycle, fromCycle + 0.5));
        fromCycle += 5;
    }
    schedule(script);
}

// A shot the keys of tools/screenshots.cpp no longer lead to.
[[noreturn]] void lost(const std::string& shots, const std::string& what) {
    fail(what + " for " + shots + ": the key script in tools/screenshots.cpp (" + shots +
         "'s) no longer leads through the screens as they are; fix its keys or their cycles");
}

// Runs the program to its end. At the start of every wait, watch(now) may
// save the picture shown. `shots`: the files this run is for.
void runWatched(const std::string& shots, const std::function<void(long long)>& watch) {
    kit::headless::onDelay([&](int) {
        const long long now = kit::headless::now();
        if (now > kRunLimitMs) lost(shots, "the program did not end");
        watch(now);
    });
    runProgram();
    kit::headless::onDelay(nullptr);
    kit::headless::setKeyOracle(nullptr);
}

const kit::Page& shownPicture() { return kit::headless::page(kit::headless::visualPage()); }

// The menus: main menu, START GAME, difficulty menu, back, REGULAMENT, rules
// screen, Enter, then EXIT. Each picture is saved a while after its screen
// opened, just before the key that leaves it.
void shootMenus(const fs::path& dir) {
    resetProgram();
    tapKeys({VK_RETURN}, 10);                               // START GAME
    tapKeys({VK_UP, VK_RETURN}, 20);                        // back to the main menu
    tapKeys({VK_DOWN, VK_RETURN}, 30);                      // REGULAMENT
    tapKeys({VK_RETURN, VK_DOWN, VK_DOWN, VK_RETURN}, 45);  // leave the rules, EXIT
    struct Shot {
        double atCycle;
        const char* file;
        bool taken;
    };
    std::array<Shot, 3> shots = {{{9, "main-menu.png", false},
                                  {19, "difficulty-menu.png", false},
                                  {44, "rules-screen.png", false}}};
    runWatched("the menus' shots", [&](long long now) {
        for (Shot& shot : shots) {
            if (!shot.taken && now >= cycleMs(shot.atCycle)) {
                save(shownPicture(), dir / shot.file);
                shot.taken = true;
            }
        }
    });
    for (const Shot& shot : shots)
        if (!shot.taken) lost(shot.file, "the program ended before its shot");
}

// Steers the snake by the autopilot, which is asked at the frame's first
// key query. It gets the food from the picture being drawn and the snake's
// length from the meals seen.
class Autopilot {
public:
    explicit Autopilot(Level level) : level_(level) {}

    int foodsEaten() const { return eaten_; }
    int framesSinceMeal() const { return framesSinceMeal_; }
    void disengage() { engaged_ = false; }

    // Answers one arrow-key query. The round asks Right, Left, Up, Down in
    // turn until one is down; the move is chosen at the frame's first query.
    bool keyDown(int virtualKey) {
        if (!engaged_) return false;
        const long long now = kit::headless::now();
        if (now != decidedAt_) {
            decidedAt_ = now;
            decide();
        }
        return virtualKey == key_;
    }

private:
    struct Cell {
        int x, y;
        bool operator==(const Cell&) const = default;
    };

    // When the arrows are read, the active page holds the field, the status
    // line and the food, but not yet the body: the only red cell in the field
    // is the food.
    static std::optional<Cell> findFood() {
        const kit::Page& page = kit::headless::page(kit::headless::activePage());
        for (int cy = kFieldTop; cy < kFieldBottom; cy += kCell)
            for (int cx = kFieldLeft; cx < kFieldRight; cx += kCell)
                if (page.at(cx, cy) == RED) return Cell{cx, cy};
        return std::nullopt;
    }

    void decide() {
        const std::optional<Cell> food = findFood();
        if (!food) fail("no food on the field");
        ++framesSinceMeal_;
        if (lastFood_ && !(*food == *lastFood_)) {
            ++eaten_;
            framesSinceMeal_ = 0;
        }
        lastFood_ = food;
        key_ = virtualKeyOf(autopilotMove(level_, 1 + eaten_, food->x, food->y));
    }

    Level level_;
    bool engaged_ = true;
    long long decidedAt_ = -1;
    int key_ = 0;
    int eaten_ = 0;
    int framesSinceMeal_ = 0;
    std::optional<Cell> lastFood_;
};

// Whether the snake in the picture shown has a corner, so it reads as a
// snake. At a wait the store has shifted once since that picture was drawn:
// its cells are x[2..length+1].
bool shownBodyBent(int length) {
    bool sameRow = true;
    bool sameColumn = true;
    for (int k = 3; k <= length + 1 && k < kBodyCapacity; ++k) {
        sameRow = sameRow && y[k] == y[2];
        sameColumn = sameColumn && x[k] == x[2];
    }
    return !sameRow && !sameColumn;
}

// A round on the level: chosen from the menus with Enter, played by the
// autopilot until the snake has eaten `meals` times, moved on a little and
// shows a corner; saved, then left to run into a wall.
void shootRound(Level level, int meals, const fs::path& file) {
    resetProgram();
    // START GAME, then down from USOR to the level's entry, then Enter.
    KeyScript keys = {held(VK_RETURN, 3, 3.5)};
    const int downs = entryOfLevel(level) - DifficultyEasy;
    for (int i = 0; i < downs; ++i) keys.push_back(held(VK_DOWN, 8 + 5 * i, 8.5 + 5 * i));
    keys.push_back(held(VK_RETURN, 8 + 5 * downs, 8.5 + 5 * downs));
    schedule(keys);

    Autopilot pilot(level);
    bool inRound = false;
    bool taken = false;
    runWatched(file.filename().string(), [&](long long) {
        // The menus draw on the page they show; only a round draws on another.
        if (!inRound && kit::headless::activePage() != kit::headless::visualPage()) {
            inRound = true;
            kit::headless::setKeyOracle([&](int key) { return pilot.keyDown(key); });
        }
        if (inRound && !taken && pilot.foodsEaten() >= meals && pilot.framesSinceMeal() >= meals &&
            shownBodyBent(1 + pilot.foodsEaten())) {
            save(shownPicture(), file);
            taken = true;
            pilot.disengage();
        }
    });
    if (!inRound) lost(file.filename().string(), "no round started");
    if (!taken) lost(file.filename().string(), "the round ended before its shot");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <output-dir>\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) fail("cannot create " + dir.string() + ": " + error.message());

    shootMenus(dir);
    shootRound(Easy, 8, dir / "round-easy.png");
    shootRound(Hard, 4, dir / "round-hard.png");
    return 0;
}
