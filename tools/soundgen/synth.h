#ifndef GK_TOOLS_SOUNDGEN_SYNTH_H
#define GK_TOOLS_SOUNDGEN_SYNTH_H

#include <cstdint>
#include <string>
#include <vector>

// The small synthesiser behind the sound recipes and the music: band-
// limited oscillators, noise, envelopes, biquad filters, echo, a plate-like
// reverb and a few instruments. Everything works on double samples at one
// rate and is deterministic (the noise has a fixed seed per layer).

enum class Wave { kSine, kSquare, kSaw, kTriangle, kNoise };

// Attack (linear rise), hold, decay (falls toward the sustain level),
// sustain until the note's release time, then release (a cosine fall).
struct Envelope {
    double attack = 0.002, hold = 0.0, decay = 0.1, sustain = 0.0, release = 0.01;
    // Level at time t of a note released at `releaseAt`.
    double Level(double t, double releaseAt) const;
};

// RBJ biquad, low-pass or high-pass, 12 dB per octave.
class Biquad {
public:
    enum Kind { kLowPass, kHighPass };
    void Set(Kind kind, double frequency, double q, double rate);
    double Run(double x);

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

struct SfxLayer {
    Wave wave = Wave::kSine;
    double frequency = 440, to = 0;  // to: end of an exponential sweep, 0 for none
    double sweep = 0;                // sweep time, 0: the layer's whole sounding time
    double duty = 0.5;               // square waves
    double start = 0, length = -1;   // length: time until release, -1: to the end
    Envelope envelope;
    double gain = 1;
    double vibratoDepth = 0, vibratoRate = 0;  // depth as a share of the frequency
    double lowpass = 0, lowpassTo = 0, highpass = 0, resonance = 0.707;
    int repeat = 1;          // the layer played this many times...
    double repeatEvery = 0;  // ...this many seconds apart
    double pitchStep = 1;    // each repeat's frequency times this
};

// Adds the layer into `out` (mono, `rate` samples a second).
void RenderSfxLayer(const SfxLayer& layer, int rate, uint32_t seed, std::vector<double>& out);

// A feedback echo within the buffer (nothing is added past its end).
void ApplyEcho(std::vector<double>& out, int rate, double delay, double feedback, double mix);

// Music voices.
struct Note {
    double beat = 0, beats = 1;  // start and length in beats
    double frequency = 440, velocity = 0.8;
};

struct Track {
    std::string instrument;
    double gain = 0.5, pan = 0;  // pan -1 left .. 1 right
    double reverb = 0.3;         // share sent to the reverb
    std::vector<Note> notes;
};

// Whether the instrument name is known.
bool IsInstrument(const std::string& name);
const char* InstrumentNames();

// Renders a loop of `frames` stereo frames (interleaved) in which every
// note's tail that passes the end wraps to the beginning, and the reverb is
// in its steady state, so the loop repeats without a seam.
std::vector<double> RenderLoop(const std::vector<Track>& tracks, double tempo, long frames, int rate,
                               double reverbMix, double reverbSize);

// Frequency of a pitch name such as "C4", "F#3", "Bb5" (A4 = 440 Hz);
// false when the text is no pitch.
bool PitchFrequency(const std::string& pitch, double* frequency);

#endif  // GK_TOOLS_SOUNDGEN_SYNTH_H
