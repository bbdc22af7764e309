// The option scan's variants beside the mixer's: the ingredient machine's
// tops taking the highest active option's look and its buttons all
// initialised, the press's buttons required for every option and never
// marked upgraded, and the quality tint of the infuser and topping formats.
#include "game/machines/voptionscan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/debug.h"
#include "game/machines/vmachinebutton.h"
#include "tests/game/machines/machinefixture.h"

namespace {

// A machine that scans its options as the given machine kind does.
class Scanning : public VMachine {
public:
    // Keeps only the address of the scan, which must outlive the machine; the tests pass the
    // static members of VOptionScan.
    static boost::shared_ptr<Scanning> Make(const VOptionScan& scan) {
        boost::shared_ptr<Scanning> m = (new Scanning())->GetCast<Scanning>();
        m->mScan = &scan;
        return m;
    }
    // Replaces the machine's own Init, so a test sees the effect of the scan alone. mScan must be
    // set by then, as it is dereferenced unchecked.
    void Init() override { ScanOptions(*mScan); }
    const VOptionScan* mScan = nullptr;
};

void Collect(void* context, const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); }

class OptionScanTest : public MachineFixture {
protected:
    // The definition is loaded before Init because the scan looks for the buttons and children
    // that loading creates. Upgrades have to be active before this call.
    boost::shared_ptr<Scanning> Scan(const VOptionScan& scan, const std::string& def) {
        boost::shared_ptr<Scanning> machine = Scanning::Make(scan);
        machine->SetClock(&shop.clock);
        machine->LoadFromTable(Def(def));
        machine->Init();
        return machine;
    }
};

// All four tops share one table. Its first picture has no state, and there are states for options
// 1 and 2 only, so the tests must not unlock option 3 and expect a look for it.
const char* const kTops = R"(
local top = { assets = { anim = { { file = 'idle.png' }, { state = 'upgrade1', file = 'tank1.png' },
                                  { state = 'upgrade2', file = 'tank2.png' } } } }
def = { selections = { button1 = button(0, 'mix0'), button2 = button(1, 'mix1'), button3 = button(2, 'mix2') },
        children = { static_top1 = top, static_top2 = top, anim_top1 = top, anim_top2 = top } }
)";

// Only option 2 is active, so the tops must skip the locked option 1 and take "upgrade2".
TEST_F(OptionScanTest, IngredientTopsShowTheHighestActiveOptionAndEveryButtonIsInitialised) {
    shop.services->Activate("kIngredient2");
    shop.services->Activate("kIngredientQ2");
    boost::shared_ptr<Scanning> machine = Scan(VOptionScan::kIngredient, kTops);
    EXPECT_TRUE(machine->IsUnlocked());
    for (const char* name : {"static_top1", "static_top2", "anim_top1", "anim_top2"}) {
        EXPECT_EQ(machine->GetChildObject(name)->GetCurrentState(), str("upgrade2")) << name;
    }
    for (int i = 1; i <= 3; ++i) {
        boost::shared_ptr<VMachineButton> button = machine->GetButton(str::getFormatted("button%d", i));
        EXPECT_EQ(button->IsVisible(), i == 2) << i;
        EXPECT_EQ(button->IsUpgraded(), i == 2) << i;
        EXPECT_TRUE(button->GetStripe()) << i;  // initialised, active or not
    }
    // The scan goes on past the highest active option and asks about the third one as well.
    EXPECT_NE(std::find(shop.services->asked.begin(), shop.services->asked.end(), "kIngredient3/station"),
              shop.services->asked.end());
}

// The quality upgrade is active here, so the unmarked button shows that the press leaves it out.
// Unlike the mixer, the press also reports a missing button when its option is locked.
TEST_F(OptionScanTest, PressNeedsEveryButtonAndNeverMarksOneUpgraded) {
    shop.services->Activate("kPress1");
    shop.services->Activate("kPressQ1");
    std::vector<std::string> lines;
    SetDbgSink(&Collect, &lines);
    boost::shared_ptr<Scanning> machine =
        Scan(VOptionScan::kPress, "def = { selections = { button1 = button(0, 'mix0'), other = button(1, 'mix1') } }");
    SetDbgSink(nullptr, nullptr);
    EXPECT_TRUE(machine->IsUnlocked());
    EXPECT_FALSE(machine->GetButton("button1")->IsUpgraded());
    ASSERT_EQ(lines.size(), 1u);  // "button2" of the locked option 2 is missing
    EXPECT_NE(lines[0].find("button2"), std::string::npos) << lines[0];
}

// Each round activates one upgrade and its quality by name, so a wrong name format leaves the
// machine locked or its button unmarked.
TEST_F(OptionScanTest, FormatsOfInfuserAndToppingMachine) {
    struct Case {
        const VOptionScan* scan;
        const char* upgrade;
        const char* quality;
    } cases[] = {{&VOptionScan::kInfuser, "kInfusion1", "kInfusionQ1"},
                 {&VOptionScan::kTopping, "kTopping1", "kToppingQ1"},
                 {&VOptionScan::kMixer, "kMixer1", "kMixerQ1"}};
    for (const Case& c : cases) {
        // Without this the names from the round before would still be active.
        shop.services->active.clear();
        shop.services->Activate(c.upgrade);
        shop.services->Activate(c.quality);
        boost::shared_ptr<Scanning> machine = Scan(*c.scan, "def = { selections = { button1 = button(0, 'mix0') } }");
        EXPECT_TRUE(machine->IsUnlocked()) << c.upgrade;
        EXPECT_TRUE(machine->IsVisible()) << c.upgrade;
        EXPECT_TRUE(machine->GetButton("button1")->IsUpgraded()) << c.upgrade;
    }
}

TEST_F(OptionScanTest, WithoutUpgradeServicesNothingIsScanned) {
    // An empty pointer takes the services away before the machine is made, so the scan has nobody
    // to ask and leaves the machine hidden and uninitialised.
    VShopServices::Install(boost::shared_ptr<VShopServices>());
    boost::shared_ptr<Scanning> machine =
        Scan(VOptionScan::kMixer, "def = { selections = { button1 = button(0, 'mix0') } }");
    EXPECT_FALSE(machine->IsUnlocked());
    EXPECT_FALSE(machine->IsVisible());
    EXPECT_FALSE(machine->IsInitDone());
    // Puts the fixture's services back for whatever runs after the body. The checks above are
    // EXPECTs, so this line is reached even when one fails.
    VShopServices::Install(shop.services);
}

}  // namespace
