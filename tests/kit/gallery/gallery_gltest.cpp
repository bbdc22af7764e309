// The kit gallery: a window script that puts every kit window type on one
// screen, run by a screen flow on a real OpenGL window. Its pictures are
// painted here; the screen is compared with the committed golden image
// (tests/kit/gallery/golden/gallery.png) within a tolerance. Set
// GK_UPDATE_GOLDEN=1 to write a new golden, and look at it before
// committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/stringtable.h"
#include "core/ui/screen.h"
#include "core/ui/windowscript.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/glenv.h"
#include "gklib/support/golden.h"
#include "gklib/support/imagewriter.h"
#include "kit/adapt/radapt.h"
#include "kit/control/rbuttonedslider.h"
#include "kit/control/rdisablebutton.h"
#include "kit/control/rparentbutton.h"
#include "kit/control/rscrollable.h"
#include "kit/control/rtexteditdisable.h"
#include "kit/frame/ksplit9image.h"
#include "kit/frame/rsplit9expander.h"
#include "kit/frame/rsplit9text.h"
#include "kit/gauge/kbar.h"
#include "kit/gauge/kdial.h"
#include "kit/gauge/ksweepdial.h"
#include "kit/gauge/rcursor.h"
#include "kit/support/kitface.h"
#include "kit/support/stringsheet.h"
#include "kit/text/ractivetext.h"
#include "kit/text/ractivetextlayer.h"
#include "kit/text/rjustified.h"
#include "kit/text/rscore.h"
#include "kit/text/rscorer.h"
#include "kit/text/rshrinktext.h"
#include "kit/text/rtimer.h"
#include "kit/window/ralert.h"
#include "kit/window/rbouncewindow.h"
#include "kit/window/rgame.h"
#include "kit/window/rspritelayer.h"
#include "kit/window/rwindow.h"
#include "kit/window/vtintwindow.h"

namespace {

// --- the pictures -----------------------------------------------------------------

uint32_t Argb(int a, uint32_t rgb) { return (uint32_t(std::clamp(a, 0, 255)) << 24) | (rgb & 0xFFFFFFu); }

// Red, green and blue are mixed on their own and rounded to the nearest step: black to white at
// 0.25 gives 63.75, so 0x404040. The top byte of both inputs is dropped, so the result has no
// alpha until Argb puts one on.
uint32_t Mix(uint32_t from, uint32_t to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto part = [&](int shift) {
        const float a = float((from >> shift) & 0xFF), b = float((to >> shift) & 0xFF);
        return uint32_t(std::lround(a + (b - a) * t)) << shift;
    };
    return part(16) | part(8) | part(0);
}

// A w x h picture whose pixel (x, y) is paint(x + 0.5, y + 0.5) as 0xAARRGGBB.
std::string Paint(int w, int h, const std::function<uint32_t(float, float)>& paint) {
    // Pixels are stored row by row from the top, so (x, y) sits at y * w + x. The painters get
    // pixel centres: column 0 is x = 0.5, and a test such as y < 9 takes in exactly the rows 0 to
    // 8.
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * size_t(w) + size_t(x)] = paint(x + 0.5f, y + 0.5f);
    return MakeRgbaPng(w, h, px);
}

// Signed distance to a rounded rectangle of w x h with corner radius r.
float RoundedDistance(float x, float y, float w, float h, float r) {
    // By symmetry one corner stands for all four: q is how far the point lies beyond the inner
    // rectangle that is left when r is taken off each side.
    const float qx = std::fabs(x - w / 2) - (w / 2 - r), qy = std::fabs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root measures points beyond the inner rectangle, the min term those within it, where it
    // is negative. For 48 x 48 with r = 12, the point (24, 0.5) has q = (-12, 11.5) and gives 11.5
    // - 12 = -0.5, half a pixel inside the top edge; (0.5, 0.5) gives about 16.3 - 12 = 4.3,
    // outside the round corner.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A rounded rectangle: a vertical gradient fill inside a border, edges
// smoothed over one pixel.
std::string RoundedRect(int w, int h, float r, uint32_t top, uint32_t bottom, uint32_t border,
                        float borderWidth) {
    return Paint(w, h, [=](float x, float y) {
        const float d = RoundedDistance(x, y, float(w), float(h), r);
        // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside; on
        // the edge itself it is 0.5, alpha 128.
        const int alpha = int(std::lround(255 * std::clamp(0.5f - d, 0.0f, 1.0f)));
        const uint32_t fill = Mix(top, bottom, y / float(h));
        // The border colour comes in over one pixel around d = -borderWidth. With a width of 3, d
        // = -3.5 is pure fill, -3 an even mix, and from -2.5 outwards it is all border.
        const uint32_t c = Mix(fill, border, std::clamp(d + borderWidth + 0.5f, 0.0f, 1.0f));
        return Argb(alpha, c);
    });
}

// A disc of radius r about the picture's middle, coloured by angle and
// distance; transparent outside.
std::string Disc(int size, float r, const std::function<uint32_t(float, float)>& colour) {
    // Every pixel asks for a colour, also the clear ones outside, so the colour function must cope
    // with a distance above 1. Those that pass it on to Mix are clamped there.
    return Paint(size, size, [=](float x, float y) {
        const float dx = x - size / 2.0f, dy = y - size / 2.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        const int alpha = int(std::lround(255 * std::clamp(r - d + 0.5f, 0.0f, 1.0f)));
        // With y growing downwards, atan2(dx, -dy) is 0 straight up and grows clockwise: a point
        // to the right has pi / 2. The range is -pi to pi, so the left half is negative. The
        // distance is a share of r, 1 at the rim.
        return Argb(alpha, colour(std::atan2(dx, -dy), d / r));
    });
}

// Reads a file of the gallery's source folder byte for byte. A file that cannot be opened gives an
// empty string and no error here.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(GK_SOURCE_DIR) + "/tests/kit/gallery/" + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes what the gallery loads into the test's own tree: the painted pictures, then the script
// and the two XML files from the sources. The golden image depends on these pictures, so a changed
// colour or size here can call for a new golden.
void PaintGallery(const TestDataTree& tree) {
    const std::string g = "assets/gallery/";
    tree.Write(g + "bar.png", Paint(200, 24, [](float x, float y) {
                   const uint32_t c = Mix(0x2E7D32, 0xC0E060, x / 200);
                   // The colour runs from left to right, and the top nine rows are lightened by a
                   // quarter.
                   return Argb(255, y < 9 ? Mix(c, 0xFFFFFF, 0.25f) : c);
               }));
    tree.Write(g + "barframe.png", Paint(200, 24, [](float x, float y) {
                   const float d = RoundedDistance(x, y, 200, 24, 6);
                   // Only the band around d = -1.5 is drawn, fading out one pixel to either side.
                   // On a straight edge the outermost row has d = -0.5 and stays clear, while the
                   // second row is opaque: a one pixel outline set in by one pixel.
                   const int alpha =
                       int(std::lround(255 * std::clamp(1.0f - std::fabs(d + 1.5f), 0.0f, 1.0f)));
                   return Argb(alpha, 0xE8EAF0);
               }));
    tree.Write(g + "needle.png", Paint(8, 46, [](float x, float y) {
                   // Half the needle's width goes from 1 at the top to 4 at the bottom, the full 8
                   // pixels of the picture.
                   const float half = 4.0f * (0.25f + 0.75f * y / 46);  // narrow tip at the top
                   const int alpha =
                       int(std::lround(255 * std::clamp(half - std::fabs(x - 4) + 0.5f, 0.0f, 1.0f)));
                   // The last eight rows, 38 to 45, are dark and mark the end opposite the tip.
                   return Argb(alpha, y > 38 ? 0x303030 : 0xE53935);
               }));
    // The face: a ring and a hub drawn over the needle; the rest clear.
    tree.Write(g + "dialface.png", Paint(100, 100, [](float x, float y) {
                   const float d = std::sqrt((x - 50) * (x - 50) + (y - 50) * (y - 50));
                   // The ring is opaque for distances 46 to 48 and gone at 45 and 49. The hub ends
                   // at 6.5, so no pixel belongs to both and a single choice of colour is enough.
                   const float ring = std::clamp(2.0f - std::fabs(d - 47), 0.0f, 1.0f);
                   const float hub = std::clamp(6.5f - d, 0.0f, 1.0f);
                   return ring > 0 ? Argb(int(255 * ring), 0xB0BEC5) : Argb(int(255 * hub), 0x455A64);
               }));
    tree.Write(g + "sweep.png", Disc(100, 45, [](float angle, float d) {
                   (void)angle;
                   // Only the distance counts here, so a sector cut from this disc has the same
                   // shading at whatever angle it starts.
                   return Mix(0xFFD54F, 0xFF6F00, d);
               }));
    tree.Write(g + "track.png", RoundedRect(160, 8, 4, 0x546E7A, 0x37474F, 0x263238, 1));
    tree.Write(g + "knob.png", RoundedRect(16, 24, 5, 0xFFF59D, 0xFBC02D, 0x8D6E00, 1.5f));
    tree.Write(g + "stripes.png", Paint(120, 100, [](float x, float y) {
                   // Points with the same x + y share a colour, which makes the stripes diagonal.
                   // Each is 12 pixels wide along a row.
                   return Argb(255, (int(x + y) / 12) % 2 ? 0xF5F5F5 : 0xE57373);
               }));
    // The 12 pixel corners leave a stretch of 24 pixels in the middle of each side.
    tree.Write(g + "panel.png", RoundedRect(48, 48, 12, 0x455A64, 0x263238, 0x90A4AE, 3));
    tree.Write(g + "bubble.png", RoundedRect(40, 40, 11, 0xFFFFFF, 0xECEFF1, 0x78909C, 2));
    tree.Write(g + "chip.png", Disc(40, 19, [](float angle, float d) {
                   const uint32_t c = Mix(0x8D5A3B, 0x4E2A17, d);
                   // Adding 7 keeps the angle positive, as fmod of a negative number would be
                   // negative and always count as below 0.39. The step 0.785 is about pi / 4, so
                   // there are eight lighter wedges, each half a step wide, out to 0.8 of the
                   // radius, about 15 pixels.
                   return d < 0.8f && std::fmod(angle + 7.0f, 0.785f) < 0.39f ? Mix(c, 0xD7A86E, 0.35f) : c;
               }));
    // Top and bottom colour of each button picture, in the order of the names below; the two
    // arrays are read with the same index.
    const uint32_t buttons[4][2] = {
        {0x42A5F5, 0x1565C0}, {0x0D47A1, 0x1565C0}, {0x90CAF9, 0x1E88E5}, {0x9E9E9E, 0x616161}};
    const char* names[4] = {"btn_up.png", "btn_down.png", "btn_over.png", "btn_off.png"};
    for (int i = 0; i < 4; ++i) {
        tree.Write(g + names[i], RoundedRect(100, 32, 8, buttons[i][0], buttons[i][1], 0x0B2545, 1.5f));
    }
    tree.Write(g + "parent.png", RoundedRect(150, 44, 10, 0x7E57C2, 0x4527A0, 0xD1C4E9, 2));
    tree.Write(g + "child.png", RoundedRect(40, 24, 6, 0xFFB74D, 0xF57C00, 0x5D2E00, 1.5f));
    tree.Write(g + "railcap.png", RoundedRect(12, 6, 3, 0x78909C, 0x78909C, 0x546E7A, 1));
    tree.Write(g + "rail.png",
               Paint(12, 8, [](float x, float) { return Argb(255, x < 1 || x > 11 ? 0x546E7A : 0x78909C); }));
    tree.Write(g + "thumb.png", Disc(20, 9, [](float, float d) { return Mix(0xFFFFFF, 0x90A4AE, d); }));
    tree.Write(g + "arrow.png", Paint(20, 16, [](float x, float y) {
                   // Coverage is y - 3 - 1.2 * |x - 10|: a triangle pointing up with its tip at
                   // (10, 3), which gets wider by 1 / 1.2 pixels on each side per row.
                   const float inside = std::min(y - 3, 6.0f - std::fabs(x - 10) * 1.2f + (y - 9));
                   return Argb(int(255 * std::clamp(inside, 0.0f, 1.0f)), 0xFFCA28);
               }));
    tree.Write(g + "bands.png", Paint(160, 300, [](float, float y) {
                   static const uint32_t colours[6] = {0xEF5350, 0xFFA726, 0xFFEE58,
                                                       0x66BB6A, 0x42A5F5, 0xAB47BC};
                   // Twelve bands of 25 rows fill the 300 rows, so the six colours come round
                   // twice. The first two rows of each band are a dark line that shows where it
                   // begins.
                   const int band = int(y) / 25;
                   return Argb(255, int(y) % 25 < 2 ? 0x1C2230 : colours[band % 6]);
               }));
    tree.Write(g + "adaptback.png", Paint(260, 140, [](float x, float y) {
                   // The largest x + y is 399, so the blend ends at about 0.97 in the bottom right
                   // corner.
                   return Argb(255, Mix(0x00695C, 0x263238, (x + y) / 410));
               }));
    tree.Write(g + "spin.png", Paint(64, 32, [](float x, float y) {
                   // Two cells of 32 x 32 side by side: a diamond, whose distance is the sum dx +
                   // dy, and a square of 20 x 20, whose distance is the larger of the two.
                   const bool second = x >= 32;
                   const float cx = second ? 48 : 16, dx = std::fabs(x - cx), dy = std::fabs(y - 16);
                   const float d = second ? std::max(dx, dy) - 10 : dx + dy - 13;
                   return Argb(int(255 * std::clamp(0.5f - d, 0.0f, 1.0f)), second ? 0x4FC3F7 : 0xFFD54F);
               }));
    // The script and the XML are the committed sources, put beside the pictures under one asset
    // folder.
    tree.Write(g + "gallery.lua", ReadSource("gallery.lua"));
    tree.Write(g + "gallery.xml", ReadSource("gallery.xml"));
    tree.Write(g + "spin.xml", ReadSource("spin.xml"));
    // Scan comes last, once all files of the gallery are written.
    tree.Scan();
}

// --- the kit's window types -----------------------------------------------------

// Every kit window class that window scripts create by name, under its class
// name (the game registers them so). RMatch3Piece is left out: nobody
// registers it, its board makes pieces in code.
std::vector<std::pair<const char*, TWindowClassId>> KitWindowTypes() {
    // This table has three uses: SetUp registers the types from it, the screen test demands each
    // of them in the window tree, and the table test compares it with the sources. A new entry
    // therefore also needs a window in the gallery script.
    return {
        {"RWindow", RWindow::ClassId()},
        {"RGame", RGame::ClassId()},
        {"RBounceWindow", RBounceWindow::ClassId()},
        {"RAlert", RAlert::ClassId()},
        {"RSpriteLayer", RSpriteLayer::ClassId()},
        {"VTintWindow", VTintWindow::ClassId()},
        {"RActiveTextLayer", RActiveTextLayer::ClassId()},
        {"KBar", KBar::ClassId()},
        {"KDial", KDial::ClassId()},
        {"KSweepDial", KSweepDial::ClassId()},
        {"RCursor", RCursor::ClassId()},
        {"KSplit9Image", KSplit9Image::ClassId()},
        {"RSplit9Expander", RSplit9Expander::ClassId()},
        {"RSplit9Text", RSplit9Text::ClassId()},
        {"RTimer", RTimer::ClassId()},
        {"RShrinkText", RShrinkText::ClassId()},
        {"RScorer", RScorer::ClassId()},
        {"RJustified", RJustified::ClassId()},
        {"RDisableButton", RDisableButton::ClassId()},
        {"RParentButton", RParentButton::ClassId()},
        {"RTextEditDisable", RTextEditDisable::ClassId()},
        {"RButtonedSlider", RButtonedSlider::ClassId()},
        {"RScrollable", RScrollable::ClassId()},
        {"RAdapt", RAdapt::ClassId()},
    };
}

// The classes of the kit's sources whose factory makes a window:
// "TWindow* <Class>DynamicCreate() { return new <Class>; }".
std::set<std::string> KitWindowFactories() {
    std::set<std::string> classes;
    // The match is on the text, so spacing and line breaks count: a factory written over several
    // lines would not be found. The first group gives back the DynamicCreate ending and holds the
    // bare class name.
    const std::regex factory(R"(TWindow\* (\w+)DynamicCreate\(\) \{ return new (\w+);)");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(GK_SOURCE_DIR) + "/kit")) {
        // Factories are looked for in .cpp files only; one defined in a header stays out of the
        // set.
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The matches point into this string, so it has to be a named variable that outlives the
        // loop.
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), factory), end; it != end; ++it) {
            // Both names must agree. A factory that makes some other class than its name says is
            // not counted, and that class would then be missing in the comparison.
            if ((*it)[1] == (*it)[2]) classes.insert((*it)[1]);
        }
    }
    return classes;
}

// --- the test ------------------------------------------------------------------------

class GalleryTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and the test body is then not run, while TearDown still is.
    void SetUp() override {
        ASSERT_TRUE(gl.Ready());
        ASSERT_TRUE(CopyKitFace(tree));
        // The files are in place before any window can ask for them.
        PaintGallery(tree);
        ui.Manager()->SetScreen(new TScreen);
        ui.Manager()->SetDrawingDisabled(true);  // Snapshot draws; the frames only run
        script = new TWindowScript;
        ui.Manager()->AttachWindowScript(script);  // the platform's task list owns it
        // The kit's window types under their class names, as the game
        // registers them.
        for (const auto& t : KitWindowTypes()) ui.Manager()->AddWindowType(str(t.first), t.second);
        TStringTable* strings = ui.Platform().GetStringTable();
        MergeNumberFormats(strings);
        MergeStrings(strings, {{"gallery_adapt_title", "An XML-described screen"},
                               {"gallery_adapt_body", "Pictures, texts and an animation from one file"}});
    }
    // Checked once after each test, so an error raised anywhere in its drawing fails it.
    void TearDown() override { EXPECT_EQ(gl.GLError(), 0u); }
    // One round is one frame of 16 ms: the clock moves first, then the tasks run, then the windows
    // get their idle event. Time moves only here, which keeps the animations the same on each run.
    void Pass(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ui.Advance(16);
            ui.Platform().GetTaskList()->DoAll(TTask::kEventPass);
            ui.Send(TEvent::kIdle);
        }
    }
    // Looks below the top modal window, so it finds the gallery's windows only while the gallery
    // is on top. A name that is not there gives null, and the tests assert on the pointers before
    // they use them.
    template <class T>
    T* Find(const char* name) {
        TWindow* w = ui.Manager()->GetTopModalWindow()->GetChildWindow(str(name), -1);
        return w ? w->GetCast<T>() : nullptr;
    }
    // Members are destroyed in reverse order: the UI goes first, then the files, and the GL
    // environment last.
    GLTestEnv gl;
    TestDataTree tree;
    TUiEnv ui;
    // Borrowed for the tests to run Lua with; nothing here deletes it.
    TWindowScript* script = nullptr;
};

TEST_F(GalleryTest, EveryKitWindowOnOneScreen) {
    // The chunk only returns a function that opens the gallery. The frames that follow give the
    // script its turn, and the lookups come after them.
    script->DoLuaString("return function() DoModal('gallery/gallery.lua') end");
    Pass(2);
    // What the game would drive from its side.
    KSweepDial* sweep = Find<KSweepDial>("sweep");
    RCursor* cursor = Find<RCursor>("cursor");
    RScorer* scorer = Find<RScorer>("scorer");
    RScrollable* scroll = Find<RScrollable>("scroll");
    RActiveTextLayer* floating = Find<RActiveTextLayer>("floating");
    // Stops the test here if one is missing, as the lines below use these pointers unchecked.
    ASSERT_TRUE(sweep && cursor && scorer && scroll && floating);
    ASSERT_TRUE(Find<RDisableButton>("ok") && Find<RTextEditDisable>("entry") && Find<RAdapt>("adapt"));
    // Every registered kit type is on the screen.
    std::set<std::string> shown;
    // Kept in a std::function so that the lambda can call itself by name for each child.
    std::function<void(TWindow*)> collect = [&](TWindow* w) {
        shown.insert(w->GetTypeName());
        for (TWindow* child : w->GetChildren()) collect(child);
    };
    collect(ui.Manager()->GetTopModalWindow());
    // EXPECT and not ASSERT, so that one run names each type that is missing.
    for (const auto& t : KitWindowTypes()) EXPECT_TRUE(shown.count(t.first)) << t.first << " is not shown";
    EXPECT_FALSE(Find<RDisableButton>("ok")->IsDisabled()) << "the entry holds a name";
    EXPECT_TRUE(Find<RDisableButton>("off")->IsDisabled());
    // Compares the pointers: the scrollable must have taken the very slider that the script made,
    // not another one.
    EXPECT_EQ(scroll->GetSlider(), Find<TSlider>("scrollbar"));
    sweep->SetPos(0.7f);
    cursor->SetPos(0.35f);
    scorer->AddScore(RScore::Create(12345, 1.0f, 0));
    scroll->SetInteriorPosition(0.4f);
    RButtonedSlider* buttoned = Find<RButtonedSlider>("bslider");
    ASSERT_TRUE(buttoned);
    buttoned->SetValue(0.6f, true);  // the thumb clear of its arrow button
    floating->AdoptText(new RActiveText(str("+250 floating"), TPoint(110, 30), 220, 60, 5,
                                        str("fonts/myriad_pro.mvec"), 22, TColor(0.55f, 1.0f, 0.6f, 1.0f)));
    // With the first two frames this makes 122 frames of 16 ms, 1952 ms in all. The timer text,
    // the score and the golden picture all belong to this moment, so changing a frame count can
    // change them.
    Pass(120);  // about two seconds: the glide ends, the score is counted up
    EXPECT_EQ(std::string(Find<RTimer>("timer")->GetText().c_str()), "1:28");
    EXPECT_EQ(std::string(scorer->GetText().c_str()), "12,345");
    EXPECT_EQ(Find<RBounceWindow>("bounce")->GetRect().top, 452);

    // The pixels are read before EndFrame, while the frame just drawn is still the current one.
    gl.BeginFrame(0x000000);
    ui.Manager()->DrawLayer(TWindow::kDrawNormal);
    std::vector<uint32_t> pixels = gl.Pixels(0, 0, 800, 600);
    gl.EndFrame();
    for (uint32_t& p : pixels) p |= 0xFF000000u;  // the screen's alpha is not part of the picture
    EXPECT_TRUE(MatchesGolden("kit/gallery/golden/gallery.png", 800, 600, pixels, 24));
}

// Guards the table from two sides: each entry's id must make a window that reports the entry's
// name, and the set of names must equal the set of factories in the sources.
TEST_F(GalleryTest, TheTypeTableHoldsEveryKitWindowClassUnderItsName) {
    std::set<std::string> listed;
    for (const auto& t : KitWindowTypes()) {
        listed.insert(t.first);
        // The unique_ptr frees each window before the next is made; none of them is put on the
        // screen.
        std::unique_ptr<TWindow> made(TWindow::CreateFromId(t.second));
        ASSERT_TRUE(made) << t.first;
        EXPECT_EQ(std::string(made->GetTypeName()), t.first) << "the name and the class of one entry";
    }
    std::set<std::string> classes = KitWindowFactories();
    // Proves that the scan works before its result is used. If the pattern no longer matched, this
    // line would say so, and not only the comparison below.
    EXPECT_EQ(classes.count("RMatch3Piece"), 1u) << "the scan finds the kit's factories";
    classes.erase("RMatch3Piece");
    // Equal sets rule out both errors at once: a class without an entry and an entry without a
    // class.
    EXPECT_EQ(listed, classes)
        << "a kit window class is missing from the table (or the table names one that is gone)";
}

}  // namespace
