// Drives a round frame by frame on the headless backend, with the arrow keys
// held in each frame set by the test through a key oracle.
#pragma once

#include <initializer_list>
#include <set>
#include <vector>

#include "graphics.h"
#include "headless.h"
#include "round/round.h"
#include "support/keys.h"
#include "support/program.h"

inline int opposite(int direction) {
    switch (direction) {
        case DirRight: return DirLeft;
        case DirLeft: return DirRight;
        case DirUp: return DirDown;
        default: return DirUp;
    }
}

struct RoundDriver {
    Level level;
    RoundState state{};
    DeathCause cause = Wall;
    bool ended = false;
    std::set<int> held;        // virtual keys down during the next frame
    std::vector<int> queries;  // every key query, in order

    explicit RoundDriver(Level lvl, bool openWindow = true) : level(lvl) {
        resetProgram();
        if (openWindow) openGameWindow();
        kit::headless::setKeyOracle([this](int vk) {
            queries.push_back(vk);
            return held.count(vk) != 0;
        });
        startRound(level, state);
    }
    RoundDriver(const RoundDriver&) = delete;
    RoundDriver& operator=(const RoundDriver&) = delete;
    ~RoundDriver() { kit::headless::setKeyOracle(nullptr); }

    // One frame with these directions' keys held; false once the round ended.
    bool frame(std::initializer_list<int> directions = {}) {
        held.clear();
        for (int d : directions) held.insert(virtualKeyOf(d));
        ended = !playFrame(level, state, cause);
        return !ended;
    }

    // Frames with the same keys until the round ends or n frames are played.
    int frames(int n, std::initializer_list<int> directions = {}) {
        int played = 0;
        while (played < n && !ended) {
            frame(directions);
            ++played;
        }
        return played;
    }
};
