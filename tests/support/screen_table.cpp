/*
 * Reads the screen table's text file into a ScreenTable and stops the test program at the first
 * row it cannot accept. load() splits the lines into rows of words, then goes through them twice:
 * first for colours, screens and cell sizes, then for the rows that refer to these, so a row may
 * stand above the one it depends on. The finished table is checked for gaps and clashes before
 * anyone sees it. screenTable() keeps the single loaded copy, and ScreenTable::screen() looks a
 * screen up in it by name.
 */
#include "screen_table.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>

namespace {

// Being noreturn lets functions that return a reference, such as screen(), end in this call
// without a return statement.
[[noreturn]] void broken(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", SNAKE_SCREEN_TABLE, why.c_str());
    std::exit(2);
}

// A row's words; a double-quoted text is one word.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    // Each turn starts at a word's first character. For a quoted word, end is its closing quote,
    // which is left out of the word and stepped over; for a plain one, end is the blank after it,
    // or npos when the line ends there.
    while ((i = line.find_first_not_of(" \t", i)) != std::string::npos) {
        const bool quoted = line[i] == '"';
        const std::size_t end = quoted ? line.find('"', i + 1) : line.find_first_of(" \t", i);
        if (quoted && end == std::string::npos) broken("unclosed text in: " + line);
        out.push_back(quoted ? line.substr(i + 1, end - i - 1) : line.substr(i, end - i));
        if (end == std::string::npos) break;
        i = end + (quoted ? 1 : 0);
    }
    return out;
}

int number(const std::vector<std::string>& row, std::size_t i) {
    if (i >= row.size()) broken("a row of " + row[0] + " is short");
    return std::atoi(row[i].c_str());
}

ScreenTable load() {
    std::ifstream file(SNAKE_SCREEN_TABLE);
    if (!file) broken("cannot read it");
    std::vector<std::vector<std::string>> rows;
    std::map<std::string, int> colours;
    for (std::string line; std::getline(file, line);) {
        const std::size_t first = line.find_first_not_of(" \t");
        // Since blank lines are dropped here, each row holds at least one word, and row[0] needs
        // no check later.
        if (first == std::string::npos || line[first] == '#') continue;
        rows.push_back(words(line));
        if (rows.back()[0] == "colour") colours[rows.back().at(2)] = number(rows.back(), 1);
    }
    const auto colour = [&](const std::vector<std::string>& row, std::size_t i) {
        // The count comes before operator[], which would otherwise add an unknown name with colour
        // 0.
        if (i >= row.size() || !colours.count(row[i]))
            broken("unknown colour in a row of " + row[0]);
        return colours[row[i]];
    };
    // A menu has as many entries as it has rows of a kind; checked below for gaps.
    const auto entry = [&](const std::vector<std::string>& row) {
        const int e = number(row, 2);
        // Checked before the cast, which would turn -1 into a huge index.
        if (e < 0) broken("a negative entry in a row of " + row[0]);
        return static_cast<std::size_t>(e);
    };
    std::map<int, std::pair<int, int>> cells;  // size: height, average character width
    ScreenTable t{};
    // All screens are registered in this pass. The next one holds references into t.screens, which
    // adding a screen could leave dangling.
    for (const auto& row : rows) {
        if (row[0] == "screen") {
            if (row.size() != 3 || row[2].size() != 1)
                broken("a screen row wants NAME and a LABEL letter");
            ScreenTable::Screen screen;
            screen.name = row[1];
            screen.label = row[2][0];
            t.screens.push_back(screen);
        } else if (row[0] == "cell") {
            cells[number(row, 1)] = {number(row, 2), number(row, 3)};
        }
    }
    // Every row of a screen names one of the `screen` rows.
    const auto screenOf = [&](const std::vector<std::string>& row) -> ScreenTable::Screen& {
        for (ScreenTable::Screen& s : t.screens)
            if (row.size() > 1 && s.name == row[1]) return s;
        broken("a " + row[0] + " row names " + (row.size() > 1 ? row[1] : "no screen") +
               ", which no screen row registers");
    };
    std::map<std::pair<std::string, std::string>, std::vector<bool>> given;  // screen, kind
    // Puts a value at its entry, whatever order the rows come in. If entry 2 comes first, list and
    // seen grow to three places with only the last marked; entries 0 and 1 must follow, or the gap
    // check after the second pass ends the program.
    const auto entryRow = [&](const std::vector<std::string>& row, auto& list, auto value) {
        const std::size_t e = entry(row);
        std::vector<bool>& seen = given[{row[1], row[0]}];
        if (list.size() <= e) {
            list.resize(e + 1);
            seen.resize(e + 1);
        }
        if (seen[e]) broken("two " + row[0] + " rows for entry " + row[2] + " of " + row[1]);
        list[e] = value;
        seen[e] = true;
    };
    const auto rect = [&](const std::vector<std::string>& row, std::size_t i) {
        return TableRect{number(row, i), number(row, i + 1), number(row, i + 2),
                         number(row, i + 3)};
    };

    for (const auto& row : rows) {
        const std::string& kind = row[0];
        if (kind == "frame") {
            // The table's last frame row is the one that stays in t.frame; each screen keeps its
            // own frames besides.
            t.frame = {rect(row, 3), number(row, 7), colour(row, 2)};
            screenOf(row).frames.push_back(t.frame);
        } else if (kind == "arrow") {
            entryRow(row, screenOf(row).arrows, ScreenTable::Point{number(row, 4), number(row, 5)});
            screenOf(row).arrowColour = colour(row, 3);
        } else if (kind == "box") {
            entryRow(row, screenOf(row).boxes,
                     ScreenTable::Outline{rect(row, 4), number(row, 8), colour(row, 3)});
        } else if (kind == "text") {
            const int x = number(row, 3), y = number(row, 4), size = number(row, 5);
            if (row.size() != 7) broken("a text row wants its words last, in double quotes");
            if (!cells.count(size)) broken("no cell row for text size " + row[5]);
            const auto [height, charWidth] = cells[size];
            // With 5 characters of average width 9 this is 45 / 2 = 22. For a height of 16 at y
            // 100 the inked rows run from 101 up to, but not including, 115.
            const int width = static_cast<int>(row[6].size()) * charWidth / 2;
            screenOf(row).texts.push_back(
                {row[6], x, y, size, colour(row, 2), {x, y + 1, x + width, y + height - 1}});
        } else if (kind == "start") {
            t.starts.push_back(
                {row.at(1), {number(row, 3), number(row, 4)}, {number(row, 5), number(row, 6)}});
        } else if (kind == "obstacle" && row.at(1) == "Hard") {
            t.obstacles.push_back(rect(row, 3));
        } else if (kind == "bar" && row.at(2) == "wall") {
            t.walls.push_back(rect(row, 4));
            t.wallColour = colour(row, 3);
        }
    }
    // The thickness is still 0 from t's value-initialisation when no frame row was read.
    if (t.walls.empty() || t.frame.thickness == 0) broken("no frame or no walls");
    for (const auto& [where, seen] : given)
        for (std::size_t e = 0; e < seen.size(); ++e)
            if (!seen[e])
                broken("no " + where.second + " row for entry " + std::to_string(e) + " of " +
                       where.first + ", though a later entry has one");
    for (const ScreenTable::Screen& s : t.screens) {
        if (s.texts.empty()) broken("screen " + s.name + " has no text rows");
        // Compares addresses so that a screen does not clash with itself.
        for (const ScreenTable::Screen& other : t.screens)
            if (&other != &s && other.label == s.label) broken("two screens labelled " + s.name);
    }
    return t;
}

}  // namespace

const ScreenTable::Screen& ScreenTable::screen(const std::string& name) const {
    for (const Screen& s : screens)
        if (s.name == name) return s;
    broken("no screen row for " + name);
}

const ScreenTable& screenTable() {
    // Loaded by the first call only; the reference stays valid for later callers.
    static const ScreenTable table = load();
    return table;
}
