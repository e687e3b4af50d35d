// The window's icon on its way to the backend: a copy of the caller's
// pixels, and no empty picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics.h"
#include "headless.h"

namespace {

TEST(WindowIcon, TheBackendKeepsACopyAndIgnoresAnEmptyPicture) {
    kit::headless::reset();
    const std::vector<std::uint8_t> given = {255, 0, 0, 255, 0, 0, 255, 128};
    std::vector<std::uint8_t> buffer = given;
    setwindowicon(buffer.data(), 2, 1);
    buffer.assign(buffer.size(), 0);  // the caller's buffer is its own again

    setwindowicon(nullptr, 2, 1);
    setwindowicon(buffer.data(), 0, 1);
    setwindowicon(buffer.data(), 2, -1);

    const kit::headless::Icon& icon = kit::headless::windowIcon();
    EXPECT_EQ(icon.width, 2);
    EXPECT_EQ(icon.height, 1);
    EXPECT_EQ(icon.rgba, given);
}

}  // namespace
