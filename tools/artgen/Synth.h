// A small synthesizer of our own: effects (mono) and seamless music loops
// (stereo) rendered from recipes, peak-normalised, then written as Ogg
// Vorbis through libvorbisenc with a fixed stream serial (same bytes each run).
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

namespace artgen {

constexpr int kRate = 44100;

// Renders one effect recipe ({"type": ..., params}) to mono samples in [-1, 1].
std::vector<float> renderEffect(const Json::Value& recipe, unsigned seed);
// Renders a music loop recipe to interleaved stereo; the end joins the start.
std::vector<float> renderMusic(const Json::Value& recipe, unsigned seed);
// Scales so the highest peak is `peak` (linear) and fades the ends of non-loops.
void normalise(std::vector<float>& s, float peak, bool fadeEnds, int channels);
// Writes samples (interleaved when channels = 2) as Ogg Vorbis; false (logged) on failure.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels,
              float quality, int serial);

}  // namespace artgen
