#include "core/asset/assetmanager.h"

#include "core/asset/asset.h"

TAssetManager* TAssetManager::sInstance = nullptr;

TAssetManager::TAssetManager() { sInstance = this; }

TAssetManager::~TAssetManager() {
    if (sInstance == this) {
        sInstance = nullptr;
    }
}

TAssetManager* TAssetManager::GetInstance() { return sInstance; }

void TAssetManager::AddAsset(str handle, boost::shared_ptr<TAsset> asset) { mAssets[handle] = asset; }

boost::shared_ptr<TAsset> TAssetManager::GetAsset(str handle) { return mAssets[handle].lock(); }

void TAssetManager::RemoveAsset(str handle) { mAssets.erase(handle); }
