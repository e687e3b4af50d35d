// The Windows desktop. The program declares itself per-monitor DPI aware in
// its manifest, so Windows hands it real pixels: the window's sizes are the
// screen's pixels, and the desktop's scale is the monitor's DPI over 96, as
// Windows itself reckons 100 %, 125 %, 150 %.
#include <SDL_syswm.h>
#include <windows.h>

#include <string>

#include "own_console.h"
#include "platform.h"

namespace kit::sdl::platform {

void chooseVideoDriver() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "windows"); }

std::string whyNoDisplay() {
    return std::string("cannot open the desktop's video: ") + SDL_GetError();
}

// The window's own surface without a texture behind it: GDI shows it.
void chooseWindowSurface() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

Uint32 windowFlags() { return 0; }

// A Windows program keeps its desktop for as long as it runs.
void watchConnection() {}

double desktopScale(SDL_Window* window, std::string* from) {
    const int display = SDL_GetWindowDisplayIndex(window);
    float dpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0) {
        if (from) *from = std::string("nothing: Windows gave no DPI: ") + SDL_GetError();
        return 1;
    }
    if (from) *from = "the monitor's DPI: " + std::to_string(dpi) + " over 96";
    const double scale = dpi / 96.0;
    // Windows does not scale below 100 %, nor past ten times.
    return scale >= 1 && scale <= 10 ? scale : 1;
}

// Windows itself acts on fullscreen requests.
bool hasWindowManager(SDL_Window*) { return true; }

bool ownConsole() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

void windowShown(SDL_Window* window) {
    // Started from Explorer, the console the system opened for the program
    // comes up over the game's window and holds the keyboard; under Wine it
    // may even come up after it. It stays, as standard output, but
    // minimised, where the player finds it on the taskbar, and the game's
    // window takes the foreground: the program is still the one the player
    // just started, so Windows lets it. Started from a console of the
    // player's, nothing changes.
    if (!ownConsole()) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
    // The console is another process's window: asked, not waited for.
    if (HWND console = GetConsoleWindow()) ShowWindowAsync(console, SW_SHOWMINNOACTIVE);
    SetForegroundWindow(info.info.win.window);
}

bool enterKnownUp() {
    // The keyboard's own state, whichever window had it when Enter came up.
    return (GetAsyncKeyState(VK_RETURN) & 0x8000) == 0;
}

bool startAgain() {
    wchar_t program[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    // As the program was started; CreateProcessW may write into it.
    std::wstring commandLine = GetCommandLineW();
    // Started from Explorer, the program is alone on a console made for it,
    // which closes with it: the new run gets one of its own, and so shows
    // its report in a message window too, as a run started from Explorer
    // does. Started from a console, it shares that console.
    const bool aloneOnConsole = ownConsole();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!aloneOnConsole) {
        // Its output where this run's goes, a file or a pipe included.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE,
                        aloneOnConsole ? CREATE_NEW_CONSOLE : 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

}  // namespace kit::sdl::platform
