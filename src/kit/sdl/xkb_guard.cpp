// A keymap must not crash the game. SDL 2.26's Wayland keyboard looks the
// keys of a keymap whose layout has no name (a virtual keyboard's, or any
// the compositor hands over without names) up by their symbols, with the
// layout the compositor announced last; before the first announcement that
// is "no layout" (all bits set). A key held as the window takes the
// keyboard is looked up just then, and libxkbcommon (1.5) wraps "no layout"
// onto one past the last layout of a one-layout key: it reads beyond the
// key's layouts and the game dies of SIGSEGV.
//
// The game's own definition of the lookup stands in front of the library's
// (the dynamic linker takes the program's first, for SDL too) and turns a
// layout the key does not have into its first, as a compositor does before
// it announces another, then asks the library. Only the SDL window links it.
#include <dlfcn.h>

#include <cstdint>

struct xkb_keymap;

namespace {

struct Library {
    using SymsByLevel = int (*)(xkb_keymap*, std::uint32_t, std::uint32_t, std::uint32_t,
                                const std::uint32_t**);
    using NumLayouts = std::uint32_t (*)(xkb_keymap*, std::uint32_t);

    Library()
        : symsByLevel(
              reinterpret_cast<SymsByLevel>(dlsym(RTLD_NEXT, "xkb_keymap_key_get_syms_by_level"))),
          numLayouts(
              reinterpret_cast<NumLayouts>(dlsym(RTLD_NEXT, "xkb_keymap_num_layouts_for_key"))) {}

    SymsByLevel symsByLevel;
    NumLayouts numLayouts;
};

const Library& library() {
    static const Library lib;
    return lib;
}

}  // namespace

extern "C" int xkb_keymap_key_get_syms_by_level(xkb_keymap* keymap, std::uint32_t key,
                                                std::uint32_t layout, std::uint32_t level,
                                                const std::uint32_t** symbols) {
    const Library& lib = library();
    if (!lib.symsByLevel || !lib.numLayouts) {
        *symbols = nullptr;
        return 0;
    }
    const std::uint32_t layouts = lib.numLayouts(keymap, key);
    if (layouts == 0) {
        // No symbols at all, or no such key: what the library answers too.
        *symbols = nullptr;
        return 0;
    }
    return lib.symsByLevel(keymap, key, layout < layouts ? layout : 0, level, symbols);
}
