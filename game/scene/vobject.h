// VObject: the game object of the sprite scene, a VSprite whose look and
// content come from a Lua definition table (read through VLuaStyle).
//
// An object carries named visuals (VAsset), each with named states;
// switching the asset or the state sets the sprite's texture or animation,
// registration point, base frame and layer. It owns child objects and text
// sprites (VTextSprite) built from the same definition, and a table of text
// attributes (lower-case keys) that game code reads as free-form settings.
//
// Life: Create (often with empty name and type), LoadFromTable, Init, then
// added to a sprite window or a parent sprite. Loading reads, with the
// object's current value as each key's default:
//   "leaf" "visible" "mouse" "clickable" "continuous" "layer" "type"
//   (depth -1, inherited from the nearest enclosing definition),
//   "spriteLayer" (depth 1), "name" "anchor" "y" "x" "vflip" "hflip" "blend"
//   "alpha" "tint" "rotation" "scale" (depth 0), "assets" (depth -1),
//   "children" and "text" (depth 0), then the attributes (every non-table
//   entry of the definition's own table) and "autoAsset" / "autoState".
// Entries named again reuse the assets, children and text sprites the
// object had under that name; the others are dropped. Loading does not
// switch assets nor call Init.
//
// The constructor's third argument is the sprite layer the object is drawn
// at among its siblings (some callers know it as the object's "id"; it is
// the layer).
//
// Children and text sprites are held twice: in the object's maps (strong)
// and as children of the sprite tree. Every map is ordered by str
// comparison, and every walk over one goes in that order. Main thread only.
#ifndef GAME_SCENE_VOBJECT_H
#define GAME_SCENE_VOBJECT_H

#include <cstdint>
#include <map>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "game/scene/vsprite.h"

class VAsset;
class VLuaStyle;
class VTextSprite;

class VObject : public VSprite {
public:
    typedef std::map<str, boost::shared_ptr<VAsset>> AssetMap;
    typedef std::map<str, boost::shared_ptr<VObject>> ObjectMap;
    typedef std::map<str, boost::shared_ptr<VTextSprite>> TextMap;
    typedef std::map<str, str> AttributeMap;

    static boost::shared_ptr<VObject> Create(str name, str type, int layer);

    // An empty name becomes "object_<type><counter>"; the counter advances
    // for every object made, named or not. Current state "default".
    VObject(str name, str type, int layer);
    ~VObject() override;

    // --- slots of VSprite ---
    // VSprite's drawing; then the current asset's state is marked drawn.
    void Draw(const TDrawSpec& spec, int depth = -1) override;
    // VSprite::Init; the starting visual (the current asset again, else the
    // auto asset, else the first asset); the continuous loop; the children's
    // Init in name order. Text sprites are not initialised.
    void Init() override;
    void SetPosition(const TVec2& position) override;
    // VSprite::Stop, then the current state's base frame.
    void Stop(bool recursive) override;
    // Nothing unless the current state is animated; an empty name plays the
    // state's play function (VSprite's default when it has none).
    void Play(str name, bool loop, bool recursive, int delay) override;

    // --- VObject's own slots, in order ---
    // "all": every asset drops its cached textures; "unused": every asset
    // but the current one (the state is not used then); else that asset
    // drops the state's texture ("all": all of them). Recursive: the
    // children too.
    virtual void Unload(str asset, str state, bool recursive);
    // Shares the assets, switches the target to this object's asset and
    // state, copies type, continuous flag, attributes the target lacks,
    // children (new copies) and text sprites (new copies); last
    // VSprite::CopyTo. Children and text sprites the target had leave its
    // sprite tree first.
    virtual void CopyTo(boost::shared_ptr<VObject> target);
    virtual void LoadFromTable(boost::shared_ptr<VLuaStyle> definition);
    // The value under the lower-cased name when not empty, else the default.
    virtual str GetAttribute(str name, str defaultValue);
    virtual void SetAttribute(str name, str value);
    // The named asset becomes current (none: no texture, no current asset);
    // its state, or the fallback, sets centre, texture, base frame, layer and
    // current state; when it has neither, only the current asset changed.
    // Continuous: the loop starts again.
    virtual void SwitchAsset(str asset, str state, str fallback);
    // SwitchAsset on the current asset; nothing without one.
    virtual void SwitchState(str state, str fallback);
    virtual bool HasAsset(str asset);
    virtual void AddAsset(str asset, boost::shared_ptr<VAsset> visual);
    // A leaf child showing the same shared asset, entered as the asset's
    // name, else "<asset>_0", "<asset>_1" ... the first free; null when the
    // object has no such asset.
    virtual boost::shared_ptr<VObject> AddAssetLeaf(str asset, str state, int layer);

    // --- non-virtual ---
    // "all": every asset preloads the state ("all": every state); else that
    // asset. Recursive: the children too.
    void Preload(str asset, str state, bool recursive);
    // VSprite's CopyTo slot: copies onto a VObject target as above, onto any
    // other sprite only what VSprite copies.
    void CopyTo(boost::shared_ptr<VSprite> target) override;

    boost::shared_ptr<VObject> GetObjectRef() { return GetCast<VObject>(); }
    const str& GetType() const { return mType; }
    void SetType(const str& type) { mType = type; }
    const str& GetCurrentState() const { return mCurrentState; }
    boost::shared_ptr<VAsset> GetCurrentAsset() const { return mCurrentAsset; }
    const str& GetAutoState() const { return mAutoState; }
    const str& GetAutoAsset() const { return mAutoAsset; }
    bool IsContinuous() const { return mContinuous; }
    void SetContinuous(bool continuous) { mContinuous = continuous; }
    const AssetMap& GetAssets() const { return mAssets; }
    const ObjectMap& GetChildObjects() const { return mChildObjects; }
    const TextMap& GetTextSprites() const { return mTextSprites; }
    const AttributeMap& GetAttributes() const { return mAttributes; }
    // The child object / text sprite entered under that name; null if none.
    boost::shared_ptr<VObject> GetChildObject(str name) const;
    boost::shared_ptr<VTextSprite> GetTextSprite(str name) const;

    static uint32_t mObjCnt;

protected:
    str mType;
    str mCurrentState;
    str mAutoState;
    str mAutoAsset;
    AssetMap mAssets;
    boost::shared_ptr<VAsset> mCurrentAsset;
    ObjectMap mChildObjects;
    TextMap mTextSprites;
    bool mContinuous = false;
    AttributeMap mAttributes;
};

#endif  // GAME_SCENE_VOBJECT_H
