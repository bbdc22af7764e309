// RUtil without a display: queued Lua statements, string literals, trimming,
// mouse dispatch and the snapshot walk over children.
#include "kit/util/rutil.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ui/windowspider.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/dbgcapture.h"

namespace {

TEST(RUtilTrim, OnlySpacesAtBothEndsGo) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"  a b  ", "a b"}, {"   ", ""},        {"", ""},          {"\tx ", "\tx"},
        {"x\n ", "x\n"},    {"plain", "plain"}, {" lead", "lead"}, {"trail ", "trail"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(RUtil::Trim(str(c.in)).c_str(), c.out) << "'" << c.in << "'";
    }
}

class RUtilLua : public ::testing::Test {
protected:
    TLog log;  // outlives the windows, which write to it when they go
    TWidgetEnv env;
    lua_State* L() { return env.L(); }
};

TEST_F(RUtilLua, DoLuaStringQueuesWithoutRunning) {
    ASSERT_EQ(LuaRun(L(), "gCommandQueue = {}; gRan = 0"), "");
    RUtil::DoLuaString(str("gRan = gRan + 1"));
    EXPECT_EQ(LuaEval(L(), "gRan"), "0") << "only queued";
    EXPECT_EQ(LuaEval(L(), "table.getn(gCommandQueue)"), "1");
    EXPECT_EQ(LuaRun(L(), "gCommandQueue[1]()"), "");
    EXPECT_EQ(LuaEval(L(), "gRan"), "1");

    // A trailing line comment does not swallow the wrapper's end.
    RUtil::DoLuaString(str("gRan = 5 -- done"));
    EXPECT_EQ(LuaEval(L(), "table.getn(gCommandQueue)"), "2");
    EXPECT_EQ(LuaRun(L(), "gCommandQueue[2]()"), "");
    EXPECT_EQ(LuaEval(L(), "gRan"), "5");

    // A syntax error is logged now and nothing is queued.
    DbgCapture log;
    RUtil::DoLuaString(str("gRan = = 2"));
    EXPECT_TRUE(log.contains("parsing")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(LuaEval(L(), "table.getn(gCommandQueue)"), "2");
}

// Notes each mouse event and can hand it down again from a given window.
class TDispatchProbe : public TProbe {
public:
    using TProbe::TProbe;
    TWindow* redispatchFrom = nullptr;
    bool redispatched = true;
    bool OnMouseDown(const TPoint& p) override {
        if (redispatchFrom) {
            redispatched = RUtil::MouseDispatch(redispatchFrom, p, TEvent::kMouseDown);
        }
        return TProbe::OnMouseDown(p);
    }
};

TEST_F(RUtilLua, MouseDispatchReachesTheDeepestChildInItsCoordinates) {
    TWindow* parent = Place(new TProbe(&log, "parent"), 100, 100, 400, 400);
    TWindow* panel = Place(new TProbe(&log, "panel"), 50, 50, 250, 250);
    TDispatchProbe* button = new TDispatchProbe(&log, "button");
    Place(button, 10, 20, 60, 60);
    parent->AdoptChild(panel, false);
    panel->AdoptChild(button, false);
    TModalWindow* modal = env.PushDialog();
    modal->AdoptChild(parent, false);

    EXPECT_TRUE(RUtil::MouseDispatch(parent, TPoint(65, 75), TEvent::kMouseUp));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "button up 5,5");

    log.clear();
    EXPECT_FALSE(RUtil::MouseDispatch(parent, TPoint(5, 5), TEvent::kMouseUp)) << "no child there";
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(RUtil::MouseDispatch(nullptr, TPoint(5, 5), TEvent::kMouseUp));

    // The child's handler dispatching from the same window again gets false.
    button->redispatchFrom = parent;
    log.clear();
    EXPECT_TRUE(RUtil::MouseDispatch(parent, TPoint(65, 75), TEvent::kMouseDown));
    EXPECT_FALSE(button->redispatched);
    EXPECT_TRUE(RUtil::mDispatching.empty());
}

// Moves every child it visits to the front of its siblings.
class TFrontMover : public TWindowSpider {
public:
    std::vector<std::string> visited;
    bool Process(TWindow* w) override {
        visited.push_back(w->GetName().c_str());
        w->SetWindowDepth(TWindow::kDepthFront);
        return true;
    }
};

TEST_F(RUtilLua, TheChildWalkGoesOverASnapshot) {
    TWindow* parent = Place(new TProbe(&log, "parent"), 0, 0, 100, 100);
    for (const char* name : {"c", "b", "a"}) {
        parent->AdoptChild(new TProbe(&log, name), false);  // a is at the front
    }
    TFrontMover back;
    RUtil::ForEachChild(parent, &back, true);
    EXPECT_EQ(back.visited, (std::vector<std::string>{"c", "b", "a"})) << "each once, back to front";

    TFrontMover front;
    RUtil::ForEachChild(parent, &front, false);
    EXPECT_EQ(front.visited.size(), 3u);
    delete parent;
}

}  // namespace
