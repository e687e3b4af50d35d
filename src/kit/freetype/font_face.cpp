/*
 * Turns a family name into an open FreeType face with its metrics in font units. A request goes to
 * fontconfig, whose answer is copied out as names, a file and an index; FreeType then opens that
 * file, and the result is filled in only once nothing more can fail. The requested family is tried
 * first and kept only if its match is Times-metric, then "serif" is taken whatever it yields. The
 * caller owns the returned handles and gives them back through close().
 */
#include "font_face.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include <fontconfig/fontconfig.h>
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

namespace kit::text::font {
namespace {

// The classic OS/2 version-0 xAvgCharWidth weights (per 1000) of a..z and space.
constexpr std::array<std::pair<char, int>, 27> kAverageWeights = {{
    {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20},  {'g', 14},
    {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20},  {'n', 56},
    {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71},  {'u', 31},
    {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166},
}};

// The cast matters: tolower() is undefined for negative values, which a plain char above 127 can
// be.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What fontconfig matched for one request.
struct Match {
    std::vector<std::string> families;  // every family name the match carries
    std::string style;
    std::string file;
    int index = 0;
};

// Fontconfig returns its nearest font, not necessarily the one asked for, so true means only that
// some file was found; open() checks the family names itself.
bool matchFont(FcConfig* config, const std::string& family, Match& out) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch: the first applies the configuration's
    // aliases, the second fills in what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;

    bool ok = false;
    FcChar8* value = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch && value) {
        // The string belongs to the match pattern, so it is copied before the pattern is destroyed
        // below.
        out.file = reinterpret_cast<const char*>(value);
        ok = true;
    }
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        out.families.emplace_back(reinterpret_cast<const char*>(value));
    if (FcPatternGetString(match, FC_STYLE, 0, &value) == FcResultMatch && value)
        out.style = reinterpret_cast<const char*>(value);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    FcPatternDestroy(match);
    return ok;
}

// One font may carry several family names, for instance in different languages, so one known name
// is enough.
bool anyTimesMetric(const Match& m) {
    return std::any_of(m.families.begin(), m.families.end(), isTimesMetricFamily);
}

// Opens the matched file; fills the metrics. False (and nothing held) if
// FreeType can't open it or it isn't a scalable face.
bool load(FT_Library library, const Match& m, Face& out) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, m.file.c_str(), m.index, &face) != 0 || !face) return false;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);  // keeps the default charmap if absent

    int ascent = 0;
    int descent = 0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Version 0xFFFF is FreeType's mark for a missing OS/2 table. A zero sum is refused too, since
    // the glyph source divides by it.
    if (os2 && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        // FreeType's descender is negative below the baseline; winDescent is kept positive.
        descent = -face->descender;
    }
    if (ascent + descent <= 0) {  // no usable vertical metrics: take the em box
        ascent = face->units_per_EM * 4 / 5;
        // Subtracting keeps the sum at exactly one em despite integer division: 2048 units give
        // 1638 and 410.
        descent = face->units_per_EM - ascent;
    }
    double average = weightedAverageAdvance(face);
    // Also a divisor later, so it must be positive; half an em stands in.
    if (!(average > 0)) average = face->units_per_EM / 2.0;

    out.face = face;
    out.family =
        m.families.empty() ? (face->family_name ? face->family_name : "") : m.families.front();
    out.style = !m.style.empty() ? m.style : (face->style_name ? face->style_name : "");
    out.file = m.file;
    out.unitsPerEm = face->units_per_EM;
    out.winAscent = ascent;
    out.winDescent = descent;
    out.averageWidth = average;
    return true;
}

}  // namespace

bool isTimesMetricFamily(const std::string& family) {
    static const std::array<const char*, 5> kFamilies = {"times new roman", "liberation serif",
                                                         "tinos", "thorndale", "thorndale amt"};
    const std::string name = lower(family);
    return std::any_of(kFamilies.begin(), kFamilies.end(),
                       [&](const char* f) { return name == f; });
}

// The weights add up to 1000, so a face whose advances are all 500 averages 500. Unscaled loading
// gives font units and needs no size set on the face.
double weightedAverageAdvance(FT_Face face) {
    double total = 0;
    for (auto [c, weight] : kAverageWeights) {
        FT_Fixed advance = 0;
        FT_Get_Advance(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), FT_LOAD_NO_SCALE,
                       &advance);
        total += static_cast<double>(advance) * weight;
    }
    return total / 1000.0;
}

Face open(const std::string& family, bool systemFonts) {
    Face out;
    if (FT_Init_FreeType(&out.library) != 0) {
        out.library = nullptr;
        std::fprintf(stderr, "snake: FreeType could not start; texts are drawn as empty cells\n");
        return out;
    }

    // A configuration of our own, dropped once the face is open: fontconfig's
    // process-wide default would stay allocated for good. Without system
    // fonts: an empty configuration, in which nothing matches.
    FcConfig* config = systemFonts ? FcInitLoadConfigAndFonts() : FcConfigCreate();
    struct ConfigGuard {
        FcConfig* c;
        ~ConfigGuard() {
            if (c) FcConfigDestroy(c);
        }
    } guard{config};

    Match wanted;
    const bool found = matchFont(config, family, wanted);
    // A failed load leaves `out` untouched apart from the library, so the serif attempt can reuse
    // it.
    if (found && anyTimesMetric(wanted) && load(out.library, wanted, out)) {
        out.timesMetric = true;
        return out;
    }

    Match serif;
    if (matchFont(config, "serif", serif) && load(out.library, serif, out)) {
        // The serif match may itself be Times-metric; then nothing is reported.
        out.timesMetric = anyTimesMetric(serif);
        if (!out.timesMetric)
            std::fprintf(stderr, "snake: no Times-metric font found; using %s (%s)\n",
                         out.family.c_str(), out.file.c_str());
        return out;
    }

    std::fprintf(stderr,
                 "snake: no font could be loaded (asked fontconfig for \"%s\" and \"serif\"); "
                 "texts are drawn as empty cells\n",
                 family.c_str());
    // The library is still open here although the face is null, so close() is still needed.
    return out;
}

// The face goes first, because ending the library frees its faces as well. Clearing the struct
// makes a second call on it do nothing, but a copy would still hold the released handles.
void close(Face& face) {
    if (face.face) FT_Done_Face(face.face);
    if (face.library) FT_Done_FreeType(face.library);
    face = Face{};
}

}  // namespace kit::text::font
