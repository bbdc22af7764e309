// What the window-system gl tests run on: an 800 x 600 OpenGL window with
// the renderer, a data tree for the pictures the tests write, and the
// window-system environment (platform, window manager and root screen) on
// top of that renderer, and window styles made from Lua table text.
#ifndef GK_TESTS_GKLIB_CORE_UI_UIGLENV_H
#define GK_TESTS_GKLIB_CORE_UI_UIGLENV_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/script/luatable.h"
#include "core/script/script.h"
#include "core/ui/image.h"
#include "core/ui/screen.h"
#include "core/ui/windowstyle.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/luaeval.h"

class TUiGlEnv {
public:
    TUiGlEnv() { ui.Manager()->SetScreen(new TScreen); }
    ~TUiGlEnv() {
        mStyles.clear();
        mTables.clear();
    }
    TUiGlEnv(const TUiGlEnv&) = delete;
    TUiGlEnv& operator=(const TUiGlEnv&) = delete;

    // A new image window (not adopted) showing a w x h picture of one
    // colour (0xRRGGBB), at (x, y) of its parent-to-be.
    TImage* Solid(int x, int y, int w, int h, uint32_t rgb, bool cacheable = true) {
        const std::string file = "solid" + std::to_string(mPictures++) + ".png";
        tree.Write("assets/" + file, MakeSolidPng(w, h, rgb));
        tree.Scan();
        TImage* image = new TImage(cacheable);
        image->SetTexture(TTexture::Get(file.c_str()), 1.0f);
        image->SetWindowPos(x, y);
        return image;
    }

    // Opens a frame on a background colour, draws the window's tree in that
    // mode and leaves the frame open so its pixels can be read (EndFrame).
    void Draw(TWindow* root, TWindow::EDrawMode mode = TWindow::kDrawNormal, uint32_t background = 0x000000) {
        gl.BeginFrame(background);
        root->DoDraw(mode);
    }
    void EndFrame() { gl.EndFrame(); }
    // A style over the Lua table `table` (Lua text), kept until the
    // environment goes.
    TWindowStyle& Style(const std::string& table) {
        lua_State* L = script.GetState();
        EXPECT_EQ(LuaRun(L, ("gTestStyle = " + table).c_str()), "") << table;
        lua_getglobal(L, "gTestStyle");
        mTables.emplace_back(new TLuaTable(L));  // takes the table off the stack
        mStyles.emplace_back(new TWindowStyle(mTables.back().get()));
        return *mStyles.back();
    }
    // The number of pixels in the screen rectangle whose colour passes.
    template <class Test>
    int Count(const TRect& r, Test test) {
        int n = 0;
        for (uint32_t p : gl.Pixels(r.left, r.top, r.right - r.left, r.bottom - r.top)) {
            n += test(p & 0xFFFFFFu) ? 1 : 0;
        }
        return n;
    }
    uint32_t Rgb(int x, int y) { return gl.Pixel(x, y) & 0xFFFFFFu; }

    GLTestEnv gl;
    TestDataTree tree;
    TUiEnv ui;
    TScript script;

private:
    int mPictures = 0;
    std::vector<std::unique_ptr<TLuaTable>> mTables;
    std::vector<std::unique_ptr<TWindowStyle>> mStyles;
};

// A test on the gl environment with a root window covering the 800 x 600
// screen; every test ends without a GL error.
class UiRootDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.gl.Ready());
        root = new TWindow;
        Place(root, 0, 0, 800, 600);
    }
    void TearDown() override {
        EXPECT_EQ(env.gl.GLError(), 0u);
        delete root;
    }

    TUiGlEnv env;
    TWindow* root = nullptr;
};

#endif  // GK_TESTS_GKLIB_CORE_UI_UIGLENV_H
