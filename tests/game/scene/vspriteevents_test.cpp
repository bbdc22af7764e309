// Scene node events headless: DoEvent's order (own hook, click, listeners,
// effect hooks by id), listener changes at the next update, hit tests on
// frame rectangles (the pixel test is skipped with a negative threshold;
// the pixel cases are in vsprite_gltest), and the tree searches.
#include "game/scene/vsprite.h"

#include <gtest/gtest.h>

#include "game/scene/vspritemanager.h"
#include "game/scene/vspritespider.h"
#include "scenetestenv.h"

namespace {

// The frame-rectangle test: a negative threshold skips the pixel read.
const int kRectOnly = -1;

class SpriteEventTest : public ::testing::Test {
protected:
    boost::shared_ptr<ProbeSprite> Probe(const char* name, int layer = 0) {
        boost::shared_ptr<ProbeSprite> sprite = ProbeSprite::Make(&log, name, layer);
        sprite->SetClock(&env.clock);
        return sprite;
    }
    // A sprite showing a w x h frame centred on (x, y) of its parent.
    boost::shared_ptr<ProbeSprite> Framed(const char* name, int layer, unsigned w, unsigned h, float x,
                                          float y) {
        boost::shared_ptr<ProbeSprite> sprite = Probe(name, layer);
        sprite->TSprite::SetTexture(TTexture::Create(w, h, true));
        sprite->SetPosition(TVec2(x, y));
        return sprite;
    }
    void Send(const boost::shared_ptr<VSprite>& s, VSprite::eSpriteEvent event, int x = 0, int y = 0) {
        s->DoEvent(event, TPoint(x, y), TDrawSpec(TVec2(), 1, 1, 0), -1);
    }
    std::string At(const boost::shared_ptr<VSprite>& root, int x, int y) {
        boost::shared_ptr<VSprite> hit =
            root->GetChildAt(TPoint(x, y), TDrawSpec(TVec2(), 1, 1, 0), kRectOnly);
        return hit ? hit->GetName().c_str() : "none";
    }

    SceneTestEnv env;
    SceneLog log;
};

TEST_F(SpriteEventTest, MouseUpOnAClickableSpriteClicksBeforeTheListenersHearTheUp) {
    boost::shared_ptr<ProbeSprite> s = Probe("s");
    s->AddListener(ProbeListener::Make(&log, "ear"));
    s->Update(false);
    s->SetClickable(true);
    Send(s, VSprite::kSpriteMouseDown, 3, 4);
    EXPECT_TRUE(s->IsPressed());
    Send(s, VSprite::kSpriteMouseUp, 5, 6);
    EXPECT_FALSE(s->IsPressed());
    EXPECT_EQ(log, (SceneLog{"s down 3,4", "ear down", "s up 5,6", "s click", "ear click", "ear up"}));

    log.clear();
    s->SetClickable(false);
    Send(s, VSprite::kSpriteMouseUp, 5, 6);
    EXPECT_EQ(log, (SceneLog{"s up 5,6", "ear up"}));

    // The other codes, and one outside the table.
    log.clear();
    Send(s, VSprite::kSpriteMouseEnter);
    EXPECT_TRUE(s->IsHover());
    Send(s, VSprite::kSpriteMouseMove, 1, 1);
    Send(s, VSprite::kSpriteMouseDrag, 2, 2);
    Send(s, VSprite::kSpriteAnimComplete);
    Send(s, VSprite::kSpriteMouseLeave);
    EXPECT_FALSE(s->IsHover());
    Send(s, static_cast<VSprite::eSpriteEvent>(3));
    EXPECT_EQ(log, (SceneLog{"s enter", "ear enter", "s move 1,1", "ear move", "s drag 2,2", "ear drag",
                             "s complete", "ear complete ", "s leave", "ear leave"}));
}

TEST_F(SpriteEventTest, ListenerChangesTakeEffectAtTheNextUpdate) {
    boost::shared_ptr<ProbeSprite> s = Probe("s");
    s->SetClickable(true);
    boost::shared_ptr<ProbeListener> first = ProbeListener::Make(&log, "first");
    boost::shared_ptr<ProbeListener> late = ProbeListener::Make(&log, "late");
    s->AddListener(first);
    s->AddListener(boost::shared_ptr<VSpriteListener>());  // ignored
    Send(s, VSprite::kSpriteClick);
    EXPECT_EQ(log, (SceneLog{"s click"}));  // not yet a listener

    s->Update(false);
    first->onClick = [&] { s->AddListener(late); };
    log.clear();
    Send(s, VSprite::kSpriteClick);
    EXPECT_EQ(log, (SceneLog{"s click", "first click"}));
    s->Update(false);
    first->onClick = nullptr;
    log.clear();
    Send(s, VSprite::kSpriteClick);
    EXPECT_EQ(log.size(), 3u);  // both now, in set order

    // Marked for removal: silent at once, gone at the next update. Removed:
    // still hears the rest of the frame.
    first->MarkForRemoval();
    s->RemoveListener(late);
    log.clear();
    Send(s, VSprite::kSpriteClick);
    EXPECT_EQ(log, (SceneLog{"s click", "late click"}));
    EXPECT_EQ(s->GetListeners().size(), 2u);
    s->Update(false);
    EXPECT_TRUE(s->GetListeners().empty());

    // A removal withdrawn before the update keeps the listener.
    s->AddListener(late);
    s->Update(false);
    s->RemoveListener(late);
    s->AddListener(late);
    s->Update(false);
    EXPECT_EQ(s->GetListeners().size(), 1u);
}

TEST_F(SpriteEventTest, EffectHooksNestByIdAndDoNotReenter) {
    boost::shared_ptr<ProbeSprite> s = Probe("s");
    std::vector<boost::shared_ptr<ProbeEffect>> effects;
    for (int i = 0; i < 8; ++i) effects.push_back(ProbeEffect::Make(&log, ("e" + std::to_string(i)).c_str()));
    ASSERT_EQ(effects[7]->GetId(), effects[3]->GetId() + 4);  // consecutive ids
    s->AddEffect(effects[7]);
    s->AddEffect(effects[3]);
    log.clear();
    s->DoEvent(VSprite::kSpritePreRender, TPoint(), TDrawSpec(), 0);
    s->DoEvent(VSprite::kSpritePostRender, TPoint(), TDrawSpec(), 0);
    s->DoEvent(VSprite::kSpritePreDraw, TPoint(), TDrawSpec(), 0);
    s->DoEvent(VSprite::kSpritePostDraw, TPoint(), TDrawSpec(), 0);
    EXPECT_EQ(
        log, (SceneLog{"s prerender", "e3 prerender s", "e7 prerender s", "s postrender", "e7 postrender s",
                       "e3 postrender s", "e3 predraw s", "e7 predraw s", "e7 postdraw s", "e3 postdraw s"}));

    // An effect that renders the sprite again from its hook reaches the
    // sprite's own hook but no effect hook.
    effects[3]->onHook = [&](const std::string& hook, const boost::shared_ptr<VSprite>& sprite) {
        if (hook == "prerender") {
            sprite->DoEvent(VSprite::kSpritePreRender, TPoint(), TDrawSpec(), 0);
        }
    };
    log.clear();
    s->DoEvent(VSprite::kSpritePreRender, TPoint(), TDrawSpec(), 0);
    EXPECT_EQ(log, (SceneLog{"s prerender", "e3 prerender s", "s prerender", "e7 prerender s"}));

    // A hook that cancels the sprite's effects ends nothing it is walking.
    effects[3]->onHook = [&](const std::string&, const boost::shared_ptr<VSprite>& sprite) {
        sprite->CancelEffects();
    };
    log.clear();
    s->DoEvent(VSprite::kSpritePreDraw, TPoint(), TDrawSpec(), 0);
    EXPECT_EQ(log, (SceneLog{"e3 predraw s", "e3 removed s", "e7 removed s", "e7 predraw s"}));
    EXPECT_TRUE(s->GetEffects().empty());
}

TEST_F(SpriteEventTest, AClickThatRemovesItsSpriteFromTheScene) {
    boost::shared_ptr<ProbeSprite> parent = Probe("parent");
    {
        boost::shared_ptr<ProbeSprite> button = Probe("button");
        button->SetClickable(true);
        boost::shared_ptr<ProbeListener> ear = ProbeListener::Make(&log, "ear");
        button->AddListener(ear);
        button->Update(false);
        parent->AddChild(button);
        VSprite* raw = button.get();
        button->actions["click"] = [parent, raw] { parent->RemoveChild(raw->GetRef()); };
    }
    VSprite* button = parent->GetChildren()[0].get();
    button->DoEvent(VSprite::kSpriteMouseUp, TPoint(), TDrawSpec(TVec2(), 1, 1, 0), -1);
    EXPECT_EQ(log, (SceneLog{"button up 0,0", "button click", "ear click", "ear up", "button deleted"}));
    EXPECT_TRUE(parent->GetChildren().empty());
}

TEST_F(SpriteEventTest, RectanglesUniteTheVisibleSubtree) {
    boost::shared_ptr<ProbeSprite> root = Framed("root", 0, 20, 10, 100, 100);  // (90, 95)-(110, 105)
    boost::shared_ptr<ProbeSprite> child = Framed("child", 0, 4, 4, 30, 0);     // (128, 98)-(132, 102)
    boost::shared_ptr<ProbeSprite> grandchild = Framed("grandchild", 0, 2, 2, 0, 20);
    root->AddChild(child);
    child->AddChild(grandchild);
    const TDrawSpec spec(TVec2(), 1, 1, 0);
    EXPECT_EQ(root->GetRect(spec, 0), TRect(90, 95, 110, 105));
    EXPECT_EQ(root->GetRect(spec, 1), TRect(90, 95, 132, 105));
    EXPECT_EQ(root->GetRect(spec, -1), TRect(90, 95, 132, 121));
    grandchild->SetVisible(false);
    EXPECT_EQ(root->GetRect(spec, -1), TRect(90, 95, 132, 105));
    // A sprite that does not draw itself starts from (0, 0, 0, 0).
    root->SetSelfVisible(false);
    EXPECT_EQ(root->GetRect(spec, -1), TRect(0, 0, 132, 102));

    // HitTest: the own frame, then the children inside the rectangle.
    root->SetSelfVisible(true);
    grandchild->SetVisible(true);
    struct Case {
        int x, y, depth;
        bool hit;
    };
    const Case cases[] = {{100, 100, 0, true},   {130, 100, 0, false}, {130, 100, 1, true},
                          {110, 100, -1, false}, {130, 120, 1, false}, {130, 120, -1, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(root->HitTest(TPoint(c.x, c.y), spec, kRectOnly, c.depth), c.hit)
            << c.x << "," << c.y << " depth " << c.depth;
    }
    // Out of hit testing: not mouse (unless leaf), or invisible.
    root->SetMouse(false);
    EXPECT_FALSE(root->HitTest(TPoint(100, 100), spec, kRectOnly, -1));
    root->SetLeaf(true);
    EXPECT_TRUE(root->HitTest(TPoint(100, 100), spec, kRectOnly, -1));
    root->SetVisible(false);
    EXPECT_FALSE(root->HitTest(TPoint(100, 100), spec, kRectOnly, -1));
}

TEST_F(SpriteEventTest, LeafHitsGoToTheFirstAncestorThatIsNotALeaf) {
    boost::shared_ptr<VSpriteManager> scene = VSpriteManager::Create();
    // A machine holding a chocolate (leaf) made of two layers (leaves).
    boost::shared_ptr<ProbeSprite> machine =
        Framed("machine", 0, 100, 100, 200, 200);                                     // (150, 150)-(250, 250)
    boost::shared_ptr<ProbeSprite> chocolate = Framed("chocolate", 1, 20, 20, 0, 0);  // (190, 190)-(210, 210)
    boost::shared_ptr<ProbeSprite> bottom = Framed("bottom", 0, 10, 10, -5, 0);
    boost::shared_ptr<ProbeSprite> top = Framed("top", 1, 10, 10, 5, 0);
    chocolate->SetLeaf(true);
    bottom->SetLeaf(true);
    top->SetLeaf(true);
    chocolate->AddChild(bottom);
    chocolate->AddChild(top);
    machine->AddChild(chocolate);
    machine->SetManager(scene);
    EXPECT_EQ(At(machine, 204, 200), "machine");  // on the top layer's pixels
    EXPECT_EQ(scene->GetTraceSprite(), machine);  // the root sets it last
    // Asked itself (under the machine's spec), the chocolate takes the hit.
    EXPECT_EQ(chocolate->GetChildAt(TPoint(204, 200), machine->mDrawSpec, kRectOnly), chocolate);
    EXPECT_EQ(At(machine, 160, 160), "machine");  // the machine's own frame
    EXPECT_EQ(At(machine, 260, 200), "none");

    // The machine's mouse flag off: its own frame is not hit, its parts are
    // (and still hand the hit up to it).
    machine->SetMouse(false);
    EXPECT_EQ(At(machine, 160, 160), "none");
    EXPECT_EQ(At(machine, 204, 200), "machine");
    // A part that is not a leaf is hit itself.
    chocolate->SetLeaf(false);
    EXPECT_EQ(At(machine, 204, 200), "chocolate");
    top->SetLeaf(false);
    EXPECT_EQ(At(machine, 204, 200), "top");
    // Invisible parts are skipped.
    top->SetVisible(false);
    EXPECT_EQ(At(machine, 209, 200), "chocolate");  // the chocolate's own frame
}

TEST_F(SpriteEventTest, NegativeLayersAreHitOnlyOutsideTheParentsFrame) {
    boost::shared_ptr<ProbeSprite> parent = Framed("parent", 0, 20, 20, 100, 100);  // (90, 90)-(110, 110)
    boost::shared_ptr<ProbeSprite> behind = Framed("behind", -1, 40, 10, 0, 0);     // (80, 95)-(120, 105)
    boost::shared_ptr<ProbeSprite> front = Framed("front", 0, 4, 4, 0, 0);          // (98, 98)-(102, 102)
    parent->AddChild(behind);
    parent->AddChild(front);
    EXPECT_EQ(At(parent, 100, 100), "front");
    EXPECT_EQ(At(parent, 95, 100), "parent");
    EXPECT_EQ(At(parent, 85, 100), "behind");
    EXPECT_EQ(At(parent, 115, 100), "behind");
    parent->SetSelfVisible(false);
    EXPECT_EQ(At(parent, 95, 100), "behind");
}

TEST_F(SpriteEventTest, TreeSearches) {
    boost::shared_ptr<ProbeSprite> root = Probe("root");
    boost::shared_ptr<ProbeSprite> a = Probe("a"), twinDeep = Probe("twin"), twin = Probe("twin"),
                                   leaf = Probe("x");
    root->AddChild(a);
    a->AddChild(twinDeep);
    root->AddChild(twin);
    twinDeep->AddChild(leaf);
    EXPECT_EQ(root->FindSpriteByName("twin"), twinDeep);  // pre-order, depth first
    EXPECT_EQ(root->FindSpriteByName("root"), root);
    EXPECT_FALSE(root->FindSpriteByName("missing"));
    EXPECT_EQ(leaf->FindRootParent(), root);
    EXPECT_EQ(root->FindRootParent(), root);

    EXPECT_FALSE(leaf->FindBranchParent());
    a->SetBranch(true);
    EXPECT_EQ(leaf->FindBranchParent(), root);  // the parent of the branch
    leaf->SetBranch(true);
    EXPECT_EQ(leaf->FindBranchParent(), twinDeep);
    EXPECT_FALSE(root->FindBranchParent());
}

class CountingSpider : public VSpriteSpider {
public:
    bool Process(boost::shared_ptr<VSprite> sprite) override {
        visited.push_back(sprite->GetName().c_str());
        return sprite->GetName() != str(stopAt.c_str());
    }
    std::vector<std::string> visited;
    std::string stopAt;
};

TEST_F(SpriteEventTest, SpidersWalkTheTreeAndStopWhenTold) {
    boost::shared_ptr<ProbeSprite> root = Probe("root");
    boost::shared_ptr<ProbeSprite> a = Probe("a"), a1 = Probe("a1"), a2 = Probe("a2"), b = Probe("b");
    root->AddChild(a);
    root->AddChild(b);
    a->AddChild(a1);
    a->AddChild(a2);
    boost::shared_ptr<CountingSpider> spider(new CountingSpider);
    EXPECT_TRUE(root->ForEachChild(spider, false));
    EXPECT_EQ(spider->visited, (std::vector<std::string>{"a", "b"}));
    spider->visited.clear();
    EXPECT_TRUE(root->ForEachChild(spider, true));
    EXPECT_EQ(spider->visited, (std::vector<std::string>{"a", "a1", "a2", "b"}));
    spider->visited.clear();
    spider->stopAt = "a1";
    EXPECT_FALSE(root->ForEachChild(spider, true));
    EXPECT_EQ(spider->visited, (std::vector<std::string>{"a", "a1"}));
    EXPECT_TRUE(root->ForEachChild(boost::shared_ptr<VSpriteSpider>(), true));
    boost::shared_ptr<VSpriteSpider> base(new VSpriteSpider);
    EXPECT_TRUE(root->ForEachChild(base, true));
}

}  // namespace
