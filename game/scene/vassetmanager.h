// VAssetManager: the catalogue of the textures, animations and sounds the
// current level uses, keyed by file name, with the texture-memory figures
// the scene's debug overlay shows.
//
// A level is loaded inside a load phase: BeginLoad keeps the previous set
// alive while the new set is registered (LoadAssetFile of "assets.xml",
// then what the level's visuals register), and EndLoad drops what the new
// set did not take over. A texture both levels list is therefore never
// released in between: the framework's registry hands out the live object.
//
// "assets.xml": every top-level element is read as follows (the list
// normally sits in a root element "assets"):
//   assets           its children the same way, in order (they may nest)
//   texture          file, mask (optional), flags (integer, 0 when absent):
//                    TTexture::GetMerged(file, mask, flags) with a mask,
//                    else TTexture::Get(file, flags)
//   animatedtexture  file, image, mask: TAnimatedTexture::Get(file, image, mask)
//   sound            file, type (the sound group), memory ("true"):
//                    TSound::Get(file, memory, type)
// Every asset is registered under its file text, also when its load failed
// (an empty entry, which lookups treat as missing); other elements are
// ignored. Nothing is reported.
//
// Accounting: a texture's load count is the number of registrations that
// hold it; its first registration adds its surface memory to the maximum
// VRAM and to the system-memory figure, its last release takes it off
// again. The system-memory figure counts picture and surface memory of
// every texture held, and returns to its earlier value when a texture is
// loaded and released again. The use counts are per frame: the scene
// manager clears them before drawing, every drawn visual marks its texture.
#ifndef GAME_SCENE_VASSETMANAGER_H
#define GAME_SCENE_VASSETMANAGER_H

#include <map>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/str.h"
#include "game/scene/texinfo.h"

class TAsset;
class TTexture;
class TAnimatedTexture;
class TXmlNode;

class VAssetManager {
public:
    // The catalogue, made on first use; it lives to the end of the program.
    static boost::shared_ptr<VAssetManager> GetInstance();

    virtual ~VAssetManager();

    // Opens a load phase: every texture of the current set gives up its
    // registration, the current set becomes the previous one and the
    // current set starts empty.
    void BeginLoad();
    // Closes it: the previous set is dropped.
    void EndLoad();
    // Registers every asset of an asset file; with ownPhase the call is a
    // load phase of its own. A missing or unreadable file registers nothing.
    void LoadAssetFile(str fileName, bool ownPhase);
    // Registers an asset under a name, replacing an entry of that name
    // (whose registration is given up first, so a name registered twice is
    // held once). A texture (animated ones too) is counted as loaded.
    void AddAsset(str name, boost::shared_ptr<TAsset> asset);
    // The registered asset of that name when it is of that kind, else empty.
    boost::shared_ptr<TTexture> GetTexture(str name);
    boost::shared_ptr<TAnimatedTexture> GetAnimatedTexture(str name);
    // Unregisters everything (both sets).
    void ReleaseAssets();

    // Load-count bookkeeping of a registered texture (nothing for an empty
    // name or a name without a texture in the current set).
    void SetLoaded(str name, bool loaded);
    // Per-frame use bookkeeping: a texture marked used several times in a
    // frame counts once in the current VRAM.
    void SetUsed(str name, bool used);
    void ClearUsed();

    // "SystemRam: %s\nCurrent VRam: %s\nMax VRam: %s\nPeak VRam: %s\n";
    // with detail, one line "%i x %i : %i\n" per internal width in use, in
    // ascending order (width, width, number of textures).
    str GetStatus(bool detail);

    // Read back for tests and the overlay.
    unsigned int GetCurrentVRam() const { return mCurrentVRam; }
    unsigned int GetMaxVRam() const { return mMaxVRam; }
    unsigned int GetSystemMemory() const { return mSystemMemory; }
    unsigned int GetPeakVRam() const { return mPeakVRam; }
    // The record of a texture name (the empty record when there is none).
    TexInfo GetTexInfo(str name) const;
    bool HasAsset(str name) const { return mAssets.count(name) != 0; }

private:
    VAssetManager();
    VAssetManager(const VAssetManager&) = delete;
    VAssetManager& operator=(const VAssetManager&) = delete;

    void LoadNode(TXmlNode* node);

    typedef std::map<str, boost::shared_ptr<TAsset>> TAssetSet;

    static boost::shared_ptr<VAssetManager> mInstance;

    boost::weak_ptr<VAssetManager> mSelf;
    TAssetSet mAssets;
    TAssetSet mPreviousAssets;
    unsigned int mCurrentVRam = 0;
    unsigned int mMaxVRam = 0;
    unsigned int mSystemMemory = 0;
    unsigned int mPeakVRam = 0;
    std::map<unsigned int, int> mWidthsInUse;
    std::map<str, TexInfo> mTextures;
};

#endif  // GAME_SCENE_VASSETMANAGER_H
