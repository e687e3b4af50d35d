/*
 * Stores the words of all entries end to end in one vector, with each entry keeping the range that
 * is its own, so that a log emptied and filled again reuses its storage. Two logs are compared
 * entry by entry, by position.
 */
#include "draw_log.h"

#include <algorithm>

namespace kit {

void DrawLog::add(const Box& box, std::span<const int> what, std::string_view text) {
    if (!known_) return;
    // The entry that finds the log full is dropped along with the rest, and later ones are ignored
    // until paintedWhole().
    if (entries_.size() == kMaxEntries) {
        forget();
        return;
    }
    Entry entry{box, static_cast<std::uint32_t>(words_.size()), 0};
    words_.insert(words_.end(), what.begin(), what.end());
    for (const char c : text) words_.push_back(static_cast<unsigned char>(c));
    entry.end = static_cast<std::uint32_t>(words_.size());
    entries_.push_back(entry);
}

void DrawLog::paintedWhole(std::uint8_t color) {
    entries_.clear();
    words_.clear();
    base_ = color;
    known_ = true;
}

void DrawLog::forget() {
    entries_.clear();
    words_.clear();
    known_ = false;
}

bool DrawLog::sameEntry(std::size_t i, const DrawLog& other) const {
    const Entry& a = entries_[i];
    const Entry& b = other.entries_[i];
    // Comparing both ranges by their ends also tells apart words of different lengths.
    return a.box == b.box &&
           std::equal(words_.begin() + a.begin, words_.begin() + a.end,
                      other.words_.begin() + b.begin, other.words_.begin() + b.end);
}

bool differences(const DrawLog& before, const DrawLog& after, std::vector<Box>& boxes) {
    boxes.clear();
    if (!before.known_ || !after.known_ || before.base_ != after.base_ ||
        before.size() != after.size())
        return false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after.sameEntry(i, before)) continue;
        boxes.push_back(before.entries_[i].box);
        // An operation that moved adds two boxes, its old place and its new one.
        if (!(after.entries_[i].box == before.entries_[i].box))
            boxes.push_back(after.entries_[i].box);
    }
    return true;
}

}  // namespace kit
