/*
 * Turns font names and sizes into open SDL_ttf fonts, and measures and wraps UTF-8 text with them.
 * A TextMetrics asks FontLibrary::getFont once, in its constructor, and keeps the raw pointer;
 * lineWidth and wrap then work from that font, or from an estimate when there is none. The library
 * keeps two lists: open fonts by path and size, which it owns, and answers by name and size, which
 * merely point to those fonts. Dropping the answers leaves the fonts open, while closeAll ends the
 * validity of the pointers handed out.
 */
#include "engine/graphics/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/graphics/GlyphRuns.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kDefaultFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Reads one code point starting at s[i], not reading at or past `end`
// (default: the string's end); advances i past it.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i,
                            std::size_t end = std::string::npos) {
    if (end > s.size()) end = s.size();
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow, and the mask keeps its payload bits. Thai E0 B8
    // 81 has extra = 2: E0 & 0F gives 0, then 38, then (38 << 6) | 01 = 0E01. A stray continuation
    // byte counts as a code point of its own value, so i still moves on.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    ++i;
    for (int k = 0; k < extra && i < end; ++k, ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return cp;
}

// Marks that sit on the previous character: a line never breaks before them.
bool isCombining(std::uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
           (cp >= 0x0E47 && cp <= 0x0E4E);
}

// Counts base characters; a combining mark shares the place of its base, so lineWidth's estimate
// gives it no width.
std::size_t codePointCount(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (!isCombining(nextCodePoint(s, i))) ++n;
    }
    return n;
}

}  // namespace

FontLibrary& FontLibrary::getInstance() {
    static FontLibrary instance;
    return instance;
}

FontLibrary::FontLibrary() : m_fallback(kDefaultFallback) {}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit, which is called only if TTF_Init succeeded.
    closeAll();
    if (m_ttfReady) TTF_Quit();
}

void FontLibrary::setFontAlias(const std::string& name, const std::string& file) {
    m_resolved.clear();
    for (auto& a : m_aliases) {
        if (a.first == name) {
            a.second = file;
            return;
        }
    }
    m_aliases.emplace_back(name, file);
}

void FontLibrary::clearFontAliases() {
    m_aliases.clear();
    m_resolved.clear();
}

void FontLibrary::setFallbackFontFile(const std::string& path) {
    m_fallback = path;
    m_resolved.clear();
}

std::string FontLibrary::resolveFontFile(const std::string& name) const {
    const FileUtils& files = FileUtils::getInstance();
    std::string path;
    for (const auto& a : m_aliases) {
        // An alias whose file is not found does not end the search; the name itself is still
        // tried.
        if (a.first == name && files.findFile(a.second, path)) return path;
    }
    if (!name.empty() && files.findFile(name, path)) return path;
    if (!m_fallback.empty() && files.isFileExist(m_fallback)) return m_fallback;
    return "";
}

void FontLibrary::checkSearchPaths() {
    const FileUtils& files = FileUtils::getInstance();
    if (files.getSearchPaths() == m_resolvedSearchPaths &&
        files.getResourceRoot() == m_resolvedRoot)
        return;
    m_resolved.clear();
    m_resolvedSearchPaths = files.getSearchPaths();
    m_resolvedRoot = files.getResourceRoot();
}

TTF_Font* FontLibrary::getFont(const std::string& name, int size) {
    if (size <= 0) return nullptr;
    checkSearchPaths();
    for (const Resolved& r : m_resolved) {
        if (r.size == size && r.name == name) return r.font;
    }
    TTF_Font* font = openFont(name, size);
    // A nullptr is remembered too, so a missing or unreadable font is not looked up again on every
    // call until m_resolved is cleared.
    m_resolved.push_back(Resolved{name, size, font});
    return font;
}

TTF_Font* FontLibrary::openFont(const std::string& name, int size) {
    const std::string path = resolveFontFile(name);
    if (path.empty()) {
        if (std::find(m_reportedMissing.begin(), m_reportedMissing.end(), name) ==
            m_reportedMissing.end()) {
            m_reportedMissing.push_back(name);
            log("%s: font not found, text is measured approximately", name.c_str());
        }
        return nullptr;
    }
    // Two names that lead to the same file at the same size share one handle, which closeAll then
    // closes once.
    for (const Open& o : m_open) {
        if (o.size == size && o.path == path) return o.font;
    }
    if (!m_ttfReady) {
        if (TTF_Init() != 0) {
            log("font engine: %s", TTF_GetError());
            return nullptr;
        }
        m_ttfReady = true;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font == nullptr) {
        log("%s: cannot open font: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    m_open.push_back(Open{path, size, font});
    return font;
}

void FontLibrary::closeAll() {
    // The kept glyphs are keyed by font address, so they go first: a font opened later could get
    // the address of a closed one and be given its glyphs.
    GlyphRuns::getInstance().forgetAll();
    for (const Open& o : m_open) TTF_CloseFont(o.font);
    m_open.clear();
    m_resolved.clear();
}

TextMetrics::TextMetrics(const std::string& fontName, float fontSize) : m_size(fontSize) {
    // Sizes outside any sensible text (or not numbers) are held to the
    // range before the conversion, which is undefined beyond int.
    if (!(fontSize >= 1.f)) fontSize = 1.f;
    if (fontSize > kMaxFontPixels) fontSize = kMaxFontPixels;
    m_size = fontSize;
    // Fonts open at whole pixels, rounded to the nearest: 23.5 opens at 24, while m_size keeps
    // 23.5 for the estimate.
    const int px = static_cast<int>(fontSize + 0.5f);
    m_font = FontLibrary::getInstance().getFont(fontName, px);
    m_lineHeight = m_font != nullptr ? static_cast<float>(TTF_FontLineSkip(m_font)) : fontSize;
}

float TextMetrics::lineWidth(const std::string& utf8) const {
    if (utf8.empty()) return 0.f;
    if (m_font == nullptr) return 0.6f * m_size * static_cast<float>(codePointCount(utf8));
    int w = 0;
    // Digits and the like from the kept glyphs; anything else through the font library.
    if (GlyphRuns::getInstance().measure(m_font, utf8, w)) return static_cast<float>(w);
    int h = 0;
    if (TTF_SizeUTF8(m_font, utf8.c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w);
}

std::vector<std::string> TextMetrics::wrap(const std::string& utf8, float maxWidth) const {
    std::vector<std::string> lines;
    wrap(utf8, maxWidth, lines);
    return lines;
}

void TextMetrics::wrap(const std::string& utf8, float maxWidth,
                       std::vector<std::string>& lines) const {
    // The line being filled and the text being measured (measuring needs a
    // terminated string), kept between calls so that laying out text again
    // reuses their room; `lines` keeps its strings' room too.
    thread_local std::string line;
    thread_local std::string measure;
    std::size_t count = 0;
    // Overwrites the strings already in lines before adding new ones, which is why utf8 must not
    // be one of them: it is still being read.
    auto emit = [&lines, &count](const std::string& text, std::size_t from, std::size_t n) {
        if (count < lines.size()) {
            lines[count].assign(text, from, n);
        } else {
            lines.emplace_back(text, from, n);
        }
        ++count;
    };
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = utf8.find('\n', start);
        const std::size_t end = nl == std::string::npos ? utf8.size() : nl;
        if (maxWidth <= 0.f) {
            emit(utf8, start, end - start);
        } else {
            // Greedy fill: a word joins the line while the line still fits.
            line.clear();
            std::size_t wordStart = start;
            for (;;) {
                std::size_t sp = utf8.find(' ', wordStart);
                if (sp >= end) sp = std::string::npos;
                const std::size_t wordEnd = sp == std::string::npos ? end : sp;
                // The space is put back before each word once the line has text. Double spaces
                // therefore survive as empty words inside a line, while leading ones vanish, as
                // the line is still empty.
                measure.assign(line);
                if (!line.empty()) measure += ' ';
                measure.append(utf8, wordStart, wordEnd - wordStart);
                if (lineWidth(measure) <= maxWidth) {
                    line.swap(measure);
                } else {
                    if (!line.empty()) emit(line, 0, line.size());
                    line.clear();
                    measure.assign(utf8, wordStart, wordEnd - wordStart);
                    if (lineWidth(measure) <= maxWidth) {
                        line.swap(measure);
                    } else {
                        // Cut the over-long word between characters, keeping
                        // combining marks with their base.
                        std::size_t i = wordStart;
                        // With no font at size 10 each character is 6 wide, so at maxWidth 20
                        // "abcdefg h" gives "abc", "def" and "g h": the tail stays in line for the
                        // next word to join. The width is tested only when line has text, so a
                        // character wider than maxWidth still gets a line and the loop moves on.
                        while (i < wordEnd) {
                            std::size_t j = i;
                            nextCodePoint(utf8, j, wordEnd);
                            while (j < wordEnd) {
                                std::size_t k = j;
                                if (!isCombining(nextCodePoint(utf8, k, wordEnd))) break;
                                j = k;
                            }
                            if (!line.empty()) {
                                measure.assign(line);
                                measure.append(utf8, i, j - i);
                                if (lineWidth(measure) > maxWidth) {
                                    emit(line, 0, line.size());
                                    line.clear();
                                }
                            }
                            line.append(utf8, i, j - i);
                            i = j;
                        }
                    }
                }
                if (sp == std::string::npos) break;
                wordStart = sp + 1;
            }
            // Emitted even when empty, so a blank line in the text, or an empty text, still gives
            // one line.
            emit(line, 0, line.size());
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // Drops lines left over from a longer earlier text.
    lines.resize(count);
}

}  // namespace engine
