// The machines' fixture shop: what the machine and chocolate tests run on
// without a gameplay screen. A fake platform timer with a started scene
// clock that the tests move on, the platform (its random generator seeded
// on demand), the null display, the level asset catalogue with blank
// textures under file names, the tuning values, a Lua state to write
// definitions in, and the shop services with a settable set of active
// upgrades and tutorial flag. A recording tutorial listener notes every
// hook it hears.
#ifndef GK_TESTS_GAME_SUPPORT_FIXTURESHOP_H
#define GK_TESTS_GAME_SUPPORT_FIXTURESHOP_H

#include <set>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <lua.hpp>

#include "core/asset/assetmanager.h"
#include "core/base/str.h"
#include "core/platform/clock.h"
#include "game/machines/vshopservices.h"
#include "game/progress/vtutoriallistener.h"
#include "gklib/support/fake_time.h"

class TPlatform;
class TScript;
class TTexture;
class VLuaStyle;
class VSprite;

// Upgrades by lower-cased "name/category"; the tutorial flag.
class FixtureServices : public VShopServices {
public:
    bool IsUpgradeActive(str name, str category) override;
    bool TutorialInEffect() override { return tutorial; }

    void Activate(const std::string& name, const std::string& category = "station");
    void Deactivate(const std::string& name, const std::string& category = "station");

    std::set<std::string> active;
    bool tutorial = false;
    // Every question asked, as "name/category" in the caller's spelling.
    std::vector<std::string> asked;
};

// Notes "resume <0|1> <sprite name>" and "arrival <sprite name>".
class RecordingTutorialListener : public VTutorialListener {
public:
    static boost::shared_ptr<RecordingTutorialListener> Make();
    void OnArrival(boost::shared_ptr<VSprite> sprite) override;
    void OnResume(bool stillSuspended, boost::shared_ptr<VSprite> sprite) override;

    std::vector<std::string> log;
};

class FixtureShop {
public:
    FixtureShop();
    ~FixtureShop();
    FixtureShop(const FixtureShop&) = delete;
    FixtureShop& operator=(const FixtureShop&) = delete;

    // The platform timer (and with it the scene clock) moves on.
    void Advance(unsigned ms);
    // One pass of the platform task list (the sprites' animation scripts).
    void Pass();
    // Seeds the platform's generator, which TPlatform::Rand reads.
    void Seed(unsigned seed);
    // Sets a tuning value (not saved).
    void SetValue(const char* name, float value);
    float GetValue(const char* name, float defaultValue);

    lua_State* L();
    // The style of the table the code leaves in the global "def".
    boost::shared_ptr<VLuaStyle> Def(const std::string& code);
    // A blank texture the asset catalogue hands out for `file`.
    boost::shared_ptr<TTexture> Fake(const char* file, unsigned w = 8, unsigned h = 8);

    // A small "chocolates" table: the bucket (-1, 0, 0) whose "icon" has
    // assets "choc" ("option_0".."option_2", "default") and "overlay"
    // ("option_0".."option_2"); chocolate layers of shapes 0-3 for mixes
    // 0-2; ingredients 0-2 of shapes 0-2; infusions 0-2 of shape 3;
    // toppings 0-2 of shapes 0-3.
    static const char* const kChocolatesTable;
    // Fakes every texture the table names and returns its style (kept by
    // the shop as well).
    boost::shared_ptr<VLuaStyle> ChocolatesStyle();

    TClock clock;
    boost::shared_ptr<FixtureServices> services;

private:
    TFakeTime mTime;
    bool mFactory;
    TAssetManager mAssets;
    TPlatform* mPlatform;
    TScript* mScript;
    boost::shared_ptr<VLuaStyle> mChocolates;
};

#endif  // GK_TESTS_GAME_SUPPORT_FIXTURESHOP_H
