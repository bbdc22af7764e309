/*
 * Keeps two sets of assets by name, the current and the previous one, and a memory record for the
 * textures counted as loaded. Loading runs BeginLoad, then LoadAssetFile or AddAsset, then
 * EndLoad; both loading paths meet in AddAsset, which counts textures through SetLoaded. SetLoaded
 * finds the texture through the current set, so a release has to come before the entry is replaced
 * or cleared. While drawing, SetUsed adds to the current and peak figures from the same records,
 * and ClearUsed starts the next frame.
 */
#include "game/scene/vassetmanager.h"

#include <vector>

#include "core/asset/asset.h"
#include "core/audio/sound.h"
#include "core/files/xmlnode.h"
#include "core/render/texture.h"
#include "core/sprite/animatedtexture.h"

boost::shared_ptr<VAssetManager> VAssetManager::mInstance;

// The instance keeps only a weak pointer to itself: a shared one would hold its own count above
// zero, and it could never be freed.
boost::shared_ptr<VAssetManager> VAssetManager::GetInstance() {
    if (!mInstance) {
        mInstance.reset(new VAssetManager);
        mInstance->mSelf = mInstance;
    }
    return mInstance;
}

VAssetManager::VAssetManager() {}

VAssetManager::~VAssetManager() {}

namespace {

bool IsTexture(const boost::shared_ptr<TAsset>& asset) {
    return asset && asset->IsKindOf(TTexture::ClassId());
}

}  // namespace

// Gives up the counts while mAssets still lists the textures; after the clear SetLoaded would find
// none of them and the figures would stay too high. The pointers pass to mPreviousAssets, so a
// texture whose count drops to 0 here stays alive until EndLoad.
void VAssetManager::BeginLoad() {
    for (TAssetSet::iterator it = mAssets.begin(); it != mAssets.end(); ++it) {
        if (IsTexture(it->second)) {
            SetLoaded(it->first, false);
        }
    }
    mPreviousAssets = mAssets;
    mAssets.clear();
}

void VAssetManager::EndLoad() { mPreviousAssets.clear(); }

// Pass ownPhase as false when a phase is already open. A second BeginLoad would overwrite
// mPreviousAssets with the partly filled new set and let go of the old level's assets too early.
void VAssetManager::LoadAssetFile(str fileName, bool ownPhase) {
    if (ownPhase) {
        BeginLoad();
    }
    TXmlNode document;
    document.ParseFile(fileName.c_str());
    str name;
    TXmlNode* child = nullptr;
    document.ResetChildren();
    while (document.GetNextChild(&name, &child)) {
        LoadNode(child);
    }
    if (ownPhase) {
        EndLoad();
    }
}

void VAssetManager::LoadNode(TXmlNode* node) {
    if (!node) {
        return;
    }
    str kind = node->GetName();
    if (kind == str("assets")) {
        str name;
        TXmlNode* child = nullptr;
        node->ResetChildren();
        while (node->GetNextChild(&name, &child)) {
            LoadNode(child);
        }
        return;
    }
    str file = node->GetAttribute("file");
    boost::shared_ptr<TAsset> asset;
    if (kind == str("texture")) {
        str mask = node->GetAttribute("mask");
        unsigned int flags = static_cast<unsigned int>(node->GetAttribute("flags").to_int());
        if (mask.length() != 0) {
            asset = TTexture::GetMerged(file, mask, flags);
        } else {
            asset = TTexture::Get(file, flags);
        }
    } else if (kind == str("animatedtexture")) {
        asset = TAnimatedTexture::Get(file, node->GetAttribute("image"), node->GetAttribute("mask"));
    } else if (kind == str("sound")) {
        bool memory = node->GetAttribute("memory") == str("true");
        asset = TSound::Get(file, memory, node->GetAttribute("type").to_int());
    } else {
        return;
    }
    AddAsset(file, asset);
}

void VAssetManager::AddAsset(str name, boost::shared_ptr<TAsset> asset) {
    TAssetSet::iterator old = mAssets.find(name);
    if (old != mAssets.end() && IsTexture(old->second)) {
        // The replaced entry gives up its registration; without this a name
        // registered twice would keep a load count of 2 and outlive the
        // next phase's release.
        SetLoaded(name, false);
    }
    // Stored before the call to SetLoaded, which looks the name up in mAssets and ignores one it
    // does not find there.
    mAssets[name] = asset;
    if (IsTexture(asset)) {
        SetLoaded(name, true);
    }
}

boost::shared_ptr<TTexture> VAssetManager::GetTexture(str name) {
    // Uses find, not operator[], so that asking for an unknown name does not add an empty entry,
    // which HasAsset would then report.
    TAssetSet::iterator it = mAssets.find(name);
    if (it == mAssets.end()) {
        return boost::shared_ptr<TTexture>();
    }
    return gkAssetCast<TTexture>(it->second);
}

boost::shared_ptr<TAnimatedTexture> VAssetManager::GetAnimatedTexture(str name) {
    TAssetSet::iterator it = mAssets.find(name);
    if (it == mAssets.end()) {
        return boost::shared_ptr<TAnimatedTexture>();
    }
    return gkAssetCast<TAnimatedTexture>(it->second);
}

void VAssetManager::ReleaseAssets() {
    std::vector<str> textures;
    for (TAssetSet::iterator it = mAssets.begin(); it != mAssets.end(); ++it) {
        if (IsTexture(it->second)) {
            textures.push_back(it->first);
        }
    }
    for (size_t i = 0; i < textures.size(); ++i) {
        SetLoaded(textures[i], false);
    }
    mAssets.clear();
    mPreviousAssets.clear();
}

void VAssetManager::SetLoaded(str name, bool loaded) {
    if (name.length() == 0) {
        return;
    }
    TAssetSet::iterator entry = mAssets.find(name);
    if (entry == mAssets.end() || !IsTexture(entry->second)) {
        return;
    }
    if (loaded) {
        // Only the step from 0 to 1 adds memory. With an mMemory of 100 and an mInternalMemory of
        // 400, mMaxVRam grows by 400 and mSystemMemory by 500; a second registration raises the
        // count alone.
        TexInfo& info = mTextures[name];
        if (info.mLoadCount == 0) {
            info.SetTexture(gkAssetCast<TTexture>(entry->second));
            mMaxVRam += info.mInternalMemory;
            mSystemMemory += info.mMemory + info.mInternalMemory;
        }
        ++info.mLoadCount;
        return;
    }
    // A release without a matching load is ignored, so it cannot take the unsigned totals below
    // zero.
    std::map<str, TexInfo>::iterator it = mTextures.find(name);
    if (it == mTextures.end() || it->second.mLoadCount < 1) {
        return;
    }
    TexInfo& info = it->second;
    if (--info.mLoadCount == 0) {
        mMaxVRam -= info.mInternalMemory;
        // The same amount the first load added, so the figure comes back.
        mSystemMemory -= info.mMemory + info.mInternalMemory;
        mTextures.erase(it);
    }
}

void VAssetManager::SetUsed(str name, bool used) {
    if (name.length() == 0) {
        return;
    }
    // Names without a record, such as sounds or released textures, are passed over, so callers
    // need not check first.
    std::map<str, TexInfo>::iterator it = mTextures.find(name);
    if (it == mTextures.end()) {
        return;
    }
    TexInfo& info = it->second;
    if (used) {
        if (info.mLoadCount <= 0) {
            return;
        }
        if (info.mUseCount == 0) {
            mCurrentVRam += info.mInternalMemory;
            ++mWidthsInUse[info.mInternalWidth];
            // The peak rises only here and ClearUsed leaves it alone, so it holds the highest
            // figure reached so far.
            if (mCurrentVRam > mPeakVRam) {
                mPeakVRam = mCurrentVRam;
            }
        }
        ++info.mUseCount;
        return;
    }
    if (info.mUseCount > 0) {
        if (--info.mUseCount < 1) {
            mCurrentVRam -= info.mInternalMemory;
            info.mUseCount = 0;
        }
    }
}

// Zeroes the use counts as well as the total: a count left at 1 would make the next frame's first
// mark look like a repeat, and its memory would not be added.
void VAssetManager::ClearUsed() {
    mCurrentVRam = 0;
    for (std::map<str, TexInfo>::iterator it = mTextures.begin(); it != mTextures.end(); ++it) {
        it->second.mUseCount = 0;
    }
    mWidthsInUse.clear();
}

str VAssetManager::GetStatus(bool detail) {
    str status = str::getFormatted(
        "SystemRam: %s\nCurrent VRam: %s\nMax VRam: %s\nPeak VRam: %s\n",
        TexInfo::MemoryToString(mSystemMemory).c_str(), TexInfo::MemoryToString(mCurrentVRam).c_str(),
        TexInfo::MemoryToString(mMaxVRam).c_str(), TexInfo::MemoryToString(mPeakVRam).c_str());
    if (detail) {
        for (std::map<unsigned int, int>::iterator it = mWidthsInUse.begin(); it != mWidthsInUse.end();
             ++it) {
            status += str::getFormatted("%i x %i : %i\n", static_cast<int>(it->first),
                                        static_cast<int>(it->first), it->second);
        }
    }
    return status;
}

// Returns a copy, so later changes to the counts do not show in it.
TexInfo VAssetManager::GetTexInfo(str name) const {
    std::map<str, TexInfo>::const_iterator it = mTextures.find(name);
    return it == mTextures.end() ? TexInfo() : it->second;
}
