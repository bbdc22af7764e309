#ifndef GK_TESTS_GKLIB_SUPPORT_SOUNDENV_H
#define GK_TESTS_GKLIB_SUPPORT_SOUNDENV_H

#include <memory>
#include <string>
#include <vector>

#include "core/asset/assetmanager.h"
#include "core/audio/soundmanager.h"
#include "gklib/support/fake_time.h"
#include "gklib/support/oggtone.h"

class TALAudioOutput;
class TAudioOutput;

// What the sound tests run on: a hand-driven platform timer, an asset
// registry and an initialised sound manager playing on either the silent
// output (streams are timed on the manager's clock), an OpenAL Soft loopback
// device that mixes only when the test renders, so nothing waits on the
// wall clock, or the default device (under ALSOFT_DRIVERS=null, OpenAL
// Soft's null output, which mixes in real time).
class SoundTestEnv {
public:
    enum Output { kSilent, kLoopback, kDefault };

    explicit SoundTestEnv(Output output = kSilent, int loopbackRate = 22050);
    ~SoundTestEnv();
    SoundTestEnv(const SoundTestEnv&) = delete;
    SoundTestEnv& operator=(const SoundTestEnv&) = delete;

    TSoundManager* manager() { return mManager.get(); }
    TAudioOutput* output();
    // The output as OpenAL Soft's; null for the silent one.
    TALAudioOutput* openal();
    // Destroys the manager before the environment goes.
    void DestroyManager();

    // Moves the platform timer on, then polls the manager once.
    void Advance(unsigned ms);
    void Poll();

    // Writes the tone into the working directory (the test's own home) and
    // returns the virtual name that opens it ("::" + file).
    static std::string WriteTone(const std::string& file, const ToneSpec& spec);

    // Loopback only: the next `frames` stereo frames of the mix (two floats
    // per frame), then one poll of the manager.
    std::vector<float> Render(int frames);
    // Root mean square of one channel (0 left, 1 right) of a rendered block.
    static double Rms(const std::vector<float>& frames, int channel);

private:
    TFakeTime mTime;
    TAssetManager mAssets;
    std::unique_ptr<TSoundManager> mManager;
};

// Root mean square of 16-bit samples, as -1..1.
double BlockRms(const unsigned char* block, int bytes);

#endif  // GK_TESTS_GKLIB_SUPPORT_SOUNDENV_H
