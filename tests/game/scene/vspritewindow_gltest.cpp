// A sprite window made by a window script on a real OpenGL window: a small
// tree of sprites on painted pictures with a pulsing glow and a wipe, a real
// click (through the window manager) that reaches a sprite's OnClick, and
// Ctrl+T showing the asset status overlay. The screen is compared with the
// committed golden image (tests/game/scene/golden/spritewindow.png) within a
// tolerance; GK_UPDATE_GOLDEN=1 writes a new one, to be looked at before it
// is committed.
#include "game/scene/vspritewindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/render/texture.h"
#include "core/ui/screen.h"
#include "core/ui/windowscript.h"
#include "game/app/windowtypes.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vgloweffect.h"
#include "game/scene/vsprite.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vwipeeffect.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/golden.h"
#include "gklib/support/imagewriter.h"
#include "kit/support/kitface.h"

namespace {

uint32_t Argb(int a, uint32_t rgb) { return (uint32_t(std::clamp(a, 0, 255)) << 24) | (rgb & 0xFFFFFFu); }

uint32_t Mix(uint32_t from, uint32_t to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto part = [&](int shift) {
        const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
        return uint32_t(std::lround(a + (b - a) * t)) << shift;
    };
    return part(16) | part(8) | part(0);
}

// A w x h picture whose pixel (x, y) is paint(x + 0.5, y + 0.5).
std::string Paint(int w, int h, const std::function<uint32_t(float, float)>& paint) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = paint(x + 0.5f, y + 0.5f);
    return MakeRgbaPng(w, h, px);
}

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(GK_SOURCE_DIR) + "/tests/game/scene/" + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PaintScene(const TestDataTree& tree) {
    // A crate: rounded corners, planks, a darker rim.
    tree.Write("assets/scene/crate.png", Paint(160, 100, [](float x, float y) {
                   const float qx = std::fabs(x - 80) - 68, qy = std::fabs(y - 50) - 38;
                   const float d = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) +
                                             std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
                                   std::min(std::max(qx, qy), 0.0f) - 12;
                   const int alpha = int(std::lround(255 * std::clamp(0.5f - d, 0.0f, 1.0f)));
                   uint32_t c = int(y) % 25 < 2 ? 0x6D4C2F : Mix(0xC8935A, 0xA0703F, y / 100);
                   if (d > -5) c = 0x5A3A1E;
                   return Argb(alpha, c);
               }));
    // A round badge.
    tree.Write("assets/scene/badge.png", Paint(48, 48, [](float x, float y) {
                   const float d = std::sqrt((x - 24) * (x - 24) + (y - 24) * (y - 24));
                   const int alpha = int(std::lround(255 * std::clamp(22.5f - d, 0.0f, 1.0f)));
                   return Argb(alpha, d < 15 ? 0xFFD54F : 0xE65100);
               }));
    // A panel of coloured bands, for the wipe.
    tree.Write("assets/scene/bands.png", Paint(200, 120, [](float x, float) {
                   static const uint32_t colours[5] = {0xEF5350, 0xFFA726, 0x66BB6A, 0x42A5F5, 0xAB47BC};
                   return Argb(255, colours[int(x) / 40]);
               }));
    tree.Write("assets/scene/spritewindow.lua", ReadSource("spritewindow.lua"));
    tree.Scan();
}

// A sprite that counts its clicks.
class ClickSprite : public VSprite {
public:
    static boost::shared_ptr<ClickSprite> Make(const char* name) {
        return boost::static_pointer_cast<ClickSprite>((new ClickSprite(name))->GetRef());
    }
    explicit ClickSprite(const char* name) : VSprite(name, 0) {}
    void OnClick() override { ++clicks; }
    int clicks = 0;
};

class SpriteWindowGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ready());
        ASSERT_TRUE(CopyKitFace(tree));
        PaintScene(tree);
        ui.Manager()->SetScreen(new TScreen);
        ui.Manager()->SetDrawingDisabled(true);  // the test draws the frame it reads
        script = new TWindowScript;
        ui.Manager()->AttachWindowScript(script);  // the platform's task list owns it
        RegisterWindowTypes(ui.Manager());         // the game's table, "VSpriteWindow" among them
    }
    void TearDown() override {
        // The catalogue outlives the test; its textures must not outlive GL.
        VAssetManager::GetInstance()->ReleaseAssets();
        EXPECT_EQ(gl.GLError(), 0u);
    }
    void Pass(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ui.Advance(16);
            ui.Platform().GetTaskList()->DoAll(TTask::kEventPass);
            ui.Send(TEvent::kIdle);
        }
    }
    boost::shared_ptr<VSprite> Showing(boost::shared_ptr<VSprite> sprite, const char* picture, float x,
                                       float y) {
        boost::shared_ptr<TTexture> texture = TTexture::Get(picture);
        EXPECT_TRUE(texture) << picture;
        VAssetManager::GetInstance()->AddAsset(picture, texture);
        sprite->SetTexture(texture);
        sprite->SetPosition(TVec2(x, y));
        return sprite;
    }
    GLTestEnv gl;
    TestDataTree tree;
    TUiEnv ui;
    TWindowScript* script = nullptr;
};

TEST_F(SpriteWindowGlTest, AScriptMadeSceneTakesClicksAndShowsItsOverlay) {
    script->DoLuaString("return function() DoModal('scene/spritewindow.lua') end");
    Pass(2);
    TModalWindow* modal = ui.Manager()->GetTopModalWindow();
    ASSERT_TRUE(modal);
    TWindow* found = modal->GetChildWindow(str("scene"), -1);
    ASSERT_TRUE(found);
    VSpriteWindow* window = found->GetCast<VSpriteWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(ui.Manager()->GetFocusWindow(), window) << "focus taken when built";
    boost::shared_ptr<VSpriteManager> scene = window->GetManager();
    EXPECT_EQ(scene->GetClock(), modal->GetClock());
    EXPECT_EQ(scene->GetParentWindow(), window);
    ASSERT_TRUE(window->GetInvalidator());

    // Ctrl+T reaches the window that took the focus (a mouse-down moves
    // the focus on to the modal window, as the window system does).
    ui.Send(TEvent::kKeyDown, 0, 0, 'T', TEvent::kControl);
    EXPECT_EQ(scene->GetDebugFlags(), VSpriteManager::kDebugAssetStatus);

    // The tree: a clickable crate with a badge, glowing; a panel wiped in.
    boost::shared_ptr<ClickSprite> crate = ClickSprite::Make("crate");
    Showing(crate, "scene/crate.png", 260, 300);
    crate->SetClickable(true);
    boost::shared_ptr<VSprite> badge = Showing(VSprite::Create("badge", 1), "scene/badge.png", 62, -38);
    crate->AddChild(badge);
    badge->SetLeaf(true);
    boost::shared_ptr<VSprite> panel = Showing(VSprite::Create("panel", 0), "scene/bands.png", 560, 300);
    window->AddObject(crate);
    window->AddObject(panel);
    crate->AddEffect(VGlowEffect::Create(0.45f, 400, 0.0f, 0.0f));
    panel->AddEffect(VWipeEffect::Create(VWipeEffect::kWipeRight, true, 640));

    // A click on the badge, a leaf: the crate takes it.
    ui.Send(TEvent::kMouseMove, 322, 262);
    Pass();
    EXPECT_EQ(scene->GetHoverSprite(), crate);
    ui.Send(TEvent::kMouseDown, 322, 262);
    ui.Send(TEvent::kMouseMove, 322, 262);
    ui.Send(TEvent::kMouseUp, 322, 262);
    EXPECT_EQ(crate->clicks, 1);
    // A click on the empty background reaches no sprite.
    ui.Send(TEvent::kMouseMove, 60, 560);
    Pass();
    EXPECT_FALSE(scene->GetHoverSprite());
    ui.Send(TEvent::kMouseDown, 60, 560);
    ui.Send(TEvent::kMouseUp, 60, 560);
    EXPECT_EQ(crate->clicks, 1);
    Pass(18);  // about half the wipe, the glow rising

    gl.BeginFrame(0x000000);
    ui.Manager()->DrawLayer(TWindow::kDrawNormal);
    std::vector<uint32_t> pixels = gl.Pixels(0, 0, 800, 600);
    gl.EndFrame();
    for (uint32_t& p : pixels) p |= 0xFF000000u;  // the screen's alpha is not part of the picture
    auto at = [&](int x, int y) { return pixels[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(2, 2), 0x000000u) << "the overlay's black box";
    EXPECT_NE(at(700, 560), 0x000000u) << "the window's background";
    // The panel spans 460..660: its left part is wiped in, its right part not yet.
    EXPECT_NE(at(470, 300), at(700, 560));
    EXPECT_EQ(at(650, 300), at(700, 560));
    // The crate's picture is about 0xB8854E there; the additive glow (about
    // 0.36 by now) brightens it.
    EXPECT_GT((at(260, 290) >> 16) & 0xFF, 0xE0u) << std::hex << at(260, 290);
    EXPECT_TRUE(MatchesGolden("game/scene/golden/spritewindow.png", 800, 600, pixels, 24));
}

}  // namespace
