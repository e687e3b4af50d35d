#include "screen_table.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {

[[noreturn]] void broken(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", SNAKE_SCREEN_TABLE, why.c_str());
    std::exit(2);
}

// A row's words; a double-quoted text is one word.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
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
        if (first == std::string::npos || line[first] == '#') continue;
        rows.push_back(words(line));
        if (rows.back()[0] == "colour") colours[rows.back().at(2)] = number(rows.back(), 1);
    }
    const auto colour = [&](const std::vector<std::string>& row, std::size_t i) {
        if (i >= row.size() || !colours.count(row[i]))
            broken("unknown colour in a row of " + row[0]);
        return colours[row[i]];
    };
    const auto entry = [&](const std::vector<std::string>& row) {
        const int e = number(row, 2);
        if (e < 0 || e > 2) broken("entry out of range in a row of " + row[0]);
        return static_cast<std::size_t>(e);
    };
    const auto rect = [&](const std::vector<std::string>& row, std::size_t i) {
        return TableRect{number(row, i), number(row, i + 1), number(row, i + 2),
                         number(row, i + 3)};
    };

    ScreenTable t{};
    for (const auto& row : rows) {
        const std::string& kind = row[0];
        if (kind == "frame") {
            t.frame = {rect(row, 3), number(row, 7), colour(row, 2)};
        } else if (kind == "arrow") {
            t.arrows[entry(row)] = {number(row, 4), number(row, 5)};
            t.arrowColour = colour(row, 3);
        } else if (kind == "box") {
            t.boxes[entry(row)] = {rect(row, 4), number(row, 8), colour(row, 3)};
        } else if (kind == "bar" && row.at(2) == "wall") {
            t.walls.push_back(rect(row, 4));
            t.wallColour = colour(row, 3);
        }
    }
    if (t.walls.empty() || t.frame.thickness == 0) broken("no frame or no walls");
    return t;
}

}  // namespace

const ScreenTable& screenTable() {
    static const ScreenTable table = load();
    return table;
}
