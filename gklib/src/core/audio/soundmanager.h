#ifndef GK_CORE_AUDIO_SOUNDMANAGER_H
#define GK_CORE_AUDIO_SOUNDMANAGER_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include <boost/shared_ptr.hpp>

#include "core/platform/clock.h"

class TAudioOutput;
class TSoundStream;

// TSoundManager: owns every sound stream that plays or waits to play, keeps
// the master volume and one volume per sound group, pauses streams by group
// and while the application is inactive, and, in its poll on the main
// thread, turns the end of a stream into the restart of a looping stream,
// the start of a chained stream and the completion of its instance.
//
// The effective volume of a group is the master volume times the group's
// volume when one was set for it, else the master volume. There is one
// manager (TPlatform::InitSound creates it); it plays on the output that
// TAudioOutput::Open gives when it is first initialised.
class TSoundManager {
public:
    TSoundManager();
    virtual ~TSoundManager();

    // While the platform exists, its manager (TPlatform::GetSoundManager,
    // null before TPlatform::InitSound). Without a platform (tools, tests of
    // the sound code on their own), the manager constructed last, until it
    // is destroyed; null when there is none.
    static TSoundManager* GetInstance();
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;

    // The first call opens the output, resets and starts the clock and marks
    // the manager initialised; true every time.
    bool Init();

    float GetVolume(int group);
    void SetVolume(float volume);
    void SetTypeVolume(int group, float volume);
    void SetStreamVolume(boost::shared_ptr<TSoundStream> stream);
    void UpdateAllVolumes();
    // Pauses (true) or resumes every stream of a group, or every stream for
    // group -1; a resume re-applies all volumes.
    void PauseAllSounds(bool pause, int group);
    // The application became active or inactive: streams are paused and
    // released by the system; starts made while inactive wait for activation.
    void AppActivate(bool active);

    // Takes ownership of a newly constructed stream (its constructor calls
    // this).
    void RegisterStream(TSoundStream* stream);
    // Drops the stream (destroying it unless somebody else holds it); a
    // stream that is not listed is ignored.
    void StopStream(boost::shared_ptr<TSoundStream> stream);
    // Leaves the stream listed; the next poll treats it as ended (reports
    // its end and drops it).
    void StopStreamDelayed(boost::shared_ptr<TSoundStream> stream);

    // The poll: after each poll of the system's events.
    void HandleNotifications();
    void InternalHandleNotifications(bool flag);

    bool IsInitialised() const { return mInitialised; }
    bool IsShuttingDown() const { return mShuttingDown; }
    bool IsAppActive() const { return mAppActive; }
    // Milliseconds on the manager's clock (the platform timer since Init).
    uint32_t GetTime() const { return mClock.GetTime(); }
    // The output streams play on; null before Init.
    TAudioOutput* GetOutput() const;
    // Streams listed now (playing, paused or waiting).
    size_t GetStreamCount() const;

private:
    static TSoundManager* sInstance;

    struct Data;
    std::unique_ptr<Data> mData;
    TClock mClock;
    bool mInitialised = false;
    bool mShuttingDown = false;
    bool mAppActive = true;
};

#endif  // GK_CORE_AUDIO_SOUNDMANAGER_H
