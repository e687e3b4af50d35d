// The whole game in its desktop window, played through SDL's virtual game
// controllers (or the keyboard, for comparison) in this process, under SDL's
// dummy video driver: no hardware, no X server.
//
// usage: controller_play PATH DEVICE
//   PATH    exit, rules, back, easy, hard, held: a walk through the menus,
//           ending in EXIT or a round; unplug, two_pads, plugged_held: a pad
//           pulled out while it holds a key, pads and keys holding keys
//           together, a pad plugged in with a button already down; pause:
//           an unsteered easy round paused (P, or the pad's Back) while Up
//           is pressed and let go, then resumed
//   DEVICE  keys, dpad (D-pad, A), stick (left stick, Start) or mapped (a pad
//           SDL does not know, named by SDL_GAMECONTROLLERCONFIG)
// The game's output goes to stdout as it writes it; the same PATH must end
// with the same output on every DEVICE.
//
// The player is a script of steps run on the game's own thread: a virtual
// joystick that is no controller (the clock) calls back every time SDL
// looks at its joysticks, which the game's window does through every delay.
// Each call does one step's action (a press, a release, a pad plugged in or
// pulled out) and then waits for what the step waits for: a picture on the
// window's page, the head on a cell. So the script acts on what the game
// shows (a step's press alone lasts a set part of a cycle), and a press and
// its release can fall between two of the game's key reads, as a quick tap
// does. A step that waits for more than a generous while ends the program
// with status 3, naming the step. CONTROLLER_PLAY_TRACE=1 in the environment
// prints each step on stderr as it acts.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "round/cycle.h"
#include "round/round.h"
#include "screens/difficulty_menu.h"
#include "screens/program.h"
#include "screens/screen_probe.h"
#include "state.h"
#include "video_driver.h"

namespace {

// Pause: P on the keyboard, Back on a pad.
enum class Key { Up, Down, Left, Right, Enter, Pause };

// Something that presses the game's keys.
class Device {
public:
    virtual ~Device() = default;
    virtual void press(Key key) = 0;
    virtual void release(Key key) = 0;
    virtual void tick(long /*pump*/) {}
};

class Keyboard final : public Device {
public:
    void press(Key key) override { send(SDL_KEYDOWN, key); }
    void release(Key key) override { send(SDL_KEYUP, key); }

private:
    static void send(Uint32 type, Key key) {
        static constexpr SDL_Scancode kCodes[] = {SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,
                                                  SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,
                                                  SDL_SCANCODE_RETURN, SDL_SCANCODE_P};
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = kCodes[static_cast<int>(key)];
        event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
        SDL_PushEvent(&event);
    }
};

// How a pad presses the keys: its D-pad and A, its left stick and Start, or
// a hat and a button of a joystick SDL has no mapping for.
enum class Style { Dpad, Stick, Mapped };

// A virtual pad, plugged in until pulled out.
class Pad final : public Device {
public:
    explicit Pad(Style style) : style_(style) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        if (style == Style::Mapped) {
            // A plain joystick: a controller only through SDL_GAMECONTROLLERCONFIG.
            desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
            desc.naxes = 2;
            desc.nbuttons = 8;
            desc.nhats = 1;
            desc.vendor_id = 0x1234;
            desc.product_id = 0x5678;
            desc.name = "Unknown test pad";
        } else {
            // Buttons and axes in SDL's own order, so SDL maps them one to one.
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            desc.name = "Virtual test pad";
        }
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (!joystick_) {
            std::fprintf(stderr, "cannot attach a virtual pad: %s\n", SDL_GetError());
            std::exit(2);
        }
        id_ = SDL_JoystickInstanceID(joystick_);
    }

    // The SDL_GAMECONTROLLERCONFIG line that makes a Mapped pad a controller.
    std::string mapping() const {
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), guid, sizeof guid);
        return std::string(guid) +
               ",Unknown test "
               "pad,a:b3,back:b6,start:b7,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,"
               "leftx:a0,lefty:a1,";
    }

    void press(Key key) override { set(key, true); }
    void release(Key key) override { set(key, false); }

    // A held stick wanders about the arrow's side, now and then crossing
    // the diagonal a little; a resting one wanders inside the dead zone.
    // It moves one axis per call, as a thumb passes through the positions
    // between, and it wanders only now and then: each move is an event, and
    // SDL's event loop would never run dry.
    void tick(long pump) override {
        if (style_ != Style::Stick || !joystick_) return;
        if (!moves_.empty()) {
            moveOneAxis();
            return;
        }
        if (pump % 7 != 0) return;
        wobble_ = !wobble_;
        aimStick();
    }

    void pullOut() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) != id_) continue;
            SDL_JoystickDetachVirtual(i);
            break;
        }
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }

private:
    void set(Key key, bool down) {
        if (!joystick_) return;
        if (key == Key::Pause) {
            SDL_JoystickSetVirtualButton(
                joystick_, style_ == Style::Mapped ? 6 : SDL_CONTROLLER_BUTTON_BACK, down);
            return;
        }
        if (key == Key::Enter) {
            const int button = style_ == Style::Dpad    ? SDL_CONTROLLER_BUTTON_A
                               : style_ == Style::Stick ? SDL_CONTROLLER_BUTTON_START
                                                        : 3;
            SDL_JoystickSetVirtualButton(joystick_, button, down);
            return;
        }
        if (style_ == Style::Stick) {
            stick_ = down ? key : Key::Enter;  // Enter: resting
            if (down) alongX_ = key == Key::Left || key == Key::Right;
            aimStick();
        } else if (style_ == Style::Dpad) {
            static constexpr int kButtons[] = {
                SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
            SDL_JoystickSetVirtualButton(joystick_, kButtons[static_cast<int>(key)], down);
        } else {
            static constexpr Uint8 kHats[] = {SDL_HAT_UP, SDL_HAT_DOWN, SDL_HAT_LEFT,
                                              SDL_HAT_RIGHT};
            SDL_JoystickSetVirtualHat(joystick_, 0, down ? kHats[static_cast<int>(key)] : 0);
        }
    }

    void aimStick() {
        // Along the arrow, and across it: first clearly the arrow's way, then
        // near the diagonal, the other axis slightly ahead, then pulled back
        // towards the centre but not into it.
        static constexpr Sint16 kHeld[][2] = {{30000, 20000}, {26000, 29000}, {12000, 5000}};
        static constexpr Sint16 kResting[][2] = {{3000, -4000}, {-7000, 8000}};
        Sint16 x, y;
        if (stick_ == Key::Enter) {
            const auto& at = kResting[wobble_ ? 1 : 0];
            x = at[0];
            y = at[1];
            held_ = 0;
        } else {
            const auto& at = kHeld[held_++ == 0 ? 0 : (wobble_ ? 1 : 2)];
            const Sint16 along = at[0], across = at[1];
            switch (stick_) {
                case Key::Up: x = across, y = static_cast<Sint16>(-along); break;
                case Key::Down: x = static_cast<Sint16>(-across), y = along; break;
                case Key::Left: x = static_cast<Sint16>(-along), y = across; break;
                default: x = along, y = static_cast<Sint16>(-across); break;
            }
        }
        // The axis of the arrow first when the push grows, last when it
        // eases: so no position on the way points elsewhere.
        const int along = alongX_ ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
        const int across = alongX_ ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_LEFTX;
        const Sint16 target[2] = {x, y};
        const bool grows = std::abs(target[along]) > std::abs(at_[along]);
        moves_.clear();
        for (int axis : grows ? std::array{along, across} : std::array{across, along})
            moves_.push_back({axis, target[axis]});
        moveOneAxis();
    }

    void moveOneAxis() {
        const auto [axis, value] = moves_.front();
        moves_.erase(moves_.begin());
        at_[axis] = value;
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }

    Style style_;
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
    Key stick_ = Key::Enter;  // the arrow the stick is held to; Enter for resting
    bool alongX_ = false;     // the arrow held last is left or right
    bool wobble_ = false;
    int held_ = 0;                               // moves of the stick since it was pushed
    Sint16 at_[2] = {0, 0};                      // x, y as set
    std::vector<std::pair<int, Sint16>> moves_;  // axis, value: one per call
};

// A pad that is plugged in only when the script says so.
class LaterPad final : public Device {
public:
    void plugIn() {
        if (!pad_) pad_ = std::make_unique<Pad>(Style::Dpad);
    }
    void press(Key key) override { pad_->press(key); }
    void release(Key key) override { pad_->release(key); }
    void tick(long pump) override {
        if (pad_) pad_->tick(pump);
    }

private:
    std::unique_ptr<Pad> pad_;
};

// --- the script ---

using Condition = std::function<bool()>;

struct Step {
    std::string what;
    std::function<void()> act;
    Condition until;
    bool last = false;  // the game ends in this step
};

std::string shown() {
    const kit::KitState& s = kit::state();
    return label(classify(s.pages[s.visual]));
}
Condition shows(std::string picture) {
    return [picture] { return shown() == picture; };
}
bool roundStarted() { return x[0] != 0 || y[0] != 0; }
// The pause's notice on the window: its yellow title, a colour no round
// shows, in the window's own pixels (scaled to the dummy display or not).
bool noticeShown() {
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || SDL_LockSurface(surface) != 0) return false;
    int yellow = 0;
    for (int row = 0; row < surface->h; ++row) {
        const auto* pixels = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
        for (int column = 0; column < surface->w; ++column) {
            Uint32 value = 0;
            std::memcpy(&value, pixels + column * surface->format->BytesPerPixel,
                        surface->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(value, surface->format, &r, &g, &b);
            if (r > 230 && g > 230 && b < 40) ++yellow;
        }
    }
    SDL_UnlockSurface(surface);
    return yellow > 50;
}
Condition noticeGone() {
    return [] { return !noticeShown(); };
}
Condition next() {
    return [] { return true; };
}
Condition never() {
    return [] { return false; };
}

const char* name(Key key) {
    static const char* const kNames[] = {"Up", "Down", "Left", "Right", "Enter", "Pause"};
    return kNames[static_cast<int>(key)];
}

class Script {
public:
    void press(Device& d, Key k, Condition until, const std::string& what = "") {
        steps_.push_back({std::string("press ") + name(k) + " " + what, [&d, k] { d.press(k); },
                          std::move(until)});
    }
    void release(Device& d, Key k, Condition until, const std::string& what = "") {
        steps_.push_back({std::string("release ") + name(k) + " " + what, [&d, k] { d.release(k); },
                          std::move(until)});
    }
    // Held across the game's cycles until the condition holds.
    void hold(Device& d, Key k, Condition until, const std::string& what) {
        press(d, k, std::move(until), what);
        release(d, k, next());
    }
    // Moves a menu's pointer one entry, to `picture`, and checks that it
    // stays there. The menu moves its pointer right after drawing it, and
    // SDL looks at the joysticks only while the game waits, so a key held
    // until the picture shows an entry has moved the pointer on already.
    // A step holds the key for half a cycle instead: through at most one
    // of the menu's key readings. A press that falls between two readings is
    // used up by the first query of its key, and moves the pointer only as
    // Down from the first entry; the step then presses again.
    void step(Device& d, Key k, const std::string& picture) {
        using namespace std::chrono;
        struct Press {
            steady_clock::time_point down, up;
            bool released = false;
        };
        const auto press = std::make_shared<Press>();
        const auto pressNow = [&d, k, press] {
            d.press(k);
            *press = {steady_clock::now(), {}, false};
        };
        steps_.push_back({std::string("step ") + name(k) + " to " + picture, pressNow,
                          [&d, k, picture, press, pressNow] {
                              const auto now = steady_clock::now();
                              if (!press->released) {
                                  if (now - press->down < milliseconds(kCycleMs / 2)) return false;
                                  d.release(k);
                                  press->released = true;
                                  press->up = now;
                              }
                              if (shown() == picture) return true;
                              if (now - press->up > milliseconds(5 * kCycleMs)) pressNow();
                              return false;
                          }});
        stays(picture);
    }
    // Fails the script when the window leaves `picture` within a few
    // cycles of the game's: for a pointer that must have stopped.
    void stays(const std::string& picture) {
        const auto until = std::make_shared<std::chrono::steady_clock::time_point>();
        steps_.push_back({"stay on " + picture,
                          [until] {
                              *until = std::chrono::steady_clock::now() +
                                       std::chrono::milliseconds(3 * kCycleMs);
                          },
                          [picture, until] {
                              if (shown() != picture) {
                                  std::fprintf(stderr, "the pointer went on past %s, to %s\n",
                                               picture.c_str(), shown().c_str());
                                  std::fflush(stdout);
                                  std::_Exit(3);
                              }
                              return std::chrono::steady_clock::now() >= *until;
                          }});
    }
    // Down and up again before the game reads the key.
    void tap(Device& d, Key k, Condition until, const std::string& what) {
        press(d, k, next());
        release(d, k, std::move(until), what);
    }
    void act(const std::string& what, std::function<void()> action, Condition until = next()) {
        steps_.push_back({what, std::move(action), std::move(until)});
    }
    // Held until the game ends.
    void holdToTheEnd(Device& d, Key k, const std::string& what) {
        steps_.push_back(
            {std::string("press ") + name(k) + " " + what, [&d, k] { d.press(k); }, never(), true});
    }
    // The game ends by itself from here.
    void end() {
        steps_.push_back({"the end of the game", [] {}, never(), true});
    }

    // One SDL look at the joysticks: act or wait.
    void pump() {
        for (Device* d : devices) d->tick(pumps_);
        ++pumps_;
        if (at_ >= steps_.size()) return;
        const Step& step = steps_[at_];
        const auto now = std::chrono::steady_clock::now();
        if (!acted_) {
            step.act();
            if (std::getenv("CONTROLLER_PLAY_TRACE"))
                std::fprintf(stderr, "pump %ld: %s (shows %s, head %d %d)\n", pumps_,
                             step.what.c_str(), shown().c_str(), x[0], y[0]);
            acted_ = true;
            since_ = now;
            return;
        }
        if (step.until()) {
            ++at_;
            acted_ = false;
        } else if (now - since_ > std::chrono::seconds(60)) {
            std::fprintf(stderr, "stuck at step %zu, %s; the window shows %s\n", at_,
                         step.what.c_str(), shown().c_str());
            std::fflush(stdout);
            std::_Exit(3);
        }
    }

    bool atEnd() const { return at_ < steps_.size() && steps_[at_].last; }
    const std::string& current() const { return steps_[at_].what; }

    std::vector<Device*> devices;

private:
    std::vector<Step> steps_;
    std::size_t at_ = 0;
    bool acted_ = false;
    long pumps_ = 0;
    std::chrono::steady_clock::time_point since_;
};

Condition headX(bool beyond, int limit) {
    return [=] { return beyond ? x[0] >= limit : x[0] <= limit; };
}
Condition headY(bool beyond, int limit) {
    return [=] { return beyond ? y[0] >= limit : y[0] <= limit; };
}

// The walks, played by `p`; the keyboard and a second pad for the scripts
// that need more hands.
struct Hands {
    Device& p;
    Keyboard& keyboard;
    LaterPad& second;
    std::function<void()> pullOutP;
};

bool buildScript(const std::string& path, Hands h, Script& s) {
    Device& p = h.p;
    s.act(
        "look at the window", [] {}, shows("M0"));
    // Holds end on a menu's first or last entry, where the pointer stops
    // however late the key comes up; a quick press moves it one entry from
    // the top.
    if (path == "exit") {
        // One entry at a time, stopping in the middle both ways, then held.
        s.step(p, Key::Down, "M1");
        s.step(p, Key::Down, "M2");
        s.step(p, Key::Up, "M1");
        s.hold(p, Key::Down, shows("M2"), "until the pointer is on EXIT");
        s.tap(p, Key::Enter, next(), "on EXIT");
    } else if (path == "rules") {
        s.tap(p, Key::Down, shows("M1"), "until the pointer is on REGULAMENT");
        s.tap(p, Key::Enter, shows("R"), "until the rules show");
        s.tap(p, Key::Enter, shows("M0"), "until the main menu shows");
        s.hold(p, Key::Down, shows("M2"), "until the pointer is on EXIT");
        s.tap(p, Key::Enter, next(), "on EXIT");
    } else if (path == "back") {
        // A quick Enter opens the difficulty menu and goes no further.
        s.tap(p, Key::Enter, shows("D1"), "until the difficulty menu shows");
        s.hold(p, Key::Up, shows("D0"), "until the box is on the back entry");
        s.tap(p, Key::Enter, shows("M0"), "until the main menu shows");
        s.hold(p, Key::Down, shows("M2"), "until the pointer is on EXIT");
        s.tap(p, Key::Enter, next(), "on EXIT");
    } else if (path == "easy") {
        s.tap(p, Key::Enter, shows("D1"), "until the difficulty menu shows");
        s.tap(p, Key::Enter, roundStarted, "until the round starts");
        // Every arrow, and the first food, at (200, 200).
        s.hold(p, Key::Right, headX(true, 840), "to x 840");
        s.hold(p, Key::Up, headY(false, 200), "to y 200");
        s.hold(p, Key::Left, headX(false, 150), "to x 150");
        s.hold(p, Key::Down, headY(true, 300), "to y 300");
        s.holdToTheEnd(p, Key::Left, "into the wall");
        return true;
    } else if (path == "hard") {
        s.tap(p, Key::Enter, shows("D1"), "until the difficulty menu shows");
        for (int entry = DifficultyEasy + 1; entry <= entryOfLevel(Hard); ++entry)
            s.step(p, Key::Down, "D" + std::to_string(entry));
        s.tap(p, Key::Enter, roundStarted, "until the round starts");
        // Every arrow, round the obstacles.
        s.hold(p, Key::Right, headX(true, 500), "to x 500");
        s.hold(p, Key::Down, headY(true, 500), "to y 500");
        s.hold(p, Key::Left, headX(false, 450), "to x 450");
        s.hold(p, Key::Up, headY(false, 450), "to y 450");
        s.holdToTheEnd(p, Key::Left, "into the wall");
        return true;
    } else if (path == "held") {
        // Enter held from the main menu chooses START GAME, then USOR.
        s.hold(p, Key::Enter, roundStarted, "until the round starts");
        s.holdToTheEnd(p, Key::Left, "into the wall");
        return true;
    } else if (path == "pause") {
        // While paused, Up pressed and let go must not steer: resumed, the
        // snake runs on right into the wall, as an unsteered round does.
        s.tap(p, Key::Enter, shows("D1"), "until the difficulty menu shows");
        s.tap(p, Key::Enter, headX(true, 850), "until the round is under way");
        s.tap(p, Key::Pause, noticeShown, "until the notice shows");
        s.tap(p, Key::Up, next(), "while paused");
        s.hold(p, Key::Right, noticeShown, "while paused");
        s.tap(p, Key::Pause, noticeGone(), "until the notice goes");
        s.end();
        return true;
    } else if (path == "unplug") {
        // Pulled out while it holds Down on DIFICIL, the pad must let go:
        // Up held on the keyboard takes the box to the back entry either
        // way (Up is read first), but a Down still held would move it off
        // again before the Enter that follows is read, and start a round.
        s.tap(p, Key::Enter, shows("D1"), "until the difficulty menu shows");
        s.press(p, Key::Down, shows("D2"), "until the box is on DIFICIL");
        s.act("pull the pad out", h.pullOutP);
        s.hold(h.keyboard, Key::Up, shows("D0"), "until the box is on the back entry");
        s.tap(h.keyboard, Key::Enter, shows("M0"), "until the main menu shows");
        s.hold(h.keyboard, Key::Down, shows("M2"), "until the pointer is on EXIT");
        s.tap(h.keyboard, Key::Enter, next(), "on EXIT");
    } else if (path == "two_pads") {
        // A second pad, plugged in now, plays at once. Down stays down while
        // either pad or the keyboard holds it: taken by two of them and let
        // go by one before the game reads it, it must still take the
        // pointer all the way down, not one entry.
        LaterPad& second = h.second;
        s.act("plug in a second pad", [&second] { second.plugIn(); });
        s.press(p, Key::Down, next(), "on the first pad");
        s.press(second, Key::Down, next(), "on the second pad too");
        s.release(p, Key::Down, shows("M2"), "on the first pad until EXIT");
        s.release(second, Key::Down, next(), "on the second pad");
        s.hold(p, Key::Up, shows("M0"), "on the first pad until START GAME");
        s.press(h.keyboard, Key::Down, next(), "on the keyboard");
        s.press(second, Key::Down, next(), "on the second pad too");
        s.release(h.keyboard, Key::Down, shows("M2"), "on the keyboard until EXIT");
        s.release(second, Key::Down, next(), "on the second pad");
        s.tap(second, Key::Enter, next(), "on the second pad, on EXIT");
    } else if (path == "plugged_held") {
        // A pad plugged in with Down already held (a thumb resting on the
        // D-pad) moves nothing: its buttons count from their next press.
        // Taken as held, Down would run the pointer to EXIT and stay down,
        // as SDL sends no release of a D-pad press it never reported.
        LaterPad& second = h.second;
        s.act("plug in a second pad, Down held on it", [&second] {
            second.plugIn();
            second.press(Key::Down);
        });
        s.stays("M0");
        s.release(second, Key::Down, next(), "on the second pad");
        s.step(second, Key::Down, "M1");
        s.hold(p, Key::Down, shows("M2"), "until the pointer is on EXIT");
        s.tap(p, Key::Enter, next(), "on EXIT");
    } else {
        return false;
    }
    s.end();
    return true;
}

Script* script = nullptr;

void onClock(void*) {
    if (script) script->pump();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: controller_play PATH DEVICE\n");
        return 2;
    }
    const std::string path = argv[1], device = argv[2];
    // No window system here, and so no window that has the focus, which a
    // pad's presses would otherwise wait for.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (device == "mapped") {
        // SDL reads SDL_GAMECONTROLLERCONFIG when its joystick support
        // starts: learn the pad's GUID first, then start afresh with it.
        if (SDL_Init(SDL_INIT_JOYSTICK) != 0) return 2;
        const std::string mapping = Pad(Style::Mapped).mapping();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        SDL_setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    }
    if (SDL_Init(SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "no joysticks: %s\n", SDL_GetError());
        return 2;
    }
    Keyboard keyboard;
    LaterPad second;
    std::unique_ptr<Pad> pad;
    Device* player = &keyboard;
    if (device == "dpad" || device == "stick" || device == "mapped") {
        const Style style = device == "dpad"    ? Style::Dpad
                            : device == "stick" ? Style::Stick
                                                : Style::Mapped;
        pad = std::make_unique<Pad>(style);
        player = pad.get();
    } else if (device != "keys") {
        std::fprintf(stderr, "unknown device %s\n", device.c_str());
        return 2;
    }
    // The clock: a joystick that is no controller, so the game never sees it.
    // SDL looks at the joysticks opened last first: opened after the pad,
    // the clock's changes to the pad reach the game in the same look, as a
    // key event pushed then does.
    SDL_VirtualJoystickDesc clockDesc{};
    clockDesc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    clockDesc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    clockDesc.nbuttons = 1;
    clockDesc.name = "Script clock";
    clockDesc.Update = onClock;
    const int clockIndex = SDL_JoystickAttachVirtualEx(&clockDesc);
    if (clockIndex < 0 || !SDL_JoystickOpen(clockIndex)) {
        std::fprintf(stderr, "cannot attach the clock: %s\n", SDL_GetError());
        return 2;
    }

    Script s;
    s.devices = {player, &second};
    Hands hands{*player, keyboard, second, [&] {
                    if (pad) pad->pullOut();
                }};
    if (!buildScript(path, hands, s)) {
        std::fprintf(stderr, "unknown path %s\n", path.c_str());
        return 2;
    }
    script = &s;
    // The dummy driver's window is seen by nobody but this script.
    kit::sdl::video_driver::allowUnseen();
    if (std::getenv("CONTROLLER_PLAY_TRACE"))
        SDL_AddEventWatch(
            [](void*, SDL_Event* e) {
                if (e->type >= SDL_CONTROLLERAXISMOTION && e->type <= SDL_CONTROLLERDEVICEREMAPPED)
                    std::fprintf(stderr, "  event %x\n", e->type);
                return 0;
            },
            nullptr);
    const int status = runProgram();
    std::fflush(stdout);
    if (!s.atEnd()) {
        std::fprintf(stderr, "the game ended at step: %s\n", s.current().c_str());
        return 4;
    }
    return status;
}
