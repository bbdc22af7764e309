/*
 * Loads the shop's scenery and keeps it in step with the decoration upgrades. Loading fills two
 * maps with separate scene objects and preloads the textures that may be needed; Init then
 * switches the background to the current look and shows or hides the static pieces. The maps hold
 * the pieces while the scene has them registered, so pieces must be taken out of the scene before
 * the maps are cleared. Loading without a scene is allowed: SetManager registers the static pieces
 * later.
 */
#include "game/shop/vbackground.h"

#include "game/progress/vupgrademanager.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vstyleentries.h"
#include "game/shop/shopwindow.h"

namespace {

// Reads every table entry of `group` into a new object stored under the
// lower-cased key and registered with the scene (when there is one).
void LoadPieces(boost::shared_ptr<VLuaStyle> group, VBackground::PieceMap& pieces,
                boost::shared_ptr<VSpriteManager> scene) {
    ForEachStyleEntry(group, [&](const str& name, boost::shared_ptr<VLuaStyle> entry) {
        boost::shared_ptr<VObject> piece = VObject::Create(str(), str(), 0);
        piece->LoadFromTable(entry);
        pieces[name] = piece;
        if (scene) {
            scene->AddObject(piece);
        }
    });
}

// Asks each piece for its own scene, and skips one that has none. The map keeps its entries;
// LoadFromTable clears it afterwards.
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
    // Sprites that are not VObjects have no state to switch and are passed over.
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
    // Must come before the clears, since the maps are how the old pieces are found.
    RemoveObjects();
    mStatics.clear();
    mAnims.clear();
    // A missing table leaves both maps empty, but the preloading below still runs.
    if (style && style->Exists()) {
        boost::shared_ptr<VSpriteManager> scene = GetManager();
        LoadPieces(style->GetStyle("statics", -1), mStatics, scene);
        LoadPieces(style->GetStyle("anims", -1), mAnims, scene);
    }
    VUpgradeManager* upgrades = VUpgradeManager::Peek();
    if (!upgrades) {
        return;
    }
    const str aesthetic("aesthetic");
    const bool a1 = upgrades->IsActive(str(kUpgrade1), aesthetic);
    const bool a2 = upgrades->IsActive(str(kUpgrade2), aesthetic);
    const bool v1 = upgrades->IsAvailable(str(kUpgrade1), aesthetic);
    const bool v2 = upgrades->IsAvailable(str(kUpgrade2), aesthetic);
    const bool endless = ShopWindow::IsEndlessMode();
    const bool prelevel = ShopWindow::NeedPrelevel();
    const str asset("background");
    // Besides the active look, this loads looks that could be switched to soon: all of them in
    // endless mode, available ones before a level that needs a prelevel. With no upgrade active in
    // endless mode all three are loaded; with the second upgrade active only "upgrade2" is,
    // because both later tests require it to be inactive.
    if (a2 || endless || (v2 && prelevel)) {
        Preload(asset, str("upgrade2"), false);
    }
    if (!a2 && (a1 || endless || (v1 && prelevel))) {
        Preload(asset, str("upgrade1"), false);
    }
    if (!a1 && !a2) {
        Preload(asset, str("default"), false);
    }
}

// The second upgrade wins when both are active, and without an upgrade manager the answer is
// "default".
str VBackground::GetLook() {
    VUpgradeManager* upgrades = VUpgradeManager::Peek();
    const str aesthetic("aesthetic");
    if (upgrades && upgrades->IsActive(str(kUpgrade2), aesthetic)) {
        return str("upgrade2");
    }
    if (upgrades && upgrades->IsActive(str(kUpgrade1), aesthetic)) {
        return str("upgrade1");
    }
    return str("default");
}

void VBackground::Init() {
    VObject::Init();
    VUpgradeManager* upgrades = VUpgradeManager::Peek();
    if (!upgrades) {
        return;
    }
    const str look = GetLook();
    SwitchState(look, str("default"));
    for (auto& entry : mStatics) {
        const boost::shared_ptr<VObject>& piece = entry.second;
        // A piece that names no category is looked up among the "aesthetic" upgrades.
        const str category = piece->GetAttribute(str("category"), str("aesthetic"));
        const str upgrade = piece->GetAttribute(str("upgrade"), str());
        const bool shown = upgrades->IsActive(upgrade, category);
        if (shown) {
            piece->SwitchState(look, str("default"));
            piece->Init();
            // The children are switched to the same look as the piece itself, through the spider.
            piece->ForEachChild(VStateSpider::Create(look), true);
        } else {
            piece->Stop(true);
        }
        piece->SetVisible(shown);
    }
}

// Reads the old scene first, because the base call at the end replaces it. A null manager only
// takes the static pieces out, and setting the same scene again leaves them alone.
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

// Names VSprite's version directly, so an Update defined in VObject would not run here.
void VBackground::Update(bool paused) { VSprite::Update(paused); }

void VBackground::RemoveObjects() {
    RemovePieces(mStatics);
    RemovePieces(mAnims);
}
