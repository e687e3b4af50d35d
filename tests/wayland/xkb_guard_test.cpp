// The keymap guard in front of libxkbcommon's key lookup: a layout the key
// does not have (SDL's "none announced yet") reads the key's first layout
// instead of memory past its layouts; every other lookup is the library's.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace {

// A keymap as a virtual keyboard hands one over: one layout, no name.
constexpr const char* kNamelessKeymap = R"(xkb_keymap {
xkb_keycodes "k" { minimum = 8; maximum = 120; <DOWN> = 116; <ESC> = 9; <NONE> = 10; };
xkb_types "t" { include "complete" };
xkb_compatibility "c" { include "complete" };
xkb_symbols "s" { key <DOWN> { [ Down ] }; key <ESC> { [ Escape ] }; };
};
)";

struct Keymap {
    Keymap() {
        context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        keymap.reset(xkb_keymap_new_from_string(context.get(), kNamelessKeymap,
                                                XKB_KEYMAP_FORMAT_TEXT_V1,
                                                XKB_KEYMAP_COMPILE_NO_FLAGS));
    }
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context{nullptr, xkb_context_unref};
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap{nullptr, xkb_keymap_unref};
};

TEST(XkbGuard, LooksKeysUpInALayoutTheyHave) {
    Keymap k;
    ASSERT_TRUE(k.keymap);
    ASSERT_EQ(xkb_keymap_layout_get_name(k.keymap.get(), 0), nullptr);
    struct Case {
        xkb_keycode_t key;
        xkb_layout_index_t layout;
        int count;
        xkb_keysym_t symbol;
    };
    const Case cases[] = {
        {116, 0, 1, XKB_KEY_Down},
        {116, XKB_LAYOUT_INVALID, 1, XKB_KEY_Down},  // what SDL asks before any layout is announced
        {9, 5, 1, XKB_KEY_Escape},
        {10, XKB_LAYOUT_INVALID, 0, 0},  // a key without symbols
        {200, 0, 0, 0},                  // past the keymap's keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << ", layout " << c.layout);
        const xkb_keysym_t* symbols = nullptr;
        ASSERT_EQ(xkb_keymap_key_get_syms_by_level(k.keymap.get(), c.key, c.layout, 0, &symbols),
                  c.count);
        if (c.count > 0) EXPECT_EQ(symbols[0], c.symbol);
        else EXPECT_EQ(symbols, nullptr);
    }
}

}  // namespace
