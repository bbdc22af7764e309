/*
 * Builds and tears down the shared state that machine code runs on: display, platform, script
 * state, shop services, asset catalogue and tuning values. Tests write definitions in Lua, turn
 * them into styles through Def and back their file names with blank textures. Advance moves time
 * and Pass runs the task list, so a test that wants scripts to see a new time calls Advance first,
 * then Pass.
 */
#include "game/support/fixtureshop.h"

#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "core/platform/tasklist.h"
#include "core/render/nulldisplayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/script/luatable.h"
#include "core/script/script.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/vchocolate.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vsprite.h"
#include "gklib/support/luaeval.h"

namespace {

// Activating, deactivating and asking all build their key here, so case cannot separate them:
// "Oven" and "oven" in "station" both give "oven/station".
std::string Key(str name, str category) {
    name.downcase();
    category.downcase();
    return std::string(name.c_str()) + "/" + category.c_str();
}

// Returns a value so that it can run in the constructor's initialiser list: mFactory is declared
// before mPlatform, so the null display's factory is set before the platform is made.
bool InstallNullDisplay() {
    TDisplayHandler::SetFactory(&TNullDisplayHandler::Create);
    return true;
}

}  // namespace

bool FixtureServices::IsUpgradeActive(str name, str category) {
    asked.push_back(std::string(name.c_str()) + "/" + category.c_str());
    return active.count(Key(name, category)) != 0;
}

void FixtureServices::Activate(const std::string& name, const std::string& category) {
    // A set holds the key once, so one Deactivate ends any number of activations.
    active.insert(Key(str(name.c_str()), str(category.c_str())));
}

void FixtureServices::Deactivate(const std::string& name, const std::string& category) {
    active.erase(Key(str(name.c_str()), str(category.c_str())));
}

boost::shared_ptr<RecordingTutorialListener> RecordingTutorialListener::Make() {
    // GetRef yields a base-typed pointer; the static cast holds because the object was just made
    // as this class.
    return boost::static_pointer_cast<RecordingTutorialListener>((new RecordingTutorialListener())->GetRef());
}

void RecordingTutorialListener::OnArrival(boost::shared_ptr<VSprite> sprite) {
    // A missing sprite is noted as "-", so the hook still leaves a line.
    log.push_back(std::string("arrival ") + (sprite ? sprite->GetName().c_str() : "-"));
}

void RecordingTutorialListener::OnResume(bool stillSuspended, boost::shared_ptr<VSprite> sprite) {
    log.push_back(std::string("resume ") + (stillSuspended ? "1 " : "0 ") +
                  (sprite ? sprite->GetName().c_str() : "-"));
}

// Members are built in the header's order, not in the order written here. The clock therefore
// exists before the fake timer and is started last, once the timer is in place. The body also
// clears shared state, so that nothing from an earlier shop reaches this one.
FixtureShop::FixtureShop()
    : services(new FixtureServices),
      mFactory(InstallNullDisplay()),
      mPlatform(new TPlatform()),
      mScript(new TScript(nullptr)) {
    TRenderer::GetInstance()->GetDisplayHandler()->SetDisplay(800, 600, false, false, false, false);
    VShopServices::Install(services);
    VAssetManager::GetInstance()->ReleaseAssets();
    VValueManager::DestroyInstance();
    // The counter is shared by all chocolates, so each shop restarts it at 0.
    VChocolate::mChocCnt = 0;
    clock.Start();
}

// The kept style wraps a table in the Lua state, so it is released before the script is deleted.
// Services, values and assets go while the platform still exists, and the display factory is
// cleared after the renderer has shut down.
FixtureShop::~FixtureShop() {
    mChocolates.reset();
    VShopServices::Install(boost::shared_ptr<VShopServices>());
    VValueManager::DestroyInstance();
    VAssetManager::GetInstance()->ReleaseAssets();
    delete mScript;
    delete mPlatform;
    TRenderer::ShutDown();
    TDisplayHandler::SetFactory(nullptr);
}

void FixtureShop::Advance(unsigned ms) { mTime.Advance(ms); }

void FixtureShop::Pass() { mPlatform->GetTaskList()->DoAll(TTask::kEventPass); }

void FixtureShop::Seed(unsigned seed) { mPlatform->GetRandom().Seed(seed); }

void FixtureShop::SetValue(const char* name, float value) {
    VValueManager::GetInstance()->SetValue(str(name), value, false);
}

float FixtureShop::GetValue(const char* name, float defaultValue) {
    return VValueManager::GetInstance()->GetReal(str(name), defaultValue);
}

lua_State* FixtureShop::L() { return mScript->GetState(); }

boost::shared_ptr<VLuaStyle> FixtureShop::Def(const std::string& code) {
    // An empty string means the code ran. An error fails the test but does not stop this call,
    // which then wraps whatever "def" holds, perhaps an earlier table.
    EXPECT_EQ(LuaRun(L(), code.c_str()), "");
    lua_getglobal(L(), "def");
    return VLuaStyle::Adopt(new TLuaTable(L()), boost::shared_ptr<VLuaStyle>());
}

boost::shared_ptr<TTexture> FixtureShop::Fake(const char* file, unsigned w, unsigned h) {
    boost::shared_ptr<TTexture> texture = TTexture::Create(w, h, true);
    EXPECT_TRUE(texture);
    VAssetManager::GetInstance()->AddAsset(file, texture);
    return texture;
}

// Keys join a letter, a shape and an option: "c12" is shape 1, option 2. The loops make 12 "c", 12
// "t" and 9 "i" entries; shape 3 takes the else branch and gives "f0" to "f2" instead of "i"
// entries. A file name changed here must change in ChocolatesStyle too.
const char* const FixtureShop::kChocolatesTable = R"(
local function states(base, n, withDefault)
  local t = {}
  for i = 0, n - 1 do t[#t + 1] = { state = 'option_' .. i, file = base .. i .. '.png' } end
  if withDefault then t[#t + 1] = { file = base .. 'default.png' } end
  return t
end
def = {
  bucket = { barType = -1, layerType = 0, option = 0,
    assets = { pot = { { file = 'pot.png' } } },
    children = { icon = { name = 'icon', visible = false,
      assets = { choc = states('choc', 3, true), overlay = states('overlay', 3) } } } },
}
for shape = 0, 3 do
  for option = 0, 2 do
    def['c' .. shape .. option] = { barType = shape, layerType = 2, option = option,
      assets = { shape = { { file = 'c' .. shape .. option .. '.png' } } } }
    def['t' .. shape .. option] = { barType = shape, layerType = 4, option = option,
      assets = { top = { { file = 't' .. shape .. option .. '.png' } } } }
    if shape < 3 then
      def['i' .. shape .. option] = { barType = shape, layerType = 1, option = option,
        assets = { bits = { { file = 'i' .. shape .. option .. '.png' } } } }
    else
      def['f' .. option] = { barType = 3, layerType = 3, option = option,
        assets = { fill = { { file = 'f' .. option .. '.png' } } } }
    end
  end
end
)";

// Each call registers the textures again and replaces the kept style with a new one.
boost::shared_ptr<VLuaStyle> FixtureShop::ChocolatesStyle() {
    Fake("pot.png");
    for (int n = 0; n < 3; ++n) {
        Fake(str::getFormatted("choc%d.png", n).c_str());
        Fake(str::getFormatted("overlay%d.png", n).c_str());
        Fake(str::getFormatted("f%d.png", n).c_str());
        for (int shape = 0; shape < 4; ++shape) {
            Fake(str::getFormatted("c%d%d.png", shape, n).c_str());
            Fake(str::getFormatted("t%d%d.png", shape, n).c_str());
            Fake(str::getFormatted("i%d%d.png", shape, n).c_str());
        }
    }
    Fake("chocdefault.png");
    mChocolates = Def(kChocolatesTable);
    return mChocolates;
}
