// VBackground: the shop's scenery. One object drawn behind everything
// (sprite layer -1000 unless its table says otherwise) and two sets of
// separate scene objects read from the same table: the static pieces
// ("statics") and the animated pieces ("anims"), each registered with the
// scene as a root object of its own so that it sorts by its own layer.
//
// The background shows one of three looks, "default", "upgrade1" or
// "upgrade2", after the decoration upgrades "kBackground1" and
// "kBackground2"; a static piece shows only while the upgrade it names is
// active. Without an upgrade manager the look and the pieces stay as
// loaded.
#ifndef GK_GAME_SHOP_VBACKGROUND_H
#define GK_GAME_SHOP_VBACKGROUND_H

#include <map>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "game/scene/vobject.h"
#include "game/scene/vspritespider.h"

class VSpriteManager;

class VBackground : public VObject {
public:
    typedef std::map<str, boost::shared_ptr<VObject>> PieceMap;

    // Switches every object it visits to one state.
    class VStateSpider : public VSpriteSpider {
    public:
        static boost::shared_ptr<VStateSpider> Create(str state);
        explicit VStateSpider(str state) : mState(state) {}
        // SwitchState(state, "default") for a VObject; always true.
        bool Process(boost::shared_ptr<VSprite> sprite) override;

    private:
        str mState;
    };

    static const int kLayer = -1000;
    static constexpr const char* kUpgrade1 = "kBackground1";
    static constexpr const char* kUpgrade2 = "kBackground2";

    static boost::shared_ptr<VBackground> Create();
    VBackground();
    ~VBackground() override;

    // The background's own definition, then the pieces of "statics" and
    // "anims" made afresh (the old ones leave the scene) and added to the
    // current scene; the looks' textures preloaded.
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;
    // VObject::Init, then the look and the static pieces follow the
    // upgrades.
    void Init() override;
    // A new scene takes the static pieces along.
    void SetManager(boost::shared_ptr<VSpriteManager> manager) override;
    void Update(bool paused) override;

    // Every piece leaves the scene it is registered with.
    void RemoveObjects();
    // "upgrade2", "upgrade1" or "default" after the active upgrades.
    str GetLook();

    const PieceMap& GetStatics() const { return mStatics; }
    const PieceMap& GetAnims() const { return mAnims; }

private:
    PieceMap mAnims;
    PieceMap mStatics;
};

#endif  // GK_GAME_SHOP_VBACKGROUND_H
