// The game with a looking glass, for the machines' end-to-end test: the
// game's own start-up, event loop and teardown (gamemain.h), and between two
// events a look at the running shop that changes nothing in it. It writes
// to its standard output what a player would see happen:
//   "e2e hand N: <what the hand holds>" when it changes (a chocolate as
//       "chocolate shape S mix M ingredient I layers L0 L1 L2 L3 L4", the
//       option of each layer slot, -1 for none; "bottle"; "nothing"), and
//       for a chocolate
//       with a topping whether it equals the vendor's composition of the
//       two orders the test asks for ("e2e order truffle: equal" or
//       "differs", the same for "infusion");
//   "e2e <machine> step N" / "option N" when a machine's work step or
//       chosen option changes;
//   "e2e value <name> = N" for the production counters;
//   "e2e sauce bottle ready" / "taken" as the sauce dispenser's bottle
//       comes and goes;
// and grabs the screen (X, the whole root window) at the moments worth a
// look: "e2e shot <name>" names the PNG it wrote into the folder named by
// MACHINES_E2E_SHOTS (the working folder without it; the game itself moves
// into its data folder).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "core/asset/assetmap.h"
#include "core/base/event.h"
#include "core/platform/greenkeepexec.h"
#include "core/platform/platform.h"
#include "e2e/support/screenshot.h"
#include "game/app/gamemain.h"
#include "game/app/stagecraftinit.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatelayer.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vmachine.h"
#include "game/machines/vsauce.h"
#include "game/machines/vstation.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vorderinfo.h"
#include "game/shop/vplayer.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The two orders the test makes: a milk truffle with ingredient 1
// (strawberry) and topping 2 (cherry); a dark infusion with infusion 0
// (caramel) and topping 1 (sprinkles).
VOrderInfo Order(int shape, int mix, int layer, int option, int topping) {
    VOrderInfo order(kChocolateOrder);
    order.mShape = shape;
    order.mMix = mix;
    order.mLayerOptions[layer] = option;
    order.mLayerOptions[kToppingLayer] = topping;
    order.mLayerCount = 3;
    return order;
}

class Glass {
public:
    Glass() : mDisplay(XOpenDisplay(nullptr)) {}
    ~Glass() {
        if (mDisplay) XCloseDisplay(mDisplay);
    }

    void Look() {
        ShopWindow* shop = ShopWindow::GetInstance();
        if (!shop) {
            return;
        }
        LookAtHands();
        LookAtMachines(shop);
        LookAtValues();
    }

private:
    void LookAtHands() {
        boost::shared_ptr<VPlayer> player = ShopWindow::GetPlayer();
        if (!player) {
            return;
        }
        for (int hand = 1; hand <= 2; ++hand) {
            boost::shared_ptr<VCarriable> held =
                player->GetObject<VCarriable>(static_cast<VPlayer::eHand>(hand));
            boost::shared_ptr<VChocolate> chocolate = boost::dynamic_pointer_cast<VChocolate>(held);
            std::ostringstream what;
            if (chocolate) {
                what << "chocolate shape " << chocolate->GetShape() << " mix " << chocolate->GetMixOption()
                     << " ingredient " << chocolate->GetIngredientOption() << " layers";
                for (int slot = 0; slot < kNumChocolateLayers; ++slot) {
                    boost::shared_ptr<VChocolateLayer> layer = chocolate->GetLayer(slot);
                    what << " " << (layer ? layer->GetOption() : -1);
                }
            } else {
                what << (held ? "bottle" : "nothing");
            }
            if (what.str() == mHands[hand]) {
                continue;
            }
            mHands[hand] = what.str();
            Say("e2e hand " + std::to_string(hand) + ": " + what.str());
            if (chocolate && chocolate->GetLayer(kToppingLayer)) {
                Compare(chocolate, "truffle", Order(kTruffle, 1, kIngredientLayer, 1, 2));
                Compare(chocolate, "infusion", Order(kInfusion, 0, kInfusionLayer, 0, 1));
            }
        }
    }

    void Compare(boost::shared_ptr<VChocolate> made, const char* name, const VOrderInfo& order) {
        boost::shared_ptr<VChocolateVendor> vendor = ShopWindow::GetChocolateVendor();
        boost::shared_ptr<VChocolate> ordered;
        if (vendor) {
            ordered = vendor->GetChocolate(order, false);
        }
        const bool equal = ordered && ordered->Compare(made) && made->Compare(ordered);
        Say(std::string("e2e order ") + name + ": " + (equal ? "equal" : "differs"));
    }

    void LookAtMachines(ShopWindow* shop) {
        static const char* const kStations[][2] = {{"station08", "mixer"},   {"station09", "ingredient"},
                                                   {"station10", "infuser"}, {"station11", "topping"},
                                                   {"station12", "sauce"},   {"station13", "press"}};
        for (const auto& entry : kStations) {
            boost::shared_ptr<VStation> station = shop->GetStationByName(str(entry[0]));
            boost::shared_ptr<VMachine> machine;
            if (station) {
                machine = station->GetMachine(str(entry[1]));
            }
            if (!machine) {
                continue;
            }
            const std::string name = entry[1];
            const int step = machine->GetStep();
            if (mSteps.count(name) == 0 || mSteps[name] != step) {
                mSteps[name] = step;
                Say("e2e " + name + " step " + std::to_string(step));
            }
            const int option = machine->GetOption();
            if (mOptions.count(name) == 0 || mOptions[name] != option) {
                mOptions[name] = option;
                Say("e2e " + name + " option " + std::to_string(option));
            }
            LookForMoments(name, machine);
        }
    }

    // The moments a person checks in the pictures.
    void LookForMoments(const std::string& name, boost::shared_ptr<VMachine> machine) {
        const int step = machine->GetStep();
        if (name == "ingredient" && step == 2) {
            Once("ingredient_pump");
        } else if (name == "press" && step == 2) {
            boost::shared_ptr<VObject> door = machine->GetChildObject(str("anim_door"));
            boost::shared_ptr<VObject> weight = machine->GetChildObject(str("anim_largeweight"));
            if (door && door->GetCurrentFrame() == 2) {
                Once("press_drop");
            }
            if (weight && weight->GetCurrentFrame() == 5) {
                Once("press_stamp");
            }
        } else if (name == "topping" && step == 1) {
            boost::shared_ptr<VObject> particles = machine->GetChildObject(str("anim_particles"));
            if (particles && particles->GetCurrentFrame() >= 5) {
                Once("topping_sprinkle");
            }
        } else if (name == "infuser" && step == 2) {
            boost::shared_ptr<VObject> door = machine->GetChildObject(str("anim_door"));
            boost::shared_ptr<VObject> top = machine->GetChildObject(str("anim_top_working"));
            if (door && door->GetCurrentFrame() == 2) {
                Once("infuser_drop");
            }
            if (top && !machine->IsLocked() && top->GetCurrentFrame() >= 6) {
                Once("infuser_infuse");
            }
        } else if (name == "mixer" && step == 2) {
            Once("mixer_fill");
        } else if (name == "sauce") {
            boost::shared_ptr<VSauce> sauce = boost::dynamic_pointer_cast<VSauce>(machine);
            const bool ready = sauce && sauce->GetItem() && sauce->GetItem()->IsVisible();
            if (ready != mSauceReady) {
                mSauceReady = ready;
                Say(std::string("e2e sauce bottle ") + (ready ? "ready" : "taken"));
            }
            if (step == 2) {
                Once("sauce_refill");
            }
            if (sauce && !sauce->GetItem() && sauce->GetRefillTime() > 0 && sauce->GetRefillTime() < 2500) {
                Once("sauce_cooldown");
            }
        }
    }

    void LookAtValues() {
        for (const char* name : {"chocolates_made_this_level", "num_bars", "num_truffles", "num_infusions"}) {
            const int value = VValueManager::GetInstance()->GetInt(str(name), 0);
            if (mValues.count(name) == 0 || mValues[name] != value) {
                mValues[name] = value;
                Say(std::string("e2e value ") + name + " = " + std::to_string(value));
            }
        }
    }

    // The screen at a moment, once per run and name.
    void Once(const std::string& name) {
        if (mShots[name]++ > 0 || !mDisplay) {
            return;
        }
        ::Window root = DefaultRootWindow(mDisplay);
        XWindowAttributes attributes;
        XGetWindowAttributes(mDisplay, root, &attributes);
        XImage* image =
            XGetImage(mDisplay, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image) {
            return;
        }
        TScreenShot shot;
        shot.width = attributes.width;
        shot.height = attributes.height;
        shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const uint32_t r = (p & image->red_mask) >> 16;
                const uint32_t g = (p & image->green_mask) >> 8;
                const uint32_t b = p & image->blue_mask;
                shot.pixels[static_cast<size_t>(y) * shot.width + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            }
        }
        XDestroyImage(image);
        const std::string file = "machines_e2e_" + name + ".png";
        const char* folder = std::getenv("MACHINES_E2E_SHOTS");
        if (shot.SavePng(folder ? std::string(folder) + "/" + file : file)) {
            Say("e2e shot " + file);
        }
    }

    Display* mDisplay;
    std::map<int, std::string> mHands;
    std::map<std::string, int> mSteps;
    std::map<std::string, int> mOptions;
    std::map<std::string, int> mValues;
    std::map<std::string, int> mShots;
    bool mSauceReady = false;
};

// The game's Main with a look between two events.
void LookingMain(TPlatform* platform, const char* arguments) {
    TAssetMap textures;
    GameStartUp(&textures, arguments);
    Glass glass;
    TEvent event;
    do {
        platform->GetEvent(&event);
        glass.Look();
    } while (GameHandleEvent(&event));
    GameTeardown();
}

}  // namespace

int main(int argc, char** argv) {
    StagecraftInit();
    GreenkeepExec(argc, argv, LookingMain, false);
    return 0;
}
