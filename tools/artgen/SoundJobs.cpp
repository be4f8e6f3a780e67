// Sound jobs: every number of Resources/source/art/sounds.json becomes
// "music/<n>.ogg" (effects mono at -3 dBFS, music loops stereo at -6 dBFS).
#include "tools/artgen/Context.h"
#include "tools/artgen/Synth.h"

namespace artgen {

void addSoundJobs(const Context& ctx, std::vector<Job>& jobs) {
    for (const char* group : {"effects", "music"}) {
        bool music = std::string(group) == "music";
        for (const auto& num : ctx.sounds[group].getMemberNames()) {
            // The lambda may run after this loop has ended, so num is captured by value; group can
            // stay a pointer because string literals live for the whole program.
            jobs.push_back({"sound_" + num, [num, music, group](const Context& c) {
                                const Json::Value& r = c.sounds[group][num];
                                // The number is both the noise seed and, plus 1000, the stream
                                // serial, so "12" gives 1012. A key that does not start with a
                                // number makes stoi throw.
                                unsigned seed = static_cast<unsigned>(std::stoi(num));
                                std::vector<float> s =
                                    music ? renderMusic(r, seed) : renderEffect(r, seed);
                                // Loops skip the end fade, which would leave a dip at the seam.
                                normalise(s, music ? 0.5f : 0.7f,
                                          !music && !r.get("loop", false).asBool(), music ? 2 : 1);
                                return writeOgg(c.music + "/" + num + ".ogg", s, music ? 2 : 1,
                                                music ? 0.1f : 0.3f, 1000 + static_cast<int>(seed));
                            }});
        }
    }
}

}  // namespace artgen
