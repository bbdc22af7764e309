#include "gklib/support/soundenv.h"

#include <cmath>

#include "sdl/openal/audiooutput.h"

namespace {

int gLoopbackRate = 22050;

TAudioOutput* OpenTestLoopback() { return TAudioOutput::OpenLoopback(gLoopbackRate); }

TAudioOutput* OpenTestSilent() { return TAudioOutput::OpenSilent(); }

}  // namespace

SoundTestEnv::SoundTestEnv(Output output, int loopbackRate) {
    gLoopbackRate = loopbackRate;
    TAudioOutput::SetOpener(output == kLoopback ? &OpenTestLoopback
                            : output == kSilent ? &OpenTestSilent
                                                : nullptr);
    mManager.reset(new TSoundManager);
    mManager->Init();
    TAudioOutput::SetOpener(nullptr);
}

SoundTestEnv::~SoundTestEnv() { mManager.reset(); }

TAudioOutput* SoundTestEnv::output() { return mManager ? mManager->GetOutput() : nullptr; }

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
    std::vector<float> out(2 * static_cast<size_t>(frames), 0.0f);
    if (TAudioOutput* o = output()) o->Render(out.data(), frames);
    Poll();
    return out;
}

double SoundTestEnv::Rms(const std::vector<float>& frames, int channel) {
    double sum = 0.0;
    size_t count = frames.size() / 2;
    for (size_t i = 0; i < count; ++i)
        sum += static_cast<double>(frames[2 * i + channel]) * frames[2 * i + channel];
    return count ? std::sqrt(sum / count) : 0.0;
}

double BlockRms(const unsigned char* block, int bytes) {
    const short* samples = reinterpret_cast<const short*>(block);
    int count = bytes / 2;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        double v = samples[i] / 32768.0;
        sum += v * v;
    }
    return count ? std::sqrt(sum / count) : 0.0;
}
