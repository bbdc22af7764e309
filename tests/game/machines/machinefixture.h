// What the machine, station and button tests share: the fixture shop with
// its shop floor installed, the vendor over the shop's chocolates table,
// machines and stations built from Lua definitions, tiny test-made work
// animations, and steps of scene time.
#ifndef GK_TESTS_GAME_MACHINES_MACHINEFIXTURE_H
#define GK_TESTS_GAME_MACHINES_MACHINEFIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "core/script/script.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vmachine.h"
#include "game/machines/vstation.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"
#include "game/shop/zonepoint.h"
#include "game/support/fixturefloor.h"
#include "game/support/fixtureshop.h"

// A machine definition's pieces in Lua: an asset of one fake picture, and
// an option button with its three assets.
static const char* const kMachineLua = R"(
function pic(name) return { { file = name .. '.png' } } end
function part(name) return { assets = { [name] = pic(name) } } end
function mixpart(name)
  local a = { { file = name .. '.png' } }
  for i = 0, 2 do a[#a + 1] = { state = 'option_' .. i, file = name .. i .. '.png' } end
  return { assets = { [name] = a } }
end
function button(id, stripe)
  return { id = id, icon = 'mix' .. id, stripe = stripe,
           assets = { button = pic('button'),
                      icon = { { state = 'mix' .. id, file = 'icon' .. id .. '.png' }, { state = 'dark', file = 'dark.png' } },
                      stripe = { { state = 'mix' .. id, file = 'stripe' .. id .. '.png' } } } }
end
)";

class MachineFixture : public ::testing::Test {
protected:
    MachineFixture() : floor(FixtureFloor::Install()), scene(VSpriteManager::Create()) {
        scene->SetClock(&shop.clock);
        const char* files[] = {"base.png",    "button.png",  "dark.png",   "arm.png",   "tube.png",
                               "tube0.png",   "tube1.png",   "tube2.png",  "spray.png", "spray0.png",
                               "spray1.png",  "spray2.png",  "tank1.png",  "tank2.png", "tank3.png",
                               "idle.png",    "table.png",   "icon0.png",  "icon1.png", "icon2.png",
                               "stripe0.png", "stripe1.png", "stripe2.png"};
        for (const char* file : files) {
            shop.Fake(file);
        }
        vendor = VChocolateVendor::Create();
        vendor->LoadFromTable(shop.ChocolatesStyle());
        floor->vendor = vendor;
    }
    ~MachineFixture() override {
        scene->RemoveAllObjects();
        VShopFloor::Install(boost::shared_ptr<VShopFloor>());
    }

    // The definition the Lua code leaves in "def" (kMachineLua loaded first).
    boost::shared_ptr<VLuaStyle> Def(const std::string& code) { return shop.Def(kMachineLua + code); }

    template <class T = VMachine>
    boost::shared_ptr<T> Build(eStationType type, const std::string& code) {
        boost::shared_ptr<VMachine> machine = VMachine::Create(type);
        machine->SetClock(&shop.clock);
        machine->LoadFromTable(Def(code));
        machine->Init();
        return boost::dynamic_pointer_cast<T>(machine);
    }

    // A station of the type from a definition, initialised and known to
    // the floor.
    boost::shared_ptr<VStation> Station(eStationType type, const std::string& code) {
        boost::shared_ptr<VStation> station = VStation::Create(0, type);
        station->SetClock(&shop.clock);
        station->LoadFromTable(Def(code));
        station->Init();
        floor->AddStation(station);
        scene->AddObject(station);
        return station;
    }

    // A work animation of three frames each way on the part; `ms` is the
    // length of each frame when not the machine's delay.
    static void Animate(const boost::shared_ptr<VSprite>& part) {
        ASSERT_TRUE(part);
        part->NewScript();
        part->GetScript()->DoLuaString(
            "function DoAnim() frames{1,2,3} end function Reverse() frames{3,2,1} end");
    }

    // `ms` more milliseconds in 10 ms steps, the scripts running, the tree
    // updated after each (through the scene with its effects when the root
    // is in it).
    void Step(const boost::shared_ptr<VSprite>& root, unsigned ms) {
        for (unsigned done = 0; done < ms; done += 10) {
            shop.Advance(10);
            shop.Pass();
            if (root->GetManager() == scene) {
                scene->UpdateObjects();
            } else {
                root->Update(false);
            }
        }
    }

    boost::shared_ptr<VChocolate> Bucket(int mix) { return vendor->GetEmptyChocolate(mix, false); }

    FixtureShop shop;
    boost::shared_ptr<FixtureFloor> floor;
    boost::shared_ptr<VSpriteManager> scene;
    boost::shared_ptr<VChocolateVendor> vendor;
};

#endif  // GK_TESTS_GAME_MACHINES_MACHINEFIXTURE_H
