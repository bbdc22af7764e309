/*
 * Builds a sound manager on a chosen output and drives it by hand. The constructor installs an
 * opener, initialises the manager and takes the opener away again; Advance and Render then move
 * time or the mix on and end in one Poll, so notifications are handled after each step. Once the
 * manager is destroyed, output() and openal() give null and Poll does nothing.
 */
#include "gklib/support/soundenv.h"

#include <cmath>

#include "core/audio/audiooutput.h"
#include "sdl/openal/alaudiooutput.h"

namespace {

// OpenTestLoopback takes no arguments, so the constructor hands it the rate through this variable.
int gLoopbackRate = 22050;

TAudioOutput* OpenTestLoopback() { return TALAudioOutput::OpenLoopback(gLoopbackRate); }

}  // namespace

SoundTestEnv::SoundTestEnv(Output output, int loopbackRate) {
    gLoopbackRate = loopbackRate;
    // The silent output is the default; the other two are OpenAL Soft's.
    TAudioOutput::SetOpener(output == kLoopback  ? &OpenTestLoopback
                            : output == kDefault ? &TALAudioOutput::OpenDefault
                                                 : nullptr);
    mManager.reset(new TSoundManager);
    mManager->Init();
    // Reset so that a manager made later does not open this output.
    TAudioOutput::SetOpener(nullptr);
}

SoundTestEnv::~SoundTestEnv() { mManager.reset(); }

TAudioOutput* SoundTestEnv::output() { return mManager ? mManager->GetOutput() : nullptr; }

TALAudioOutput* SoundTestEnv::openal() { return dynamic_cast<TALAudioOutput*>(output()); }

void SoundTestEnv::DestroyManager() { mManager.reset(); }

void SoundTestEnv::Advance(unsigned ms) {
    mTime.Advance(ms);
    Poll();
}

void SoundTestEnv::Poll() {
    if (mManager) mManager->HandleNotifications();
}

std::string SoundTestEnv::WriteTone(const std::string& file, const ToneSpec& spec) {
    WriteFileBytes(file, EncodeOggTone(spec));
    return "::" + file;
}

std::vector<float> SoundTestEnv::Render(int frames) {
    // Zeroed first: without an OpenAL output the result is silence of the full length.
    std::vector<float> out(2 * static_cast<size_t>(frames), 0.0f);
    if (TALAudioOutput* o = openal()) o->Render(out.data(), frames);
    Poll();
    return out;
}

double SoundTestEnv::Rms(const std::vector<float>& frames, int channel) {
    double sum = 0.0;
    size_t count = frames.size() / 2;
    // Samples are interleaved: channel 1 of frame 3 is element 7.
    for (size_t i = 0; i < count; ++i)
        sum += static_cast<double>(frames[2 * i + channel]) * frames[2 * i + channel];
    return count ? std::sqrt(sum / count) : 0.0;
}

double BlockRms(const unsigned char* block, int bytes) {
    const short* samples = reinterpret_cast<const short*>(block);
    int count = bytes / 2;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        // -32768 becomes -1.0 and 16384 becomes 0.5.
        double v = samples[i] / 32768.0;
        sum += v * v;
    }
    return count ? std::sqrt(sum / count) : 0.0;
}
