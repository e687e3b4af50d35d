// A keyboard for the Wayland tests: one virtual keyboard on the compositor's
// seat, made at start and kept, with the keymap of a real one (evdev codes,
// the "us" layout, its name included), so the game reads it as it reads a
// player's keyboard. With --no-layout-name the keymap's layout has no name,
// as a virtual keyboard's often has.
//
// Reads lines from standard input, one key event each, and answers "ok"
// once the compositor has taken it:
//     press CODE      release CODE      (CODE: the key's evdev number)
// Modifier keys change the modifiers the keyboard announces, as a real
// keyboard's do.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// The virtual keyboard protocol's two interfaces, as its description gives
// them (requests only; neither has events).
extern const wl_interface keyboardInterface;
const wl_interface* createTypes[] = {&wl_seat_interface, &keyboardInterface};
const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr};
const wl_message managerRequests[] = {{"create_virtual_keyboard", "on", createTypes}};
const wl_interface managerInterface = {
    "zwp_virtual_keyboard_manager_v1", 1, 1, managerRequests, 0, nullptr};
const wl_message keyboardRequests[] = {{"keymap", "uhu", noTypes},
                                       {"key", "uuu", noTypes},
                                       {"modifiers", "uuuu", noTypes},
                                       {"destroy", "", noTypes}};
const wl_interface keyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4,
                                        keyboardRequests,          0, nullptr};
enum { kKeymap = 0, kKey = 1, kModifiers = 2 };

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, "wl_seat") == 0 && !globals->seat)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, managerInterface.name) == 0)
        globals->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &managerInterface, 1));
}
void globalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener = {global, globalRemove};

std::uint32_t now() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int fail(const char* what) {
    std::fprintf(stderr, "virtual_keyboard: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool nameless = argc > 1 && std::strcmp(argv[1], "--no-layout-name") == 0;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return fail("cannot connect to the compositor");
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.manager) return fail("the compositor has no virtual keyboards");

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return fail("cannot compile the us keymap");
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    std::string source(text);
    std::free(text);
    if (nameless) source = std::regex_replace(source, std::regex(R"(\n\s*name\[[^\n]*)"), "");
    xkb_state* state = xkb_state_new(keymap);

    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    const std::size_t size = source.size() + 1;
    if (fd < 0 || write(fd, source.c_str(), size) != static_cast<ssize_t>(size))
        return fail("cannot hand the keymap over");
    auto* keyboard =
        wl_proxy_marshal_constructor(globals.manager, 0, &keyboardInterface, globals.seat, nullptr);
    wl_proxy_marshal(keyboard, kKeymap, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                     static_cast<std::uint32_t>(size));
    close(fd);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string what;
        std::uint32_t code = 0;
        if (!(words >> what >> code) || (what != "press" && what != "release")) {
            std::cout << "? " << line << std::endl;
            continue;
        }
        const bool down = what == "press";
        wl_proxy_marshal(keyboard, kKey, now(), code,
                         down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        if (xkb_state_update_key(state, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP) != 0)
            wl_proxy_marshal(keyboard, kModifiers,
                             xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                             xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                             xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                             xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
        if (wl_display_roundtrip(display) < 0) return fail("the compositor went away");
        std::cout << "ok" << std::endl;
    }
    return 0;
}
