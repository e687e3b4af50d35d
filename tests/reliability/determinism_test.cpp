// The same keys give the same game: every script, replayed from program
// start, writes the same text and shows the same pictures at the same
// moments as the first time, with other games played in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "headless.h"
#include "key_scripts.h"
#include "screens/program.h"
#include "support/program.h"

namespace {

const std::string kClosingLine = "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)";

std::uint64_t fingerprint(const kit::Page& page) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (std::uint8_t p : page.pixels) h = (h ^ p) * 1099511628211ull;
    return h ^ static_cast<std::uint64_t>(page.width) << 32 ^ static_cast<std::uint64_t>(page.height);
}

struct Game {
    int status = -1;
    std::string out;
    std::vector<std::pair<long long, std::uint64_t>> shown;  // when, which picture
};

Game play(const KeyScript& script) {
    Game game;
    resetProgram();
    schedule(script);
    kit::headless::onShown(
        [&game](const kit::Page& picture, long long atMs) { game.shown.push_back({atMs, fingerprint(picture)}); });
    game.out = captureStdout([&game] { game.status = runProgram(); });
    kit::headless::onShown(nullptr);
    return game;
}

TEST(Determinism, ReplayedScriptsWriteAndShowTheSameGame) {
    std::vector<Game> first;
    for (const KeyScript& script : keyScripts()) first.push_back(play(script));

    for (std::size_t i = 0; i < keyScripts().size(); ++i) {
        const KeyScript& script = keyScripts()[i];
        SCOPED_TRACE(script.name);
        const Game again = play(script);
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.out, first[i].out);
        ASSERT_EQ(again.shown.size(), first[i].shown.size());
        for (std::size_t k = 0; k < again.shown.size(); ++k)
            ASSERT_EQ(again.shown[k], first[i].shown[k]) << "picture " << k << " of " << again.shown.size();

        // The scripts play what they are meant to; even EXIT shows three pictures.
        EXPECT_EQ(again.out.rfind(kClosingLine), again.out.size() - kClosingLine.size()) << again.out;
        if (script.lastLine != nullptr && *script.lastLine == '\0') {
            EXPECT_EQ(again.out, kClosingLine);
        } else if (script.lastLine != nullptr) {
            EXPECT_NE(again.out.find(std::string(script.lastLine) + "\n"), std::string::npos) << again.out;
        }
        std::set<std::uint64_t> distinct;
        for (const auto& [at, picture] : again.shown) distinct.insert(picture);
        EXPECT_GE(distinct.size(), 3u);
    }
}

}  // namespace
