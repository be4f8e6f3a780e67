/*
 * Builds three kinds of property list as text and writes them to disk. Each list is put together
 * completely in a string stream, starting from the shared header and using small helpers for keys
 * and strings, and only then passed to writeTextFile, so the target is not opened before the text
 * is complete. Nesting is written by hand: each opened dict or array needs its closing tag in the
 * same writer.
 */
#include "tools/artgen/PlistWriter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace artgen {

namespace {
// This leaves the plist element open, so each writer must end with its closing tag.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Six significant digits without trailing zeros: 2.0 gives "2", 0.1 gives "0.1", 1.0 / 3 gives
// "0.333333".
std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// A plist dictionary pairs entries by position, so the value must follow directly after its key.
void key(std::ostringstream& o, int indent, const std::string& k) {
    o << std::string(indent, '\t') << "<key>" << k << "</key>\n";
}
void str(std::ostringstream& o, int indent, const std::string& s) {
    o << std::string(indent, '\t') << "<string>" << s << "</string>\n";
}
}  // namespace

bool writeTextFile(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "%s:0: cannot open for writing\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands on the left so that it runs even after a short write. It also flushes the
    // buffer, so a full disk may show up only here.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::fprintf(stderr, "%s:0: write failed\n", path.c_str());
    return ok;
}

bool writeSheetPlist(const std::string& path, const std::string& texture, int w, int h,
                     std::vector<PackedFrame> frames) {
    // Sorting by name makes the file independent of insertion order. The vector is a copy, so the
    // caller's order is kept.
    std::sort(frames.begin(), frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    std::ostringstream o;
    o << kHeader << "<dict>\n";
    key(o, 1, "frames");
    o << "\t<dict>\n";
    for (const auto& f : frames) {
        key(o, 2, f.name);
        o << "\t\t<dict>\n";
        key(o, 3, "frame");
        str(o, 3,
            "{{" + std::to_string(f.x) + "," + std::to_string(f.y) + "},{" + std::to_string(f.w) +
                "," + std::to_string(f.h) + "}}");
        key(o, 3, "offset");
        str(o, 3, "{0,0}");
        key(o, 3, "rotated");
        o << "\t\t\t<false/>\n";
        key(o, 3, "sourceColorRect");
        // Frames are stored untrimmed, so this rectangle covers the whole frame and equals the
        // source size: {{0,0},{48,32}} for a 48 x 32 frame.
        str(o, 3, "{{0,0},{" + std::to_string(f.w) + "," + std::to_string(f.h) + "}}");
        key(o, 3, "sourceSize");
        str(o, 3, "{" + std::to_string(f.w) + "," + std::to_string(f.h) + "}");
        o << "\t\t</dict>\n";
    }
    o << "\t</dict>\n";
    key(o, 1, "metadata");
    o << "\t<dict>\n";
    key(o, 2, "format");
    o << "\t\t<integer>2</integer>\n";
    key(o, 2, "realTextureFileName");
    str(o, 2, texture);
    key(o, 2, "size");
    str(o, 2, "{" + std::to_string(w) + "," + std::to_string(h) + "}");
    key(o, 2, "textureFileName");
    str(o, 2, texture);
    o << "\t</dict>\n</dict>\n</plist>\n";
    return writeTextFile(path, o.str());
}

bool writeAnimationPlist(const std::string& path, const std::vector<Animation>& anims,
                         const std::vector<std::string>& sheets) {
    std::ostringstream o;
    o << kHeader << "<dict>\n";
    key(o, 1, "animations");
    o << "\t<dict>\n";
    for (const auto& a : anims) {
        key(o, 2, a.name);
        o << "\t\t<dict>\n";
        key(o, 3, "delay");
        o << "\t\t\t<real>" << num(a.delay) << "</real>\n";
        key(o, 3, "frames");
        o << "\t\t\t<array>\n";
        // Frames keep the order given, repeats included, because that is the order of the
        // animation.
        for (const auto& f : a.frames) str(o, 4, f);
        o << "\t\t\t</array>\n";
        key(o, 3, "loops");
        o << "\t\t\t<integer>" << a.loops << "</integer>\n";
        o << "\t\t</dict>\n";
    }
    o << "\t</dict>\n";
    key(o, 1, "properties");
    o << "\t<dict>\n";
    key(o, 2, "format");
    o << "\t\t<integer>2</integer>\n";
    key(o, 2, "spritesheets");
    o << "\t\t<array>\n";
    for (const auto& s : sheets) str(o, 3, s);
    o << "\t\t</array>\n\t</dict>\n</dict>\n</plist>\n";
    return writeTextFile(path, o.str());
}

bool writeParticlePlist(const std::string& path, const std::map<std::string, double>& values,
                        const std::string& texture) {
    std::ostringstream o;
    o << kHeader << "<dict>\n";
    bool textureWritten = false;
    for (const auto& [k, v] : values) {
        // The map iterates in ascending key order, so the texture entry goes before the first key
        // that sorts after it.
        if (!textureWritten && k > "textureFileName") {
            key(o, 1, "textureFileName");
            str(o, 1, texture);
            textureWritten = true;
        }
        key(o, 1, k);
        o << "\t<real>" << num(v) << "</real>\n";
    }
    // No key was greater, or the map was empty. The table from ParticleArt ends with
    // "tangentialAcceleration", so its texture entry is written here.
    if (!textureWritten) {
        key(o, 1, "textureFileName");
        str(o, 1, texture);
    }
    o << "</dict>\n</plist>\n";
    return writeTextFile(path, o.str());
}

}  // namespace artgen
