/*
 * Maps handle text to weakly held assets and decides which registry is current. Each registry
 * enters a list when built and leaves it when destroyed; GetInstance falls back to that list when
 * the platform offers none.
 */
#include "core/asset/assetmanager.h"

#include "core/platform/platform.h"

#include <algorithm>
#include <vector>

#include "core/asset/asset.h"

namespace {

// Registries alive without a platform, oldest first: when the newest goes,
// the one before it is the instance again.
std::vector<TAssetManager*>& Live() {
    // Built on first use, so it is ready even for a registry constructed during static
    // initialisation.
    static std::vector<TAssetManager*> registries;
    return registries;
}

}  // namespace

TAssetManager::TAssetManager() { Live().push_back(this); }

TAssetManager::~TAssetManager() {
    std::vector<TAssetManager*>& live = Live();
    // Removed by value, as registries need not die in reverse order of creation.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TAssetManager* TAssetManager::GetInstance() {
    if (TPlatform* platform = TPlatform::GetInstance()) {
        if (TAssetManager* registry = platform->GetAssetManager()) return registry;
    }
    return Live().empty() ? nullptr : Live().back();
}

void TAssetManager::AddAsset(str handle, boost::shared_ptr<TAsset> asset) { mAssets[handle] = asset; }

boost::shared_ptr<TAsset> TAssetManager::GetAsset(str handle) { return mAssets[handle].lock(); }

void TAssetManager::RemoveAsset(str handle) { mAssets.erase(handle); }
