// VAsset: one named visual of a scene object (VObject): a set of states,
// each naming an image or an animation description with its registration
// point, base frame, layer, mask and play function.
//
// A state's texture is loaded on first use (GetTexture) and kept in the
// asset's cache until UnloadAsset or the asset goes. Loading asks the level
// asset catalogue (VAssetManager) first, so textures the level preloaded are
// shared, and registers what it loads there.
//
// A definition is a Lua table whose table entries are the states (their keys
// are not used). Per state: "state" (default "default", depth 0), "file"
// (depth 0, the base folder "baseDir" prefixed, searched with the default
// depth), "regY" and "regX" (depth 1), "mask" (depth 0), "anim" (default
// true, depth 2), "base" (depth 1), "layer" (default none, depth 3) and
// "play" (depth 1). Depth 1 reaches the asset's table, 2 the object's
// "assets" table, 3 the object's definition. A state whose file comes out
// empty is dropped. A later state of the same name replaces file, animated
// mark, base frame, layer and play function, and the mask and registration
// point only when it gives them.
//
// Shared by the objects that show it (boost::shared_ptr, Create); main
// thread only.
#ifndef GAME_SCENE_VASSET_H
#define GAME_SCENE_VASSET_H

#include <climits>
#include <map>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/str.h"
#include "core/base/vec2.h"

class TTexture;
class VLuaStyle;

class VAsset {
public:
    // A registration coordinate that was not given (the smallest normal
    // float): a state whose two coordinates both hold it has no point.
    static const float kNoRegistration;
    // The layer of a state that sets none.
    static const int kNoLayer = INT_MIN;

    static boost::shared_ptr<VAsset> Create(str name, bool animated);
    // The name lower-cased; state "default" marked animated or not.
    VAsset(str name, bool animated);
    virtual ~VAsset();
    VAsset(const VAsset&) = delete;
    VAsset& operator=(const VAsset&) = delete;

    boost::shared_ptr<VAsset> GetRef();
    const str& GetName() const { return mName; }

    // Whether the state has a file.
    bool HasState(str state) const;
    // The state's texture (the "default" state's when the asset lacks the
    // state): the cache, else the catalogue, else loaded and registered in
    // the catalogue. Null when the state has no file or it fails to load
    // (nothing is cached then, so the next call tries again).
    boost::shared_ptr<TTexture> GetTexture(str state);
    // True and the point when the state has a registration point; else
    // false and the point untouched.
    bool GetRegPoint(str state, TVec2& point) const;
    // The state's "base" (0 for a state the asset lacks); the default only
    // for a stored kNoLayer-like INT_MIN, which loading never stores.
    int GetBaseFrame(str state, int defaultValue) const;
    // The state's layer, or the default when it sets none.
    int GetLayer(str state, int defaultValue) const;
    // The state's play function; the "default" state's when the asset lacks
    // the state.
    str GetFunction(str state) const;
    // Whether the state is an animation description (false when unknown).
    bool IsAnimated(str state) const;
    // The state's file (base folder included) and mask; empty when none.
    str GetFile(str state) const;
    str GetMask(str state) const;
    // "all": every state's texture, in name order; else that state's.
    void PreLoadAsset(str state);
    // "all": the whole cache is emptied; else that state's entry.
    void UnloadAsset(str state);
    // Tells the catalogue that the state's file was drawn (or not).
    void SetUsed(str state, bool used);
    // Rebuilds the states from the definition (see above); with preload each
    // state's texture is loaded as it is read. A null definition leaves the
    // asset empty.
    void LoadFromTable(boost::shared_ptr<VLuaStyle> definition, bool preload);
    // Empties files, registration points, cache, base frames, layers and
    // animated marks. Masks and play functions are kept: a reloaded state
    // without "mask" keeps its mask.
    void ClearAsset();
    // Whether the cache holds the state's texture (the state itself, no
    // fallback).
    bool IsCached(str state) const { return mTextures.count(state) != 0; }

private:
    // The requested state when the asset has it, else "default".
    str Resolve(const str& state) const;

    boost::weak_ptr<VAsset> mRef;
    bool mOwned = false;
    str mName;
    std::map<str, bool> mAnimated;
    std::map<str, str> mFiles;
    std::map<str, str> mMasks;
    std::map<str, TVec2> mRegPoints;
    std::map<str, boost::shared_ptr<TTexture>> mTextures;
    std::map<str, int> mBaseFrames;
    std::map<str, int> mLayers;
    std::map<str, str> mFunctions;
};

#endif  // GAME_SCENE_VASSET_H
