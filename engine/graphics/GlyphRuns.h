// GlyphRuns: lines of plain characters (digits, ':', '.', ',', '+', '-',
// '/', '%', 'x' and the space) measured and drawn from glyph pictures kept
// per open font, so that a label whose numbers change (a countdown, a
// score) is laid out and rasterised again without the font library's
// shaping buffers and surfaces on every change.
//
// A font is prepared the first time such a line is asked of it: each plain
// character's metrics and white picture are taken from SDL_ttf, then a check
// line holding every pair of plain characters is composed here and drawn by
// SDL_ttf; only when both agree on the width and on every pixel does the
// font go this way, otherwise each of its lines stays with SDL_ttf. A line
// with any other character always goes to SDL_ttf. The glyphs are placed at
// the sum of the advances (with the font's kerning) and overlapping glyphs
// combine their coverage as SDL_ttf's blended rendering does.
//
// Fonts are known by their TTF_Font; FontLibrary forgets them here before it
// closes them. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphRuns {
public:
    static GlyphRuns& getInstance();
    ~GlyphRuns();
    GlyphRuns(const GlyphRuns&) = delete;
    GlyphRuns& operator=(const GlyphRuns&) = delete;

    // True when `line` (not empty) is made of plain characters only.
    static bool isPlain(const std::string& line);

    // The width SDL_ttf gives the line, in pixels; false (width untouched)
    // when the line is not plain or the font does not pass its check.
    bool measure(TTF_Font* font, const std::string& line, int& width);

    // Writes the line's coverage into the alpha bytes of a w × h RGBA
    // picture with its top-left corner at (x0, y0), keeping the larger of the
    // alpha there and the line's; parts outside the picture are clipped.
    // False (nothing written) when measure() would be false.
    bool draw(TTF_Font* font, const std::string& line, std::uint8_t* rgba, int w, int h, int x0,
              int y0);

    // Off: every line goes to SDL_ttf (tests compare both ways).
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }
    // True when the font has been prepared and passed its check.
    bool composes(TTF_Font* font);

    // Drops what is kept for `font` (before it is closed), or for every font.
    void forget(TTF_Font* font);
    void forgetAll();

private:
    GlyphRuns() = default;
    struct Face;
    Face* face(TTF_Font* font);

    std::vector<std::unique_ptr<Face>> m_faces;
    std::vector<std::uint8_t> m_line;  // one line's coverage, kept between draws
    bool m_enabled = true;
};

}  // namespace engine
