// Scene objects on a real OpenGL window: a window script defines a sprite
// window and an object tree as Lua tables (a nine-slice panel with text
// sprites, an object with a label, a button), this test's own binding
// (AddSceneObjects) loads the tree into the window, and a real click on the
// button (through the window manager) posts its button-press message to
// the window script's flow. The screen is compared with the committed
// golden image (tests/game/scene/golden/objectwindow.png) within a
// tolerance; GK_UPDATE_GOLDEN=1 writes a new one, to be looked at before it
// is committed.
#include "game/scene/vobject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/script/luaobjectwrapper.h"
#include "core/script/luatable.h"
#include "core/ui/modalwindow.h"
#include "core/ui/screen.h"
#include "core/ui/windowscript.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vbutton.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vspritewindow.h"
#include "game/scene/vtextsprite.h"
#include "game/scene/vtiledobject.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/golden.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/luaeval.h"
#include "kit/support/kitface.h"

namespace {

uint32_t Argb(int a, uint32_t rgb) { return (uint32_t(std::clamp(a, 0, 255)) << 24) | (rgb & 0xFFFFFFu); }

// A w x h picture whose pixel (x, y) is paint(x + 0.5, y + 0.5).
std::string Paint(int w, int h, const std::function<uint32_t(float, float)>& paint) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = paint(x + 0.5f, y + 0.5f);
    return MakeRgbaPng(w, h, px);
}

// The coverage of a rounded box of w x h with corner radius r at (x, y).
float RoundedBox(float x, float y, float w, float h, float r) {
    const float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float d =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
        std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(GK_SOURCE_DIR) + "/tests/game/scene/" + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PaintScene(const TestDataTree& tree) {
    // A frame: a dark 12-pixel rim with a light line inside it, cream in the middle.
    tree.Write("assets/scene/frame.png", Paint(48, 48, [](float x, float y) {
                   const float edge = std::min(std::min(x, 48 - x), std::min(y, 48 - y));
                   const int alpha = int(std::lround(255 * RoundedBox(x, y, 48, 48, 10)));
                   uint32_t c = 0xFFF3E0;
                   if (edge < 9)
                       c = 0x5D4037;
                   else if (edge < 11)
                       c = 0xD7B48A;
                   return Argb(alpha, c);
               }));
    // A shelf: a brown box with a darker top board.
    tree.Write("assets/scene/shelf.png", Paint(120, 80, [](float x, float y) {
                   const int alpha = int(std::lround(255 * RoundedBox(x, y, 120, 80, 8)));
                   return Argb(alpha, y < 14 ? 0x6D4C41 : 0xA1887F);
               }));
    // A button, and its hover picture a lighter green.
    for (int over = 0; over < 2; ++over) {
        tree.Write(over ? "assets/scene/button_over.png" : "assets/scene/button.png",
                   Paint(140, 48, [over](float x, float y) {
                       const int alpha = int(std::lround(255 * RoundedBox(x, y, 140, 48, 20)));
                       return Argb(alpha, over ? 0x66BB6A : 0x2E7D32);
                   }));
    }
    tree.Write("assets/scene/objectwindow.lua", ReadSource("objectwindow.lua"));
    tree.Scan();
}

// The test's binding: AddSceneObjects(window name, definitions) builds every
// table entry of the definitions into the sprite window of that name in the
// top modal window, by its "kind" ("tiled", "button", else a plain object),
// named by its key unless it names itself; the objects are loaded,
// initialised and added as roots of the window's scene. Raises a Lua error
// when the window is not there.
int AddSceneObjects(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    TWindowManager* windows = TWindowManager::GetInstance();
    TModalWindow* modal = windows ? windows->GetTopModalWindow() : nullptr;
    TWindow* found = modal ? modal->GetChildWindow(str(name), -1) : nullptr;
    VSpriteWindow* window = found ? found->GetCast<VSpriteWindow>() : nullptr;
    if (!window) {
        return luaL_error(L, "AddSceneObjects: no sprite window '%s'", name);
    }
    lua_pushvalue(L, 2);
    boost::shared_ptr<VLuaStyle> definitions = VLuaStyle::Adopt(new TLuaTable(L));
    TLuaObjectWrapper* key = nullptr;
    while (TLuaObjectWrapper* value = definitions->GetNext(&key)) {
        if (!value->IsTable()) {
            delete value;
            continue;
        }
        value->Push();
        boost::shared_ptr<VLuaStyle> definition = VLuaStyle::Adopt(new TLuaTable(value->GetState()));
        delete value;
        const str kind = definition->GetString("kind", str(), 0);
        boost::shared_ptr<VObject> object;
        if (kind == "tiled") {
            object = VTiledObject::Create();
            object->SetName(key->AsString());
        } else if (kind == "button") {
            object = VButton::Create(0, key->AsString());
        } else {
            object = VObject::Create(key->AsString(), kind, 0);
        }
        object->LoadFromTable(definition);
        object->Init();
        window->AddObject(object);
    }
    delete key;
    return 0;
}

class ObjectWindowGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ready());
        ASSERT_TRUE(CopyKitFace(tree));
        PaintScene(tree);
        ui.Manager()->SetScreen(new TScreen);
        ui.Manager()->SetDrawingDisabled(true);  // the test draws the frame it reads
        script = new TWindowScript;
        ui.Manager()->AttachWindowScript(script);  // the platform's task list owns it
        ui.Manager()->AddWindowType("VSpriteWindow", VSpriteWindow::ClassId());
        lua_register(script->GetState(), "AddSceneObjects", &AddSceneObjects);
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
    GLTestEnv gl;
    TestDataTree tree;
    TUiEnv ui;
    TWindowScript* script = nullptr;
};

TEST_F(ObjectWindowGlTest, AScriptDefinedObjectTreeShowsAndItsButtonPostsToTheScript) {
    // The flow: the window script's screen, then every button press noted.
    script->DoLuaString(
        "gPressed = ''\n"
        "return function()\n"
        "  PushModal('scene/objectwindow.lua')\n"
        "  ReadFile('scene/objectwindow.lua')\n"
        "  while true do\n"
        "    local m = WaitForMessage()\n"
        "    if m and m.type == kButtonPress then gPressed = gPressed .. m.name .. ';' end\n"
        "  end\n"
        "end");
    Pass(2);
    TModalWindow* modal = ui.Manager()->GetTopModalWindow();
    ASSERT_TRUE(modal);
    TWindow* found = modal->GetChildWindow(str("scene"), -1);
    ASSERT_TRUE(found);
    VSpriteWindow* window = found->GetCast<VSpriteWindow>();
    ASSERT_TRUE(window);
    boost::shared_ptr<VSpriteManager> scene = window->GetManager();

    boost::shared_ptr<VButton> buy = boost::dynamic_pointer_cast<VButton>(window->FindSpriteByName("buy"));
    ASSERT_TRUE(buy) << "the script's tree is in the scene";
    boost::shared_ptr<VTiledObject> panel =
        boost::dynamic_pointer_cast<VTiledObject>(window->FindSpriteByName("panel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetWidth(), 360);
    boost::shared_ptr<VObject> shelf =
        boost::dynamic_pointer_cast<VObject>(window->FindSpriteByName("shelf"));
    ASSERT_TRUE(shelf);
    EXPECT_STREQ(shelf->GetAttribute("price", "").c_str(), "12");
    ASSERT_TRUE(panel->GetTextSprite("title"));

    // A real click on the button: hover, press, release.
    ui.Send(TEvent::kMouseMove, 200, 420);
    Pass();
    EXPECT_EQ(scene->GetHoverSprite(), buy);
    ui.Send(TEvent::kMouseDown, 200, 420);
    ui.Send(TEvent::kMouseMove, 200, 420);
    ui.Send(TEvent::kMouseUp, 200, 420);
    Pass(2);
    EXPECT_EQ(LuaEval(script->GetState(), "gPressed"), "buy;") << "the script took the button's message";
    // A click beside the button posts nothing.
    ui.Send(TEvent::kMouseMove, 60, 560);
    Pass();
    ui.Send(TEvent::kMouseDown, 60, 560);
    ui.Send(TEvent::kMouseUp, 60, 560);
    Pass(2);
    EXPECT_EQ(LuaEval(script->GetState(), "gPressed"), "buy;");
    // Back over the button for the picture: its "over" look.
    ui.Send(TEvent::kMouseMove, 200, 420);
    Pass(2);

    gl.BeginFrame(0x000000);
    ui.Manager()->DrawLayer(TWindow::kDrawNormal);
    std::vector<uint32_t> pixels = gl.Pixels(0, 0, 800, 600);
    gl.EndFrame();
    for (uint32_t& p : pixels) p |= 0xFF000000u;  // the screen's alpha is not part of the picture
    auto at = [&](int x, int y) { return pixels[size_t(y) * 800 + size_t(x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(45, 150), 0x5D4037u) << "the panel's rim, stretched down the left edge";
    EXPECT_EQ(at(395, 150), 0x5D4037u) << "and the right edge, 360 pixels on";
    EXPECT_EQ(at(70, 240), 0xFFF3E0u) << "the stretched centre";
    EXPECT_EQ(at(160, 430), 0x66BB6Au) << "the button under the pointer";
    EXPECT_EQ(at(560, 180), 0xA1887Fu) << "the shelf, centred on its position";
    EXPECT_TRUE(MatchesGolden("game/scene/golden/objectwindow.png", 800, 600, pixels, 24));
}

// A text sprite is drawn from its composed translation only: under a
// rotated, scaled parent it looks as under a plain one; a shadow is drawn
// first, offset, in its own colour, and the text over it.
TEST_F(ObjectWindowGlTest, TextSpritesDrawUprightWithTheirShadowFirst) {
    auto frame = [&](const boost::shared_ptr<VSprite>& root) {
        gl.BeginFrame(0x000000);
        EXPECT_TRUE(gl.Renderer()->Begin2d());
        root->DoDraw(TDrawSpec(), -1);
        gl.Renderer()->End2d();
        std::vector<uint32_t> pixels = gl.Pixels(0, 0, 400, 200);
        gl.EndFrame();
        for (uint32_t& p : pixels) p &= 0xFFFFFFu;
        return pixels;
    };
    auto text = []() {
        boost::shared_ptr<VTextSprite> t = VTextSprite::Create();
        t->SetFont("fonts/myriad_pro.mvec");
        t->SetLineHeight(40);
        t->SetColor(TColor(1, 1, 1, 1));
        t->SetSize(300, 80);
        t->SetFlags(0);
        t->SetText("Upright");
        return t;
    };
    boost::shared_ptr<VSprite> plain = VSprite::Create("plain");
    plain->SetPosition(TVec2(40, 50));
    plain->AddChild(text());
    boost::shared_ptr<VSprite> turned = VSprite::Create("turned");
    turned->SetPosition(TVec2(40, 50));
    turned->SetRotation(0, 0, 0.7f);
    turned->SetScale(2, 2);
    turned->AddChild(text());
    const std::vector<uint32_t> upright = frame(plain);
    EXPECT_GT(std::count(upright.begin(), upright.end(), 0xFFFFFFu), 50) << "the text is drawn";
    EXPECT_TRUE(frame(turned) == upright) << "rotation and scale of the parent do not apply";

    // A red shadow 6 pixels right and down.
    boost::shared_ptr<VObject> shadowed = VObject::Create("shadowed", "", 0);
    shadowed->SetPosition(TVec2(40, 50));
    EXPECT_EQ(LuaRun(script->GetState(),
                     "def = {text = {t = {label = '#Upright', w = 300, h = 80, flags = 0,"
                     " font = {'fonts/myriad_pro.mvec', 40, {1, 1, 1, 1}}, shadow = {6, 6, {1, 0, 0, 1}}}}}"),
              "");
    lua_getglobal(script->GetState(), "def");
    shadowed->LoadFromTable(VLuaStyle::Adopt(new TLuaTable(script->GetState())));
    const std::vector<uint32_t> withShadow = frame(shadowed);
    const auto red = [](uint32_t p) { return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x40; };
    EXPECT_EQ(std::count_if(upright.begin(), upright.end(), red), 0);
    EXPECT_GT(std::count_if(withShadow.begin(), withShadow.end(), red), 50) << "the shadow shows";
    // Where the plain text is white, the shadowed text is white too: drawn last.
    size_t white = 0, kept = 0;
    for (size_t i = 0; i < upright.size(); ++i) {
        if (upright[i] == 0xFFFFFFu) {
            ++white;
            if (withShadow[i] == 0xFFFFFFu) ++kept;
        }
    }
    EXPECT_EQ(kept, white);
}

}  // namespace
