#include "font_face.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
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

// No font file is this large; a larger "font" is not read into memory.
constexpr off_t kMaxFontBytes = 64 << 20;

// Reads a font file whole. Opened without waiting (a FIFO would block an
// ordinary open until someone writes to it) and read only if it is a regular
// file. False with the reason when it cannot be.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = false;
    if (fstat(fd, &info) != 0) why = std::strerror(errno);
    else if (S_ISDIR(info.st_mode)) why = "a directory, not a font file";
    else if (S_ISFIFO(info.st_mode)) why = "a FIFO, not a font file";
    else if (!S_ISREG(info.st_mode)) why = "not a regular file";
    else if (info.st_size == 0) why = "the file is empty";
    else if (info.st_size > kMaxFontBytes) why = "the file is too large for a font";
    else {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        int error = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ok = got == bytes.size();
        if (!ok) why = error ? std::strerror(error) : "the file shrank while it was read";
    }
    ::close(fd);
    return ok;
}

std::uint32_t bigEndian32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// A TrueType or OpenType file cut short still opens, and draws with what is
// left: unhinted, or without its metrics. Every table its directory lists
// must lie inside the file. Other kinds of font file are left to FreeType.
bool wholeTables(const std::vector<unsigned char>& bytes, std::string& why) {
    if (bytes.size() < 12) return true;
    const std::uint32_t kind = bigEndian32(bytes, 0);
    if (kind != 0x00010000u && kind != 0x4F54544Fu /* OTTO */ && kind != 0x74727565u /* true */)
        return true;
    const std::size_t tables = (std::size_t{bytes[4]} << 8) | bytes[5];
    if (12 + 16 * tables > bytes.size()) {
        why = "cut short: its table directory ends past the end of the file";
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::uint64_t end =
            std::uint64_t{bigEndian32(bytes, record + 8)} + bigEndian32(bytes, record + 12);
        if (end > bytes.size()) {
            why = "cut short: its table '" +
                  std::string(reinterpret_cast<const char*>(&bytes[record]), 4) +
                  "' ends past the end of the file";
            return false;
        }
    }
    return true;
}

// Whether the face draws what the game writes: every printable ASCII
// character has a glyph that loads and renders. A file cut short or damaged
// may still open, with the tables it lost failing only here.
bool drawsEveryText(FT_Face face, std::string& why) {
    if (FT_Set_Pixel_Sizes(face, 0, 24) != 0) {
        why = "damaged: it cannot be sized";
        return false;
    }
    for (int c = 33; c <= 126; ++c) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
            (face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
             FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)) {
            why = std::string("damaged: it cannot draw '") + static_cast<char>(c) + "'";
            return false;
        }
    }
    return true;
}

// Opens the matched file; fills the metrics. False (and nothing held) with
// the reason if the file cannot be read, or is not a scalable face that
// draws every text.
bool load(FT_Library library, const Match& m, Face& out, std::string& why) {
    std::vector<unsigned char> bytes;
    if (!readFile(m.file, bytes, why) || !wholeTables(bytes, why)) return false;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), m.index,
                           &face) != 0 ||
        !face) {
        why = "damaged: it is no font FreeType can read";
        return false;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        why = "not a scalable font";
        FT_Done_Face(face);
        return false;
    }
    if (!drawsEveryText(face, why)) {
        FT_Done_Face(face);
        return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);  // keeps the default charmap if absent

    int ascent = 0;
    int descent = 0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        descent = -face->descender;
    }
    if (ascent + descent <= 0) {  // no usable vertical metrics: take the em box
        ascent = face->units_per_EM * 4 / 5;
        descent = face->units_per_EM - ascent;
    }
    double average = weightedAverageAdvance(face);
    if (!(average > 0)) average = face->units_per_EM / 2.0;

    out.face = face;
    out.bytes = std::move(bytes);  // the face reads from it; moving keeps its buffer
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

namespace {

// How long the look-up may take before the game goes on without it.
constexpr auto kLookUpTimeLimit = std::chrono::seconds(5);

// The look-up on its thread: the face, a warning to print, or why there is
// none.
struct LookUp {
    Face face;
    std::string note;
    std::string whyNot;
};

LookUp lookUp(const std::string& family, bool systemFonts) {
    LookUp result;
    Face& out = result.face;
    if (FT_Init_FreeType(&out.library) != 0) {
        out.library = nullptr;
        result.whyNot = "FreeType could not start";
        return result;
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

    // A Times-metric face that fontconfig lists but that cannot be used is
    // not replaced by another family: the game's own copy of the face draws
    // the same pixels.
    Match wanted;
    if (matchFont(config, family, wanted) && anyTimesMetric(wanted)) {
        std::string why;
        if (load(out.library, wanted, out, why)) out.timesMetric = true;
        else result.whyNot = "cannot use the font " + wanted.file + ": " + why;
        return result;
    }

    Match serif;
    if (matchFont(config, "serif", serif)) {
        std::string why;
        if (!load(out.library, serif, out, why)) {
            result.whyNot = "cannot use the font " + serif.file + ": " + why;
            return result;
        }
        out.timesMetric = anyTimesMetric(serif);
        if (!out.timesMetric)
            result.note = "no Times-metric font found; using " + out.family + " (" + out.file + ")";
        return result;
    }
    result.whyNot =
        "no font could be loaded (asked fontconfig for \"" + family + "\" and \"serif\")";
    return result;
}

// A file among the configured font folders that blocks whoever opens it to
// read (a FIFO), for a look-up that did not come back; empty if none is
// found. The configuration is read again, without its fonts.
std::string blockingFontFile(bool systemFonts) {
    if (!systemFonts) return {};
    FcConfig* config = FcInitLoadConfig();
    if (!config) return {};
    std::string found;
    FcStrList* dirs = FcConfigGetFontDirs(config);
    namespace fs = std::filesystem;
    while (FcChar8* dir = dirs ? FcStrListNext(dirs) : nullptr) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(reinterpret_cast<const char*>(dir), error), end;
             !error && it != end && found.empty(); it.increment(error))
            if (fs::is_fifo(fs::status(it->path(), error))) found = it->path().string();
        if (!found.empty()) break;
    }
    if (dirs) FcStrListDone(dirs);
    FcConfigDestroy(config);
    return found;
}

}  // namespace

Face open(const std::string& family, bool systemFonts, std::string& whyNot) {
    // Shared with the thread, which may outlive this call: a look-up given
    // up keeps its own result, and whatever it opens stays with it.
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        LookUp result;
    };
    const auto shared = std::make_shared<Shared>();
    std::thread lookingUp([shared, family, systemFonts] {
        LookUp result = lookUp(family, systemFonts);
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->result = std::move(result);
        shared->done = true;
        shared->finished.notify_all();
    });
    std::unique_lock<std::mutex> lock(shared->mutex);
    if (!shared->finished.wait_for(lock, kLookUpTimeLimit, [&] { return shared->done; })) {
        lookingUp.detach();
        const std::string blocking = blockingFontFile(systemFonts);
        whyNot = blocking.empty()
                     ? "fontconfig found no font within 5 s"
                     : "cannot use the font " + blocking +
                           ": a FIFO, not a font file (fontconfig waits on it for good)";
        return Face{};
    }
    // Done: the thread only has its own memory left to give back, which it
    // does now rather than at some later moment of the game.
    lock.unlock();
    lookingUp.join();
    LookUp& result = shared->result;
    if (!result.note.empty()) std::fprintf(stderr, "snake: %s\n", result.note.c_str());
    whyNot = result.whyNot;
    return std::move(result.face);
}

// The face goes first, because ending the library frees its faces as well. Clearing the struct
// makes a second call on it do nothing, but a copy would still hold the released handles.
void close(Face& face) {
    if (face.face) FT_Done_Face(face.face);
    if (face.library) FT_Done_FreeType(face.library);
    face = Face{};
}

}  // namespace kit::text::font
