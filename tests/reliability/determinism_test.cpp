// The same keys give the same game: every script writes the same text and
// shows the same pictures at the same moments when it is replayed in this
// process after other games, and when it plays in a process of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "screens/program.h"
#include "scripted_games.h"
#include "support/play/headless_program.h"
#include "support/program.h"

namespace {

const std::string kClosingLine =
    "Pentru a repornii jocul apasati tasta ENTER apoi (F9) sau (F9 + Fn)";

struct Game {
    int status = -1;
    std::string out;
    ShownPictures pictures;
};

Game play(const ScriptedGame& script) {
    Game game;
    resetProgram();
    schedule(script.keys);
    recordShownPictures(game.pictures);
    game.out = captureStdout([&game] { game.status = runProgram(); });
    return game;
}

// What scripted_game writes with --pictures: the game's text, then the
// pictures' summary line; empty if it did not end with status 0.
std::string playInANewProcess(const ScriptedGame& script) {
    const std::string command =
        std::string(SNAKE_SCRIPTED_GAME) + " " + script.name + " --pictures 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    std::string text;
    std::array<char, 4096> chunk;
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        text.append(chunk.data(), n);
    return pclose(pipe) == 0 ? text : "";
}

TEST(Determinism, AScriptPlaysTheSameGameAgainHereAndInANewProcess) {
    std::vector<Game> first;
    for (const ScriptedGame& script : scriptedGames()) first.push_back(play(script));

    struct Replay {
        const char* where;
        std::function<std::string(const ScriptedGame&)>
            text;  // the game's text and its pictures' summary
    };
    const Replay replays[] = {
        {"again in this process, after the other games",
         [](const ScriptedGame& script) {
             const Game again = play(script);
             return again.status == 0 ? again.out + summary(again.pictures) + "\n" : "";
         }},
        {"in a new process", playInANewProcess},
    };
    for (std::size_t i = 0; i < scriptedGames().size(); ++i) {
        const ScriptedGame& script = scriptedGames()[i];
        SCOPED_TRACE(script.name);
        ASSERT_EQ(first[i].status, 0);
        for (const Replay& replay : replays)
            EXPECT_EQ(replay.text(script), first[i].out + summary(first[i].pictures) + "\n")
                << replay.where;

        // The scripts play what they are meant to; even EXIT shows three pictures.
        const std::string& out = first[i].out;
        EXPECT_EQ(out.rfind(kClosingLine), out.size() - kClosingLine.size()) << out;
        if (*script.lastLine == '\0') {
            EXPECT_EQ(out, kClosingLine);
        } else {
            EXPECT_NE(out.find(std::string(script.lastLine) + "\n"), std::string::npos) << out;
        }
        EXPECT_GE(first[i].pictures.distinct.size(), 3u);
    }
}

}  // namespace
