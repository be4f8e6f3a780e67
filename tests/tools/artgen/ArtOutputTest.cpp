// Checks what artgen wrote under FISH_RESOURCES_OUT/EHD: every sheet frame lies
// inside its picture, animation frames exist, particle textures exist, every
// expected name (Resources/source/art/expected_names.txt) and every fish of
// fishes.json is there, frame names are unique, and every sound decodes.
#include <gtest/gtest.h>
#include <json/json.h>
#include <vorbis/vorbisfile.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads the generated tree under kEhd and checks it against itself and against the source lists.
// output() parses the plists of imgs once, on first use, into the maps of Output and collects
// defects as text instead of failing on the spot. The consistency test turns those texts into
// failures, and the name and fish tests look their frames up in the same maps. The particle and
// sound tests walk their own folders and need none of this, so the tests can run in any order.
const fs::path kEhd = fs::path(FISH_RESOURCES_OUT) / "EHD";

// Root <dict> of a plist as key -> value node.
std::map<std::string, pugi::xml_node> dictOf(const pugi::xml_node& dict) {
    std::map<std::string, pugi::xml_node> out;
    // A plist dict is a flat row of siblings, key, value, key, value. The node right after a key
    // is its value, and asking for the next sibling named "key" steps over that value. An empty
    // node gives an empty map, and a repeated key keeps its last value.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        out[k.text().get()] = k.next_sibling();
    return out;
}

// Reads only the first 24 bytes: the 8-byte signature, the length and type of the IHDR chunk, then
// width at 16 and height at 20, both big-endian. Width bytes 0, 0, 4, 0 give 4 << 8 = 1024. On
// false, w and h are left as they were.
bool pngSize(const fs::path& p, int& w, int& h) {
    std::ifstream in(p, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), 24) || b[1] != 'P' || b[2] != 'N' || b[3] != 'G')
        return false;
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
}

struct Output {
    std::map<std::string, std::string> frameSheet;  // frame name -> sheet
    std::map<std::string, std::pair<int, int>> frameSize;
    std::map<std::string, std::vector<std::string>> animations;  // name -> frames
    // One text per defect, so a single run can report them all.
    std::vector<std::string> problems;
};

const Output& output() {
    static Output out = [] {
        Output o;
        for (const auto& e : fs::directory_iterator(kEhd / "imgs")) {
            if (e.path().extension() != ".plist") continue;
            pugi::xml_document doc;
            std::string name = e.path().filename().string();
            if (!doc.load_file(e.path().c_str())) {
                o.problems.push_back(name + ": not XML");
                continue;
            }
            auto root = dictOf(doc.child("plist").child("dict"));
            // An animation file is told from a sheet by its "animations" key and is finished here,
            // before the sheet checks.
            if (root.count("animations")) {
                for (const auto& [an, node] : dictOf(root["animations"])) {
                    // Looking up a missing key yields an empty pugi node, whose text reads as ""
                    // and as the number 0. A missing delay is therefore reported just like a delay
                    // of 0.
                    auto a = dictOf(node);
                    for (pugi::xml_node s = a["frames"].child("string"); s;
                         s = s.next_sibling("string"))
                        o.animations[an].push_back(s.text().get());
                    if (a["delay"].text().as_double() <= 0)
                        o.problems.push_back(name + ": animation without delay");
                }
                continue;
            }
            if (!root.count("frames") || !root.count("metadata")) {
                o.problems.push_back(name + ": neither a sheet nor an animation");
                continue;
            }
            auto meta = dictOf(root["metadata"]);
            std::string tex = meta["textureFileName"].text().get();
            // The stem ends at the first dot: "a.plist" gives "a" and must name the texture
            // "a.png".
            std::string stem = name.substr(0, name.find('.'));
            if (tex != stem + ".png")
                o.problems.push_back(name + ": texture " + tex + " is not " + stem + ".png");
            int W = 0, H = 0, mw = 0, mh = 0;
            // When the picture cannot be read, W and H stay 0, so its frames are reported as
            // outside the picture too.
            if (!pngSize(kEhd / "imgs" / tex, W, H))
                o.problems.push_back(name + ": picture missing");
            std::sscanf(meta["size"].text().get(), "{%d,%d}", &mw, &mh);
            if (mw != W || mh != H)
                o.problems.push_back(name + ": metadata size differs from the picture");
            for (const auto& [fn, node] : dictOf(root["frames"])) {
                auto f = dictOf(node);
                int x, y, w, h, sw = -1, sh = -1;
                // "{{2,4},{30,40}}" gives x 2, y 4, w 30, h 40. With fewer than four numbers some
                // would be unset, so the frame is skipped.
                if (std::sscanf(f["frame"].text().get(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) !=
                    4) {
                    o.problems.push_back(name + ": bad rect of " + fn);
                    continue;
                }
                // sw and sh start at -1, so an unreadable sourceSize cannot match a positive width
                // and height.
                std::sscanf(f["sourceSize"].text().get(), "{%d,%d}", &sw, &sh);
                // Touching the edge is allowed: x 90 with w 10 fits a picture 100 wide.
                if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > W || y + h > H)
                    o.problems.push_back(name + ": frame " + fn + " lies outside the picture");
                if (sw != w || sh != h)
                    o.problems.push_back(name + ": size of " + fn + " differs from its rect");
                // Must look before the store below, which replaces the earlier sheet's entry.
                if (o.frameSheet.count(fn))
                    o.problems.push_back(fn + " is in " + o.frameSheet[fn] + " and " + name);
                o.frameSheet[fn] = name;
                o.frameSize[fn] = {w, h};
            }
        }
        return o;
    }();
    return out;
}

TEST(ArtOutput, SheetsAndAnimationsAreConsistent) {
    const Output& o = output();
    // ADD_FAILURE does not end the test, so every problem is listed in one run.
    for (const auto& p : o.problems) ADD_FAILURE() << p;
    // Without a lower bound, an empty imgs folder would pass with no problems at all.
    EXPECT_GT(o.frameSheet.size(), 500u);
    for (const auto& [an, frames] : o.animations) {
        EXPECT_FALSE(frames.empty()) << an;
        for (const auto& f : frames)
            EXPECT_TRUE(o.frameSheet.count(f)) << "animation " << an << " names " << f;
    }
}

TEST(ArtOutput, EveryExpectedNameExists) {
    std::ifstream in(fs::path(FISH_SOURCE_DIR) / "Resources/source/art/expected_names.txt");
    ASSERT_TRUE(in);
    const Output& o = output();
    int checked = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++checked;
        // A listed name may be a sheet frame or a file, given relative to EHD, imgs or partical.
        bool found = o.frameSheet.count(line) || fs::exists(kEhd / line) ||
                     fs::exists(kEhd / "imgs" / line) || fs::exists(kEhd / "partical" / line);
        EXPECT_TRUE(found) << line;
    }
    EXPECT_GT(checked, 500);
}

TEST(ArtOutput, EveryFishTypeHasItsFramesAndAnimation) {
    Json::Value doc;
    std::ifstream in(fs::path(FISH_SOURCE_DIR) / "Resources/source/fishes.json");
    Json::CharReaderBuilder b;
    std::string errs;
    ASSERT_TRUE(Json::parseFromStream(b, in, &doc, &errs)) << errs;
    const Output& o = output();
    for (const char* group : {"fishes", "tasks"})
        for (const auto& f : doc[group]) {
            std::string prefix = f["prefix"].asString(), sheet = f["sheet"].asString();
            int n = f["frames"].asInt(), w = f["width"].asInt(), h = f["height"].asInt();
            EXPECT_NE(f["type"].asInt(), 0);
            // output() cuts a sheet's name at its first dot to find the picture, so a second dot
            // would break that pairing.
            EXPECT_EQ(std::count(sheet.begin(), sheet.end(), '.'), 1) << sheet;
            std::vector<std::string> names;
            // A fish with 0 frames has one still, prefix.png. With 3 frames the names run from
            // prefix_01.png to prefix_03.png, counted from 1.
            if (n == 0) names.push_back(prefix + ".png");
            for (int i = 1; i <= n; ++i) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%s_%02d.png", prefix.c_str(), i);
                names.push_back(buf);
            }
            for (const auto& fn : names) {
                auto it = o.frameSheet.find(fn);
                // Has to be an ASSERT, since the iterator is dereferenced next.
                ASSERT_NE(it, o.frameSheet.end()) << fn;
                EXPECT_EQ(it->second, sheet) << fn;
                EXPECT_EQ(o.frameSize.at(fn), std::make_pair(w, h)) << fn;
            }
            if (n > 0) {
                std::string anim = f["anim"].asString();
                ASSERT_TRUE(o.animations.count(anim)) << anim;
                // Comparing the vectors checks the order of the frames as well as their names.
                EXPECT_EQ(o.animations.at(anim), names) << anim;
                EXPECT_TRUE(fs::exists(kEhd / "imgs" / (anim + ".plist"))) << anim;
            }
        }
}

TEST(ArtOutput, ParticleTexturesShipBesideTheirFiles) {
    int files = 0;
    for (const auto& e : fs::directory_iterator(kEhd / "partical")) {
        if (e.path().extension() != ".plist") continue;
        ++files;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(e.path().c_str())) << e.path();
        auto root = dictOf(doc.child("plist").child("dict"));
        std::string tex = root["textureFileName"].text().get();
        EXPECT_TRUE(fs::exists(e.path().parent_path() / tex)) << e.path() << " -> " << tex;
        EXPECT_GT(root["maxParticles"].text().as_double(), 0) << e.path();
    }
    // An exact count: adding or removing a particle file means changing this number, as with the
    // 70 sounds below.
    EXPECT_EQ(files, 8);
}

TEST(ArtOutput, EverySoundDecodesWithoutClipping) {
    int files = 0;
    for (const auto& e : fs::directory_iterator(kEhd / "music")) {
        if (e.path().extension() != ".ogg") continue;
        ++files;
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(e.path().c_str(), &vf), 0) << e.path();
        EXPECT_GT(ov_pcm_total(&vf, -1), 0) << e.path();
        EXPECT_EQ(ov_info(&vf, -1)->rate, 44100) << e.path();
        // Decode the start and look at the peaks: quiet and never at full scale.
        float** pcm;
        int section = 0;
        float peak = 0;
        // Stops after about one second per channel at 44100 Hz; the last block may run a little
        // past it. ov_read_float returns 0 at the end and a negative number on an error, and both
        // end the loop. The samples belong to the decoder and must be used before the next read.
        for (long got, total = 0;
             total < 44100 && (got = ov_read_float(&vf, &pcm, 4096, &section)) > 0; total += got)
            for (int c = 0; c < ov_info(&vf, -1)->channels; ++c)
                for (long i = 0; i < got; ++i) peak = std::max(peak, std::fabs(pcm[c][i]));
        EXPECT_LT(peak, 0.95f) << e.path();
        // Also closes the file that ov_fopen opened.
        ov_clear(&vf);
    }
    EXPECT_EQ(files, 70);
}

}  // namespace
