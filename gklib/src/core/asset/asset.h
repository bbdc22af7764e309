// TAsset: a resource that several parts of the program share and that is
// loaded from a named file (a texture, an animation, a sound, a mesh, a
// compiled script).
//
// Lifetime rule: an asset is always owned through boost::shared_ptr and lives
// exactly as long as somebody holds one. The registry (TAssetManager) keeps
// only weak references, so asking for a handle again while the asset lives
// yields the same object. Each kind's loader (a static Get of the kind) builds
// the handle, asks the registry and, on a miss or a live asset of another
// kind, loads the file and registers the new object.
//
// Class identity: each asset class has a static ClassId() returning the
// address of that very function as a pointer-sized number, unique to the
// class. IsKindOf(id) accepts the class's own id and defers to its base:
//
//   TAssetClassId TSound::ClassId() { return gkClassIdOf(&TSound::ClassId); }
//   bool TSound::IsKindOf(TAssetClassId id) {
//       return id == ClassId() || TAsset::IsKindOf(id);
//   }
#ifndef GK_CORE_ASSET_ASSET_H
#define GK_CORE_ASSET_ASSET_H

#include <cstdint>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

// A class id: the address of the class's ClassId function.
typedef uintptr_t TAssetClassId;

template <typename Function>
inline TAssetClassId gkClassIdOf(Function* function) {
    return reinterpret_cast<TAssetClassId>(function);
}

class TAsset : public boost::enable_shared_from_this<TAsset> {
public:
    TAsset() = default;
    TAsset(const TAsset&) = delete;
    TAsset& operator=(const TAsset&) = delete;

    static TAssetClassId ClassId();

    // The class name ("TAsset" for the base).
    virtual const char* GetTypeName();
    // True for this class's id and the ids of its bases.
    virtual bool IsKindOf(TAssetClassId classId);
    virtual ~TAsset();
    // Gives up what the asset keeps in the graphics device or other volatile
    // places; Restore() rebuilds it. Both do nothing in the base.
    virtual void Release();
    virtual void Restore();

    // The asset as a shared pointer of the requested kind when IsKindOf holds
    // for Kind::ClassId(), else an empty pointer. An asset that no shared
    // pointer owns (still being built, or not made by a loader) gives an
    // empty pointer too.
    template <class Kind>
    boost::shared_ptr<Kind> GetCast() {
        if (!IsKindOf(Kind::ClassId())) {
            return boost::shared_ptr<Kind>();
        }
        return boost::static_pointer_cast<Kind>(weak_from_this().lock());
    }
};

// GetCast on a pointer that may be empty: an empty pointer gives an empty one.
template <class Kind>
inline boost::shared_ptr<Kind> gkAssetCast(const boost::shared_ptr<TAsset>& asset) {
    return asset ? asset->GetCast<Kind>() : boost::shared_ptr<Kind>();
}

#endif  // GK_CORE_ASSET_ASSET_H
