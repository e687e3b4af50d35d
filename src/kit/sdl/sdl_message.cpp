#include "sdl_message.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "page.h"
#include "platform.h"
#include "raster.h"
#include "sdl_icon.h"
#include "sdl_keys.h"
#include "sdl_present.h"
#include "text.h"

namespace kit::sdl {

namespace {

constexpr std::uint8_t kInk = 15;  // white on the text's black cells
// Left to right; the keys are in the labels, as the player needs them.
constexpr std::array<const char*, 2> kButtons = {"Joaca din nou (J)", "Inchide (Enter)"};
constexpr std::array<MessageChoice, 2> kChoices = {MessageChoice::PlayAgain, MessageChoice::Close};

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

struct Layout {
    int size = 1;  // text size
    int margin = 0;
    int line = 0;  // a line's height
    int width = 0;
    int height = 0;
    std::array<SDL_Rect, 2> buttons{};
};

Layout layout(const std::vector<std::string_view>& lines, int size) {
    Layout l;
    l.size = size;
    text::select(size);
    l.line = text::cellHeight(size);
    l.margin = l.line;
    int widest = 0;
    for (std::string_view line : lines) widest = std::max(widest, text::advance(size, line));
    // Both buttons as wide as the wider label needs, a line apart.
    int label = 0;
    for (const char* button : kButtons) label = std::max(label, text::advance(size, button));
    const int buttonWidth = label + 2 * l.line;
    const int buttonHeight = l.line + l.line / 2;
    const int row = 2 * buttonWidth + l.line;
    l.width = std::max(widest, row) + 2 * l.margin;
    l.height =
        l.margin + static_cast<int>(lines.size()) * l.line + l.line + buttonHeight + l.margin;
    const int left = (l.width - row) / 2;
    const int top = l.height - l.margin - buttonHeight;
    l.buttons[0] = {left, top, buttonWidth, buttonHeight};
    l.buttons[1] = {left + buttonWidth + l.line, top, buttonWidth, buttonHeight};
    return l;
}

// Text of size 3 (24-pixel lines) times the desktop's scale, or the largest
// smaller text that fits the screen the game was on.
Layout fitted(SDL_Window* game, double scale, const std::vector<std::string_view>& lines) {
    SDL_Rect usable{0, 0, 800, 600};
    const int display = game ? SDL_GetWindowDisplayIndex(game) : 0;
    SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable);
    const double wanted = text::cellHeight(3) * std::max(scale, 1.0);
    for (int size = 10; size > 1; --size) {
        if (text::cellHeight(size) > wanted) continue;
        const Layout l = layout(lines, size);
        if (l.width <= usable.w && l.height <= usable.h) return l;
    }
    return layout(lines, 1);
}

Page draw(const Layout& l, const std::vector<std::string_view>& lines) {
    Page page(l.width, l.height);
    int y = l.margin;
    for (std::string_view line : lines) {
        text::draw(page, l.margin, y, l.size, line, kInk);
        y += l.line;
    }
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const SDL_Rect& b = l.buttons[i];
        const int right = b.x + b.w - 1;
        const int bottom = b.y + b.h - 1;
        raster::line(page, b.x, b.y, right, b.y, kInk);
        raster::line(page, b.x, bottom, right, bottom, kInk);
        raster::line(page, b.x, b.y, b.x, bottom, kInk);
        raster::line(page, right, b.y, right, bottom, kInk);
        text::draw(page, b.x + (b.w - text::advance(l.size, kButtons[i])) / 2,
                   b.y + (b.h - l.line) / 2, l.size, kButtons[i], kInk);
    }
    return page;
}

}  // namespace

MessageChoice showMessageWindow(SDL_Window* game, double scale, const std::string& title,
                                const std::string& text, bool enterHeld) {
    const std::vector<std::string_view> lines = splitLines(text);
    const Layout l = fitted(game, scale, lines);
    const int display = game ? std::max(SDL_GetWindowDisplayIndex(game), 0) : 0;
    SDL_Window* box = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                       SDL_WINDOWPOS_CENTERED_DISPLAY(display), l.width, l.height,
                                       SDL_WINDOW_HIDDEN | platform::windowFlags());
    if (!box) return MessageChoice::NotShown;
    Presenter presenter;
    if (!presenter.attach(box, l.width, l.height)) {
        SDL_DestroyWindow(box);
        return MessageChoice::NotShown;
    }
    // The game's: its icon, its window class (SDL gives every window of the
    // program the same), and transient for the game's window, so a taskbar
    // or a window manager ties it to the game.
    applyWindowIcon(box);
    if (game) SDL_SetWindowModalFor(box, game);
    SDL_ShowWindow(box);
    // Asked of the window manager where there is one, and of the X server
    // directly where there is none, which would otherwise give the
    // keyboard to whatever window lies under the pointer.
    SDL_RaiseWindow(box);
    SDL_SetWindowInputFocus(box);
    presenter.present(draw(l, lines));

    const Uint32 id = SDL_GetWindowID(box);
    bool armed = !enterHeld;
    bool done = false;
    MessageChoice choice = MessageChoice::Close;
    while (!done) {
        SDL_Event event;
        if (!SDL_WaitEvent(&event)) break;
        // Let go before this window had the keyboard, its release gone to
        // the game's window: where the platform can tell, the next press is
        // fresh.
        if (!armed && platform::enterKnownUp()) armed = true;
        switch (event.type) {
            case SDL_QUIT: done = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != id) break;
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
                else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    presenter.repaint();
                break;
            case SDL_KEYDOWN:
                // An Enter held since before the window opened comes in as a
                // press when the window takes the keyboard, then repeats.
                if (event.key.windowID == id && isEnter(event.key.keysym.scancode) &&
                    !event.key.repeat && armed)
                    done = true;
                if (event.key.windowID == id && !event.key.repeat) {
                    const SDL_Scancode key = event.key.keysym.scancode;
                    if (key == SDL_SCANCODE_ESCAPE) done = true;
                    if (key == SDL_SCANCODE_J) {
                        choice = MessageChoice::PlayAgain;
                        done = true;
                    }
                }
                break;
            case SDL_KEYUP:
                if (event.key.windowID == id && isEnter(event.key.keysym.scancode)) armed = true;
                break;
            case SDL_MOUSEBUTTONUP: {
                const SDL_Point at{event.button.x, event.button.y};
                if (event.button.windowID != id || event.button.button != SDL_BUTTON_LEFT) break;
                for (std::size_t i = 0; i < kButtons.size(); ++i) {
                    if (!SDL_PointInRect(&at, &l.buttons[i])) continue;
                    done = true;
                    choice = kChoices[i];
                }
                break;
            }
            default: break;
        }
    }
    SDL_DestroyWindow(box);
    return choice;
}

}  // namespace kit::sdl
