/*
 * Maps state names to texture files and their drawing data, filled by LoadFromTable from a Lua
 * definition, and loads textures on request. GetTexture looks in the asset's own cache, then in
 * the shared catalogue, and only then loads the file and registers it there. GetTexture and
 * GetFunction fall back to the "default" state when the requested one has no file; the other
 * getters take the state as passed.
 */
#include "game/scene/vasset.h"

#include <cfloat>

#include "core/render/texture.h"
#include "core/script/luaobjectwrapper.h"
#include "core/script/luatable.h"
#include "core/sprite/animatedtexture.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vluastyle.h"

// FLT_MIN is the smallest positive normal float, not the most negative one. It marks a coordinate
// as absent while leaving 0 usable as a real one.
const float VAsset::kNoRegistration = FLT_MIN;

namespace {

const char* const kDefault = "default";
const char* const kAll = "all";

bool IsEmpty(const str& text) { return text.length() == 0; }

}  // namespace

boost::shared_ptr<VAsset> VAsset::Create(str name, bool animated) {
    return (new VAsset(name, animated))->GetRef();
}

VAsset::VAsset(str name, bool animated) : mName(name) {
    mName.downcase();
    mAnimated[kDefault] = animated;
}

VAsset::~VAsset() {}

// The first call creates the owning pointer and remembers it weakly; later calls share that
// ownership. mOwned stays set, so a call after the last owner has gone gives an empty pointer
// instead of a second owner that would delete the object again.
boost::shared_ptr<VAsset> VAsset::GetRef() {
    boost::shared_ptr<VAsset> ref = mRef.lock();
    if (!ref && !mOwned) {
        mOwned = true;
        ref.reset(this);
        mRef = ref;
    }
    return ref;
}

bool VAsset::HasState(str state) const { return mFiles.count(state) != 0; }

str VAsset::Resolve(const str& state) const { return HasState(state) ? state : str(kDefault); }

boost::shared_ptr<TTexture> VAsset::GetTexture(str state) {
    const str used = Resolve(state);
    // The cache is keyed by the resolved name, so states without a file share the default's
    // texture.
    auto cached = mTextures.find(used);
    if (cached != mTextures.end()) {
        return cached->second;
    }
    const str file = GetFile(used);
    if (IsEmpty(file)) {
        return boost::shared_ptr<TTexture>();
    }
    boost::shared_ptr<VAssetManager> catalogue = VAssetManager::GetInstance();
    boost::shared_ptr<TTexture> texture;
    if (IsAnimated(used)) {
        texture = catalogue->GetAnimatedTexture(file);
        if (!texture) {
            texture = TAnimatedTexture::Get(file, str(), GetMask(used));
            if (texture) {
                catalogue->AddAsset(file, texture);
            }
        }
    } else {
        texture = catalogue->GetTexture(file);
        if (!texture) {
            const str mask = GetMask(used);
            texture = IsEmpty(mask) ? TTexture::Get(file, 0) : TTexture::GetMerged(file, mask, 0);
            if (texture) {
                catalogue->AddAsset(file, texture);
            }
        }
    }
    // A failed load is not cached, so the next request tries again.
    if (texture) {
        mTextures[used] = texture;
    }
    return texture;
}

bool VAsset::GetRegPoint(str state, TVec2& point) const {
    auto it = mRegPoints.find(state);
    if (it == mRegPoints.end()) {
        return false;
    }
    point = it->second;
    return true;
}

// An unknown state gives 0; defaultValue is returned only where INT_MIN is stored.
int VAsset::GetBaseFrame(str state, int defaultValue) const {
    auto it = mBaseFrames.find(state);
    if (it == mBaseFrames.end()) {
        return 0;
    }
    return it->second == INT_MIN ? defaultValue : it->second;
}

int VAsset::GetLayer(str state, int defaultValue) const {
    auto it = mLayers.find(state);
    // LoadFromTable stores kNoLayer for an entry without a layer, so that case and an unknown
    // state both give the caller's default.
    if (it == mLayers.end() || it->second == kNoLayer) {
        return defaultValue;
    }
    return it->second;
}

str VAsset::GetFunction(str state) const {
    auto it = mFunctions.find(Resolve(state));
    return it == mFunctions.end() ? str() : it->second;
}

bool VAsset::IsAnimated(str state) const {
    auto it = mAnimated.find(state);
    return it != mAnimated.end() && it->second;
}

str VAsset::GetFile(str state) const {
    auto it = mFiles.find(state);
    return it == mFiles.end() ? str() : it->second;
}

str VAsset::GetMask(str state) const {
    auto it = mMasks.find(state);
    return it == mMasks.end() ? str() : it->second;
}

void VAsset::PreLoadAsset(str state) {
    if (state == kAll) {
        // GetTexture does not change the file table, so the walk is safe.
        for (const auto& entry : mFiles) {
            GetTexture(entry.first);
        }
        return;
    }
    GetTexture(state);
}

void VAsset::UnloadAsset(str state) {
    if (state == kAll) {
        mTextures.clear();
        return;
    }
    // This drops only the asset's own reference; other holders keep the texture alive. A state
    // that fell back to the default has no entry here.
    mTextures.erase(state);
}

void VAsset::SetUsed(str state, bool used) { VAssetManager::GetInstance()->SetUsed(GetFile(state), used); }

void VAsset::ClearAsset() {
    mFiles.clear();
    mRegPoints.clear();
    mTextures.clear();
    mBaseFrames.clear();
    mLayers.clear();
    mAnimated.clear();
}

void VAsset::LoadFromTable(boost::shared_ptr<VLuaStyle> definition, bool preload) {
    // Clearing comes before the check, so a null or absent definition leaves the asset without
    // files or textures.
    ClearAsset();
    if (!definition || !definition->Exists()) {
        return;
    }
    const str baseDir = definition->GetString("baseDir", str(), -1);
    TLuaObjectWrapper* key = nullptr;
    // The loop owns each value and deletes it on both paths. The key goes back into GetNext to
    // continue the walk, and whatever it holds at the end is deleted after the loop.
    while (TLuaObjectWrapper* value = definition->GetNext(&key)) {
        if (!value->IsTable()) {
            delete value;
            continue;
        }
        value->Push();
        TLuaTable* table = new TLuaTable(value->GetState());
        delete value;
        boost::shared_ptr<VLuaStyle> entry = VLuaStyle::Adopt(table, definition);

        const str state = entry->GetString("state", str(kDefault), 0);
        const str file = baseDir + entry->GetString("file", str(), 0);
        const float regY = entry->GetNumber<float>("regY", kNoRegistration, 1);
        const float regX = entry->GetNumber<float>("regX", kNoRegistration, 1);
        if (IsEmpty(file)) {
            continue;
        }
        mFiles[state] = file;
        const str mask = entry->GetString("mask", str(), 0);
        if (!IsEmpty(mask)) {
            mMasks[state] = baseDir + mask;
        }
        mAnimated[state] = entry->GetBoolean("anim", true, 2);
        // Preloading waits until the file, mask and animation flag are stored, because GetTexture
        // reads all three.
        if (preload) {
            GetTexture(state);
        }
        // One given coordinate is enough to store a point. With only regX = 12 the point is (12,
        // FLT_MIN), whose second part is practically 0.
        if (regX != kNoRegistration || regY != kNoRegistration) {
            mRegPoints[state] = TVec2(regX, regY);
        }
        mBaseFrames[state] = entry->GetNumber<int>("base", 0, 1);
        mLayers[state] = entry->GetNumber<int>("layer", kNoLayer, 3);
        mFunctions[state] = entry->GetString("play", str(), 1);
    }
    delete key;
}
