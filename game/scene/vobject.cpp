/*
 * Builds a sprite object from a Lua definition and shows one state of one of its named assets.
 * LoadFromTable fills the maps, and Init then picks the starting picture; later changes go through
 * SwitchAsset, which finds the asset by name and sets texture, centre, frame and layer. Children
 * and text sprites sit both in the maps and in the sprite tree, so code that drops one must take
 * it out of both. CopyTo and AddAssetLeaf share assets instead of copying them, so reloading or
 * unloading one affects its other holders.
 */
#include "game/scene/vobject.h"

#include "core/render/texture.h"
#include "core/script/luaobjectwrapper.h"
#include "core/script/luatable.h"
#include "game/scene/vasset.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vtextsprite.h"

uint32_t VObject::mObjCnt = 0;

namespace {

const char* const kDefault = "default";
const char* const kAll = "all";
const char* const kUnused = "unused";

bool IsEmpty(const str& text) { return text.length() == 0; }

str Lower(str text) {
    text.downcase();
    return text;
}

// A new style over the table a wrapper holds (which it consumes), enclosed
// by `parent`.
boost::shared_ptr<VLuaStyle> EntryStyle(TLuaObjectWrapper* value, boost::shared_ptr<VLuaStyle> parent) {
    value->Push();
    TLuaTable* table = new TLuaTable(value->GetState());
    delete value;
    return VLuaStyle::Adopt(table, parent);
}

// Calls visit(lower-cased key, entry style) for every table entry of the
// style's own table, in table order.
template <class Visit>
void ForEachTableEntry(boost::shared_ptr<VLuaStyle> style, Visit visit) {
    // GetNext takes the last key back to find the next entry, so the key is kept from round to
    // round and deleted after the loop; each value is deleted here or consumed by EntryStyle.
    // Entry styles link to `style` only weakly, and the parameter held by value keeps it alive
    // during visit.
    TLuaObjectWrapper* key = nullptr;
    while (TLuaObjectWrapper* value = style->GetNext(&key)) {
        if (!value->IsTable()) {
            delete value;
            continue;
        }
        const str name = Lower(key->AsString());
        visit(name, EntryStyle(value, style));
    }
    delete key;
}

// Entry `index` of a table as a number, the default when absent.
float Entry(TLuaTable* table, int index, float defaultValue) {
    return static_cast<float>(table->GetNumber(double(index), defaultValue));
}

}  // namespace

boost::shared_ptr<VObject> VObject::Create(str name, str type, int layer) {
    return boost::static_pointer_cast<VObject>((new VObject(name, type, layer))->GetRef());
}

// The base class is built first, so the name uses the parameter `type` and the counter before it
// advances: type "autochild" with the counter at 7 gives "object_autochild7".
VObject::VObject(str name, str type, int layer)
    : VSprite(
          IsEmpty(name) ? str::getFormatted("object_%s%i", type.c_str(), static_cast<int>(mObjCnt)) : name,
          layer),
      mType(type),
      mCurrentState(kDefault) {
    ++mObjCnt;
}

VObject::~VObject() {}

// --- slots of VSprite --------------------------------------------------------------

void VObject::Draw(const TDrawSpec& spec, int depth) {
    VSprite::Draw(spec, depth);
    if (mCurrentAsset) {
        mCurrentAsset->SetUsed(mCurrentState, true);
    }
}

void VObject::Init() {
    VSprite::Init();
    if (mCurrentAsset) {
        // The asset is looked up again under its own name, so after a reload that dropped it from
        // the map the object ends with neither texture nor current asset.
        const str name = mCurrentAsset->GetName();
        mCurrentAsset.reset();
        SwitchAsset(name, mCurrentState, kDefault);
    } else if (!IsEmpty(mAutoAsset)) {
        SwitchAsset(mAutoAsset, mAutoState, kDefault);
    } else if (!mAssets.empty()) {
        SwitchAsset(mAssets.begin()->first, mAutoState, kDefault);
    }
    if (mContinuous) {
        Play(str(), true, false, 0);
    }
    // A child's Init may change the map (a subclass adding leaves): walk a copy.
    const ObjectMap children = mChildObjects;
    for (const auto& child : children) {
        child.second->Init();
    }
}

void VObject::SetPosition(const TVec2& position) { VSprite::SetPosition(position); }

void VObject::Stop(bool recursive) {
    VSprite::Stop(recursive);
    if (mCurrentAsset) {
        SetCurrentFrame(mCurrentAsset->GetBaseFrame(mCurrentState, 0));
    }
}

void VObject::Play(str name, bool loop, bool recursive, int delay) {
    // The return comes before VSprite::Play, so a recursive call also goes no further when this
    // object's current state is not animated.
    if (!mCurrentAsset || !mCurrentAsset->IsAnimated(mCurrentState)) {
        return;
    }
    if (IsEmpty(name)) {
        name = mCurrentAsset->GetFunction(mCurrentState);
    }
    VSprite::Play(name, loop, recursive, delay);
}

void VObject::CopyTo(boost::shared_ptr<VSprite> target) {
    boost::shared_ptr<VObject> object = boost::dynamic_pointer_cast<VObject>(target);
    if (object) {
        CopyTo(object);
    } else {
        VSprite::CopyTo(target);
    }
}

// --- VObject's own slots --------------------------------------------------------

void VObject::Unload(str asset, str state, bool recursive) {
    if (asset == kAll || asset == kUnused) {
        // The current asset is recognised by pointer, and on recursion each child spares its own
        // current one.
        const bool keepCurrent = asset == kUnused;
        for (const auto& entry : mAssets) {
            if (keepCurrent && entry.second == mCurrentAsset) {
                continue;
            }
            entry.second->UnloadAsset(kAll);
        }
    } else {
        auto it = mAssets.find(asset);
        if (it != mAssets.end()) {
            it->second->UnloadAsset(state);
        }
    }
    if (recursive) {
        for (const auto& child : mChildObjects) {
            child.second->Unload(asset, state, true);
        }
    }
}

void VObject::Preload(str asset, str state, bool recursive) {
    if (asset == kAll) {
        for (const auto& entry : mAssets) {
            entry.second->PreLoadAsset(state);
        }
    } else {
        auto it = mAssets.find(asset);
        if (it != mAssets.end()) {
            it->second->PreLoadAsset(state);
        }
    }
    if (recursive) {
        for (const auto& child : mChildObjects) {
            child.second->Preload(asset, state, true);
        }
    }
}

void VObject::CopyTo(boost::shared_ptr<VObject> target) {
    if (target && target.get() != this) {
        // Must come before SwitchAsset, which looks the name up in the target's map.
        target->mAssets = mAssets;
        if (mCurrentAsset) {
            target->SwitchAsset(mCurrentAsset->GetName(), mCurrentState, kDefault);
        }
        target->mType = mType;
        // The target's former children leave its sprite tree with the map:
        // left there they would still be drawn and hit with no name to reach
        // them, and a second copy would add its children beside them.
        for (const auto& child : target->mChildObjects) {
            target->RemoveChild(child.second);
        }
        target->mChildObjects.clear();
        target->mContinuous = mContinuous;
        for (const auto& attribute : mAttributes) {
            target->mAttributes.insert(attribute);  // the target's own value wins
        }
        for (const auto& child : mChildObjects) {
            // The nested CopyTo repeats this for grandchildren, so the whole subtree is duplicated
            // under the same entry names.
            boost::shared_ptr<VObject> copy = VObject::Create(str(), str(), 0);
            child.second->CopyTo(copy);
            target->mChildObjects[child.first] = copy;
            target->AddChild(copy);
        }
        for (const auto& text : mTextSprites) {
            boost::shared_ptr<VTextSprite> copy = VTextSprite::Create();
            copy->CopyStyle(text.second, true);
            auto old = target->mTextSprites.find(text.first);
            if (old != target->mTextSprites.end()) {
                target->RemoveChild(old->second);  // replaced: out of the tree too
            }
            target->mTextSprites[text.first] = copy;
            target->AddChild(copy);
        }
    }
    // The qualified call is needed: an unqualified one would choose this same overload again and
    // never end.
    VSprite::CopyTo(target);
}

void VObject::LoadFromTable(boost::shared_ptr<VLuaStyle> definition) {
    // The old maps are set aside so that entries named again can be reused below; the rest are
    // released with these locals. With a null or empty definition the object ends without entries
    // in the three maps, and its plain fields keep their values.
    AssetMap oldAssets;
    ObjectMap oldChildren;
    TextMap oldTexts;
    oldAssets.swap(mAssets);
    oldChildren.swap(mChildObjects);
    oldTexts.swap(mTextSprites);
    for (const auto& child : oldChildren) {
        RemoveChild(child.second);
    }
    for (const auto& text : oldTexts) {
        RemoveChild(text.second);
    }
    if (!definition || !definition->Exists()) {
        return;
    }

    mLeaf = definition->GetBoolean("leaf", mLeaf, -1);
    TSprite::SetVisible(definition->GetBoolean("visible", mVisible, -1));
    mMouse = definition->GetBoolean("mouse", mMouse, -1);
    mClickable = definition->GetBoolean("clickable", mClickable, -1);
    mContinuous = definition->GetBoolean("continuous", mContinuous, -1);
    SetLayer(definition->GetNumber<int>("layer", mLayer, -1));
    mType = definition->GetString("type", mType, -1);
    // A child's entry is enclosed by the style of the "children" table and only then by the parent
    // object's, so depth 1 looks in that table and not in the parent's own.
    mSpriteLayer = definition->GetNumber<int>("spriteLayer", mSpriteLayer, 1);
    // Depth 0 keeps name and placement out of inheritance: a child without "x" keeps its current x
    // and does not take the parent's.
    mName = definition->GetString("name", mName, 0);
    mAnchorName = definition->GetString("anchor", mAnchorName, 0);
    const TVec2 position = GetPosition();
    const float y = definition->GetNumber<float>("y", position.y, 0);
    const float x = definition->GetNumber<float>("x", position.x, 0);
    SetPosition(TVec2(x, y));
    const bool vflip = definition->GetBoolean("vflip", false, 0);
    const bool hflip = definition->GetBoolean("hflip", false, 0);
    SetFlip(hflip, vflip);
    mDrawSpec.mBlendMode = definition->GetNumber<int>("blend", mDrawSpec.mBlendMode, 0);
    SetAlpha(definition->GetNumber<float>("alpha", GetAlpha(), 0));
    mDrawSpec.mTint = definition->GetColor("tint", mDrawSpec.mTint, 0);
    // GetTable hands over a new reference, hence the delete. Missing entries read as 0, so {90}
    // gives 90, 0, 0.
    if (TLuaTable* rotation = definition->GetTable("rotation", 0)) {
        SetRotation(Entry(rotation, 1, 0), Entry(rotation, 2, 0), Entry(rotation, 3, 0));
        delete rotation;
    }
    if (TLuaTable* scale = definition->GetTable("scale", 0)) {
        // Both factors come from the first entry.
        const float factor = Entry(scale, 1, 1);
        SetScale(factor, factor);
        delete scale;
    }

    // An asset named again is reloaded in place, so objects sharing it through CopyTo see the new
    // definition too. Searches from an entry climb through the "assets" table to this definition,
    // even when that table was itself inherited.
    ForEachTableEntry(definition->GetStyle("assets", -1), [&](const str& name,
                                                              boost::shared_ptr<VLuaStyle> entry) {
        auto old = oldAssets.find(name);
        boost::shared_ptr<VAsset> asset = old != oldAssets.end() ? old->second : VAsset::Create(name, true);
        asset->LoadFromTable(entry, false);
        AddAsset(name, asset);
    });
    ForEachTableEntry(definition->GetStyle("children", 0),
                      [&](const str& name, boost::shared_ptr<VLuaStyle> entry) {
                          auto old = oldChildren.find(name);
                          boost::shared_ptr<VObject> child =
                              old != oldChildren.end() ? old->second : VObject::Create(name, "autochild", 0);
                          // The child loads its own subtree before it joins this one. Its map key
                          // stays the lower-cased entry name even when its "name" entry renames
                          // the sprite.
                          child->LoadFromTable(entry);
                          mChildObjects[name] = child;
                          AddChild(child);
                      });
    ForEachTableEntry(
        definition->GetStyle("text", 0), [&](const str& name, boost::shared_ptr<VLuaStyle> entry) {
            auto old = oldTexts.find(name);
            boost::shared_ptr<VTextSprite> text = old != oldTexts.end() ? old->second : VTextSprite::Create();
            text->LoadFromTable(entry);
            mTextSprites[name] = text;
            AddChild(text);
        });

    // Every plain entry of the definition's own table is an attribute.
    TLuaObjectWrapper* key = nullptr;
    // Keys already read above are entered as well, so a plain "x" is also an attribute. The map is
    // not cleared first: an attribute from an earlier load stays until its key is set again.
    while (TLuaObjectWrapper* value = definition->GetNext(&key)) {
        const str name = Lower(key->AsString());
        if (!IsEmpty(name) && !value->IsTable()) {
            mAttributes[name] = value->AsString();
        }
        delete value;
    }
    delete key;

    mAutoAsset = definition->GetString("autoAsset", str(), 0);
    mAutoState = definition->GetString("autoState", str(), 0);
}

str VObject::GetAttribute(str name, str defaultValue) {
    // An entry holding empty text counts as absent here, yet it stays in the map, where a CopyTo
    // onto this object will not replace it.
    auto it = mAttributes.find(Lower(name));
    return it == mAttributes.end() || IsEmpty(it->second) ? defaultValue : it->second;
}

void VObject::SetAttribute(str name, str value) { mAttributes[Lower(name)] = value; }

void VObject::SwitchAsset(str asset, str state, str fallback) {
    // The name is used as given, while LoadFromTable enters lower-cased names: an asset written
    // "Body" in the table is entered as "body".
    auto it = mAssets.find(asset);
    mCurrentAsset = it == mAssets.end() ? boost::shared_ptr<VAsset>() : it->second;
    if (!mCurrentAsset) {
        SetTexture(boost::shared_ptr<TTexture>());
    } else {
        // Asked for "open" with the fallback "default", an asset that has only "default" shows
        // that; one with neither leaves the former texture, frame and state in place.
        const str chosen = mCurrentAsset->HasState(state) ? state : fallback;
        if (mCurrentAsset->HasState(chosen)) {
            // The asset may go while the texture is set (a hook reloading
            // the object): hold it.
            const boost::shared_ptr<VAsset> visual = mCurrentAsset;
            TVec2 point;
            if (visual->GetRegPoint(chosen, point)) {
                mDrawSpec.mCentre = point;
                mDrawSpec.mFlags |= TDrawSpec::kUseCentre;
            }
            SetTexture(visual->GetTexture(chosen));
            SetCurrentFrame(visual->GetBaseFrame(chosen, GetCurrentFrame()));
            SetLayer(visual->GetLayer(chosen, mLayer));
            mCurrentState = chosen;
        }
    }
    if (mContinuous) {
        // Play reads mCurrentState, so it must follow the change above; for a state without
        // animation it does nothing.
        Play(str(), true, false, 0);
    }
}

void VObject::SwitchState(str state, str fallback) {
    if (mCurrentAsset) {
        SwitchAsset(mCurrentAsset->GetName(), state, fallback);
    }
}

bool VObject::HasAsset(str asset) { return mAssets.count(asset) != 0; }

void VObject::AddAsset(str asset, boost::shared_ptr<VAsset> visual) { mAssets[asset] = visual; }

boost::shared_ptr<VObject> VObject::AddAssetLeaf(str asset, str state, int layer) {
    if (!HasAsset(asset)) {
        return boost::shared_ptr<VObject>();
    }
    boost::shared_ptr<VObject> leaf = VObject::Create(str(), mType, layer);
    leaf->SetLeaf(true);
    AddChild(leaf);
    // SwitchAsset looks only in the leaf's own map, so the asset has to be entered there first.
    leaf->AddAsset(asset, mAssets[asset]);
    leaf->SwitchAsset(asset, state, kDefault);
    str key = asset;
    // With "body" taken, the loop tries "body_0", then "body_1". The map entry is what lets Init,
    // Unload and Preload reach the leaf.
    for (int i = 0; mChildObjects.count(key) != 0; ++i) {
        key = str::getFormatted("%s_%i", asset.c_str(), i);
    }
    mChildObjects[key] = leaf;
    return leaf;
}

boost::shared_ptr<VObject> VObject::GetChildObject(str name) const {
    auto it = mChildObjects.find(name);
    return it == mChildObjects.end() ? boost::shared_ptr<VObject>() : it->second;
}

boost::shared_ptr<VTextSprite> VObject::GetTextSprite(str name) const {
    // Text sprites loaded from a definition are entered under lower-cased names, and the name
    // asked for is not changed here.
    auto it = mTextSprites.find(name);
    return it == mTextSprites.end() ? boost::shared_ptr<VTextSprite>() : it->second;
}
