/*
 * Turns sound recipes and note lists into blocks of double samples, computed offline into vectors.
 * Effects and music share the oscillator, envelope, noise and biquad code at the top. For an
 * effect, each layer is added into a buffer the caller has already sized, and ApplyEcho then works
 * on whatever that buffer holds, so it belongs after the layers it should repeat. For music,
 * RenderLoop renders the notes one by one into a reused mono buffer, pans them into a stereo mix,
 * and runs a second, separately weighted copy through the reverb. Random state is seeded from
 * arguments or constants, so equal input gives equal output.
 */
#include "synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

const double kTwoPi = 2.0 * M_PI;

// Uniform noise in -1..1 from a small fixed-seed generator.
struct Noise {
    uint32_t state;
    // A state of 0 would stay 0 through every shift and xor, so seed 0 is replaced by 1. A nonzero
    // state never becomes 0.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// The step that band-limits a jump of a naive waveform (polyBLEP).
double Blep(double t, double dt) {
    // Just after the jump, t/dt runs from 0 to 1 and the correction from -1 to 0. Just before it,
    // the second branch runs from 0 to 1. For the saw both sides therefore meet at 0: -1 - (-1) at
    // phase 0, and 1 - 1 as the phase nears 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Expects a phase in 0..1, wrapped by the caller, and dt as cycles per sample. Noise needs state
// between samples, so it yields 0 here and RenderSfxLayer makes it itself.
double Oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::kSine:
            return std::sin(kTwoPi * phase);
        case Wave::kSaw:
            return 2.0 * phase - 1.0 - Blep(phase, dt);
        case Wave::kSquare: {
            double v = phase < duty ? 1.0 : -1.0;
            v += Blep(phase, dt);
            // The square falls at `duty`, so the phase is measured again from that edge and
            // wrapped: duty 0.25 and phase 0.1 give -0.15, then 0.85. The correction is subtracted
            // because this jump goes down.
            double shifted = phase - duty;
            if (shifted < 0) shifted += 1.0;
            v -= Blep(shifted, dt);
            return v;
        }
        case Wave::kTriangle:
            // The triangle has corners but no jumps (-1 at phase 0, 1 at 0.5, -1 again at 1), so
            // it takes no Blep correction.
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::kNoise:
            return 0.0;
    }
    return 0.0;
}

}  // namespace

// `held` gives the level as if the note were never released. The release then scales down from the
// level reached at that moment, so a note let go halfway through its attack falls from 0.5 and
// doesn't jump to full level first.
double Envelope::Level(double t, double releaseAt) const {
    if (t < 0) return 0;
    auto held = [this](double u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0;
        u -= attack;
        if (u < hold) return 1.0;
        u -= hold;
        if (decay <= 0) return sustain;
        // An exponential fall reaching 1 % of the way to the sustain level
        // after `decay` seconds.
        return sustain + (1.0 - sustain) * std::exp(-4.6 * u / decay);
    };
    if (t < releaseAt) return held(t);
    const double at = held(releaseAt);
    const double u = t - releaseAt;
    // Also catches a release of 0, which would otherwise divide by zero below.
    if (u >= release) return 0;
    return at * 0.5 * (1.0 + std::cos(M_PI * u / release));
}

// Changes only the coefficients and keeps the sample history, which lets RenderSfxLayer retune a
// running filter. q must not be 0.
void Biquad::Set(Kind kind, double frequency, double q, double rate) {
    // Holds the corner below half the sample rate, where the formulas stop working: at 44100 the
    // upper limit is 19845.
    frequency = std::min(std::max(frequency, 10.0), rate * 0.45);
    const double w = kTwoPi * frequency / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    // Every coefficient is divided by a0, so Run needs no division per sample.
    const double a0 = 1.0 + alpha;
    if (kind == kLowPass) {
        b0 = (1.0 - c) / 2.0 / a0;
        b1 = (1.0 - c) / a0;
        b2 = b0;
    } else {
        // b0 + b1 + b2 is 0 here, so a constant offset is removed; the low-pass coefficients pass
        // it at gain 1.
        b0 = (1.0 + c) / 2.0 / a0;
        b1 = -(1.0 + c) / a0;
        b2 = b0;
    }
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
}

double Biquad::Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must be shifted before the newer ones are overwritten.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

// Each repeat starts afresh with its own noise, filters and phase, and is summed into what `out`
// already holds. The layer's frequency must be above 0, because the sweep divides by it.
void RenderSfxLayer(const SfxLayer& layer, int rate, uint32_t seed, std::vector<double>& out) {
    const double total = static_cast<double>(out.size()) / rate;
    for (int r = 0; r < std::max(1, layer.repeat); ++r) {
        const double start = layer.start + r * layer.repeatEvery;
        if (start >= total) break;
        // With a negative length the release is placed so that its tail ends with the buffer: 2 s
        // in total, start 0.5 and release 0.3 give a release at 1.2 s.
        double releaseAt = layer.length >= 0 ? layer.length : total - start - layer.envelope.release;
        releaseAt = std::max(releaseAt, 0.0);
        const double sounding = releaseAt + layer.envelope.release;
        const double sweep = layer.sweep > 0 ? layer.sweep : sounding;
        const double f0 = layer.frequency * std::pow(layer.pitchStep, r);
        // The sweep's target is stepped along with its start, so each repeat covers the same
        // interval. Without a target the ratio f1 / f0 is 1 and the pitch stays put.
        const double f1 = layer.to > 0 ? layer.to * std::pow(layer.pitchStep, r) : f0;
        // A different seed for each repeat keeps noise bursts from being identical copies.
        Noise noise(seed + 7919u * static_cast<uint32_t>(r));
        Biquad low, high;
        const bool hasLow = layer.lowpass > 0, hasHigh = layer.highpass > 0;
        if (hasLow) low.Set(Biquad::kLowPass, layer.lowpass, layer.resonance, rate);
        if (hasHigh) high.Set(Biquad::kHighPass, layer.highpass, 0.707, rate);
        double phase = 0, held = 0;
        const long first = static_cast<long>(std::lround(start * rate));
        const long count = static_cast<long>(std::ceil(sounding * rate));
        for (long i = 0; i < count && first + i < static_cast<long>(out.size()); ++i) {
            const double t = static_cast<double>(i) / rate;
            const double k = std::min(t / sweep, 1.0);
            // Equal times give equal pitch ratios: from 440 to 880, the halfway point is about
            // 622, not 660. Once k reaches 1 the target frequency is held.
            double f = f0 * std::pow(f1 / f0, k);
            if (layer.vibratoDepth > 0)
                f *= 1.0 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t);
            // At most half a cycle per sample, which also keeps the two ranges in Blep from
            // overlapping.
            const double dt = std::min(f / rate, 0.5);
            double v;
            if (layer.wave == Wave::kNoise) {
                // Sample-and-hold noise: its "pitch" is how often it changes
                // (white noise for frequencies at or above the rate).
                phase += dt * 2.0;
                // The first sample always draws a value, as `held` starts at 0. Keeping the
                // fraction of the phase holds the average rate: at 44100, a frequency of 11025
                // steps by 0.5 and draws every second sample.
                if (phase >= 1.0 || i == 0) {
                    phase -= std::floor(phase);
                    held = noise.Next();
                }
                v = held;
            } else {
                v = Oscillator(layer.wave, phase, dt, layer.duty);
                phase += dt;
                phase -= std::floor(phase);
            }
            if (hasLow) {
                // The cutoff glides over the same k as the pitch. It is recomputed only every 16th
                // sample because Set and pow are costly; sample 0 is included.
                if (layer.lowpassTo > 0 && (i & 15) == 0)
                    low.Set(Biquad::kLowPass, layer.lowpass * std::pow(layer.lowpassTo / layer.lowpass, k),
                            layer.resonance, rate);
                v = low.Run(v);
            }
            if (hasHigh) v = high.Run(v);
            out[static_cast<size_t>(first + i)] += v * layer.gain * layer.envelope.Level(t, releaseAt);
        }
    }
}

// The wet signal is built in its own buffer so that `feedback` alone governs how repeats decay. A
// single 1.0 with feedback 0.5 and mix 0.4 returns as 0.4, 0.2, 0.1 at one, two and three delays.
void ApplyEcho(std::vector<double>& out, int rate, double delay, double feedback, double mix) {
    const long d = static_cast<long>(std::lround(delay * rate));
    // A delay that rounds to 0 samples would make a sample its own echo, so the buffer is left as
    // it is.
    if (d <= 0 || mix <= 0) return;
    std::vector<double> wet(out.size(), 0.0);
    for (size_t i = 0; i < out.size(); ++i) {
        if (static_cast<long>(i) >= d) wet[i] = (out[i - d] + wet[i - d] * feedback);
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] += wet[i] * mix;
}

// ---- music ----

namespace {

// One voice of an instrument, rendered mono from its start for `seconds`
// (the note's tail included).
struct Voice {
    std::vector<double> samples;
};

// Seconds rendered after the note is released. Each must be at least the release time of that
// instrument's envelope in RenderVoice, or the voice is cut off before it reaches 0: the pad has
// 1.6 here for a release of 1.5.
double NoteTail(const std::string& instrument) {
    if (instrument == "pad") return 1.6;
    if (instrument == "bell") return 2.4;
    if (instrument == "piano") return 1.4;
    if (instrument == "pluck") return 1.2;
    if (instrument == "bass") return 0.4;
    if (instrument == "flute") return 0.25;
    return 0.5;
}

// Replaces the contents of `v`, so one vector can serve many notes. `held` is the time until
// release in seconds and f must be above 0. An unknown instrument gives silence of the usual
// length.
void RenderVoice(const std::string& instrument, double f, double velocity, double held, int rate,
                 uint32_t seed, std::vector<double>& v) {
    const double seconds = held + NoteTail(instrument);
    const size_t n = static_cast<size_t>(seconds * rate);
    v.assign(n, 0.0);
    Noise noise(seed);
    if (instrument == "piano") {
        // A soft electric-piano tone: a few harmonics, the higher ones
        // fading faster, a touch of inharmonic shimmer.
        Envelope e{0.004, 0.0, 2.8, 0.0, 0.35};
        for (int k = 1; k <= 7; ++k) {
            const double fk = f * k * (1.0 + 0.0004 * k * k);
            // Partials this near half the sample rate are dropped to prevent aliasing. fk grows
            // with k, so the rest can be skipped too.
            if (fk > rate * 0.45) break;
            const double amp = std::pow(k, -1.6) * (k == 2 ? 1.4 : 1.0);
            const double fall = 1.2 + 1.1 * k;
            for (size_t i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / rate;
                v[i] += amp * std::exp(-fall * t) * std::sin(kTwoPi * fk * t);
            }
        }
        for (size_t i = 0; i < n; ++i) v[i] *= e.Level(static_cast<double>(i) / rate, held) * 0.6;
    } else if (instrument == "bell") {
        // FM bell: a modulator at 3.5 times the pitch, its depth fading.
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double index = 2.2 * std::exp(-3.0 * t);
            // The 3 ms rise avoids a click. The bell rings on regardless of the release, so `held`
            // only lengthens it and the last 50 ms are faded to 0 separately.
            const double env = (t < 0.003 ? t / 0.003 : 1.0) * std::exp(-1.9 * t);
            v[i] = env * std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * 3.5 * f * t)) * 0.5;
        }
        const double fade = 0.05;
        for (size_t i = 0; i < n; ++i) {
            const double left = seconds - static_cast<double>(i) / rate;
            if (left < fade) v[i] *= left / fade;
        }
    } else if (instrument == "pad") {
        // Three slightly detuned saws through a gentle low-pass, slow in
        // and slow out.
        Envelope e{0.45, 0.0, 1.0, 0.8, 1.5};
        Biquad lp;
        lp.Set(Biquad::kLowPass, std::min(1400.0, f * 5.0), 0.6, rate);
        // The small offsets make the saws beat slowly: at 440 Hz the outer two lie about 1.7 Hz
        // from the middle one. The staggered start phases keep their jumps from coinciding at the
        // start.
        const double detune[3] = {1.0, 1.0038, 0.9962};
        double phase[3] = {0.0, 0.31, 0.67};
        for (size_t i = 0; i < n; ++i) {
            double s = 0;
            for (int k = 0; k < 3; ++k) {
                const double dt = f * detune[k] / rate;
                s += Oscillator(Wave::kSaw, phase[k], dt, 0.5);
                phase[k] += dt;
                phase[k] -= std::floor(phase[k]);
            }
            v[i] = lp.Run(s / 3.0) * e.Level(static_cast<double>(i) / rate, held) * 0.55;
        }
    } else if (instrument == "bass") {
        // Round bass: sine with a little second harmonic, plucked.
        Envelope e{0.006, 0.0, 1.6, 0.25, 0.12};
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double s =
                std::sin(kTwoPi * f * t) + 0.25 * std::sin(kTwoPi * 2 * f * t) * std::exp(-3 * t);
            v[i] = s * e.Level(t, held) * 0.8;
        }
    } else if (instrument == "pluck") {
        // Plucked string (Karplus-Strong) with a soft pick.
        const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(rate / f)));
        std::vector<double> line(period);
        Biquad pick;
        pick.Set(Biquad::kLowPass, std::min(4000.0, f * 8.0), 0.707, rate);
        for (size_t i = 0; i < period; ++i) line[i] = pick.Run(noise.Next());
        const double damping = 0.996 - 0.0000035 * f;
        size_t pos = 0;
        double last = 0;
        // With sustain at 1 the decay time has no effect; the string's own loss shapes the note
        // until release.
        Envelope e{0.0005, 0.0, 100.0, 1.0, 0.3};
        for (size_t i = 0; i < n; ++i) {
            const double cur = line[pos];
            // Averaging neighbouring samples on each trip round the line wears down high harmonics
            // first, and a damping below 1 makes the rest die away. `last` must keep the value
            // read, not the averaged one.
            const double next = damping * 0.5 * (cur + last);
            last = cur;
            line[pos] = next;
            pos = (pos + 1) % period;
            v[i] = cur * e.Level(static_cast<double>(i) / rate, held) * 0.9;
        }
    } else if (instrument == "flute") {
        // Breathy sine lead with a delayed vibrato.
        Envelope e{0.07, 0.0, 0.6, 0.85, 0.18};
        Biquad breath;
        breath.Set(Biquad::kLowPass, f * 3.0, 0.9, rate);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double vib = 1.0 + 0.006 * std::min(1.0, t / 0.4) * std::sin(kTwoPi * 5.2 * t);
            // The phase is accumulated because the vibrato changes the frequency from sample to
            // sample. Its depth grows to 0.6 % over the first 0.4 s.
            phase += f * vib / rate;
            phase -= std::floor(phase);
            const double s = std::sin(kTwoPi * phase) + 0.18 * std::sin(2 * kTwoPi * phase) +
                             0.06 * std::sin(3 * kTwoPi * phase) + 0.05 * breath.Run(noise.Next());
            v[i] = s * e.Level(t, held) * 0.55;
        }
    }
    for (double& s : v) s *= velocity;
}

// A small reverb: four combs and two all-passes per side (Schroeder).
class Reverb {
public:
    // The delay lengths are meant for 44100 Hz and are scaled to the rate and room size. Side 1
    // gets 23 more samples per line before scaling, so left and right differ. The scale must leave
    // every line at least one sample, since Run indexes them and takes remainders by their size.
    Reverb(int rate, double size, int side) {
        const int combs[4] = {1116, 1188, 1277, 1356};
        const int passes[2] = {556, 441};
        const double scale = rate / 44100.0 * size;
        for (int i = 0; i < 4; ++i) mComb[i].assign(static_cast<size_t>((combs[i] + 23 * side) * scale), 0.0);
        for (int i = 0; i < 2; ++i)
            mPass[i].assign(static_cast<size_t>((passes[i] + 23 * side) * scale), 0.0);
    }
    double Run(double x) {
        double out = 0;
        for (int i = 0; i < 4; ++i) {
            std::vector<double>& b = mComb[i];
            size_t& p = mCombPos[i];
            const double y = b[p];
            // Smoothing inside the feedback path makes high frequencies fade sooner than low ones.
            // The factor 0.8 below keeps the loop gain under 1, so the tail dies out.
            mDamp[i] = y * 0.75 + mDamp[i] * 0.25;
            b[p] = x + mDamp[i] * 0.8;
            p = (p + 1) % b.size();
            out += y;
        }
        out *= 0.25;
        // The combs run side by side and are averaged, while these two stages run in series, each
        // fed by the one before.
        for (int i = 0; i < 2; ++i) {
            std::vector<double>& b = mPass[i];
            size_t& p = mPassPos[i];
            const double buffered = b[p];
            const double y = -out + buffered;
            b[p] = out + buffered * 0.5;
            p = (p + 1) % b.size();
            out = y;
        }
        return out;
    }

private:
    std::vector<double> mComb[4], mPass[2];
    size_t mCombPos[4] = {0, 0, 0, 0}, mPassPos[2] = {0, 0};
    double mDamp[4] = {0, 0, 0, 0};
};

}  // namespace

// This list has to agree with InstrumentNames and the branches in RenderVoice; a name accepted
// only here would render as silence.
bool IsInstrument(const std::string& name) {
    return name == "piano" || name == "bell" || name == "pad" || name == "bass" || name == "pluck" ||
           name == "flute";
}

const char* InstrumentNames() { return "piano, bell, pad, bass, pluck, flute"; }

// frames and tempo must be above 0, since both are used as divisors.
std::vector<double> RenderLoop(const std::vector<Track>& tracks, double tempo, long frames, int rate,
                               double reverbMix, double reverbSize) {
    std::vector<double> dry(static_cast<size_t>(frames) * 2, 0.0), send(static_cast<size_t>(frames) * 2, 0.0);
    const double secondsPerBeat = 60.0 / tempo;
    // Each note takes the next seed, so repeated notes differ in their noise while the whole
    // render stays repeatable.
    uint32_t seed = 12345;
    std::vector<double> voice;
    for (const Track& track : tracks) {
        // Equal-power panning: -1 gives angle 0 and only the left side, 0 gives about 0.707 on
        // both, and 1 only the right.
        const double angle = (track.pan + 1.0) * M_PI / 4.0;
        const double gl = std::cos(angle) * track.gain, gr = std::sin(angle) * track.gain;
        for (const Note& note : track.notes) {
            RenderVoice(track.instrument, note.frequency, note.velocity, note.beats * secondsPerBeat, rate,
                        seed++, voice);
            const long start = static_cast<long>(std::lround(note.beat * secondsPerBeat * rate));
            for (size_t i = 0; i < voice.size(); ++i) {
                // With 1000 frames, a note starting at 900 puts its sample 150 into frame 50. A
                // voice longer than the loop wraps several times and adds up.
                const size_t at = static_cast<size_t>((start + static_cast<long>(i)) % frames) * 2;
                dry[at] += voice[i] * gl;
                dry[at + 1] += voice[i] * gr;
                send[at] += voice[i] * gl * track.reverb;
                send[at + 1] += voice[i] * gr * track.reverb;
            }
        }
    }
    if (reverbMix > 0) {
        // Two passes over the loop: the second starts with the state the
        // end of the first left, which is the state a repeating loop has.
        for (int side = 0; side < 2; ++side) {
            Reverb reverb(rate, reverbSize, side);
            for (int pass = 0; pass < 2; ++pass)
                for (long i = 0; i < frames; ++i) {
                    const double wet = reverb.Run(send[static_cast<size_t>(i) * 2 + side]);
                    // The first pass only fills the delay lines; its output is dropped.
                    if (pass == 1) dry[static_cast<size_t>(i) * 2 + side] += wet * reverbMix;
                }
        }
    }
    return dry;
}

// Writes *frequency only on success. The letter may be in either case, and accidentals add up, so
// "C##4" is accepted.
bool PitchFrequency(const std::string& pitch, double* frequency) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (pitch.size() < 2) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pitch[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = semis[letter - 'A'];
    size_t i = 1;
    while (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) {
        semitone += pitch[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one digit must be left, so "C", "C10" and "C-1" are all refused.
    if (i + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) return false;
    const int octave = pitch[i] - '0';
    // Octaves begin at C: C4 is 60 and A4 is 69. Accidentals may cross the boundary, so "Cb4"
    // gives 59, the same as "B3".
    const int midi = (octave + 1) * 12 + semitone;
    *frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}
