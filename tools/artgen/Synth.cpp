/*
 * Turns JSON recipes into float sample buffers by evaluating sine, noise and envelope formulas
 * frame by frame, then encodes such buffers to Ogg Vorbis. The two renderers do not clamp their
 * output, so normalise has to run between rendering and writeOgg to set the level. Randomness
 * comes from a small generator seeded by the caller, which makes a recipe and seed give the same
 * samples again. Mono and stereo share normalise and writeOgg through the channels argument, with
 * stereo frames interleaved left then right.
 */
#include "tools/artgen/Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace artgen {

namespace {
const double kTau = 2 * M_PI;

// A linear congruential generator. The unsigned arithmetic wraps modulo 2^32 by definition, and
// each call advances s, so adding or removing a call changes all later noise of that sound.
struct Noise {  // deterministic white noise
    unsigned s;
    float next() {
        s = s * 1664525u + 1013904223u;
        // Takes 16 middle bits and maps 0 to -1 and 65535 to just under 1.
        return ((s >> 8) & 0xffff) / 32768.0f - 1.0f;
    }
};

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz and 57 gives 220 Hz.
double midiHz(double m) {
    return 440.0 * std::pow(2.0, (m - 69) / 12.0);
}

// A bell-like tone with a few decaying partials.
double bell(double t, double f, double decay) {
    // The partials at 2.01 and 3.98 times f are slightly off whole multiples, which gives the
    // metallic colour. The outer envelope multiplies their own, so they fade two and three times
    // as fast as the fundamental.
    return std::exp(-t * decay) *
           (std::sin(kTau * f * t) + 0.4 * std::sin(kTau * f * 2.01 * t) * std::exp(-t * decay) +
            0.2 * std::sin(kTau * f * 3.98 * t) * std::exp(-t * decay * 2));
}

// Rises linearly to 1 over a seconds, then decays at rate d. With a = 0 the first branch is not
// taken for t >= 0, so nothing is divided by zero.
double envAD(double t, double a, double d) {
    return t < a ? t / a : std::exp(-(t - a) * d);
}

}  // namespace

// Evaluates one formula per sample, chosen by type; t is the time in seconds and u the progress
// from 0 to just under 1.
std::vector<float> renderEffect(const Json::Value& r, unsigned seed) {
    std::string type = r.get("type", "click").asString();
    double dur = r.get("dur", 0.3).asDouble(), pitch = r.get("pitch", 1.0).asDouble();
    std::size_t n = static_cast<std::size_t>(dur * kRate);
    std::vector<float> s(n, 0.0f);
    // The multiplication spreads neighbouring sound numbers far apart, so their noise does not
    // start out alike.
    Noise nz{seed * 2654435761u + 1};
    // State of the one-pole low-pass filters. It must outlive the loop body, since each sample
    // moves it only a fraction of the way towards new noise.
    double lp = 0, lp2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate, u = t / dur, v = 0;
        if (type == "shot") {  // a bright zap falling in pitch with a noise click
            // With pitch 1 this falls from 1580 Hz towards 180 Hz; pitch scales the falling part
            // only.
            double f = 1400 * pitch * std::exp(-t * 18) + 180;
            v = std::sin(kTau * f * t) * std::exp(-t * 22) * 0.8 +
                nz.next() * std::exp(-t * 60) * 0.5;
        } else if (type == "net") {  // soft whoosh plus a sparkle
            // The filter coefficient grows from 0.05 to 0.25, so the whoosh brightens as it goes,
            // while the sine envelope below starts and ends it at zero.
            lp += (nz.next() - lp) * (0.05 + 0.2 * u);
            v = lp * std::sin(M_PI * u) * 2.5 + bell(t, 1800 * pitch, 9) * 0.25;
        } else if (type == "coin") {  // repeated two-tone pings
            // The duration is split evenly: 2 pings in 0.3 s start 0.15 s apart. Even pings sound
            // at 1976 Hz and odd ones at 2637 Hz, times pitch.
            int count = r.get("count", 2).asInt();
            double gap = dur / count, tt = std::fmod(t, gap);
            int k = static_cast<int>(t / gap);
            v = bell(tt, (k % 2 ? 2637 : 1976) * pitch, 14) * 0.6;
        } else if (type == "explosion") {
            // Two low-pass filters in series leave only a rumble, which is why it is amplified by
            // 3 below.
            lp += (nz.next() - lp) * 0.06;
            lp2 += (lp - lp2) * 0.1;
            double boom =
                std::sin(kTau * (60 * pitch + 80 * std::exp(-t * 8)) * t) * std::exp(-t * 5);
            // Dividing by dur ties the fade to the length, so it reaches exp(-3), about 5 percent,
            // at the end of any explosion.
            v = (lp2 * 3 + boom * 0.8) * std::exp(-t * 3 / dur);
        } else if (type == "click") {
            v = std::sin(kTau * 900 * pitch * t) * std::exp(-t * 60);
        } else if (type == "tick") {
            v = std::sin(kTau * 2200 * pitch * t) * std::exp(-t * 120) +
                nz.next() * std::exp(-t * 300) * 0.3;
        } else if (type == "sweep_up" || type == "sweep_down") {
            // One ramp serves both directions: 300 to 1200 Hz going up, mirrored going down.
            double k = type == "sweep_up" ? u : 1 - u;
            double f = (300 + 900 * k) * pitch;
            v = std::sin(kTau * f * t) * std::sin(M_PI * u) * 0.7 +
                std::sin(kTau * f * 2 * t) * 0.15 * std::sin(M_PI * u);
        } else if (type == "fanfare") {  // arpeggio of notes (midi numbers)
            const Json::Value& notes = r["notes"];
            int count = std::max(1u, notes.size());
            double step = r.get("step", 0.12).asDouble();
            // All started notes are summed, so earlier ones ring under later ones. The last decays
            // at half the rate to let the figure die away.
            for (int k = 0; k < count; ++k) {
                double t0 = k * step;
                if (t >= t0)
                    v += bell(t - t0, midiHz(notes[k].asDouble()), k == count - 1 ? 2.5 : 5) * 0.45;
            }
        } else if (type == "wave") {  // surf: slow swell of filtered noise
            lp += (nz.next() - lp) * 0.03;
            // The squared sine is zero at both ends, so a repeated wave joins at silence.
            v = lp * 4 * std::pow(std::sin(M_PI * u), 2);
        } else if (type == "zap") {  // electric buzz, loopable (whole cycles of the buzz)
            // The square wave and its 7 Hz tremolo meet at the seam only if 110 * pitch * dur and
            // 7 * dur are whole numbers, as with pitch 1 and dur 1.
            double f = 110 * pitch;
            v = (std::sin(kTau * f * t) > 0 ? 0.35 : -0.35) *
                    (0.6 + 0.4 * std::sin(kTau * 7 * t / dur * dur)) +
                nz.next() * 0.15;
        } else if (type == "spin") {  // ratchet of clicks, loopable
            // tt restarts at every click, so the ratchet keeps its rhythm across the seam only
            // when dur is a multiple of gap.
            double gap = r.get("gap", 0.06).asDouble(), tt = std::fmod(t, gap);
            v = std::sin(kTau * 1500 * pitch * tt) * std::exp(-tt * 200) +
                nz.next() * std::exp(-tt * 400) * 0.4;
        } else if (type == "blub") {  // fish death: wobbling drop
            // The base falls from 500 to 200 Hz, with a wobble of 8 percent 18 times a second.
            double f = (500 - 300 * u) * pitch * (1 + 0.08 * std::sin(kTau * 18 * t));
            v = std::sin(kTau * f * t) * envAD(t, 0.01, 4 / dur) * 0.8 +
                bell(t, 900 * pitch, 12) * 0.2;
        } else if (type == "chime") {  // one soft bell
            v = bell(t, midiHz(r.get("note", 84).asDouble()), r.get("decay", 6.0).asDouble());
        } else {
            // An unknown type yields silence of the requested length, without a message.
            v = 0;
        }
        s[i] = static_cast<float>(v);
    }
    return s;
}

// Mixes pad, bass, bells and percussion additively into two loop-length buffers, bar by bar, and
// interleaves them at the end.
std::vector<float> renderMusic(const Json::Value& r, unsigned seed) {
    double bpm = r.get("bpm", 96).asDouble();
    int root = r.get("root", 57).asInt();
    bool minor = r.get("minor", false).asBool();
    double seconds = r.get("seconds", 60).asDouble();
    const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minorS[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* sc = minor ? minorS : major;
    // Beats are whole frames so that bars line up exactly: 96 bpm gives 27562.5, rounded to 27563,
    // and a bar of 110252 frames.
    std::size_t beat = static_cast<std::size_t>(std::lround(kRate * 60.0 / bpm));
    std::size_t bar = beat * 4;
    // The length is rounded to whole bars, then down to a multiple of four, with four as the
    // minimum. At 96 bpm, 60 seconds come to 24 bars. A four-chord progression therefore ends
    // complete at the loop point.
    std::size_t bars = std::max<std::size_t>(
        4, static_cast<std::size_t>(std::lround(seconds * kRate / bar)) / 4 * 4);
    std::size_t n = bars * bar;
    std::vector<float> L(n, 0.0f), R(n, 0.0f);
    std::vector<int> prog;
    for (const auto& p : r["progression"]) prog.push_back(p.asInt());
    if (prog.empty()) prog = {0, 5, 3, 4};
    Noise nz{seed + 99};
    // Maps a zero-based scale degree to a midi number, moving by octaves outside 0..6. C++
    // division truncates towards zero, so d - 6 makes it round down for negatives: degree 9 is the
    // third note one octave up, degree -1 the seventh note one octave down.
    auto degree = [&](int d) {
        return root + sc[((d % 7) + 7) % 7] + 12 * ((d < 0 ? d - 6 : d) / 7);
    };
    // Notes wrap around the end so their tails continue at the start: a seamless loop.
    auto note = [&](std::size_t at, double hz, double len, double gain, double pan, int kind) {
        std::size_t m = static_cast<std::size_t>(len * kRate);
        for (std::size_t i = 0; i < m; ++i) {
            double t = double(i) / kRate, v;
            // The pad rises over 0.4 s and falls to zero over its last 0.5 s, so it neither clicks
            // on entry nor at its cut-off.
            if (kind == 0)  // pad: soft saw-like stack with slow attack
                v = (std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * hz * 2 * t) +
                     0.12 * std::sin(kTau * hz * 3 * t)) *
                    std::min(1.0, t / 0.4) * std::min(1.0, (len - t) / 0.5);
            else if (kind == 1)  // bass
                v = (std::sin(kTau * hz * t) + 0.25 * std::sin(kTau * hz * 2 * t)) *
                    envAD(t, 0.01, 3);
            else  // bell arpeggio
                v = bell(t, hz, 5);
            std::size_t j = (at + i) % n;
            // pan 0 feeds both sides equally; -0.3 gives 1.3 left and 0.7 right.
            L[j] += static_cast<float>(v * gain * (1 - pan));
            R[j] += static_cast<float>(v * gain * (1 + pan));
        }
    };
    int style = r.get("style", 0).asInt();
    for (std::size_t b = 0; b < bars; ++b) {
        int chord = prog[b % prog.size()];
        std::size_t t0 = b * bar;
        // Every other scale degree from the chord root makes a triad. The extra 0.3 s overlaps the
        // next bar while the pad is releasing, which hides the chord change.
        for (int k = 0; k < 3; ++k)
            note(t0, midiHz(degree(chord + 2 * k)), double(bar) / kRate + 0.3, 0.07,
                 k == 1 ? -0.3 : 0.3, 0);
        for (int q = 0; q < 4; q += (style == 2 ? 1 : 2))
            note(t0 + q * beat, midiHz(degree(chord) - 12), double(beat) / kRate * 1.5, 0.22, 0, 1);
        int steps = style == 2 ? 16 : 8;
        for (int e = 0; e < steps; ++e) {
            const int pattern[8] = {0, 2, 4, 7, 4, 2, 0, 4};
            // Style 0 thins the arpeggio by dropping some odd steps: step 3 in bar 0, step 5 in
            // bar 1, steps 1 and 7 in bar 2.
            if (style == 0 && e % 2 == 1 && (b + e) % 3 == 0) continue;
            // Adding the bar number rotates the pattern, so successive bars start on different
            // notes of the figure.
            int d = chord + pattern[(e + b) % 8];
            // bar / steps rounds down, but each position is computed from t0, so the error of a
            // few frames does not build up from bar to bar.
            note(t0 + e * (bar / steps), midiHz(degree(d) + 12), 0.6, style == 2 ? 0.08 : 0.1,
                 (e % 2) ? 0.4 : -0.4, 2);
        }
        // soft percussion: kick on 1 and 3, shaker on the off-beats
        for (int q = 0; q < 4; ++q) {
            std::size_t kt = t0 + q * beat;
            if (q % 2 == 0 || style == 2)
                for (std::size_t i = 0; i < beat / 2; ++i) {
                    double t = double(i) / kRate;
                    // The kick drops from 140 Hz towards 50 Hz as the exponential fades.
                    float v =
                        static_cast<float>(std::sin(kTau * (50 + 90 * std::exp(-t * 30)) * t) *
                                           std::exp(-t * 12) * 0.3);
                    L[(kt + i) % n] += v;
                    R[(kt + i) % n] += v;
                }
            for (std::size_t i = 0; i < beat / 4; ++i) {
                double t = double(i) / kRate;
                // One noise value is drawn per frame and shared by both channels; the left gets 70
                // percent, which moves the shaker to the right.
                float v = static_cast<float>(nz.next() * std::exp(-t * 70) * 0.05);
                L[(kt + beat / 2 + i) % n] += v * 0.7f;
                R[(kt + beat / 2 + i) % n] += v;
            }
        }
    }
    std::vector<float> out(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = L[i];
        out[2 * i + 1] = R[i];
    }
    return out;
}

void normalise(std::vector<float>& s, float peak, bool fadeEnds, int channels) {
    // The tiny floor keeps a silent buffer from dividing by zero; it simply stays silent.
    float m = 1e-9f;
    for (float v : s) m = std::max(m, std::fabs(v));
    for (float& v : s) v *= peak / m;
    if (fadeEnds) {
        // The fade lasts 220 frames, about 5 ms, but at most a quarter of the clip, so the two
        // ends cannot overlap. For clips under four frames f is 0 and the loop, with its division
        // by f, does not run.
        std::size_t frames = s.size() / channels,
                    f = std::min<std::size_t>(frames / 4, kRate / 200);
        for (std::size_t i = 0; i < f; ++i)
            for (int c = 0; c < channels; ++c) {
                float g = float(i) / f;
                s[i * channels + c] *= g;
                s[(frames - 1 - i) * channels + c] *= g;
            }
    }
}

// Feeds the encoder in chunks and drains it after each one, then signals the end and tears
// everything down. A failed write does not stop the encoding; it is remembered and reported at the
// end, and the incomplete file stays on disk.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels,
              float quality, int serial) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "%s:0: cannot open for writing\n", path.c_str());
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, kRate, quality) != 0) {
        std::fclose(f);
        std::fprintf(stderr, "%s:0: vorbis encoder refused the settings\n", path.c_str());
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "artgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet h0, h1, h2;
    vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
    ogg_stream_packetin(&os, &h0);
    ogg_stream_packetin(&os, &h1);
    ogg_stream_packetin(&os, &h2);
    ogg_page og;
    bool ok = true;
    // The write stands before "&& ok" so it is still carried out after an earlier failure, while
    // that failure is kept.
    auto writePage = [&](const ogg_page& p) {
        ok = std::fwrite(p.header, 1, p.header_len, f) == static_cast<std::size_t>(p.header_len) &&
             ok;
        ok = std::fwrite(p.body, 1, p.body_len, f) == static_cast<std::size_t>(p.body_len) && ok;
    };
    while (ogg_stream_flush(&os, &og)) writePage(og);
    std::size_t frames = samples.size() / channels, pos = 0;
    const std::size_t chunk = 4096;
    bool eos = false;
    while (!eos) {
        std::size_t cnt = std::min(chunk, frames - pos);
        // Zero frames tell libvorbis that the input has ended, so it marks the last packet. An
        // empty buffer comes here at once.
        if (cnt == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(cnt));
            for (std::size_t i = 0; i < cnt; ++i)
                for (int c = 0; c < channels; ++c) buf[c][i] = samples[(pos + i) * channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(cnt));
            pos += cnt;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is requested here because packets are collected from the bitrate engine
            // below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    writePage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Guarantees that the loop ends even if no page carried the end mark: leftovers are
        // flushed and eos is set by hand.
        if (cnt == 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) writePage(og);
            eos = true;
        }
    }
    // The info struct is cleared last, since the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Buffered data may fail to reach the disk only at close, so the result of fclose counts too.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "%s:0: write failed\n", path.c_str());
    return ok;
}

}  // namespace artgen
