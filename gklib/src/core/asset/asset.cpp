/*
 * Supplies the base answers and empty hooks that each asset kind overrides or defers to.
 */
#include "core/asset/asset.h"

TAssetClassId TAsset::ClassId() { return gkClassIdOf(&TAsset::ClassId); }

const char* TAsset::GetTypeName() { return "TAsset"; }

bool TAsset::IsKindOf(TAssetClassId classId) { return classId == ClassId(); }

TAsset::~TAsset() {}

void TAsset::Release() {}

void TAsset::Restore() {}
