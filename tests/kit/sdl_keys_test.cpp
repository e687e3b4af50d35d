// Which keys the game reads from the window: the keypad as players expect,
// and the window's own fullscreen keys kept from the game.
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include <array>
#include <cstddef>

#include "sdl_keys.h"

namespace {

using kit::sdl::togglesFullscreen;
using kit::sdl::virtualKey;

TEST(SdlKeys, KeypadIsArrowsWithNumLockOffAndDigitsWithItOn) {
    struct Case {
        SDL_Scancode key;
        int numLockOff;
        int numLockOn;
    };
    // Keypad 5, 7, 1 and 0 are no arrows, so they give -1 with NumLock off. Both Enters, the arrow
    // key and the 8 of the main row must ignore NumLock, and that 8 gives another code than the
    // keypad's.
    const Case cases[] = {
        {SDL_SCANCODE_KP_8, 0x26, 0x68},     {SDL_SCANCODE_KP_2, 0x28, 0x62},
        {SDL_SCANCODE_KP_4, 0x25, 0x64},     {SDL_SCANCODE_KP_6, 0x27, 0x66},
        {SDL_SCANCODE_KP_5, -1, 0x65},       {SDL_SCANCODE_KP_7, -1, 0x67},
        {SDL_SCANCODE_KP_1, -1, 0x61},       {SDL_SCANCODE_KP_0, -1, 0x60},
        {SDL_SCANCODE_KP_ENTER, 0x0D, 0x0D}, {SDL_SCANCODE_RETURN, 0x0D, 0x0D},
        {SDL_SCANCODE_UP, 0x26, 0x26},       {SDL_SCANCODE_8, '8', '8'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        EXPECT_EQ(virtualKey(c.key, false), c.numLockOff);
        EXPECT_EQ(virtualKey(c.key, true), c.numLockOn);
    }
}

TEST(SdlKeys, F11AndAltEnterAreTheWindowsFullscreenSwitch) {
    struct Case {
        SDL_Scancode key;
        Uint16 modifiers;
        bool toggles;
    };
    // The modifiers are a bit mask in which NumLock may be set at any time, so it must neither
    // cause nor prevent a switch. Either Alt key counts, but only together with an Enter: Alt with
    // the up arrow does nothing.
    const Case cases[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, true},
        {SDL_SCANCODE_F11, KMOD_NUM, true},
        {SDL_SCANCODE_RETURN, KMOD_LALT, true},
        {SDL_SCANCODE_RETURN, KMOD_RALT | KMOD_NUM, true},
        {SDL_SCANCODE_KP_ENTER, KMOD_LALT, true},
        {SDL_SCANCODE_RETURN, KMOD_NONE, false},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL | KMOD_LSHIFT, false},
        {SDL_SCANCODE_KP_ENTER, KMOD_NUM, false},
        {SDL_SCANCODE_UP, KMOD_LALT, false},
        {SDL_SCANCODE_F10, KMOD_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << SDL_GetScancodeName(c.key) << " with modifiers " << c.modifiers);
        EXPECT_EQ(togglesFullscreen(c.key, c.modifiers), c.toggles);
    }
}

// The report's window reads Enter from SDL's keyboard state: the same keys
// as the game's, and none else.
TEST(SdlKeys, TheReportWindowsEnterIsTheGames) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const auto key = static_cast<SDL_Scancode>(code);
        // A fresh array for each scancode means exactly one key is held, so a wrong answer points
        // at that key. It is indexed by scancode, as SDL's own keyboard state is.
        std::array<Uint8, SDL_NUM_SCANCODES> state{};
        state[static_cast<std::size_t>(code)] = 1;
        // The expected answer comes from virtualKey rather than from a second list of keys, so a
        // change to the game's Enter that the other two functions miss fails here.
        const bool gamesEnter = virtualKey(key, false) == 0x0D || virtualKey(key, true) == 0x0D;
        EXPECT_EQ(kit::sdl::enterHeld(state.data()), gamesEnter) << SDL_GetScancodeName(key);
        EXPECT_EQ(kit::sdl::isEnter(key), gamesEnter) << SDL_GetScancodeName(key);
    }
}

}  // namespace
