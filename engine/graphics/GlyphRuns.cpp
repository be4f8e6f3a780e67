/*
 * Measures and draws lines of digits and a few signs from glyph pictures kept per font, without
 * asking SDL_ttf again. The first request for a font builds its face: prepare copies metrics,
 * kerning and coverage, then compares a composed test line with SDL_ttf's own rendering. Only a
 * face that matches exactly is used; otherwise measure and draw answer false and the caller has to
 * take another way. Faces are found by font address, so they must be forgotten when the font
 * closes.
 */
#include "engine/graphics/GlyphRuns.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The order here fixes the indices used in glyphs and kerning: '0' is 0, ':' is 10 and the space
// is 18.
constexpr char kPlain[] = "0123456789:.,+-/%x ";
constexpr int kPlainCount = static_cast<int>(sizeof(kPlain) - 1);

// The place of a character in kPlain, or -1.
int plainIndex(unsigned char c) {
    static const auto table = [] {
        struct Table {
            signed char index[256];
        } t{};
        std::memset(t.index, -1, sizeof t.index);
        for (int i = 0; i < kPlainCount; ++i)
            t.index[static_cast<unsigned char>(kPlain[i])] = static_cast<signed char>(i);
        return t;
    }();
    return table.index[c];
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The alpha bytes of a blended surface, row by row (w × h); false when the
// surface cannot be read.
bool alphaOf(SDL_Surface* surface, std::vector<std::uint8_t>& out) {
    SurfacePtr converted;
    SDL_Surface* s = surface;
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return false;
        s = converted.get();
    }
    out.assign(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h), 0);
    const auto* src = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t texel = 0;
            // Rows are found by pitch, which may be wider than w × 4. The four bytes are read as
            // one native integer because Amask and Ashift are defined on that.
            std::memcpy(&texel, src + y * s->pitch + x * 4, sizeof texel);
            out[static_cast<std::size_t>(y) * s->w + x] =
                static_cast<std::uint8_t>((texel & s->format->Amask) >> s->format->Ashift);
        }
    }
    return true;
}

}  // namespace

// The kept glyphs of one font. ok stays false when any step of prepare fails; kerning[i][j] is the
// pen shift when character j follows character i.
struct GlyphRuns::Face {
    struct Glyph {
        int minx = 0, maxx = 0, advance = 0;
        int width = 0;                    // of the picture
        std::vector<std::uint8_t> alpha;  // width × height coverage
    };
    TTF_Font* font = nullptr;
    bool ok = false;
    int height = 0;
    Glyph glyphs[kPlainCount];
    int kerning[kPlainCount][kPlainCount] = {};

    // Where each glyph of a plain line goes: calls place(glyph, left) for
    // each, left being its picture's first column in the line's picture;
    // answers the line's width.
    template <class Place>
    int layout(const std::string& line, Place&& place) const {
        // Every character must be plain, since -1 from plainIndex would index outside the arrays.
        // Take glyphs with minx -1, maxx 8, advance 9 and minx 1, maxx 9, advance 10, kerned by
        // -1: lowest is -1 and highest 18, so the line is 19 wide, and the pictures go to columns
        // 0 and 9.
        int x = 0, lowest = 0, highest = 0;
        int previous = -1;
        // First pass: the extent, so that the pictures can be placed from 0.
        for (unsigned char c : line) {
            const int i = plainIndex(c);
            if (previous >= 0) x += kerning[previous][i];
            lowest = std::min(lowest, x + glyphs[i].minx);
            highest = std::max(highest, x + glyphs[i].maxx);
            x += glyphs[i].advance;
            highest = std::max(highest, x);
            previous = i;
        }
        x = 0;
        previous = -1;
        for (unsigned char c : line) {
            const int i = plainIndex(c);
            if (previous >= 0) x += kerning[previous][i];
            // A picture begins at the pen, or left of it when minx is negative; subtracting lowest
            // turns pen positions into columns of the line's picture.
            place(glyphs[i], x + std::min(0, glyphs[i].minx) - lowest);
            x += glyphs[i].advance;
            previous = i;
        }
        return highest - lowest;
    }

    // The coverage of a plain line (width × height) into `out`.
    int compose(const std::string& line, std::vector<std::uint8_t>& out) const {
        int width = layout(line, [](const Glyph&, int) {});
        out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        layout(line, [&](const Glyph& g, int left) {
            for (int y = 0; y < height; ++y) {
                const std::uint8_t* src = g.alpha.data() + static_cast<std::size_t>(y) * g.width;
                std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * width;
                for (int x = 0; x < g.width; ++x) {
                    const int dx = left + x;
                    // OR-ing keeps an earlier glyph's pixels where the empty edge of the next
                    // picture overlaps them.
                    if (dx >= 0 && dx < width) dst[dx] |= src[x];
                }
            }
        });
        return width;
    }

    // Takes the plain glyphs from the font, then checks a line of every
    // pair against SDL_ttf's own picture of it.
    void prepare() {
        height = TTF_FontHeight(font);
        if (height <= 0) return;
        for (int i = 0; i < kPlainCount; ++i) {
            Glyph& g = glyphs[i];
            const auto ch = static_cast<Uint32>(static_cast<unsigned char>(kPlain[i]));
            int miny = 0, maxy = 0;
            if (TTF_GlyphIsProvided32(font, ch) == 0 ||
                TTF_GlyphMetrics32(font, ch, &g.minx, &g.maxx, &miny, &maxy, &g.advance) != 0)
                return;
            SurfacePtr picture(TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255}));
            // Each picture must have the font's height, as compose copies glyphs row for row from
            // the same top.
            if (!picture || picture->h != height || !alphaOf(picture.get(), g.alpha)) return;
            g.width = picture->w;
            for (int j = 0; j < kPlainCount; ++j) {
                const auto next = static_cast<Uint32>(static_cast<unsigned char>(kPlain[j]));
                kerning[i][j] = TTF_GetFontKerningSizeGlyphs32(font, ch, next);
            }
        }
        // Each ordered pair appears, 19 × 19 pairs or 722 characters, so each kerning entry is
        // exercised.
        std::string check;
        for (int i = 0; i < kPlainCount; ++i) {
            for (int j = 0; j < kPlainCount; ++j) {
                check += kPlain[i];
                check += kPlain[j];
            }
        }
        int sizedW = 0, sizedH = 0;
        if (TTF_SizeUTF8(font, check.c_str(), &sizedW, &sizedH) != 0) return;
        SurfacePtr theirs(
            TTF_RenderUTF8_Blended(font, check.c_str(), SDL_Color{255, 255, 255, 255}));
        std::vector<std::uint8_t> want, mine;
        if (!theirs || theirs->h != height || !alphaOf(theirs.get(), want)) return;
        const int width = compose(check, mine);
        // Both widths and every coverage byte must match; one differing pixel leaves the face
        // unused.
        ok = width == sizedW && width == theirs->w && mine == want;
    }
};

GlyphRuns& GlyphRuns::getInstance() {
    // Never destroyed: the font library forgets its fonts here while it is
    // torn down at exit.
    static auto* runs = new GlyphRuns();
    return *runs;
}

GlyphRuns::~GlyphRuns() = default;

bool GlyphRuns::isPlain(const std::string& line) {
    if (line.empty()) return false;
    for (unsigned char c : line)
        if (plainIndex(c) < 0) return false;
    return true;
}

GlyphRuns::Face* GlyphRuns::face(TTF_Font* font) {
    if (font == nullptr) return nullptr;
    // A face that failed its check stays in the list, so the font is not rendered and compared
    // again on each request.
    for (const auto& f : m_faces)
        if (f->font == font) return f->ok ? f.get() : nullptr;
    auto made = std::make_unique<Face>();
    made->font = font;
    made->prepare();
    Face* f = made.get();
    m_faces.push_back(std::move(made));
    return f->ok ? f : nullptr;
}

bool GlyphRuns::composes(TTF_Font* font) {
    return face(font) != nullptr;
}

// width is set only when the answer is true; on false, lineWidth falls back to TTF_SizeUTF8.
bool GlyphRuns::measure(TTF_Font* font, const std::string& line, int& width) {
    if (!m_enabled || !isPlain(line)) return false;
    const Face* f = face(font);
    if (f == nullptr) return false;
    width = f->layout(line, [](const Face::Glyph&, int) {});
    return true;
}

bool GlyphRuns::draw(TTF_Font* font, const std::string& line, std::uint8_t* rgba, int w, int h,
                     int x0, int y0) {
    if (!m_enabled || !isPlain(line)) return false;
    const Face* f = face(font);
    if (f == nullptr) return false;
    const int width = f->compose(line, m_line);
    for (int y = 0; y < f->height; ++y) {
        const int dy = y0 + y;
        // Parts that fall outside the w × h picture are skipped, so x0 and y0 may be negative.
        if (dy < 0 || dy >= h) continue;
        const std::uint8_t* src = m_line.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= w) continue;
            // Only the alpha byte, the fourth of each pixel, is written: with w = 100, dx = 5 and
            // dy = 2 it is byte (200 + 5) × 4 + 3 = 823. Taking the larger value keeps coverage
            // already drawn there.
            std::uint8_t& dst = rgba[(static_cast<std::size_t>(dy) * w + dx) * 4 + 3];
            dst = std::max(dst, src[x]);
        }
    }
    return true;
}

void GlyphRuns::forget(TTF_Font* font) {
    m_faces.erase(std::remove_if(m_faces.begin(), m_faces.end(),
                                 [font](const auto& f) { return f->font == font; }),
                  m_faces.end());
}

// The fonts themselves are not closed here; FontLibrary owns them.
void GlyphRuns::forgetAll() {
    m_faces.clear();
}

}  // namespace engine
