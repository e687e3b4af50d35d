#include "screen_explorer.h"

#include <deque>

#include "headless.h"
#include "screen_fixture.h"
#include "screens/screen_flow.h"
#include "support/levels.h"

namespace {

constexpr struct {
    char name;
    int key;
} kTaps[] = {{'U', U}, {'D', D}, {'E', E}};

// One key per cycle, the run stopped three quiet cycles after the
// last, when the screen it left stands still. An arrow is held through its
// cycle's queries (a tap is spent on the first query, which the cursor may
// rule out); Enter is tapped, so it does not also end a screen that the
// one it ends starts at the same instant.
std::string run(const std::string& taps, Exploration& found) {
    KeyScript keys;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const auto at = static_cast<double>(i);
        for (const auto& t : kTaps)
            if (t.name == taps[i]) keys.push_back(t.key == E ? tap(E, at) : step(t.key, at));
    }
    QueryLog log(keys, cycleMs(static_cast<double>(taps.size() + 3)));
    openGameWindow(log);
    std::string state;
    try {
        const std::optional<Level> level = runScreenFlow(kFrameColor, kTextColor, kArrowColor);
        state = !level ? "EXIT" : levelName(*level);
    } catch (const QueryLog::Stopped&) {
        state = label(classify(kit::headless::page(0)));
        found.pictures.emplace(state, kit::headless::page(0));
    }
    for (const LoggedEvent& e : log.events())
        if (e.picture.screen == "?")
            found.strays.push_back("taps \"" + taps + "\", at " + std::to_string(e.atMs) + " ms");
    return state;
}

}  // namespace

const Exploration& explore() {
    static const Exploration exploration = [] {
        Exploration found;
        std::deque<std::string> queue = {""};
        found.paths[run("", found)] = "";
        while (!queue.empty()) {
            const std::string from = queue.front();
            queue.pop_front();
            for (const auto& t : kTaps) {
                const std::string taps = from + t.name;
                const std::string state = run(taps, found);
                if (found.paths.count(state)) continue;
                found.paths[state] = taps;
                if (found.pictures.count(state)) queue.push_back(taps);
            }
        }
        return found;
    }();
    return exploration;
}
