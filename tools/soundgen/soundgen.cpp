// soundgen: the game's sound effects and music from text recipes.
//
//   soundgen sfx RECIPE.lua OUT.ogg ROOT [DEPFILE]
//   soundgen music SONG.lua OUT.ogg ROOT [DEPFILE]
//   soundgen frames sfx|music RECIPE.lua ROOT
//       prints the length in sample frames the recipe asks for (the data
//       checks compare it with what the file decodes to)
//
// A recipe is a Lua file returning a table (data-src/README.md has the
// fields). Effects are mono, music stereo, both at 44100 Hz. Every output
// is peak-normalised to the recipe's `peak`, starts and ends with a short
// fade so it never clicks, and lasts exactly as long as the recipe says
// (an effect its `duration`, a song `beats` beats at its `tempo`; the song
// is a seamless loop). ROOT is the folder include() and preset() names are
// relative to; DEPFILE, when given, lists every file read. Exit status 0 on
// success, 1 on a bad recipe or a failed write, 2 on a usage error.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "luadesc.h"
#include "oggwrite.h"
#include "synth.h"

namespace {

// Both modes render at this rate, and seconds become frames by multiplying with it: 0.25 seconds
// is 11025 frames.
const int kRate = 44100;

// preset(name, overrides): the preset file data-src/sound-presets/NAME.lua
// with the given fields replaced (nested tables such as echo merged).
const char* const kPrelude =
    "local function merge(a, b)\n"
    "  local r = {}\n"
    "  for k, v in pairs(a) do r[k] = v end\n"
    "  for k, v in pairs(b or {}) do\n"
    "    if type(v) == 'table' and type(r[k]) == 'table' and v[1] == nil then r[k] = merge(r[k], v)\n"
    "    else r[k] = v end\n"
    "  end\n"
    "  return r\n"
    "end\n"
    "function preset(name, overrides)\n"
    "  return merge(include('sound-presets/' .. name .. '.lua'), overrides)\n"
    "end\n";

// Names must match exactly, case included. `where` leads the error text, so a bad name in the
// second layer is reported under layers[2].wave.
Wave ParseWave(const std::string& name, const std::string& where) {
    if (name == "sine") return Wave::kSine;
    if (name == "square") return Wave::kSquare;
    if (name == "saw") return Wave::kSaw;
    if (name == "triangle") return Wave::kTriangle;
    if (name == "noise") return Wave::kNoise;
    throw LuaDescError(where + ".wave: sine, square, saw, triangle or noise");
}

// Works in place: one gain comes from the loudest sample of all channels, measured before the
// ramps, and each frame is multiplied by that gain and by the ramps it falls under. The number of
// samples stays the same, so the length set by the caller holds.
void Finish(std::vector<double>& samples, int channels, double peak, double fadeIn, double fadeOut) {
    double top = 0;
    for (double s : samples) top = std::max(top, std::fabs(s));
    // Without this limit the division below would blow rounding noise up to full level, or divide
    // by zero.
    if (top <= 1e-9) throw LuaDescError("the recipe makes only silence");
    const double gain = peak / top;
    const long frames = static_cast<long>(samples.size()) / channels;
    // Each ramp has at least one frame, because its length is a divisor below. A fade of 0.0005
    // seconds gives 22 frames and one of 0.004 seconds gives 176.
    const long in = std::max(1L, static_cast<long>(fadeIn * kRate));
    const long out = std::max(1L, static_cast<long>(fadeOut * kRate));
    for (long i = 0; i < frames; ++i) {
        double g = gain;
        // Frame 0 gets the factor 0 and frame 11 of a 22-frame ramp gets 0.5; the last frame gets
        // 0 from the other ramp. In a sound shorter than both ramps together, the two factors
        // multiply where they overlap.
        if (i < in) g *= static_cast<double>(i) / in;
        if (frames - 1 - i < out) g *= static_cast<double>(frames - 1 - i) / out;
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i * channels + c)] *= g;
    }
}

// Mixes the layers into one mono buffer whose size is fixed up front by `duration`, then applies
// the echo and finally Finish. `desc` is the stack index of the recipe table. A table is popped
// only where PushTable returned true; a throw skips the pops, since it ends the run in main.
std::vector<double> MakeSfx(LuaDesc& d, int desc) {
    lua_State* L = d.L();
    const double duration = d.Number(desc, "duration", "recipe");
    if (duration <= 0 || duration > 30) throw LuaDescError("recipe.duration: 0 to 30 seconds");
    // Rounds in the same way as RecipeFrames; if the two differed, the printed length would no
    // longer match the sound.
    std::vector<double> out(static_cast<size_t>(std::lround(duration * kRate)), 0.0);
    if (!d.PushTable(desc, "layers", "recipe"))
        throw LuaDescError("recipe.layers: a list of layers is needed");
    const int list = lua_gettop(L);
    // lua_objlen measures the list part of the table, so layers stored under named keys do not
    // count.
    const int count = static_cast<int>(lua_objlen(L, list));
    if (count == 0) throw LuaDescError("recipe.layers: at least one layer is needed");
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, list, i);
        // An absolute index keeps naming this layer while other values are pushed above it.
        const int t = lua_gettop(L);
        const std::string where = "layers[" + std::to_string(i) + "]";
        if (!lua_istable(L, t)) throw LuaDescError(where + ": a table is needed");
        SfxLayer layer;
        layer.wave = ParseWave(d.String(t, "wave", "sine", where), where);
        layer.frequency = d.Number(t, "freq", 440, where);
        layer.to = d.Number(t, "to", 0, where);
        // A `to` of 0 must pass because it is the default when the recipe gives none, while `freq`
        // itself has to be positive.
        if (layer.frequency <= 0 || layer.to < 0) throw LuaDescError(where + ": frequencies must be above 0");
        layer.sweep = d.Number(t, "sweep", 0, where);
        layer.duty = d.Number(t, "duty", 0.5, where);
        layer.start = d.Number(t, "start", 0, where);
        layer.length = d.Number(t, "length", -1, where);
        layer.envelope.attack = d.Number(t, "attack", 0.002, where);
        layer.envelope.hold = d.Number(t, "hold", 0, where);
        layer.envelope.decay = d.Number(t, "decay", 0.1, where);
        layer.envelope.sustain = d.Number(t, "sustain", 0, where);
        layer.envelope.release = d.Number(t, "release", 0.01, where);
        layer.gain = d.Number(t, "gain", 1, where);
        // lua_gettop names the subtable only as long as the Number calls leave the stack level.
        // Without a vibrato table, both fields keep the values SfxLayer starts with.
        if (d.PushTable(t, "vibrato", where)) {
            layer.vibratoDepth = d.Number(lua_gettop(L), "depth", 0, where + ".vibrato");
            layer.vibratoRate = d.Number(lua_gettop(L), "rate", 5, where + ".vibrato");
            lua_pop(L, 1);
        }
        layer.lowpass = d.Number(t, "lowpass", 0, where);
        layer.lowpassTo = d.Number(t, "lowpass_to", 0, where);
        layer.highpass = d.Number(t, "highpass", 0, where);
        layer.resonance = d.Number(t, "resonance", 0.707, where);
        // The cast drops the fraction: 2.9 becomes 2, and 0.5 becomes 0, which the range check
        // refuses.
        layer.repeat = static_cast<int>(d.Number(t, "times", 1, where));
        layer.repeatEvery = d.Number(t, "every", 0, where);
        layer.pitchStep = d.Number(t, "step", 1, where);
        if (layer.repeat < 1 || layer.repeat > 64) throw LuaDescError(where + ".times: 1 to 64");
        // Every layer is rendered into the same buffer. The third argument depends only on the
        // layer's place in the list, 977 for the first and 1954 for the second, so reordering
        // layers changes it but running the recipe again does not.
        RenderSfxLayer(layer, kRate, 977u * static_cast<uint32_t>(i), out);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // The echo comes before Finish so that the peak is measured, and the ends are faded, with the
    // echo already in the mix.
    if (d.PushTable(desc, "echo", "recipe")) {
        // Fetched once, as C++ leaves open the order in which the three Number arguments are
        // evaluated.
        const int e = lua_gettop(L);
        ApplyEcho(out, kRate, d.Number(e, "delay", 0.08, "recipe.echo"),
                  d.Number(e, "feedback", 0.3, "recipe.echo"), d.Number(e, "mix", 0.3, "recipe.echo"));
        lua_pop(L, 1);
    }
    Finish(out, 1, d.Number(desc, "peak", 0.8, "recipe"), 0.0005, 0.004);
    return out;
}

// "C4:1 E4+G4:0.5@0.6 r:2 |" -> notes; `beat` advances past each token.
void ParseNotes(const std::string& text, double* beat, std::vector<Note>* notes, const std::string& where) {
    // Tokens are split at white space, so a bar line is skipped only when it stands alone. With
    // `beat` at 0, the example above puts C4 at 0 and E4 and G4 together at 1, and the rest leaves
    // `beat` at 3.5.
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") continue;
        const size_t colon = token.find(':');
        if (colon == std::string::npos) throw LuaDescError(where + ": \"" + token + "\" needs :beats");
        std::string pitches = token.substr(0, colon), rest = token.substr(colon + 1);
        double velocity = 0.8;
        const size_t at = rest.find('@');
        if (at != std::string::npos) {
            velocity = std::atof(rest.c_str() + at + 1);
            rest = rest.substr(0, at);
        }
        char* end = nullptr;
        const double beats = std::strtod(rest.c_str(), &end);
        // Refuses trailing characters, as in 1x, and also an empty length, for which strtod
        // returns 0.
        if (!end || *end != '\0' || beats <= 0)
            throw LuaDescError(where + ": \"" + token + "\" has no length");
        // A rest adds no note but still moves `beat` on below.
        if (pitches != "r") {
            std::istringstream ps(pitches);
            std::string p;
            while (std::getline(ps, p, '+')) {
                Note n;
                if (!PitchFrequency(p, &n.frequency))
                    throw LuaDescError(where + ": \"" + p + "\" is no pitch");
                // The pitches of a chord share one start, because `beat` moves only after this
                // loop.
                n.beat = *beat;
                n.beats = beats;
                n.velocity = velocity;
                notes->push_back(n);
            }
        }
        *beat += beats;
    }
}

// Reads the tracks into plain structures first and then renders them in one call, so a bad track
// stops the run before any sound is made. The result is interleaved stereo, which main relies on
// when it passes two channels to the encoder.
std::vector<double> MakeMusic(LuaDesc& d, int desc) {
    lua_State* L = d.L();
    const double tempo = d.Number(desc, "tempo", "song");
    const double beats = d.Number(desc, "beats", "song");
    // Checked before the next line divides by it.
    if (tempo < 20 || tempo > 300) throw LuaDescError("song.tempo: 20 to 300 beats a minute");
    if (beats <= 0 || beats * 60.0 / tempo > 300)
        throw LuaDescError("song.beats: the loop lasts 0 to 300 seconds");
    // 16 beats at tempo 120 last 8 seconds, or 352800 frames.
    const long frames = static_cast<long>(std::lround(beats * 60.0 / tempo * kRate));
    std::vector<Track> tracks;
    if (!d.PushTable(desc, "tracks", "song")) throw LuaDescError("song.tracks: a list of tracks is needed");
    const int list = lua_gettop(L);
    const int count = static_cast<int>(lua_objlen(L, list));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, list, i);
        const int t = lua_gettop(L);
        const std::string where = "tracks[" + std::to_string(i) + "]";
        if (!lua_istable(L, t)) throw LuaDescError(where + ": a table is needed");
        Track track;
        track.instrument = d.String(t, "instrument", where);
        if (!IsInstrument(track.instrument))
            throw LuaDescError(where + ".instrument: one of " + InstrumentNames());
        track.gain = d.Number(t, "gain", 0.5, where);
        // A pan outside -1 to 1 is pulled to the nearer limit instead of being reported as an
        // error.
        track.pan = std::min(1.0, std::max(-1.0, d.Number(t, "pan", 0, where)));
        track.reverb = d.Number(t, "reverb", 0.3, where);
        // `at` delays the whole track, since ParseNotes counts on from this value.
        double beat = d.Number(t, "at", 0, where);
        ParseNotes(d.String(t, "notes", where), &beat, &track.notes, where + ".notes");
        // Only the start of a note is tested: in a 16-beat loop, a note at 15.5 lasting 2 beats is
        // accepted and one at 16 is refused.
        for (const Note& n : track.notes)
            if (n.beat >= beats) throw LuaDescError(where + ": a note starts after the loop's end");
        tracks.push_back(track);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    double reverbMix = 0.25, reverbSize = 1.0;
    // The starting values double as fallbacks, so a reverb table may give just one of its fields.
    if (d.PushTable(desc, "reverb", "song")) {
        reverbMix = d.Number(lua_gettop(L), "mix", reverbMix, "song.reverb");
        reverbSize = d.Number(lua_gettop(L), "size", reverbSize, "song.reverb");
        lua_pop(L, 1);
    }
    std::vector<double> out = RenderLoop(tracks, tempo, frames, kRate, reverbMix, reverbSize);
    // A loop must not fade: its end runs into its start. The normalising
    // pass with zero-length fades leaves the samples as they are.
    double top = 0;
    // One peak is taken over both channels, so the shared gain keeps the stereo balance. With a
    // top of 1.6 and a peak of 0.7 the gain is 0.4375.
    for (double s : out) top = std::max(top, std::fabs(s));
    if (top <= 1e-9) throw LuaDescError("the song makes only silence");
    const double gain = d.Number(desc, "peak", 0.7, "song") / top;
    for (double& s : out) s *= gain;
    return out;
}

// The exact length in sample frames that a recipe asks for.
long RecipeFrames(LuaDesc& d, int desc, bool music) {
    if (!music) return std::lround(d.Number(desc, "duration", "recipe") * kRate);
    // The operations stand in the same order as in MakeMusic, so that both round to the same
    // frame. The ranges are not checked here.
    return std::lround(d.Number(desc, "beats", "song") * 60.0 / d.Number(desc, "tempo", "song") * kRate);
}

// Prints to stderr, which leaves stdout to the frame count, and returns the exit status so that
// main can return the call directly.
int Usage() {
    std::fprintf(stderr,
                 "usage: soundgen sfx RECIPE.lua OUT.ogg ROOT [DEPFILE]\n"
                 "       soundgen music SONG.lua OUT.ogg ROOT [DEPFILE]\n"
                 "       soundgen frames sfx|music RECIPE.lua ROOT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) return Usage();
    const std::string mode = argv[1];
    // With a sixth argument, "frames" falls through to the mode check below and ends in the usage
    // text.
    if (mode == "frames" && argc == 5) {
        const std::string kind = argv[2];
        if (kind != "sfx" && kind != "music") return Usage();
        try {
            LuaDesc d(argv[4]);
            // The prelude has to run before the recipe is loaded, or preset() would not exist yet.
            // On failure Lua leaves its message on top of the stack.
            if (luaL_dostring(d.L(), kPrelude) != 0) throw LuaDescError(lua_tostring(d.L(), -1));
            d.Load(argv[3]);
            std::printf("%ld\n", RecipeFrames(d, lua_gettop(d.L()), kind == "music"));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "soundgen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (mode != "sfx" && mode != "music") return Usage();
    try {
        LuaDesc d(argv[4]);
        if (luaL_dostring(d.L(), kPrelude) != 0) throw LuaDescError(lua_tostring(d.L(), -1));
        d.Load(argv[2]);
        // Load leaves the recipe's table on top of the stack; its index is kept because later
        // pushes move the top.
        const int desc = lua_gettop(d.L());
        std::vector<double> samples = mode == "sfx" ? MakeSfx(d, desc) : MakeMusic(d, desc);
        const int channels = mode == "sfx" ? 1 : 2;
        std::vector<float> pcm(samples.begin(), samples.end());
        const std::string bytes = EncodeOggVorbis(pcm, channels, kRate, mode == "sfx" ? 0.5f : 0.4f);
        if (bytes.empty()) throw LuaDescError("the Vorbis encoder refused the settings");
        // Writing comes after rendering and encoding have succeeded, so a bad recipe leaves an
        // existing output file as it was. The dependency list follows last, when d has seen all
        // the files that were read.
        WriteWholeFile(argv[3], bytes);
        if (argc == 6) WriteDepfile(argv[5], argv[3], d.Inputs());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
