/*
 * Resamples a palette page into a rectangle of screen pixels with integer weights only.
 * configure() works out, per axis, which page pixels lie under a screen pixel and how much each
 * counts, and must run before reach() or scale(). reach() turns a changed page area into the
 * screen area to redraw, which can then be given to scale() as its target. scale() mixes page rows
 * across through blendRow(), which keeps a few of them in slots, then mixes those down and packs
 * the result with put().
 */
#include "scaler.h"

#include <algorithm>
#include <cstring>

namespace kit {

// Three page pixels on two screen pixels give screen pixel 0 the weights 171 and 85 over page
// pixels 0 and 1, and screen pixel 1 the weights 85 and 171 over page pixels 1 and 2.
void Scaler::Axis::build(int pageLength, int screenLength) {
    first.assign(screenLength, 0);
    count.assign(screenLength, 0);
    offset.assign(screenLength, 0);
    weights.clear();
    maxCount = 0;
    // In units of 1 / screenLength of a page pixel, screen pixel d covers
    // [d * pageLength, (d + 1) * pageLength) and page pixel i covers
    // [i * screenLength, (i + 1) * screenLength): whole numbers throughout.
    const std::int64_t s = pageLength;
    const std::int64_t d = screenLength;
    for (int i = 0; i < screenLength; ++i) {
        const std::int64_t lo = i * s;
        const std::int64_t hi = lo + s;
        const int from = static_cast<int>(lo / d);
        // The range ends before hi, so hi - 1 is the last unit covered; hi itself would take in a
        // neighbour that is merely touched and, at the last screen pixel, one past the page.
        const int to = static_cast<int>((hi - 1) / d);
        first[i] = from;
        count[i] = to - from + 1;
        offset[i] = static_cast<int>(weights.size());
        maxCount = std::max(maxCount, count[i]);
        // Rounding the running total keeps the sum at exactly 256.
        std::int64_t covered = 0;
        int given = 0;
        for (int p = from; p <= to; ++p) {
            covered += std::min(hi, (p + 1) * d) - std::max(lo, p * d);
            const int upTo = static_cast<int>((covered * 256 + s / 2) / s);
            weights.push_back(static_cast<std::uint16_t>(upTo - given));
            given = upTo;
        }
    }
}

void Scaler::configure(Size page, Area picture) {
    page_ = page;
    picture_ = picture;
    columns_.build(page.width, picture.width);
    rows_.build(page.height, picture.height);
    // One slot per page row that a single screen row can need, so scale() has its buffers ready
    // and allocates nothing.
    blended_.assign(static_cast<std::size_t>(rows_.maxCount) * picture.width * 3, 0);
    blendedRow_.assign(rows_.maxCount, -1);
    sources_.assign(rows_.maxCount, nullptr);
}

// The start rounds down and the end up, so partly covered screen pixels count. With three page
// columns on two screen columns, a change in column 1 gives 0 to 2, both of them. The divisions
// need a configured, non-empty page.
Area Scaler::reach(Area changed) const {
    const auto span = [](int from, int to, int pageLength, int screenLength, int& first, int& end) {
        const std::int64_t d = screenLength;
        first = static_cast<int>(from * d / pageLength);
        end = static_cast<int>((to * d + pageLength - 1) / pageLength);
    };
    int left, right, top, bottom;
    span(changed.x, changed.x + changed.width, page_.width, picture_.width, left, right);
    span(changed.y, changed.y + changed.height, page_.height, picture_.height, top, bottom);
    return {picture_.x + left, picture_.y + top, right - left, bottom - top};
}

namespace {

void put(std::uint8_t* row, int x, unsigned red, unsigned green, unsigned blue,
         const PixelLayout& layout) {
    // The loss shifts drop the low bits a narrower channel can't hold: with losses 3, 2, 3 and
    // shifts 11, 5, 0, white becomes 31, 63 and 31, packed as 65535.
    const std::uint32_t pixel = ((red >> layout.redLoss) << layout.redShift) |
                                ((green >> layout.greenLoss) << layout.greenShift) |
                                ((blue >> layout.blueLoss) << layout.blueShift) | layout.opaque;
    if (layout.bytes == 4) std::memcpy(row + static_cast<std::size_t>(x) * 4, &pixel, 4);
    else  // 16- and 24-bit screens take the low bytes, in this (little-endian) machine's order
        std::memcpy(row + static_cast<std::size_t>(x) * layout.bytes, &pixel, layout.bytes);
}

}  // namespace

const std::uint16_t* Scaler::blendRow(const Page& page, int pageRow, int left, int right) {
    // Consecutive page rows, up to maxCount of them, fall in different slots: with maxCount 3,
    // rows 4, 5 and 6 use slots 1, 2 and 0. The rows under one screen row therefore never
    // overwrite each other.
    const int slot = pageRow % rows_.maxCount;
    std::uint16_t* out = blended_.data() + static_cast<std::size_t>(slot) * picture_.width * 3;
    // The slot doesn't record left and right; a match is valid because both stay fixed during a
    // scale() call, which empties the slots at its start.
    if (blendedRow_[slot] == pageRow) return out;
    blendedRow_[slot] = pageRow;
    const std::uint8_t* source = page.row(pageRow);
    for (int x = left; x < right; ++x) {
        const std::uint8_t* taps = source + columns_.first[x];
        const int count = columns_.count[x];
        std::uint16_t* cell = out + 3 * (x - left);
        int same = 1;
        while (same < count && taps[same] == taps[0]) ++same;
        if (same == count) {  // one colour under the whole screen pixel
            const Rgb& colour = kPalette[taps[0] & 15];
            // Same value as the weighted sum, since the weights add up to 256; the largest, 255 *
            // 256 = 65280, still fits 16 bits.
            cell[0] = static_cast<std::uint16_t>(colour.r << 8);
            cell[1] = static_cast<std::uint16_t>(colour.g << 8);
            cell[2] = static_cast<std::uint16_t>(colour.b << 8);
            continue;
        }
        const std::uint16_t* weight = columns_.weights.data() + columns_.offset[x];
        unsigned red = 0, green = 0, blue = 0;
        for (int k = 0; k < count; ++k) {
            const Rgb& colour = kPalette[taps[k] & 15];
            red += weight[k] * colour.r;
            green += weight[k] * colour.g;
            blue += weight[k] * colour.b;
        }
        cell[0] = static_cast<std::uint16_t>(red);
        cell[1] = static_cast<std::uint16_t>(green);
        cell[2] = static_cast<std::uint16_t>(blue);
    }
    return out;
}

void Scaler::scale(const Page& page, Area target, std::uint8_t* screen, int pitch,
                   const PixelLayout& layout) {
    if (page.width != page_.width || page.height != page_.height || picture_.width <= 0) return;
    // From here on, coordinates are relative to the picture, as the axis tables are indexed.
    const int left = std::max(target.x, picture_.x) - picture_.x;
    const int top = std::max(target.y, picture_.y) - picture_.y;
    const int right = std::min(target.x + target.width, picture_.x + picture_.width) - picture_.x;
    const int bottom =
        std::min(target.y + target.height, picture_.y + picture_.height) - picture_.y;
    // Must come before the tables are read at left and right - 1.
    if (left >= right || top >= bottom) return;
    // The page has changed since the last call: nothing kept is valid.
    std::fill(blendedRow_.begin(), blendedRow_.end(), -1);

    // Most of a picture is rows repeated down the page (the field, bars,
    // the space between texts): a screen row over page rows that are all
    // alike needs no mixing down, and one like the row above is a copy.
    const int spanLeft = columns_.first[left];
    // Only the page columns under the target are compared, so differences elsewhere in a row don't
    // prevent a copy.
    const int spanBytes = columns_.first[right - 1] + columns_.count[right - 1] - spanLeft;
    const auto alike = [&](int a, int b) {
        return a == b ||
               std::memcmp(page.row(a) + spanLeft, page.row(b) + spanLeft, spanBytes) == 0;
    };
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * layout.bytes;
    const std::uint8_t* above = nullptr;  // the screen row above, if made from one page row alone
    int aboveFrom = -1;

    for (int y = top; y < bottom; ++y) {
        const int first = rows_.first[y];
        const int taps = rows_.count[y];
        std::uint8_t* out = screen + static_cast<std::size_t>(picture_.y + y) * pitch +
                            static_cast<std::size_t>(picture_.x + left) * layout.bytes;
        bool single = true;
        for (int k = 1; k < taps && single; ++k) single = alike(first, first + k);
        // A copied row can itself be copied by the next one, so a long run of equal rows is
        // blended once.
        if (single && above && alike(aboveFrom, first)) {
            std::memcpy(out, above, rowBytes);
        } else if (single) {
            // Weights down add up to 256: the mix is the page row itself.
            const std::uint16_t* row = blendRow(page, first, left, right);
            // Adding 128 rounds to nearest; an unmixed channel comes back exactly, as 65280 gives
            // 255.
            for (int x = 0; x < right - left; ++x) {
                const std::uint16_t* cell = row + 3 * x;
                put(out, x, (cell[0] + 128u) >> 8, (cell[1] + 128u) >> 8, (cell[2] + 128u) >> 8,
                    layout);
            }
        } else {
            const std::uint16_t* weight = rows_.weights.data() + rows_.offset[y];
            for (int k = 0; k < taps; ++k) sources_[k] = blendRow(page, first + k, left, right);
            for (int x = 0; x < right - left; ++x) {
                const std::uint16_t* upper = sources_[0] + 3 * x;
                int same = 1;
                while (same < taps && std::memcmp(sources_[same] + 3 * x, upper, 6) == 0) ++same;
                // Equal cells need no weighing: 256 times the cell, rounded at 16 bits, equals the
                // cell rounded at 8.
                if (same == taps) {
                    put(out, x, (upper[0] + 128u) >> 8, (upper[1] + 128u) >> 8,
                        (upper[2] + 128u) >> 8, layout);
                    continue;
                }
                // The sums stay within 65280 * 256 = 16711680, far inside 32 bits.
                unsigned red = 0, green = 0, blue = 0;
                for (int k = 0; k < taps; ++k) {
                    const std::uint16_t* cell = sources_[k] + 3 * x;
                    red += weight[k] * cell[0];
                    green += weight[k] * cell[1];
                    blue += weight[k] * cell[2];
                }
                // Weights of 256 across and 256 down: 65536 in all.
                put(out, x, (red + 32768) >> 16, (green + 32768) >> 16, (blue + 32768) >> 16,
                    layout);
            }
        }
        // A row mixed from differing page rows is no source for copying, so the next row is built
        // afresh.
        above = single ? out : nullptr;
        aboveFrom = first;
    }
}

}  // namespace kit
