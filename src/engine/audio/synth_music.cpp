// The background tune. Every note is written around the loop (a tail that
// passes the end sounds at the start), so the loop point is inaudible.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/synth.hpp"
#include "engine/audio/synth_dsp.hpp"

namespace engine::synth {
using namespace dsp;
namespace {

constexpr int kBars = 12;
constexpr int kStepsPerBar = 16;  // sixteenth notes

// Pitches are stored before transposition; hz() applies that when a note is played.
struct Chord {
    int bass;                  // MIDI note of the root, low octave
    std::array<int, 3> voicing;  // close voicing around middle C
};
constexpr Chord kC{36, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {57, 60, 64}}, kF{41, {57, 60, 65}};
// The array type fixes the size, but a short list would still compile and fill the missing bars
// with zeros. Keep one chord per bar.
constexpr std::array<Chord, kBars> kChords{kC, kG, kAm, kF, kC, kG, kF, kG, kAm, kF, kC, kG};

// The steps of a bar must add up to kStepsPerBar, rests included. music() restarts at each bar
// line, so a short bar ends in silence and a long one overlaps the next.
struct MelodyNote {
    int steps;
    int midi;  // 0: rest
};
// Bar by bar, sixteen steps each.
const std::vector<std::vector<MelodyNote>> kMelody{
    {{4, 76}, {2, 79}, {2, 76}, {2, 74}, {2, 72}, {4, 74}},
    {{4, 71}, {2, 74}, {4, 79}, {2, 77}, {2, 76}, {2, 74}},
    {{4, 72}, {2, 76}, {4, 81}, {2, 79}, {4, 76}},
    {{6, 77}, {2, 76}, {2, 74}, {2, 72}, {4, 69}},
    {{2, 67}, {2, 72}, {2, 76}, {2, 79}, {4, 81}, {4, 79}},
    {{2, 77}, {2, 76}, {4, 74}, {4, 71}, {4, 74}},
    {{4, 72}, {4, 69}, {4, 77}, {2, 76}, {2, 74}},
    {{8, 74}, {4, 0}, {2, 67}, {2, 71}},
    {{4, 72}, {4, 76}, {6, 81}, {2, 79}},
    {{4, 77}, {4, 81}, {4, 79}, {2, 77}, {2, 76}},
    {{4, 76}, {2, 74}, {2, 72}, {4, 76}, {4, 79}},
    {{12, 74}, {4, 0}},
};

// A stereo loop that notes are added to at any frame, wrapping at the end.
class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t frames) : x_(2 * frames, 0.0f), n_(frames) {}
    // Notes may run past the end without checking: in a loop of 100 frames, frame 230 lands on 30.
    // The loop must not be empty, or the subtraction below would never finish.
    void add(std::size_t frame, float l, float r) {
        std::size_t i = frame;
        while (i >= n_) i -= n_;  // cheaper than % per sample: notes start inside the loop
        x_[2 * i] += l;
        x_[2 * i + 1] += r;
    }
    // Hands out the buffer itself, so the final mastering works in place without a copy.
    std::vector<float>& samples() { return x_; }

private:
    std::vector<float> x_;
    std::size_t n_;
};

// What every instrument shares while the tune is built. The fixed noise seed makes equal
// parameters give the same tune, as long as the notes are played in the same order. music() fills
// the first three members by position, so their order matters.
struct Tune {
    LoopBuffer mix;
    std::size_t step;
    int transpose;
    Noise noise{77};
};

float hz(const Tune& t, int midi) { return midiHz(float(midi + t.transpose)); }

// The lead goes into the mix as it is made, with its ping-pong echo: four
// repeats a dotted eighth apart, each quieter, left and right in turn. Done
// per sample so the tune needs no second full-length buffer.
void addLead(Tune& t, std::size_t frame, float v) {
    t.mix.add(frame, v, v);
    const std::size_t delay = 3 * t.step;
    float gain = 0.3f;
    // The repeats land 3, 6, 9 and 12 steps later with gains of 0.3, 0.135, 0.061 and 0.027. Odd
    // ones go left, even ones right.
    for (std::size_t k = 1; k <= 4; ++k, gain *= 0.45f) {
        const float e = gain * v;
        t.mix.add(frame + k * delay, k % 2 ? e : 0.0f, k % 2 ? 0.0f : e);
    }
}

void leadNote(Tune& t, std::size_t at, std::size_t frames, int midi) {
    // The hold stops 0.02 s early and the release takes 0.08 s, so a note rings 0.06 s into the
    // next one. The shortest melody note, two steps at 240 bpm, lasts 0.125 s, which keeps the
    // hold positive.
    const float hold = float(frames) / kRate - 0.02f, release = 0.08f;
    Osc osc(Osc::Wave::Square);
    Biquad soft = Biquad::lowpass(3200);
    const float f = hz(t, midi);
    for (std::size_t j = 0, n = framesOf(hold + release); j < n; ++j) {
        const float s = float(j) / kRate;
        // Vibrato fades in on held notes only.
        const float vib = 0.007f * std::clamp((s - 0.15f) / 0.2f, 0.0f, 1.0f) * std::sin(kTwoPi * 5.5f * s);
        const float v = 0.30f * soft(osc(f * (1.0f + vib))) * adsr(s, hold, 0.006f, 0.12f, 0.7f, release);
        addLead(t, at + j, v);
    }
}

void bassNote(Tune& t, std::size_t at, std::size_t frames, int midi) {
    // Holding for only 80% keeps repeated eighths apart. At 120 bpm an eighth is 0.25 s: 0.2 s of
    // hold and 0.05 s of release end just as the next note begins.
    const float hold = float(frames) / kRate * 0.8f, release = 0.05f;
    Osc tri(Osc::Wave::Triangle), sq(Osc::Wave::Square);
    Biquad round = Biquad::lowpass(900);
    const float f = hz(t, midi);
    for (std::size_t j = 0, n = framesOf(hold + release); j < n; ++j) {
        const float s = float(j) / kRate;
        const float v = 0.5f * round(tri(f) + 0.3f * sq(f)) * adsr(s, hold, 0.004f, 0.15f, 0.6f, release);
        t.mix.add(at + j, v, v);
    }
}

void padNote(Tune& t, std::size_t at, std::size_t frames, int midi) {
    // The release spills 0.35 s into the next bar and so blends the chords; the last bar's spill
    // wraps onto the first.
    const float hold = float(frames) / kRate, release = 0.35f;
    // Random start phases keep the stacked chord notes from lining up the same way each time. They
    // use up shared noise, so extra pads also change the drums that follow.
    Osc a(Osc::Wave::Saw, t.noise.uniform(0, 1)), b(Osc::Wave::Saw, t.noise.uniform(0, 1));
    Biquad la = Biquad::lowpass(1400), lb = Biquad::lowpass(1400);
    const float f = hz(t, midi);
    for (std::size_t j = 0, n = framesOf(hold + release); j < n; ++j) {
        const float s = float(j) / kRate;
        const float e = 0.09f * adsr(s, hold, 0.08f, 0.3f, 0.8f, release);
        // The two saws sit 0.3% below and above the note and lean to opposite sides, so the slow
        // beating between them also spreads the pad in stereo.
        const float va = la(a(f * 0.997f)), vb = lb(b(f * 1.003f));
        t.mix.add(at + j, e * (0.7f * va + 0.3f * vb), e * (0.3f * va + 0.7f * vb));
    }
}

void arpNote(Tune& t, std::size_t at, int midi) {
    Osc osc(Osc::Wave::Pulse25);
    Biquad soft = Biquad::lowpass(5000);
    const float f = hz(t, midi);
    const float fall = decayPerFrame(0.05f);
    float env = 0.06f;
    for (std::size_t j = 0, n = framesOf(0.16); j < n; ++j, env *= fall) {
        const float s = float(j) / kRate;
        // The envelope starts at its loudest, so a 2 ms ramp is needed to avoid a click.
        const float v = env * soft(osc(f)) * std::min(1.0f, s / 0.002f);
        t.mix.add(at + j, 0.4f * v, 0.9f * v);
    }
}

void kick(Tune& t, std::size_t at) {
    float phase = 0, sweep = 110.0f, env = 0.8f;
    const float sweepFall = decayPerFrame(0.03f), fall = decayPerFrame(0.12f);
    for (std::size_t j = 0, n = framesOf(0.35); j < n; ++j, sweep *= sweepFall, env *= fall) {
        const float s = float(j) / kRate;
        // The pitch falls from 158 Hz towards 48 Hz, so the phase is summed frame by frame.
        // Computing it as frequency times time would bend the pitch wrongly while the frequency
        // moves.
        phase += kTwoPi * (48.0f + sweep) / kRate;
        // The second ramp brings the last 30 ms to zero, because the decay alone never quite gets
        // there.
        const float v = env * std::sin(phase) * std::min(1.0f, s / 0.001f) * std::min(1.0f, (0.35f - s) / 0.03f);
        t.mix.add(at + j, v, v);
    }
}

void snare(Tune& t, std::size_t at, float level) {
    Biquad body = Biquad::bandpass(1800, 0.8f);
    const float rattleFall = decayPerFrame(0.07f), toneFall = decayPerFrame(0.05f);
    float rattle = 0.9f, tone = 0.35f;
    for (std::size_t j = 0, n = framesOf(0.25); j < n; ++j, rattle *= rattleFall, tone *= toneFall) {
        const float s = float(j) / kRate;
        const float ramp = std::min(1.0f, s / 0.001f) * std::min(1.0f, (0.25f - s) / 0.02f);
        // The drum tone has a constant pitch, so its sine can be taken straight from the time.
        // Only the noise passes through the filter.
        const float v = level * ramp * (rattle * body(t.noise.next()) + tone * std::sin(kTwoPi * 185.0f * s));
        t.mix.add(at + j, 0.9f * v, v);
    }
}

void hat(Tune& t, std::size_t at, float decay, float level) {
    Biquad air = Biquad::highpass(7000);
    // The length follows the decay: 0.018 gives a closed hat of 0.09 s, 0.08 an open one of 0.4 s.
    const float len = decay * 5, fall = decayPerFrame(decay);
    float env = level;
    for (std::size_t j = 0, n = framesOf(len); j < n; ++j, env *= fall) {
        const float s = float(j) / kRate;
        const float v = env * air(t.noise.next()) * std::min(1.0f, s / 0.0005f) * std::min(1.0f, (len - s) / 0.005f);
        t.mix.add(at + j, v, 0.7f * v);
    }
}

}  // namespace

AudioClip music(const MusicParams& p) {
    // The clamp also rules out a zero or negative tempo, which would break the division below.
    const int bpm = std::clamp(p.bpm, 60, 240);
    // Rounding to whole frames makes every step equally long, so the loop is exactly 192 steps. At
    // 44100 frames per second and 120 bpm, 5512.5 becomes 5513, a tempo change too small to hear.
    const std::size_t step = std::size_t(std::lround(kRate * 60.0f / float(bpm * 4)));
    const std::size_t frames = step * kStepsPerBar * kBars;
    Tune t{LoopBuffer(frames), step, std::clamp(p.transpose, -12, 12)};

    for (int bar = 0; bar < kBars; ++bar) {
        const std::size_t barStart = std::size_t(bar) * kStepsPerBar * step;
        const Chord& chord = kChords[std::size_t(bar)];

        // Bass in eighths: root, octave and fifth; the last bar walks up to C.
        std::array<int, 8> bass{0, 0, 12, 0, 7, 0, 12, 7};
        // On the G chord, root 43, the last four notes are 43, 45, 47 and 48, which leads into the
        // C that opens the loop.
        if (bar == kBars - 1) bass = {0, 0, 12, 0, 0, 2, 4, 5};
        for (std::size_t e = 0; e < 8; ++e) bassNote(t, barStart + e * 2 * step, 2 * step, chord.bass + bass[e]);

        for (int note : chord.voicing) padNote(t, barStart, kStepsPerBar * step, note);
        // The arpeggio waits until the fifth bar, so the tune opens thinner and drops back each
        // time it loops.
        if (bar >= 4)
            for (int s = 0; s < kStepsPerBar; ++s) {
                // Up and back down over four steps: C major plays 72, 76, 79, 76, an octave above
                // the pad.
                static constexpr int order[4] = {0, 1, 2, 1};
                arpNote(t, barStart + std::size_t(s) * step, chord.voicing[std::size_t(order[s % 4])] + 12);
            }

        std::size_t at = barStart;
        for (const MelodyNote& m : kMelody[std::size_t(bar)]) {
            // A rest adds no sound but must still move the position on.
            if (m.midi) leadNote(t, at, std::size_t(m.steps) * step, m.midi);
            at += std::size_t(m.steps) * step;
        }

        kick(t, barStart);
        kick(t, barStart + 8 * step);
        // Every second bar gets an extra kick an eighth after the one on beat three.
        if (bar % 2 == 1) kick(t, barStart + 10 * step);
        snare(t, barStart + 4 * step, 0.45f);
        if (bar == kBars - 1) {
            // The fill replaces the snare on beat four with four sixteenths that grow from 0.25 to
            // 0.43.
            for (int s = 12; s < 16; ++s) snare(t, barStart + std::size_t(s) * step, 0.25f + 0.06f * float(s - 12));
        } else {
            snare(t, barStart + 12 * step, 0.45f);
        }
        for (int s = 0; s < kStepsPerBar; s += 2) {
            // The hat opens on the last eighth of every fourth bar, to mark the end of a phrase.
            const bool open = s == 14 && bar % 4 == 3;
            hat(t, barStart + std::size_t(s) * step, open ? 0.08f : 0.018f, s % 4 == 2 ? 0.16f : 0.1f);
        }
    }

    std::vector<float>& out = t.mix.samples();
    // Normalizing first gives the tanh a known input level: a peak of 1 comes out as 0.83. The
    // curve and the DC removal both change the peak, so it is set again at the end.
    normalize(out, 1.0f);
    for (float& v : out) v = std::tanh(1.2f * v);  // gentle glue on the drum peaks
    removeDC(out, 2);
    normalize(out, kPeak);
    // out refers to the buffer inside t, so the move empties the mix and has to come last.
    return AudioClip("music", std::move(out), 2);
}

}  // namespace engine::synth
