// TrueType fonts for labels, through SDL_ttf (no window needed).
//
// A font name as the game writes it ("BAUHAUSB.ttf") resolves, in order, to:
//   1. the file an alias names (setFontAlias), looked up along the search paths;
//   2. the name itself along the search paths (the art ships the font file);
//   3. the fallback file, DejaVuSans-Bold by default.
// When none opens, text is measured with an approximate metric (0.6 × size
// per character, one size per line) and nothing is drawn; that is logged once
// per name. Fonts are opened once per (file, size) and shared; getFont
// remembers what each (name, size) gave until the aliases, the fallback or the
// file search paths change, so labels laid out every frame resolve nothing.
// Main thread only.
#pragma once

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    static FontLibrary& getInstance();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Maps a font name to another file name.
    void setFontAlias(const std::string& name, const std::string& file);
    void clearFontAliases();
    // The file used when a name resolves to nothing.
    void setFallbackFontFile(const std::string& path);
    const std::string& getFallbackFontFile() const { return m_fallback; }

    // The full path a font name resolves to ("" when none exists).
    std::string resolveFontFile(const std::string& name) const;
    // The opened font for a name and pixel size, or nullptr (approximate metrics).
    TTF_Font* getFont(const std::string& name, int size);
    // Closes every open font (fonts reopen on demand).
    void closeAll();

private:
    FontLibrary();
    struct Open {
        std::string path;
        int size;
        TTF_Font* font;
    };
    // What getFont(name, size) gave (nullptr: approximate metrics).
    struct Resolved {
        std::string name;
        int size;
        TTF_Font* font;
    };
    TTF_Font* openFont(const std::string& name, int size);
    // Forgets the remembered answers when the file search paths changed.
    void checkSearchPaths();
    std::vector<std::pair<std::string, std::string>> m_aliases;
    std::vector<Open> m_open;
    std::vector<Resolved> m_resolved;
    std::vector<std::string> m_resolvedSearchPaths;  // the search paths m_resolved holds for
    std::string m_resolvedRoot;
    std::vector<std::string> m_reportedMissing;
    std::string m_fallback;
    bool m_ttfReady = false;
};

// Largest font size opened; larger (and non-positive or non-number) sizes
// are held to 1..kMaxFontPixels.
constexpr float kMaxFontPixels = 1024.f;

// Text metrics of one font at one size: what labels lay out with.
class TextMetrics {
public:
    TextMetrics(const std::string& fontName, float fontSize);

    // Width of a single line (no wrapping), in design units.
    float lineWidth(const std::string& utf8) const;
    // Distance between baselines of consecutive lines.
    float lineHeight() const { return m_lineHeight; }
    TTF_Font* font() const { return m_font; }
    bool approximate() const { return m_font == nullptr; }

    // Splits text into lines: at every "\n", and, when maxWidth > 0, wherever
    // the next word would pass maxWidth (a word longer than the line is cut
    // between characters; text without spaces, such as Thai, wraps by character).
    std::vector<std::string> wrap(const std::string& utf8, float maxWidth) const;
    // The same into `lines`, reusing the strings it already holds.
    void wrap(const std::string& utf8, float maxWidth, std::vector<std::string>& lines) const;

private:
    TTF_Font* m_font = nullptr;
    float m_size = 0.f;
    float m_lineHeight = 0.f;
};

}  // namespace engine
