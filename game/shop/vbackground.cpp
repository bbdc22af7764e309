#include "game/shop/vbackground.h"

#include "core/script/luaobjectwrapper.h"
#include "core/script/luatable.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"

namespace {

// Reads every table entry of `group` into a new object stored under the
// lower-cased key and registered with the scene (when there is one).
void LoadPieces(boost::shared_ptr<VLuaStyle> group, VBackground::PieceMap& pieces,
                boost::shared_ptr<VSpriteManager> scene) {
    if (!group || !group->Exists()) {
        return;
    }
    TLuaObjectWrapper* key = nullptr;
    while (TLuaObjectWrapper* value = group->GetNext(&key)) {
        if (!value->IsTable()) {
            delete value;
            continue;
        }
        str name = key->AsString();
        name.downcase();
        value->Push();
        TLuaTable* table = new TLuaTable(value->GetState());
        delete value;
        boost::shared_ptr<VObject> piece = VObject::Create(str(), str(), 0);
        piece->LoadFromTable(VLuaStyle::Adopt(table, group));
        pieces[name] = piece;
        if (scene) {
            scene->AddObject(piece);
        }
    }
    delete key;
}

void RemovePieces(VBackground::PieceMap& pieces) {
    for (auto& entry : pieces) {
        if (boost::shared_ptr<VSpriteManager> scene = entry.second->GetManager()) {
            scene->RemoveObject(entry.second);
        }
    }
}

}  // namespace

boost::shared_ptr<VBackground::VStateSpider> VBackground::VStateSpider::Create(str state) {
    return boost::shared_ptr<VStateSpider>(new VStateSpider(state));
}

bool VBackground::VStateSpider::Process(boost::shared_ptr<VSprite> sprite) {
    if (boost::shared_ptr<VObject> object = boost::dynamic_pointer_cast<VObject>(sprite)) {
        object->SwitchState(mState, str("default"));
    }
    return true;
}

boost::shared_ptr<VBackground> VBackground::Create() {
    return boost::static_pointer_cast<VBackground>((new VBackground)->GetRef());
}

VBackground::VBackground() : VObject(str(), str("background"), 0) { SetSpriteLayer(kLayer); }

VBackground::~VBackground() = default;

void VBackground::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    VObject::LoadFromTable(style);
    RemoveObjects();
    mStatics.clear();
    mAnims.clear();
    if (style && style->Exists()) {
        boost::shared_ptr<VSpriteManager> scene = GetManager();
        LoadPieces(style->GetStyle("statics", -1), mStatics, scene);
        LoadPieces(style->GetStyle("anims", -1), mAnims, scene);
    }
    // The looks' textures are preloaded after the upgrades, which the
    // program cannot ask yet: nothing is preloaded without them.
}

void VBackground::Init() {
    VObject::Init();
    // Without an upgrade manager the look and the static pieces stay as
    // loaded.
}

void VBackground::SetManager(boost::shared_ptr<VSpriteManager> manager) {
    boost::shared_ptr<VSpriteManager> current = GetManager();
    if (manager != current) {
        for (auto& entry : mStatics) {
            if (current) {
                current->RemoveObject(entry.second);
            }
            if (manager) {
                manager->AddObject(entry.second);
            }
        }
    }
    VObject::SetManager(manager);
}

void VBackground::Update(bool paused) { VSprite::Update(paused); }

void VBackground::RemoveObjects() {
    RemovePieces(mStatics);
    RemovePieces(mAnims);
}
