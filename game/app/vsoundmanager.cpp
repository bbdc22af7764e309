/*
 * Turns play requests into VSound objects and keeps them until they are done. Effects and music
 * enter the active list and start at once; voice-overs wait in a queue until Update moves one to
 * the active list and plays it. A callback, a finished fade-out or a purge sets mDone, and Update
 * kills and removes the marked sounds it finds in the list. mCurrentMusic and mCurrentVO are
 * references of their own, so removal from the list does not clear them.
 */
#include "game/app/vsoundmanager.h"

#include <vector>

#include "core/audio/sound.h"
#include "core/audio/soundinstance.h"
#include "core/base/debug.h"
#include "core/files/prefs.h"
#include "core/platform/platform.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "game/app/vsound.h"
#include "game/app/vsoundcallback.h"
#include "game/app/vsoundfade.h"
#include "game/app/vsoundmanagerupdate.h"
#include "game/app/vvocallback.h"
#include "kit/state/rblock.h"

VSoundManager* gSoundManager = nullptr;

bool VSoundManager::SOUNDMANAGER_REPORT_MISSING = true;

namespace {

const char* const kLuaGlobals[] = {"PurgeSounds", "PurgeVOQueue", "PlaySFX",
                                   "PlayMusic",   "PlayVO",       "PauseSounds"};

}  // namespace

VSoundManager::VSoundManager() {
    mUpdate = new VSoundManagerUpdate;
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AdoptTask(mUpdate);
    }
    TWindowManager* manager = TWindowManager::GetInstance();
    // Without a window manager or script the state stays null, and no globals are published or
    // later withdrawn.
    if (TWindowScript* script = manager ? manager->GetScript() : nullptr) {
        mScriptState = script->GetState();
    }
    if (mScriptState) {
        LPCD::Publish(mScriptState, kLuaGlobals[0], this, &VSoundManager::PurgeSounds);
        LPCD::Publish(mScriptState, kLuaGlobals[1], this, &VSoundManager::PurgeVOQueue);
        LPCD::Publish(mScriptState, kLuaGlobals[2], this, &VSoundManager::PlaySFX);
        LPCD::Publish(mScriptState, kLuaGlobals[3], this, &VSoundManager::PlayMusic);
        LPCD::Publish(mScriptState, kLuaGlobals[4], this, &VSoundManager::PlayVO);
        LPCD::Publish(mScriptState, kLuaGlobals[5], this, &VSoundManager::PauseSounds);
    }
}

VSoundManager::~VSoundManager() {
    // Callbacks run by the stops below must not reach a manager on its way out.
    if (gSoundManager == this) {
        gSoundManager = nullptr;
    }
    if (mUpdate) {
        TPlatform* platform = TPlatform::GetInstance();
        if (platform) {
            // The task leaves the platform's list before it is deleted; otherwise the list would
            // keep a pointer to freed memory.
            platform->OrphanTask(mUpdate);
        }
        delete mUpdate;
        mUpdate = nullptr;
    }
    KillAll(mSounds);
    PurgeVOQueue();
    if (boost::shared_ptr<VSound> music = mCurrentMusic) {
        mCurrentMusic.reset();
        music->Kill();
    }
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    // Globals are withdrawn only from the state they were published in. If the script has gone or
    // has another state, the stored pointer is not used.
    if (mScriptState && script && script->GetState() == mScriptState) {
        for (const char* name : kLuaGlobals) {
            LPCD::WithdrawOwn(mScriptState, name, this);
        }
    }
}

VSoundManager* VSoundManager::CreateSoundManager() {
    DeleteSoundManager();
    gSoundManager = new VSoundManager;
    return gSoundManager;
}

void VSoundManager::DeleteSoundManager() {
    VSoundManager* manager = gSoundManager;
    gSoundManager = nullptr;
    delete manager;
}

VSoundManager* VSoundManager::GetInstance() { return gSoundManager; }

boost::shared_ptr<TSound> VSoundManager::GetSound(str name, int group) {
    boost::shared_ptr<TSound> sound = TSound::Get(name, true, group);
    if (!sound && SOUNDMANAGER_REPORT_MISSING) {
        WriteDbg("VSoundManager: Asset Missing (%s)", name.c_str());
    }
    return sound;
}

boost::shared_ptr<VSound> VSoundManager::StartSound(boost::shared_ptr<TSound> sound,
                                                    VSoundCallBack* callback) {
    boost::shared_ptr<VSound> made = VSound::Create(sound);
    if (!callback) {
        callback = new VSoundCallBack;
    }
    // The link and the adoption both come before Play, which hands the instance the callback held
    // at that time. The callback needs its sound to know what to mark done.
    callback->SetSound(made);
    made->AdoptCallBack(callback);
    return made;
}

void VSoundManager::KillAll(std::list<boost::shared_ptr<VSound>>& sounds) {
    // The swap empties the caller's list first, so a callback run by Kill can add sounds without
    // disturbing this loop, and what it adds stays listed.
    std::list<boost::shared_ptr<VSound>> dropped;
    dropped.swap(sounds);
    for (const boost::shared_ptr<VSound>& sound : dropped) {
        // A fade still running on this sound sees the mark at its next tick and ends.
        sound->mDone = true;
        sound->Kill();
    }
}

boost::shared_ptr<TSoundInstance> VSoundManager::PlaySFX(str name, bool loop) {
    return PlaySFXWithCallBack(name, nullptr, loop);
}

boost::shared_ptr<TSoundInstance> VSoundManager::PlaySFXWithCallBack(str name, VSoundCallBack* callback,
                                                                     bool loop) {
    boost::shared_ptr<TSound> sound = GetSound(name, kEffectGroup);
    if (!sound) {
        delete callback;  // it was handed over; nothing will own it
        return boost::shared_ptr<TSoundInstance>();
    }
    boost::shared_ptr<VSound> made = StartSound(sound, callback);
    mSounds.push_back(made);
    return made->Play(loop);
}

boost::shared_ptr<TSoundInstance> VSoundManager::PlayMusic(str name, bool loop, bool fade) {
    return PlayMusicWithCallBack(name, nullptr, loop, fade);
}

boost::shared_ptr<TSoundInstance> VSoundManager::PlayMusicWithCallBack(str name, VSoundCallBack* callback,
                                                                       bool loop, bool fade) {
    // When the track is already current, loop and fade have no effect, and the callback is deleted
    // because no new sound adopts it.
    if (mCurrentMusic && mCurrentMusic->GetSound() && mCurrentMusic->GetSound()->GetName() == name) {
        delete callback;
        return mCurrentMusic->GetInstance();
    }
    boost::shared_ptr<TSound> sound = GetSound(name, kMusicGroup);
    if (!sound) {
        delete callback;
        return boost::shared_ptr<TSoundInstance>();
    }
    boost::shared_ptr<VSound> made = StartSound(sound, callback);
    mSounds.push_back(made);
    made->Play(loop);
    boost::shared_ptr<VSound> old = mCurrentMusic;
    // The new track becomes current before the old one is stopped, so a callback run by that stop
    // already finds the new one.
    mCurrentMusic = made;
    if (!fade) {
        if (old) {
            // Stopped now, whether or not a list still holds it.
            old->mDone = true;
            old->Kill();
        }
    } else {
        // The first track has no predecessor; FadeSound ignores the empty pointer. Otherwise both
        // fades overlap: halfway, at a group volume of 0.8, each track is at 0.4.
        FadeSound(old, false);
        FadeSound(made, true);
    }
    return made->GetInstance();
}

void VSoundManager::PlayVO(str name, bool interrupt, bool onlyWhenQueueEmpty) {
    PlayVOWithCallBack(name, nullptr, interrupt, onlyWhenQueueEmpty);
}

void VSoundManager::PlayVOWithCallBack(str name, VVOCallBack* callback, bool interrupt,
                                       bool onlyWhenQueueEmpty) {
    boost::shared_ptr<TSound> sound = GetSound(name, kEffectGroup);
    // Only waiting voice-overs count here, not the one playing. The test precedes the interrupt,
    // so a refused request purges nothing.
    if (!sound || (onlyWhenQueueEmpty && !mVOQueue.empty())) {
        delete callback;
        return;
    }
    if (interrupt && (!mVOQueue.empty() || mCurrentVO)) {
        PurgeVOQueue();
    }
    // The plain callback StartSound would make only sets mDone. A voice-over gets a VVOCallBack
    // instead, because Update starts the next one only once mCurrentVO is empty.
    mVOQueue.push_back(StartSound(sound, callback ? callback : new VVOCallBack));
}

void VSoundManager::PauseSounds(bool pause, int group) {
    for (const boost::shared_ptr<VSound>& sound : mSounds) {
        // A sound without an instance reports group 0 and so matches neither 1000 nor 1001.
        // Waiting voice-overs are not in this list and are not touched.
        if (group < 0 || sound->GetGroupId() == group) {
            sound->Pause(pause);
        }
    }
}

void VSoundManager::PurgeSounds() {
    KillAll(mSounds);
    PurgeVOQueue();
    if (boost::shared_ptr<VSound> music = mCurrentMusic) {
        // Cleared before the stop, so a callback that starts a track during Kill does not have its
        // new mCurrentMusic wiped afterwards.
        mCurrentMusic.reset();
        music->mDone = true;
        music->Kill();
    }
}

void VSoundManager::PurgeVOQueue() {
    // The local reference keeps the voice-over alive if its callback clears mCurrentVO during
    // Kill.
    if (boost::shared_ptr<VSound> current = mCurrentVO) {
        current->mDone = true;
        current->Kill();
        mCurrentVO.reset();
    }
    // Waiting ones have not played; nothing to stop.
    mVOQueue.clear();
}

void VSoundManager::Update() {
    // At most one voice-over starts per call. With A and B waiting, A starts now and B stays
    // queued until a later call finds mCurrentVO empty again.
    if (!mCurrentVO && !mVOQueue.empty()) {
        boost::shared_ptr<VSound> next = mVOQueue.front();
        mVOQueue.pop_front();
        mSounds.push_back(next);
        mCurrentVO = next;
        next->Play(false);
    }
    // Over a copy: a stop may run callbacks that start or drop sounds.
    const std::vector<boost::shared_ptr<VSound>> listed(mSounds.begin(), mSounds.end());
    bool anyDone = false;
    for (const boost::shared_ptr<VSound>& sound : listed) {
        if (sound->mDone) {
            sound->Kill();
            anyDone = true;
        }
    }
    if (anyDone) {
        // The live list is filtered rather than rebuilt from the copy, so sounds started by
        // callbacks during the loop are kept.
        mSounds.remove_if([](const boost::shared_ptr<VSound>& sound) { return sound->mDone; });
    }
}

bool VSoundManager::FadeSound(boost::shared_ptr<VSound> sound, bool fadeIn) {
    if (!sound) {
        return false;
    }
    if (IsSoundMuted()) {
        sound->mDone = !fadeIn;
        if (!fadeIn) {
            sound->Kill();
        }
        return false;
    }
    if (TPlatform* platform = TPlatform::GetInstance()) {
        // The task holds its own reference to the sound, so a fade-out can finish after the track
        // has stopped being current. Without a platform no fade is made and the sound is left as
        // it is.
        platform->AdoptTask(new VSoundFade(sound, fadeIn, kFadeMs));
        return true;
    }
    return false;
}

bool VSoundManager::IsSoundMuted() {
    TPrefs* prefs = RBlock::GetPrefs();
    if (!prefs) {
        return false;
    }
    // Read afresh on each call for the player index RBlock holds. An unset value reads as 0,
    // which, like a missing store, counts as not muted.
    return prefs->GetInt(str("soundoff"), 0, RBlock::GetUserIndex()) == 1;
}
