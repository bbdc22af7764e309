// TAssetMap: keeps a set of assets loaded and alive while the map lives.
//
// An asset is added as an object or by file name. For a name, the map finds
// the file (trying ".xml", ".anm", ".jpg", ".png", ".ogg", ".mesh", ".lua"
// in this order when the name does not exist as it is), lets the extension
// choose the loader (textures, animations, sounds, compiled scripts,
// meshes), registers the result in the asset registry under the name it was
// asked for as well, and holds a share of it. So once "ui/ok" has been
// loaded from "ui/ok.png", TTexture::Get("ui/ok") finds it while the map
// lives. Text after a "?" is kept as options and passed to the loader with
// the file name. Main thread only.
#ifndef GK_CORE_ASSET_ASSETMAP_H
#define GK_CORE_ASSET_ASSETMAP_H

#include <map>

#include <boost/shared_ptr.hpp>

#include "core/asset/asset.h"
#include "core/base/str.h"

class TAssetMap {
public:
    TAssetMap();
    // Releases every asset.
    virtual ~TAssetMap();
    TAssetMap(const TAssetMap&) = delete;
    TAssetMap& operator=(const TAssetMap&) = delete;

    // With an asset: stores it under the name (replacing an earlier one)
    // and nothing else. Without: loads the named file as described above.
    // Failures are only logged: "TAssetMap::AddAsset: Failed to find asset
    // %s with any standard extension (jpg/png/anm/xml/ogg/mesh)" and
    // "TAssetMap::AddAsset: Error loading %s"; the map is left unchanged.
    void AddAsset(str name, boost::shared_ptr<TAsset> asset = boost::shared_ptr<TAsset>());
    // AddAsset by name for each entry of a list ended by a null entry.
    void AddAssets(const char** names);

    // The asset stored under the key (backslashes written as slashes), or
    // an empty pointer.
    boost::shared_ptr<TAsset> GetAsset(str name) const;
    std::size_t GetCount() const { return mAssets.size(); }

private:
    std::map<str, boost::shared_ptr<TAsset>> mAssets;
};

#endif  // GK_CORE_ASSET_ASSETMAP_H
