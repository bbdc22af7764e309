// A screen flow written in Lua against the window library, on a real OpenGL
// window: a dialog built from a definition file is shown, answered with a
// mouse click and then with an "&" hotkey, and the value each DoModal
// returns is checked together with what the screen shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/ui/screen.h"
#include "core/ui/windowscript.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/golden.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/luaeval.h"

namespace {

typedef std::vector<std::string> Lines;

std::vector<std::string>* gNotes = nullptr;

int Note(lua_State* L) {
    std::string line;
    for (int i = 1; i <= lua_gettop(L); ++i) {
        line += (i > 1 ? " " : "") + std::string(lua_tostring(L, i) ? lua_tostring(L, i) : "nil");
    }
    gNotes->push_back(line);
    return 0;
}

// The answer dialog: a yellow panel with a green "Yes" and a red "No"
// button, each closing the dialog with its name; their hotkeys come from
// the "&" in the labels.
const char kConfirm[] =
    "Bitmap{ name = 'panel', image = 'yellow.png', x = 250, y = 200 }()\n"
    "local yes, yesKey = StripKeyFromLabel('&Yes')\n"
    "local no, noKey = StripKeyFromLabel('&No')\n"
    "local font = { nil, 20, { 1, 1, 1, 1 } }\n"
    "Button{ name = 'yes', x = 270, y = 330, graphics = { 'green.png' },\n"
    "  command = function() CloseWindow('yes') end,\n"
    "  Text{ name = 'label', w = 100, h = 40, flags = 5, font = font, label = yes } }()\n"
    "Button{ name = 'no', x = 430, y = 330, graphics = { 'red.png' },\n"
    "  command = function() CloseWindow('no') end,\n"
    "  Text{ name = 'label', w = 100, h = 40, flags = 5, font = font, label = no } }()\n"
    "RegisterHotkey(yesKey, 'yes')\n"
    "RegisterHotkey(noKey, 'no')\n";

class ScreenFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ready());
        tree.Write("assets/blue.png", MakeSolidPng(800, 600, 0x2040C0));
        tree.Write("assets/yellow.png", MakeSolidPng(300, 200, 0xE0E000));
        tree.Write("assets/green.png", MakeSolidPng(100, 40, 0x00A000));
        tree.Write("assets/red.png", MakeSolidPng(100, 40, 0xC00000));
        tree.Write("assets/confirm.lua", kConfirm);
        tree.Scan();
        ui.Manager()->SetScreen(new TScreen);
        // The frames the events run draw nothing (nor present); Snapshot
        // draws the stack as a frame does and reads it back.
        ui.Manager()->SetDrawingDisabled(true);
        script = new TWindowScript;
        ui.Manager()->AttachWindowScript(script);  // the platform's task list owns it
        gNotes = &notes;
        lua_pushcfunction(script->GetState(), &Note);
        lua_setglobal(script->GetState(), "note");
    }
    void TearDown() override {
        EXPECT_EQ(gl.GLError(), 0u);
        gNotes = nullptr;
    }
    // One poll: the platform tasks (the flow's timed waits), then a frame.
    void Pass(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ui.Advance(16);
            ui.Platform().GetTaskList()->DoAll(TTask::kEventPass);
            ui.Send(TEvent::kIdle);
        }
    }
    // Draws the modal stack as the manager draws a frame, keeps the pixels.
    void Snapshot() {
        gl.BeginFrame(0x000000);
        ui.Manager()->DrawLayer(TWindow::kDrawNormal);
        pixels = gl.Pixels(0, 0, 800, 600);
        gl.EndFrame();
        if (const char* dump = std::getenv("GK_DUMP_SCREEN")) {
            WritePngFile(std::string(dump) + "_" + std::to_string(shots++) + ".png", 800, 600, pixels);
        }
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * 800 + x] & 0xFFFFFFu; }
    int Count(const TRect& r, uint32_t rgb) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                n += Near(At(x, y), rgb, 8) ? 1 : 0;
            }
        }
        return n;
    }
    void ExpectDialogShown() {
        EXPECT_TRUE(Near(At(20, 20), 0x2040C0, 8)) << Hex(At(20, 20)) << " (background)";
        EXPECT_TRUE(Near(At(260, 210), 0xE0E000, 8)) << Hex(At(260, 210)) << " (panel)";
        EXPECT_TRUE(Near(At(275, 335), 0x00A000, 8)) << Hex(At(275, 335)) << " (yes)";
        EXPECT_TRUE(Near(At(435, 335), 0xC00000, 8)) << Hex(At(435, 335)) << " (no)";
        EXPECT_GT(Count(TRect(270, 330, 370, 370), 0xFFFFFF), 20) << "the Yes label";
        EXPECT_GT(Count(TRect(430, 330, 530, 370), 0xFFFFFF), 20) << "the No label";
    }

    GLTestEnv gl;
    TestDataTree tree;
    TUiEnv ui;
    TWindowScript* script = nullptr;
    Lines notes;
    std::vector<uint32_t> pixels;
    int shots = 0;
};

TEST_F(ScreenFlowTest, ADialogFromAScriptIsAnsweredByClickAndByHotkey) {
    script->DoLuaString(
        "return function()\n"
        "  Bitmap{ name = 'background', image = 'blue.png' }()\n"
        "  note('first', DoModal('confirm.lua'))\n"
        "  note('second', DoModal('confirm.lua'))\n"
        "end");
    Pass(2);
    Snapshot();
    ExpectDialogShown();

    // A click on Yes.
    ui.Send(TEvent::kMouseMove, 300, 350);
    ui.Send(TEvent::kMouseDown, 300, 350);
    ui.Send(TEvent::kMouseUp, 300, 350);
    Pass(4);
    EXPECT_EQ(notes, Lines({"first yes"}));

    // The flow went on to the second dialog, answered with N.
    Snapshot();
    ExpectDialogShown();
    TEvent key(TEvent::kKeyDown, 'N', 0, 0, 0);
    ui.Manager()->HandleEvent(&key);
    Pass(4);
    EXPECT_EQ(notes, Lines({"first yes", "second no"}));

    // Only the screen's background is left.
    Snapshot();
    EXPECT_EQ(ui.Manager()->GetModalStack().size(), 1u);
    EXPECT_EQ(Count(TRect(0, 0, 800, 600), 0x2040C0), 800 * 600);
}

}  // namespace
