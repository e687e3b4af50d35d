/*
 * Compares drawn pages and texts with stored golden files and, on a difference, leaves the actual
 * result on disk and tells where the two first part. Both comparisons look at the environment
 * first: in update mode the input overwrites the golden and counts as a success, with nothing
 * compared. A check registered before main runs keeps that mode from being used under CI. A page's
 * actual image is written before its golden is even read, a text's only once the comparison has
 * failed.
 */
#include "golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "page_png.h"

namespace {

// CI services set CI, mostly to "true".
bool underCi() {
    const char* v = std::getenv("CI");
    // Unset, empty, "0" and "false" mean no CI; the match is exact, so "False" counts as CI.
    return v != nullptr && *v != '\0' && std::string_view(v) != "0" &&
           std::string_view(v) != "false";
}

// Rewriting goldens is a developer's deliberate act. Under CI the variable
// would turn every comparison into a pass, so a test program holding goldens
// fails at its start instead, whichever of its tests run.
class NoGoldenRewriteUnderCi : public ::testing::Environment {
    // GoogleTest runs this before the first test, and a fatal failure here keeps the tests from
    // running.
    void SetUp() override {
        if (updatingGoldens() && underCi())
            FAIL() << "SNAKE_UPDATE_GOLDENS is set under CI, where goldens are compared, never "
                      "rewritten";
    }
};
// The variable exists for its initializer, which registers the check during static initialization,
// ahead of RUN_ALL_TESTS. GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const kNoGoldenRewriteUnderCi =
    ::testing::AddGlobalTestEnvironment(new NoGoldenRewriteUnderCi);

// Line and column (from 1) of the byte at `at`.
std::string placeOf(const std::string& text, std::size_t at) {
    const auto lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
    const auto line = std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') + 1;
    // At 0 the search above can find the byte itself, which would give column 0; the extra test
    // makes it 1.
    const auto column = lineStart == std::string::npos || at == 0 ? at + 1 : at - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The line holding the byte at `at`, or "(end)" past the text.
std::string lineAt(const std::string& text, std::size_t at) {
    // Reached when one text is the beginning of the other, as the first difference is then at the
    // shorter one's end.
    if (at >= text.size()) return "(end of file)";
    // With no earlier newline rfind gives npos, and adding 1 wraps it to 0, the start of the text.
    const auto start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
    const auto end = text.find('\n', at);
    return "\"" + text.substr(start, end == std::string::npos ? end : end - start) + "\"";
}

// Mismatched pixels in white, the rest of the golden at a quarter of its colour.
kit::Page diffPage(const kit::Page& actual, const kit::Page& golden) {
    // Both pages must have the same size, which the caller checks first.
    kit::Page diff(golden.width, golden.height);
    // A differing pixel becomes 15; a matching one becomes 8 whatever its colour, or stays 0 if it
    // was 0.
    for (int y = 0; y < golden.height; ++y)
        for (int x = 0; x < golden.width; ++x)
            diff.row(y)[x] = actual.at(x, y) == golden.at(x, y) ? (golden.at(x, y) ? 8 : 0) : 15;
    return diff;
}

}  // namespace

bool updatingGoldens() {
    const char* v = std::getenv("SNAKE_UPDATE_GOLDENS");
    // Only the first character is looked at: "0" and "01" both leave the mode off.
    return v != nullptr && *v != '\0' && *v != '0';
}

::testing::AssertionResult matchesGolden(const kit::Page& page, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path goldenPath = fs::path(SNAKE_GOLDEN_DIR) / (name + ".png");
    const fs::path actualDir = fs::path(SNAKE_ACTUAL_DIR);

    if (updatingGoldens()) {
        fs::create_directories(goldenPath.parent_path());
        if (!kit::writePng(page, goldenPath.string()))
            return ::testing::AssertionFailure() << "could not write " << goldenPath;
        return ::testing::AssertionSuccess() << "updated " << goldenPath;
    }

    // The name may hold a folder, so its parent is made here, for the actual image and the diff
    // alike.
    fs::create_directories((actualDir / name).parent_path());
    const fs::path actualPath = actualDir / (name + ".png");
    kit::writePng(page, actualPath.string());

    kit::Page golden;
    if (!kit::readPng(goldenPath.string(), golden))
        return ::testing::AssertionFailure()
               << "missing or unreadable golden " << goldenPath << "; actual written to "
               << actualPath << ". " << kUpdateGoldens;
    // Must come before the pixel loop and diffPage, which read both pages at the same coordinates.
    if (golden.width != page.width || golden.height != page.height)
        return ::testing::AssertionFailure()
               << "size " << page.width << "x" << page.height << " differs from golden "
               << golden.width << "x" << golden.height;
    // Rows are scanned from the top, each from the left. The count goes up only at a differing
    // pixel, and its old value is 0 just once, so firstX and firstY keep the first one.
    long mismatches = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.at(x, y) != golden.at(x, y) && mismatches++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (mismatches == 0) return ::testing::AssertionSuccess();
    const fs::path diffPath = actualDir / (name + ".diff.png");
    kit::writePng(diffPage(page, golden), diffPath.string());
    return ::testing::AssertionFailure()
           << mismatches << " pixels differ from " << goldenPath << ", first at (" << firstX << ", "
           << firstY << "): actual " << int(page.at(firstX, firstY)) << ", golden "
           << int(golden.at(firstX, firstY)) << "; actual written to " << actualPath
           << ", differences in white in " << diffPath << ". " << kUpdateGoldens;
}

::testing::AssertionResult matchesGoldenText(const std::string& text, const std::string& name) {
    namespace fs = std::filesystem;
    // Unlike a page's name, a text's name brings its own extension.
    const fs::path goldenPath = fs::path(SNAKE_GOLDEN_DIR) / name;
    if (updatingGoldens()) {
        fs::create_directories(goldenPath.parent_path());
        if (!(std::ofstream(goldenPath, std::ios::binary) << text))
            return ::testing::AssertionFailure() << "could not write " << goldenPath;
        return ::testing::AssertionSuccess() << "updated " << goldenPath;
    }
    // Binary here and in both writes, so that no platform's newline translation makes equal texts
    // differ.
    std::ifstream in(goldenPath, std::ios::binary);
    const std::string golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading through istreambuf_iterator leaves the stream's state alone, so `in` still tells
    // whether the file opened. Without that test an empty text would match a missing golden.
    if (in && text == golden) return ::testing::AssertionSuccess();

    const fs::path actualPath = fs::path(SNAKE_ACTUAL_DIR) / name;
    fs::create_directories(actualPath.parent_path());
    std::ofstream(actualPath, std::ios::binary) << text;
    if (!in)
        return ::testing::AssertionFailure()
               << "missing golden " << goldenPath << "; actual written to " << actualPath << ". "
               << kUpdateGoldens;
    const auto at = static_cast<std::size_t>(
        std::mismatch(text.begin(), text.end(), golden.begin(), golden.end()).first - text.begin());
    return ::testing::AssertionFailure()
           << "differs from " << goldenPath << " first at " << placeOf(text, at) << ":\n  actual "
           << lineAt(text, at) << "\n  golden " << lineAt(golden, at) << "\nactual written to "
           << actualPath << ". " << kUpdateGoldens;
}
