#include "query_log.h"

#include <algorithm>
#include <stdexcept>

#include "graphics.h"
#include "headless.h"

namespace {

// No scripted run lasts this long; a screen that never ends is stopped here
// (the exception fails the test) rather than hanging it.
constexpr long long kRunawayMs = 60'000;

}  // namespace

QueryLog::QueryLog(const KeyScript& keys, long long stopAtMs) : stopAtMs_(stopAtMs) {
    for (const KeyHold& hold : keys) {
        keyEvents_.push_back({hold.fromMs, hold.key, true});
        keyEvents_.push_back({hold.toMs, hold.key, false});
    }
    // As the headless backend orders them: by time, equal times as given.
    std::stable_sort(keyEvents_.begin(), keyEvents_.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.atMs < b.atMs; });
}

void QueryLog::install() {
    kit::headless::setKeyOracle([this](int key) {
        if (stopAtMs_ >= 0 && kit::headless::now() >= stopAtMs_) throw Stopped{};
        if (kit::headless::now() > kRunawayMs)
            throw std::runtime_error("the screens ran on past the script's end");
        const bool pressed = answer(key);
        log(false, key, pressed);
        return pressed;
    });
    kit::headless::onDelay([this](int) { log(true, 0, false); });
}

bool QueryLog::answer(int key) {
    // The events up to now reach the latch, then the query reads it.
    const long long now = kit::headless::now();
    for (; applied_ < keyEvents_.size() && keyEvents_[applied_].atMs <= now; ++applied_) {
        const KeyEvent& e = keyEvents_[applied_];
        if (e.down) latch_.down(e.key);
        else latch_.up(e.key);
    }
    return latch_.query(key);
}

void QueryLog::log(bool isWait, int key, bool pressed) {
    events_.push_back({isWait, key, pressed, kit::headless::now(), classify(kit::headless::page(0)),
                       kit::headless::activePage(), kit::headless::visualPage()});
}

std::string QueryLog::trace() const {
    std::string text;
    Picture shown;
    for (const LoggedEvent& e : events_) {
        if (!(e.picture == shown)) {
            text += '[';
            text += label(e.picture);
            text += "] ";
            shown = e.picture;
        }
        if (e.isWait) {
            text += "| ";
            continue;
        }
        const char name = e.key == VK_RETURN ? 'E'
                          : e.key == VK_UP   ? 'U'
                          : e.key == VK_DOWN ? 'D'
                                             : '?';
        text += name;
        text += e.answer ? "+ " : "- ";
    }
    if (!text.empty()) text.pop_back();
    return text;
}
