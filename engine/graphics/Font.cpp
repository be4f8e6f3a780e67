#include "engine/graphics/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kDefaultFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Reads one code point starting at s[i]; advances i past it.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return cp;
}

// Marks that sit on the previous character: a line never breaks before them.
bool isCombining(std::uint32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
           (cp >= 0x0E47 && cp <= 0x0E4E);
}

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
    closeAll();
    if (m_ttfReady) TTF_Quit();
}

void FontLibrary::setFontAlias(const std::string& name, const std::string& file) {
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
}

std::string FontLibrary::resolveFontFile(const std::string& name) const {
    const FileUtils& files = FileUtils::getInstance();
    std::string path;
    for (const auto& a : m_aliases) {
        if (a.first == name && files.findFile(a.second, path)) return path;
    }
    if (!name.empty() && files.findFile(name, path)) return path;
    if (!m_fallback.empty() && files.isFileExist(m_fallback)) return m_fallback;
    return "";
}

TTF_Font* FontLibrary::getFont(const std::string& name, int size) {
    if (size <= 0) return nullptr;
    const std::string path = resolveFontFile(name);
    if (path.empty()) {
        if (std::find(m_reportedMissing.begin(), m_reportedMissing.end(), name) ==
            m_reportedMissing.end()) {
            m_reportedMissing.push_back(name);
            log("%s: font not found, text is measured approximately", name.c_str());
        }
        return nullptr;
    }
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
    for (const Open& o : m_open) TTF_CloseFont(o.font);
    m_open.clear();
}

TextMetrics::TextMetrics(const std::string& fontName, float fontSize) : m_size(fontSize) {
    const int px = static_cast<int>(fontSize + 0.5f);
    m_font = FontLibrary::getInstance().getFont(fontName, px);
    m_lineHeight = m_font != nullptr ? static_cast<float>(TTF_FontLineSkip(m_font)) : fontSize;
}

float TextMetrics::lineWidth(const std::string& utf8) const {
    if (utf8.empty()) return 0.f;
    if (m_font == nullptr) return 0.6f * m_size * static_cast<float>(codePointCount(utf8));
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(m_font, utf8.c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w);
}

std::vector<std::string> TextMetrics::wrap(const std::string& utf8, float maxWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = utf8.find('\n', start);
        std::string paragraph =
            utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0.f) {
            lines.push_back(paragraph);
        } else {
            // Greedy fill: a word joins the line while the line still fits.
            std::string line;
            std::size_t wordStart = 0;
            for (;;) {
                std::size_t sp = paragraph.find(' ', wordStart);
                std::string word = paragraph.substr(
                    wordStart, sp == std::string::npos ? std::string::npos : sp - wordStart);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (lineWidth(candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    if (lineWidth(word) <= maxWidth) {
                        line = word;
                    } else {
                        // Cut the over-long word between characters, keeping
                        // combining marks with their base.
                        std::size_t i = 0;
                        while (i < word.size()) {
                            std::size_t j = i;
                            nextCodePoint(word, j);
                            while (j < word.size()) {
                                std::size_t k = j;
                                if (!isCombining(nextCodePoint(word, k))) break;
                                j = k;
                            }
                            std::string ch = word.substr(i, j - i);
                            if (!line.empty() && lineWidth(line + ch) > maxWidth) {
                                lines.push_back(line);
                                line.clear();
                            }
                            line += ch;
                            i = j;
                        }
                    }
                }
                if (sp == std::string::npos) break;
                wordStart = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
