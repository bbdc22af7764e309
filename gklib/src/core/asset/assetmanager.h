// TAssetManager: the one registry of shared assets, keyed by handle text.
//
// The registry holds weak references only: an entry finds its asset while
// somebody owns it and yields an empty pointer afterwards. Dead entries stay
// until their handle is registered again or removed. Every asset kind shares
// this registry, so each kind builds its handles in a form of its own
// (textures contain ":tex", sounds are "name;1;group", compiled scripts and
// meshes use the file name itself).
//
// Exactly one registry exists while the program runs; the platform data
// creates it at start-up and the platform deletes it at teardown.
// GetInstance() hands out the platform's registry while a platform exists.
// Without a platform (tools, tests of a module on its own) it is the
// newest registry still alive; null when there is none.
// Main thread only.
#ifndef GK_CORE_ASSET_ASSETMANAGER_H
#define GK_CORE_ASSET_ASSETMANAGER_H

#include <cstddef>
#include <map>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/str.h"

class TAsset;

class TAssetManager {
public:
    TAssetManager();
    virtual ~TAssetManager();
    TAssetManager(const TAssetManager&) = delete;
    TAssetManager& operator=(const TAssetManager&) = delete;

    static TAssetManager* GetInstance();

    // Registers a weak reference under the handle, replacing what the handle
    // held before. An asset registered under another handle as well stays
    // there too.
    void AddAsset(str handle, boost::shared_ptr<TAsset> asset);
    // The asset of the handle while it is alive, else an empty pointer.
    // Handles compare exactly (case matters). Looking up a handle that is not
    // registered leaves an empty entry for it.
    boost::shared_ptr<TAsset> GetAsset(str handle);
    // Erases the handle's entry, if any.
    void RemoveAsset(str handle);

    // Entries in the map, dead and empty ones included.
    std::size_t GetEntryCount() const { return mAssets.size(); }

private:
    std::map<str, boost::weak_ptr<TAsset>> mAssets;
};

#endif  // GK_CORE_ASSET_ASSETMANAGER_H
