/*
 * Turns a string of bytes into a timetable of key presses, handed to the headless kit. The mask
 * down carries the held keys from one byte to the next, so hold sends only the changes.
 */
#include "key_input.h"

#include "graphics.h"
#include "headless.h"
#include "round/cycle.h"

namespace {

constexpr int kKeys[] = {VK_RETURN, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};
constexpr unsigned kEnterOnly = 1u;
constexpr long long kTapMs = 5;
// Bits 5..6 of a byte: a quarter of a cycle each.
constexpr long long kQuarterMs = kCycleMs / 4;

}  // namespace

long long scheduleKeys(const std::uint8_t* data, std::size_t size) {
    unsigned down = 0;
    auto hold = [&down](unsigned want, long long atMs) {
        for (int k = 0; k < 5; ++k) {
            const unsigned bit = 1u << k;
            if ((want & bit) && !(down & bit)) kit::headless::keyDown(kKeys[k], atMs);
            if (!(want & bit) && (down & bit)) kit::headless::keyUp(kKeys[k], atMs);
        }
        down = want;
    };
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned keys = data[i] & 0x1fu;
        // Byte 0x42 at i = 3 holds Up alone from 3 * kCycleMs + 2 * kQuarterMs. The offset is at
        // most three quarters, so a later byte never acts earlier.
        const long long atMs =
            static_cast<long long>(i) * kCycleMs + ((data[i] >> 5) & 3) * kQuarterMs;
        if (data[i] & 0x80u) {
            for (int k = 0; k < 5; ++k)
                if ((keys & (1u << k)) && !(down & (1u << k)))
                    kit::headless::hold(kKeys[k], atMs, atMs + kTapMs);
        } else {
            hold(keys, atMs);
        }
    }
    // With no bytes at all, Enter is held from time 0.
    const auto cycles = static_cast<long long>(size);
    hold(kEnterOnly, cycles * kCycleMs);
    return cycles;
}
