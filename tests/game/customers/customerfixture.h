// The customers' tests: the machines' fixture shop (fake clock, null
// display, tuning values, upgrade services), a scene that updates the
// customers and their effects, a catalogue loaded from a small location
// ("regular" and "grump" kinds with statics in every mood and two idles, the
// bubble, menu, money and orderables), a customer table, and a player with
// two hands that the tests fill.
#ifndef GK_TESTS_GAME_CUSTOMERS_CUSTOMERFIXTURE_H
#define GK_TESTS_GAME_CUSTOMERS_CUSTOMERFIXTURE_H

#include <gtest/gtest.h>

#include "game/app/vvaluemanager.h"
#include "game/customers/vcustomer.h"
#include "game/customers/vcustomervendor.h"
#include "game/customers/vthoughtbubble.h"
#include "game/machines/estationtype.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopplayer.h"
#include "game/machines/vstation.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"
#include "tests/game/support/fixtureshop.h"

class TwoHandedPlayer : public VShopPlayer {
public:
    int NumHandsFree() override { return (hands[0] ? 0 : 1) + (hands[1] ? 0 : 1); }
    // Fills the first empty hand. With both full it returns false and keeps no reference to the
    // object.
    bool AttachObject(boost::shared_ptr<VCarriable> object) override {
        for (auto& hand : hands)
            if (!hand) {
                hand = object;
                return true;
            }
        return false;
    }
    // Hands are numbered from 1, so hand 2 is hands[1]. The swap empties the hand while passing
    // its reference to the caller; any other number, or an empty hand, gives null.
    boost::shared_ptr<VCarriable> DetachObject(int hand) override {
        boost::shared_ptr<VCarriable> held;
        if (hand == 1 || hand == 2) held.swap(hands[hand - 1]);
        return held;
    }
    // Only looks: the item stays in the hand. `used` may be null, and it is written for hand 1 or
    // 2 even when that hand is empty, but left alone for any other number.
    boost::shared_ptr<VCarriable> GetCarried(int hand, int* used) override {
        if (hand != 1 && hand != 2) return boost::shared_ptr<VCarriable>();
        if (used) *used = hand;
        return hands[hand - 1];
    }
    // The player never walks: the path is always empty, move points are dropped and the position
    // is fixed.
    bool IsPathEmpty() override { return true; }
    void SetDirection(eFacing) override {}
    void QueueMovePoint(boost::shared_ptr<ZonePoint>) override {}
    TVec2 GetFloorPosition() override { return TVec2(300, 400); }

    boost::shared_ptr<VCarriable> hands[2];
};

class CustomerTest : public ::testing::Test {
protected:
    // The location's "objects" and "customers" tables.
    static constexpr const char* kObjects =
        "def = {"
        " thought_bubble = {assets = {anim = false, transparent = {{file = 'clear.png'}},"
        "   bubble_single = {{file = 'bubble.png'}, {state = 'angry', file = 'bubble_angry.png'}}}},"
        " anim_menu = {assets = {anim = false, menu = {{file = 'menu.png'}}}},"
        " anim_money = {assets = {anim = false, money = {{file = 'money.png'}, {state = 'dollar', file = "
        "'dollar.png'}}}},"
        " orderables = {assets = {anim = false, sauce = {{file = 'sauce.png'}}, drink = {{file = "
        "'drink.png'}}}}}";

    // "regular" has the full set of pictures and settings, "grump" leaves out tip, orderDelay,
    // body and idles, and the last entry is a string, so the loader also meets an entry that is no
    // table. A picture added here must be added to the constructor's list too.
    static constexpr const char* kKinds =
        "local body = {assets = {anim = false, body = {{file = 'body.png'}, {state = 'happy', file = "
        "'body_happy.png'},"
        "  {state = 'neutral', file = 'body_neutral.png'}, {state = 'annoyed', file = 'body_annoyed.png'},"
        "  {state = 'angry', file = 'body_angry.png'}, {state = 'menu', file = 'body_menu.png'}}}}\n"
        "def = {"
        " {name = 'regular', decay = 60000, tip = 40, orderDelay = 3000, assets = {anim = false, base = "
        "{{file = "
        "'base.png'}}},"
        "  static_Body = body, idle_happy = {assets = {anim = false, i = {{file = 'idle_h.png'}}}},"
        "  idle_angry = {assets = {anim = false, i = {{file = 'idle_a.png'}}}}},"
        " {name = 'grump', decay = 0.5, assets = {anim = false, base = {{file = 'base.png'}}}},"
        " 'not a table'}";

    // The pictures are faked before the tables that name them are loaded.
    CustomerTest() {
        for (const char* file :
             {"base.png", "body.png", "body_happy.png", "body_neutral.png", "body_annoyed.png",
              "body_angry.png", "body_menu.png", "idle_h.png", "idle_a.png", "bubble.png", "bubble_angry.png",
              "menu.png", "money.png", "dollar.png", "sauce.png", "drink.png", "clear.png"})
            shop.Fake(file);
        vendor = VCustomerVendor::Create();
        vendor->LoadObjectsFromTable(shop.Def(kObjects));
        vendor->LoadLocalsFromTable(shop.Def(kKinds));
        scene = VSpriteManager::Create();
        scene->SetClock(&shop.clock);
        station = VStation::Create(0, kStationCustomerTable);
        station->SetClock(&shop.clock);
        scene->AddObject(station);
        // This counter is static and would carry over from one test to the next, so it is zeroed
        // at both ends of the fixture.
        VCustomer::mAnimationsRunning = 0;
    }
    ~CustomerTest() override { VCustomer::mAnimationsRunning = 0; }

    // A "regular" seated at the table with the patience, in the scene.
    boost::shared_ptr<VCustomer> Seated(float patience = 100, const char* kind = "regular") {
        // `kind` must be a name from kKinds. The customer gets the fake clock before it joins the
        // scene and is seated, so its times are taken from that clock from the start.
        boost::shared_ptr<VCustomer> customer = vendor->GetCustomer(kind);
        EXPECT_TRUE(customer);
        customer->SetClock(&shop.clock);
        scene->AddObject(customer);
        customer->SetActive(station, patience);
        return customer;
    }
    // An item as the customers order it.
    boost::shared_ptr<VCarriable> Item(const char* type) {
        boost::shared_ptr<VCarriable> item = VCarriable::Create(1);
        item->SetType(type);
        return item;
    }
    // `ms` of 16 ms frames: the scene's update and draw.
    void Frames(unsigned ms) {
        // Rounds up to whole frames: Frames(100) runs 7 of them, 112 ms, and Frames(0) none. The
        // clock moves before the update, so the first frame already sees 16 ms gone.
        for (unsigned t = 0; t < ms; t += 16) {
            shop.Advance(16);
            scene->UpdateObjects();
            scene->Draw();
        }
    }
    // A value that does not exist reads as -1, but the read also creates it with -1, so later
    // defaults for that name are ignored.
    float Value(const char* name) { return VValueManager::GetInstance()->GetReal(name, -1); }

    // Declared first and so destroyed last: the clock that the scene, table and customers point to
    // outlives the members below.
    FixtureShop shop;
    boost::shared_ptr<VCustomerVendor> vendor;
    boost::shared_ptr<VSpriteManager> scene;
    boost::shared_ptr<VStation> station;
};

#endif  // GK_TESTS_GAME_CUSTOMERS_CUSTOMERFIXTURE_H
