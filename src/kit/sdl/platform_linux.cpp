// The Linux desktop: Wayland where a compositor announces itself, else X11
// (XWayland included). What the game asks the X server, it asks through the
// Xlib that SDL loads at run time: the game links no X library of its own.
#include <SDL_syswm.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform.h"
#include "x_desktop_scale.h"

namespace kit::sdl::platform {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The X server of a window, when it is on one; on Wayland there is none to
// ask.
class XServer {
public:
    explicit XServer(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
        lib_ = SDL_LoadObject("libX11.so.6");
        if (!lib_) return;
        display_ = info.info.x11.display;
        resourceString_ = load<decltype(&XResourceManagerString)>("XResourceManagerString");
        rootWindow_ = load<decltype(&XDefaultRootWindow)>("XDefaultRootWindow");
        internAtom_ = load<decltype(&XInternAtom)>("XInternAtom");
        getProperty_ = load<decltype(&XGetWindowProperty)>("XGetWindowProperty");
        free_ = load<decltype(&XFree)>("XFree");
    }
    ~XServer() {
        if (lib_) SDL_UnloadObject(lib_);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The resources as xrdb -query prints them, where desktops put Xft.dpi.
    std::string resources() const {
        const char* text = resourceString_ ? resourceString_(display_) : nullptr;
        return text ? text : "";
    }

    // A window manager that follows the desktop conventions has announced
    // itself on the root window. Off X (Wayland) the compositor is one: it
    // places every window and acts on every fullscreen request.
    bool hasWindowManager() const {
        if (!display_) return true;
        if (!rootWindow_ || !internAtom_ || !getProperty_ || !free_) return false;
        const Atom check = internAtom_(display_, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const int status = getProperty_(display_, rootWindow_(display_), check, 0, 1, False,
                                        AnyPropertyType, &type, &format, &items, &after, &data);
        if (data) free_(data);
        return status == Success && items > 0;
    }

private:
    template <typename Function>
    Function load(const char* name) {
        return reinterpret_cast<Function>(SDL_LoadFunction(lib_, name));
    }

    void* lib_ = nullptr;
    Display* display_ = nullptr;
    decltype(&XResourceManagerString) resourceString_ = nullptr;
    decltype(&XDefaultRootWindow) rootWindow_ = nullptr;
    decltype(&XInternAtom) internAtom_ = nullptr;
    decltype(&XGetWindowProperty) getProperty_ = nullptr;
    decltype(&XFree) free_ = nullptr;
};
#else
class XServer {
public:
    explicit XServer(SDL_Window*) {}
    std::string resources() const { return {}; }
    bool hasWindowManager() const { return true; }
};
#endif

bool onWayland() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "wayland") == 0;
}

#if defined(SDL_VIDEO_DRIVER_X11)
decltype(&XDisplayString) displayName = nullptr;

// Xlib calls it once the connection is gone, and would end the program
// itself if it returned. At once, as on a close request: no exit handlers,
// nothing flushed that the game had not finished writing.
int onLostConnection(Display* display) {
    const char* name = displayName && display ? displayName(display) : nullptr;
    std::fprintf(stderr,
                 "snake: lost the connection to the X display \"%s\" (the X server ended or "
                 "cut it)\n",
                 name ? name : "");
    std::_Exit(1);
}
#endif

}  // namespace

void watchConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "x11") != 0) return;
    // SDL holds the library for as long as it runs; so does this handler,
    // which stays installed until the program ends.
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return;
    const auto setHandler = reinterpret_cast<decltype(&XSetIOErrorHandler)>(
        SDL_LoadFunction(lib, "XSetIOErrorHandler"));
    displayName =
        reinterpret_cast<decltype(&XDisplayString)>(SDL_LoadFunction(lib, "XDisplayString"));
    if (setHandler) setHandler(onLostConnection);
#endif
}

void chooseVideoDriver() {
    // A Wayland session gets a Wayland window of the game's own: the
    // compositor then hands it the output's scale, which an XWayland window
    // never learns. X11 (XWayland) is there for a compositor SDL cannot
    // use. Wayland is tried only when announced, as its client library
    // complains on stderr when it finds no compositor.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "wayland,x11" : "x11");
}

void chooseWindowSurface() {
    if (!onWayland()) {
        // The window surface without a texture behind it: the GL path would
        // cost about 100 MB of driver for a picture drawn in software anyway.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return;
    }
    // The game hands its Wayland window buffers of its own
    // (wayland_surface.h). Where the compositor shares no memory with it,
    // SDL's surface goes out as a texture, SDL's Wayland driver having no
    // framebuffer: drawn on a buffer at the output's scale, stretched by
    // whole factors pixel for pixel, so that at 200 % each picture pixel is
    // an exact 2 x 2 block; a smoothing filter chosen in the environment
    // would blur the menus' one-pixel frames.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "nearest", SDL_HINT_OVERRIDE);
}

// Only Wayland acts on it: the window's buffer at the output's scale, its
// sizes still in the output's own (logical) pixels.
Uint32 windowFlags() { return SDL_WINDOW_ALLOW_HIGHDPI; }

std::string whyNoDisplay() {
    // Naming the displays that were tried.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!x11 && !wayland) return "no display (DISPLAY is not set)";
    std::string tried;
    if (x11) tried = std::string("X display \"") + x11 + "\"";
    if (x11 && wayland) tried += " or ";
    if (wayland) tried += std::string("Wayland display \"") + wayland + "\"";
    return "no display: cannot connect to " + tried;
}

double desktopScale(SDL_Window* window, std::string* from) {
    // A Wayland compositor tells the window its output's scale, and SDL
    // sizes the buffer by it: the window's own sizes are unscaled.
    if (onWayland()) {
        if (from) *from = "the Wayland compositor, which scales the window itself";
        return 1;
    }
    const ScaleFound found = findDesktopScale(
        std::getenv("GDK_SCALE"), std::getenv("QT_SCALE_FACTOR"), XServer(window).resources());
    if (from) *from = found.from;
    return found.factor;
}

bool hasWindowManager(SDL_Window* window) { return XServer(window).hasWindowManager(); }

// The desktop opens no window of its own beside the game's.
void windowShown(SDL_Window*) {}

// On X only the window's events tell (see platform.h). SDL's Wayland
// keyboard never passes a key held as a window takes the keyboard on as a
// press, nor repeats it: any press the report's window gets there is fresh.
bool enterKnownUp() { return onWayland(); }

bool startAgain() {
    // The arguments exactly as the program got them, argv[0] included, and
    // the program's own file, wherever it was started from.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (all.empty()) return false;
    std::vector<std::string> args;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\0', at);
        args.push_back(all.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) == 0;
}

}  // namespace kit::sdl::platform
