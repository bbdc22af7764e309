// Bound objects in a small scene: the manager binds an upgrade's objects by
// sprite name (VObjects only), activation switches each by what its
// `object` element gives (asset and state, state only, asset only, neither),
// switching off re-initialises every one, and VUpgradeSelect's glow marks
// the visited objects while the upgrade is active.
#include "game/progress/vupgrade.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/progress/vupgrademanager.h"
#include "game/progress/vupgradeselect.h"
#include "game/scene/vgloweffect.h"
#include "game/scene/vobject.h"
#include "game/scene/vspritemanager.h"
#include "game/support/gametestenv.h"

namespace {

// Puts one upgrade with seven `object` elements through binding, preview, withdrawal and purchase,
// and checks what reaches the scene's objects. The fixture loads the upgrade file, fills a scene
// and only then binds the two. Recorders note their switches and a Visitor its visits in one
// shared log, so comparing the whole log checks order as well as content. The last test puts
// VUpgradeSelect in the Visitor's place and reads the glow's use count instead.
typedef std::vector<std::string> Log;

// A scene object that writes the switches it receives into a shared log.
class Recorder : public VObject {
public:
    static boost::shared_ptr<Recorder> Create(const char* name, Log* log) {
        return boost::static_pointer_cast<Recorder>((new Recorder(name, log))->GetRef());
    }
    // Logs first and then runs the base version, so the object still switches as it would in the
    // game. An entry reads name, kind, arguments: "both asset tabletop upgrade1 default".
    void SwitchAsset(str asset, str state, str fallback) override {
        mLog->push_back(std::string(GetName().c_str()) + " asset " + asset.c_str() + " " + state.c_str() +
                        " " + fallback.c_str());
        VObject::SwitchAsset(asset, state, fallback);
    }
    void SwitchState(str state, str fallback) override {
        mLog->push_back(std::string(GetName().c_str()) + " state " + state.c_str() + " " + fallback.c_str());
        VObject::SwitchState(state, fallback);
    }
    void Init() override {
        mLog->push_back(std::string(GetName().c_str()) + " init");
        VObject::Init();
    }

private:
    Recorder(const char* name, Log* log) : VObject(str(name), str(), 0), mLog(log) {}
    // Borrowed from the fixture, not owned.
    Log* mLog;
};

// A spider that writes whom it visits, with the recursive flag it was given.
class Visitor : public VUpgradeSpider {
public:
    explicit Visitor(Log* log) : mLog(log) {}
    // Asks for the upgrade at each visit and writes "none" if there is none; true lets the
    // visiting go on.
    bool Process(boost::shared_ptr<VSprite> sprite) override {
        boost::shared_ptr<VUpgrade> upgrade = GetUpgrade();
        mLog->push_back(std::string("visit ") + sprite->GetName().c_str() + (mRecursive ? " recursive" : "") +
                        " of " + (upgrade ? upgrade->mName.c_str() : "none"));
        return true;
    }
    Log* mLog;
};

const char kFile[] = "locations/grytviken/upgrades.xml";

class BoundObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each element is one case: the first four names get a Recorder in the scene, "absent"
        // gets nothing and "plain" a sprite that is no VObject.
        g.WriteAsset(kFile,
                     "<upgrades><upgradetype type=\"aesthetic\"><upgrade name=\"kStation1\">"
                     "<object name=\"both\" asset=\"tabletop\" state=\"upgrade1\"/>"
                     "<object name=\"stateonly\" state=\"upgrade2\" recursive=\"false\"/>"
                     "<object name=\"assetonly\" asset=\"tabletop\"/>"
                     "<object name=\"neither\" effect=\"false\"/>"
                     "<object name=\"absent\" state=\"upgrade1\"/>"
                     "<object name=\"plain\" state=\"upgrade1\"/>"
                     "<object state=\"upgrade1\"/>"
                     "</upgrade></upgradetype></upgrades>");
        M().SetCurrentLevel(1, str(kFile), -1, -1, nullptr);
        // Unlocked but not bought, so the upgrade is kBuyable again once a preview ends.
        M().UnlockUpgrade(str("kStation1"), str("aesthetic"));
        scene = VSpriteManager::Create();
        for (const char* name : {"both", "stateonly", "assetonly", "neither"}) {
            objects.push_back(Recorder::Create(name, &log));
            scene->AddObject(objects.back());
        }
        // Children of "both" and "stateonly", to see how far the glow goes.
        objects[0]->AddChild(VObject::Create(str("both_child"), str(), 0));
        objects[1]->AddChild(VObject::Create(str("stateonly_child"), str(), 0));
        scene->AddObject(VSprite::Create(str("plain")));
        M().ResolveBoundObjects(scene);
        upgrade = M().GetUpgrade(str("kStation1"), str("aesthetic"));
        // Drops whatever building the scene logged, so a test compares only its own switches.
        log.clear();
    }
    // The manager is a singleton; destroying it keeps one test's upgrades and bindings out of the
    // next.
    void TearDown() override { VUpgradeManager::DestroyInstance(); }

    VUpgradeManager& M() { return *VUpgradeManager::GetInstance(); }

    GameTestEnv g;
    boost::shared_ptr<VSpriteManager> scene;
    std::vector<boost::shared_ptr<Recorder>> objects;
    boost::shared_ptr<VUpgrade> upgrade;
    Log log;
};

TEST_F(BoundObjectTest, OnlySceneObjectsOfTheNameAreBound) {
    ASSERT_TRUE(upgrade);
    const struct {
        const char* name;
        bool bound;
    } cases[] = {{"both", true},    {"stateonly", true}, {"assetonly", true}, {"neither", true},
                 {"absent", false}, {"plain", false},    {"", false}};
    for (const auto& c : cases) {
        // The count comes first because operator[] would insert an empty entry for a missing name,
        // and the unbound cases would then pass for the wrong reason.
        ASSERT_EQ(upgrade->mBoundObjects.count(str(c.name)), 1u) << c.name;
        EXPECT_EQ(static_cast<bool>(upgrade->mBoundObjects[str(c.name)].mObject), c.bound) << c.name;
    }
    EXPECT_EQ(upgrade->mBoundObjects[str("both")].mObject, objects[0]);

    M().ResolveBoundObjects(boost::shared_ptr<VSpriteManager>());
    EXPECT_TRUE(upgrade->mBoundObjects[str("both")].mObject) << "a null scene changes nothing";
    M().ResolveBoundObjects(VSpriteManager::Create());
    EXPECT_FALSE(upgrade->mBoundObjects[str("both")].mObject) << "bound anew: nothing of that name";
}

TEST_F(BoundObjectTest, SwitchingOnAndOffInNameOrder) {
    boost::shared_ptr<Visitor> visitor(new Visitor(&log));
    M().EnableTempUpgrade(str("kStation1"), str("aesthetic"), visitor);
    EXPECT_EQ(upgrade->GetState(), VUpgrade::kPreviewed);
    // Name order, not the file's order, which begins with "both". An object is switched before it
    // is visited, and the unbound names leave no entry. The upgrade's own name comes back in lower
    // case.
    const Log on = {
        "visit assetonly recursive of kstation1",  // an asset alone switches nothing
        "both asset tabletop upgrade1 default",
        "visit both recursive of kstation1",
        "neither init",  // no look of its own, and not visited (effect false)
        "stateonly state upgrade2 default",
        "visit stateonly of kstation1",
    };
    EXPECT_EQ(log, on);

    log.clear();
    M().DisableTempUpgrades(str(""), str(""), visitor);
    EXPECT_EQ(upgrade->GetState(), VUpgrade::kBuyable);
    // Here "assetonly" is initialised too, although switching on left it alone: switching off does
    // not look at what the element gives.
    const Log off = {
        "assetonly init",
        "visit assetonly recursive of kstation1",
        "both init",
        "visit both recursive of kstation1",
        "neither init",
        "stateonly init",
        "visit stateonly of kstation1",
    };
    EXPECT_EQ(log, off);

    log.clear();
    EXPECT_TRUE(
        M().EnableUpgrade(str("kStation1"), str("aesthetic"), false, boost::shared_ptr<VUpgradeSpider>()));
    const Log bought = {"both asset tabletop upgrade1 default", "neither init",
                        "stateonly state upgrade2 default"};
    EXPECT_EQ(log, bought) << "without a spider only the switches";
    EXPECT_EQ(upgrade->GetState(), VUpgrade::kActive);
}

TEST_F(BoundObjectTest, TheSelectionGlowsWhileTheUpgradeIsActive) {
    boost::shared_ptr<VUpgradeSelect> select = VUpgradeSelect::Create();
    boost::shared_ptr<VGlowEffect> glow = select->GetGlow();
    ASSERT_TRUE(glow);
    // The count is 1 + 2 + 1 = 4; "neither" adds nothing, since its effect is false and it is not
    // visited.
    M().EnableTempUpgrade(str("kStation1"), str("aesthetic"), select);
    // assetonly, both and its child, stateonly without its child.
    EXPECT_EQ(glow->GetUseCount(), 4);
    // The category in capitals still matches: case does not count here.
    M().DisableTempUpgrades(str("kStation1"), str("AESTHETIC"), select);
    EXPECT_EQ(glow->GetUseCount(), 0) << "taken away again";

    M().EnableTempUpgrade(str("kStation1"), str("aesthetic"), select);
    const boost::weak_ptr<VUpgrade> gone = upgrade;
    // The fixture's own pointer has to go first, or it would keep the upgrade alive after
    // ClearUpgrades. That `gone` then expires also shows that the selection does not own the
    // upgrade.
    upgrade.reset();
    M().ClearUpgrades();
    ASSERT_TRUE(gone.expired());
    EXPECT_TRUE(select->Process(objects[0])) << "an upgrade that is gone: nothing, and the visit goes on";
    // Still 4: the visit without an upgrade neither adds a glow nor takes one away.
    EXPECT_EQ(glow->GetUseCount(), 4);

    EXPECT_TRUE(glow->InProgress());
    // `glow` is held separately, so the effect can still be asked after its selection is
    // destroyed.
    select.reset();
    EXPECT_FALSE(glow->InProgress()) << "stopped with its selection; it fades out";
}

}  // namespace
