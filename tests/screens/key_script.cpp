#include "key_script.h"

#include <stdexcept>

#include "graphics.h"
#include "headless.h"

namespace {

// No scripted run lasts this long; a screen that never ends is stopped here
// (the exception fails the test) rather than hanging it.
constexpr long long kRunawayMs = 60'000;

}  // namespace

void KeyScript::install() {
    kit::headless::setKeyOracle([this](int key) {
        if (kit::headless::now() > kRunawayMs) throw std::runtime_error("the screens ran on past the script's end");
        const bool pressed = answer(key);
        log(false, key, pressed);
        return pressed;
    });
    kit::headless::onDelay([this](int) { log(true, 0, false); });
}

bool KeyScript::answer(int key) {
    // Like the keyboard's latch: one query uses up every press made before it.
    const long long now = kit::headless::now();
    bool pressed = false;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const ScriptedKey& k = keys_[i];
        if (k.key != key || now < k.fromMs || now >= k.toMs || (k.once && used_[i])) continue;
        pressed = true;
        if (k.once) used_[i] = true;
    }
    return pressed;
}

void KeyScript::log(bool isWait, int key, bool pressed) {
    events_.push_back({isWait, key, pressed, kit::headless::now(), classify(kit::headless::page(0)),
                       kit::headless::activePage(), kit::headless::visualPage()});
}

std::string KeyScript::trace() const {
    std::string text;
    Picture shown;
    for (const LoggedEvent& e : events_) {
        if (!(e.picture == shown)) {
            text += "[" + label(e.picture) + "] ";
            shown = e.picture;
        }
        if (e.isWait) {
            text += "| ";
            continue;
        }
        const char name = e.key == VK_RETURN ? 'E' : e.key == VK_UP ? 'U' : e.key == VK_DOWN ? 'D' : '?';
        text += std::string(1, name) + (e.answer ? "+ " : "- ");
    }
    if (!text.empty()) text.pop_back();
    return text;
}
