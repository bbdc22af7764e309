// VSoundManager: the game's sound layer over the framework's playback. It
// plays effects and music by file name, keeps one current music track and
// cross-fades between tracks in 1000 ms, plays voice-overs one after
// another from a queue, pauses sounds by group, purges them, and drops
// every sound once it is done. A 16 ms task on the platform task list
// (VSoundManagerUpdate) starts queued voice-overs and drops done sounds;
// fades are tasks of their own (VSoundFade).
//
// Groups: effects and voice-overs play in group 1000 (kEffectGroup), music
// in group 1001 (kMusicGroup); the settings set their volumes.
//
// A callback handed to a play operation belongs to the new sound from then
// on. A sound that cannot be loaded is logged "VSoundManager: Asset Missing
// (<name>)" and the play operation returns the empty instance.
//
// The one instance is gSoundManager (CreateSoundManager and
// DeleteSoundManager). It publishes PurgeSounds, PurgeVOQueue, PlaySFX,
// PlayMusic, PlayVO and PauseSounds in the window script while it exists.
// Main thread only.
#ifndef GK_GAME_APP_VSOUNDMANAGER_H
#define GK_GAME_APP_VSOUNDMANAGER_H

#include <list>

#include <boost/shared_ptr.hpp>
#include <lua.hpp>

#include "core/base/str.h"
#include "core/script/lpcd.h"

class TSound;
class TSoundInstance;
class VSound;
class VSoundCallBack;
class VSoundManagerUpdate;
class VVOCallBack;

class VSoundManager : public TLuaPublisher {
public:
    enum { kEffectGroup = 1000, kMusicGroup = 1001 };
    // The length of every fade, in milliseconds.
    static const unsigned kFadeMs = 1000;
    // Whether a sound that cannot be loaded is logged.
    static bool SOUNDMANAGER_REPORT_MISSING;

    // Empty; the update task adopted by the platform task list; the Lua
    // globals published.
    VSoundManager();
    // Takes the update task back and deletes it, stops and drops the active
    // sounds, PurgeVOQueue, stops the current music; withdraws its globals.
    ~VSoundManager() override;

    // Deletes an existing instance and makes a new one (gSoundManager).
    static VSoundManager* CreateSoundManager();
    static void DeleteSoundManager();
    static VSoundManager* GetInstance();

    // An effect of group 1000, added to the active sounds; the instance
    // (empty for a missing file, when nothing is made).
    boost::shared_ptr<TSoundInstance> PlaySFX(str name, bool loop);
    boost::shared_ptr<TSoundInstance> PlaySFXWithCallBack(str name, VSoundCallBack* callback, bool loop);

    // A music track of group 1001. The track already current (same file
    // name) is returned as it is, also when it has ended. A missing file
    // returns the empty instance and the current track plays on. Otherwise
    // the new track starts; without fade the old one stops, with fade the
    // old one fades out and the new one in; the new one becomes current.
    boost::shared_ptr<TSoundInstance> PlayMusic(str name, bool loop, bool fade);
    boost::shared_ptr<TSoundInstance> PlayMusicWithCallBack(str name, VSoundCallBack* callback, bool loop,
                                                            bool fade);

    // Queues a voice-over of group 1000 (played by Update). Nothing for a
    // missing file, nor with onlyWhenQueueEmpty while another waits; with
    // interrupt the playing and the waiting ones go first.
    void PlayVO(str name, bool interrupt, bool onlyWhenQueueEmpty);
    void PlayVOWithCallBack(str name, VVOCallBack* callback, bool interrupt, bool onlyWhenQueueEmpty);

    // Pauses or resumes the active sounds of the group (a negative group:
    // all of them).
    void PauseSounds(bool pause, int group);
    // Stops and drops every game sound: the active ones (effects, looping
    // ones included), the current music and the voice-overs, playing and
    // waiting. A later PlayMusic of the same track starts it again.
    void PurgeSounds();
    // Stops the current voice-over and empties the queue.
    void PurgeVOQueue();
    // Starts the first waiting voice-over when none plays; stops and drops
    // the done sounds.
    void Update();
    // A 1000 ms fade of the sound; false for an empty sound and when sound
    // is muted (then a fade-out stops the sound at once and marks it done
    // and a fade-in leaves it playing at its volume).
    bool FadeSound(boost::shared_ptr<VSound> sound, bool fadeIn);
    // The sound of that file in the group; empty (logged) when missing.
    boost::shared_ptr<TSound> GetSound(str name, int group);
    // The current player's "soundoff" is 1.
    static bool IsSoundMuted();

    const std::list<boost::shared_ptr<VSound>>& GetActiveSounds() const { return mSounds; }
    const std::list<boost::shared_ptr<VSound>>& GetVOQueue() const { return mVOQueue; }
    const boost::shared_ptr<VSound>& GetCurrentMusic() const { return mCurrentMusic; }
    const boost::shared_ptr<VSound>& GetCurrentVO() const { return mCurrentVO; }
    // Called by a finished voice-over's callback.
    void ClearCurrentVO() { mCurrentVO.reset(); }

private:
    VSoundManager(const VSoundManager&) = delete;
    VSoundManager& operator=(const VSoundManager&) = delete;

    // A new sound for `sound`, linked with the callback (made when null).
    static boost::shared_ptr<VSound> StartSound(boost::shared_ptr<TSound> sound, VSoundCallBack* callback);
    // Stops every sound of the list (over a copy) and empties it.
    static void KillAll(std::list<boost::shared_ptr<VSound>>& sounds);

    std::list<boost::shared_ptr<VSound>> mSounds;
    std::list<boost::shared_ptr<VSound>> mVOQueue;
    boost::shared_ptr<VSound> mCurrentMusic;
    boost::shared_ptr<VSound> mCurrentVO;
    VSoundManagerUpdate* mUpdate = nullptr;  // owned by the platform task list while listed
    lua_State* mScriptState = nullptr;
};

// The instance; null while there is none.
extern VSoundManager* gSoundManager;

#endif  // GK_GAME_APP_VSOUNDMANAGER_H
