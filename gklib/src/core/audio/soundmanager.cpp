#include "core/audio/soundmanager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/audio/audiooutput.h"
#include "core/audio/soundstream.h"
#include "core/audio/streamnotify.h"
#include "core/platform/platform.h"

struct TSoundManager::Data {
    std::vector<boost::shared_ptr<TSoundStream>> streams;
    float masterVolume = 1.0f;
    std::map<int, float> groupVolumes;
    std::unique_ptr<TAudioOutput> output;
};

TSoundManager* TSoundManager::sInstance = nullptr;

TSoundManager::TSoundManager() : mData(new Data) { sInstance = this; }

TSoundManager* TSoundManager::GetInstance() {
    if (TPlatform* platform = TPlatform::GetInstance()) return platform->GetSoundManager();
    return sInstance;
}

TSoundManager::~TSoundManager() {
    mShuttingDown = true;
    mData->groupVolumes.clear();
    // Streams destroyed here report their end (no callback is called while
    // shutting down). What they set off may stop or register streams, so the
    // list is taken out and emptied until nothing is left.
    while (!mData->streams.empty()) {
        std::vector<boost::shared_ptr<TSoundStream>> streams;
        streams.swap(mData->streams);
        while (!streams.empty()) {
            boost::shared_ptr<TSoundStream> last = streams.back();
            streams.pop_back();
            last.reset();
        }
    }
    mData->output.reset();
    if (sInstance == this) sInstance = nullptr;
}

bool TSoundManager::Init() {
    if (!mInitialised) {
        mData->output.reset(TAudioOutput::Open());
        mClock.Reset();
        mClock.Start();
        mInitialised = true;
    }
    return true;
}

TAudioOutput* TSoundManager::GetOutput() const { return mData->output.get(); }

size_t TSoundManager::GetStreamCount() const { return mData->streams.size(); }

float TSoundManager::GetVolume(int group) {
    auto it = mData->groupVolumes.find(group);
    if (it == mData->groupVolumes.end()) return mData->masterVolume;
    return mData->masterVolume * it->second;
}

void TSoundManager::SetVolume(float volume) {
    mData->masterVolume = volume;
    UpdateAllVolumes();
}

void TSoundManager::SetTypeVolume(int group, float volume) {
    mData->groupVolumes[group] = volume;
    UpdateAllVolumes();
}

void TSoundManager::SetStreamVolume(boost::shared_ptr<TSoundStream> stream) {
    if (!stream) return;
    float v = GetVolume(stream->GetGroup());
    // Set from the other side of the target first: the channel then always
    // sees a change, and ends on the target.
    stream->SetVolume(v < 0.5f ? v + 0.05f : v - 0.05f);
    stream->SetVolume(v);
}

void TSoundManager::UpdateAllVolumes() {
    for (size_t i = 0; i < mData->streams.size(); ++i) SetStreamVolume(mData->streams[i]);
}

void TSoundManager::PauseAllSounds(bool pause, int group) {
    for (size_t i = 0; i < mData->streams.size(); ++i) {
        boost::shared_ptr<TSoundStream> stream = mData->streams[i];
        if (group == -1 || stream->GetGroup() == group) stream->Pause(pause);
    }
    if (!pause) UpdateAllVolumes();
}

void TSoundManager::AppActivate(bool active) {
    if (active == mAppActive) return;
    mAppActive = active;
    for (size_t i = 0; i < mData->streams.size(); ++i) {
        boost::shared_ptr<TSoundStream> stream = mData->streams[i];
        stream->SystemPause(!active);
    }
    if (active) UpdateAllVolumes();
}

void TSoundManager::RegisterStream(TSoundStream* stream) {
    if (stream) mData->streams.push_back(boost::shared_ptr<TSoundStream>(stream));
}

void TSoundManager::StopStream(boost::shared_ptr<TSoundStream> stream) {
    if (!stream) return;
    auto& list = mData->streams;
    auto it = std::find(list.begin(), list.end(), stream);
    if (it == list.end()) return;
    // The entry is taken out before the stream can be destroyed: its
    // destruction reports its end, and what that sets off may change the list.
    boost::shared_ptr<TSoundStream> held;
    held.swap(*it);
    list.erase(it);
    stream.reset();
    held.reset();
}

void TSoundManager::StopStreamDelayed(boost::shared_ptr<TSoundStream> stream) {
    if (stream) stream->MarkEnded();
}

void TSoundManager::HandleNotifications() { InternalHandleNotifications(false); }

void TSoundManager::InternalHandleNotifications(bool /*flag*/) {
    if (!mInitialised) return;
    auto& list = mData->streams;
    uint32_t now = mClock.GetTime();
    bool anyDone = false;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->UpdateDone(now);
        anyDone = anyDone || list[i]->IsDone();
    }
    if (!anyDone) return;

    // Callbacks run inside this walk and may register streams (looked at by
    // the next poll) and stop any stream at once. The walk goes over the
    // streams listed now, last to first, and skips those that are gone.
    std::vector<boost::weak_ptr<TSoundStream>> walk(list.begin(), list.end());
    for (size_t i = walk.size(); i-- > 0;) {
        boost::shared_ptr<TSoundStream> stream = walk[i].lock();
        if (!stream || !stream->IsDone()) continue;
        if (std::find(list.begin(), list.end(), stream) == list.end()) continue;
        if (stream->IsLooping()) {
            stream->Play(true);
            continue;
        }
        if (boost::shared_ptr<TSoundStream> next = stream->GetNext()) next->Play(true);
        if (boost::shared_ptr<TStreamNotify> notify = stream->GetNotify()) {
            // The link is cut first, so the stream's destruction does not
            // report the end a second time.
            stream->ClearNotify();
            notify->StreamFinished(stream.get());
        }
        StopStream(stream);
    }
}
