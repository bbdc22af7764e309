// The gameplay screen as the window script builds it, in a modal window of
// the game's test environment: the screen with its HUD (clock, sweep, power
// dial, layered gauge, the texts and "extension") and the parent's text
// layer, over a tuning file, a goals file and level files written per test.
#ifndef GK_TESTS_GAME_SHOP_SHOPFIXTURE_H
#define GK_TESTS_GAME_SHOP_SHOPFIXTURE_H

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/platform/tasklist.h"
#include "core/ui/modalwindow.h"
#include "core/ui/text.h"
#include "game/app/tsettings.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/sflevel.h"
#include "game/levels/vlevelmanager.h"
#include "game/menus/blayeredwindow.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vspritemanager.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vshophud.h"
#include "game/support/gametestenv.h"
#include "kit/gauge/kdial.h"
#include "kit/gauge/ksweepdial.h"
#include "kit/text/ractivetextlayer.h"
#include "kit/text/rtimer.h"

// Stages a gameplay screen and its HUD inside a modal window, over asset files written for each
// test. SetUp writes the values, goals and level 1 before it creates the settings and a user, then
// pushes the dialog that becomes `modal`. Build hangs the window tree on that dialog and fills the
// pointers tests read, while Frame and Run advance the test clock and run the dialog's tasks.
// TearDown destroys the windows before the managers. Derived fixtures call this SetUp first and
// this TearDown last.
class ShopFixture : public ::testing::Test {
protected:
    // Lets XML attributes be written with single quotes inside C++ literals. Every apostrophe is
    // replaced, so the text itself cannot contain one.
    static std::string Quoted(std::string text) {
        for (char& c : text) {
            if (c == '\'') c = '"';
        }
        return text;
    }
    void SetUp() override {
        g.WriteAsset("values.xml", Quoted("<values><value name='current_level' value='0' saved='true'/>"
                                          "<value name='highest_level' value='0' saved='true'/>"
                                          "<value name='current_level_total' value='0'/>"
                                          "<value name='angry_this_level' value='0'/></values>"));
        g.WriteAsset("levels/goals.xml",
                     Quoted("<levelgoals><levelgoal level='1' goal='100' mastery='250'/>"
                            "<levelgoal level='2' goal='100' mastery='100'/></levelgoals>"));
        // Only level 1 gets a file here; a test that sets up another level writes that file first.
        Level(1, "<location>grytviken</location><minutes>3</minutes><seconds>30</seconds>");
        TSettings::CreateSettings();
        gSettings->CreateNewUser(str("Ann"));
        modal = g.env.PushDialog();
    }
    void TearDown() override {
        modal->DestroyAllChildren();
        g.env.Manager()->ClearDestroyedWindows();
        TSettings::DeleteSettings();
        VLevelManager::DestroyInstance();
        VValueManager::DestroyInstance();
        VSoundManager::DeleteSoundManager();
    }
    // Pads the number to two digits, so level 1 becomes levels/level01.xml. The body goes inside
    // the level element and may use single quotes for attributes.
    void Level(int n, const std::string& body) {
        char name[32];
        snprintf(name, sizeof name, "levels/level%02d.xml", n);
        g.WriteAsset(name, Quoted("<level>" + body + "</level>"));
    }
    // Reads in binary so the bytes arrive unchanged; a file that cannot be opened gives an empty
    // string.
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Copies the built files below assets/<folder> (all of them for "")
    // into the test's tree.
    void CopyBuilt(const std::string& folder) {
        const std::string from = std::string(GK_DATA_DIR) + "/assets" + (folder.empty() ? "" : "/" + folder);
        DIR* dir = opendir(from.c_str());
        // A failed ASSERT returns from this call only, so the calling test runs on unless it
        // checks for the failure itself.
        ASSERT_TRUE(dir) << from << " is not built";
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            const std::string path = folder.empty() ? name : folder + "/" + name;
            // The directory lists itself and its parent; following either would recurse without
            // end.
            if (name == "." || name == "..") {
                continue;
            }
            // The path stays relative to assets, so the entry "player" in folder "shop" recurses
            // as "shop/player".
            if (entry->d_type == DT_DIR) {
                CopyBuilt(path);
            } else {
                g.WriteAsset(path, Slurp(from + "/" + name));
            }
        }
        closedir(dir);
    }
    // The window is adopted by its parent before Init runs. The caller gets a plain pointer that
    // is good only while the window tree lives, and calls PostChildrenInit itself once the
    // children are in place.
    template <class T>
    T* Add(TWindow* parent, const char* name, const std::string& style = "{ w = 60, h = 20 }") {
        T* w = static_cast<T*>(TWindow::CreateFromId(T::ClassId()));
        parent->AdoptChild(w, true);
        w->Init(g.env.Style(style));
        w->SetName(name);
        return w;
    }
    // The screen, its HUD and the text layer, children finished before
    // their parents as the window script does.
    ShopWindow* Build(const std::string& shopStyle = "{ x = 0, y = 0, w = 800, h = 600 }") {
        text = Add<RActiveTextLayer>(modal, "text_window", "{ x = 0, y = 0, w = 800, h = 600 }");
        text->PostChildrenInit(g.env.Style("{}"));
        ShopWindow* shop = Add<ShopWindow>(modal, "shop", shopStyle);
        hud = Add<VShopHud>(shop, "shop_hud", "{ x = 0, y = 0, w = 800, h = 100 }");
        timer = Add<RTimer>(hud, "game_timer", "{ x = 10, y = 40, w = 60, h = 20 }");
        sweep = Add<KSweepDial>(hud, "timer_sweep", "{ w = 40, h = 40 }");
        dial = Add<KDial>(hud, "dialPower", "{ w = 40, h = 40 }");
        gauge = Add<BLayeredWindow>(hud, "progress_gauge", "{ w = 40, h = 40 }");
        // The layer is selected before its child is added, so layers 0 to 2 get one empty window
        // each.
        for (int layer = 0; layer < 3; ++layer) {
            gauge->SetCurrentLayer(layer);
            Add<TWindow>(gauge, "", "{ w = 4, h = 4 }");
        }
        goal = Add<TText>(hud, "goal_score");
        mastery = Add<TText>(hud, "mastery_score");
        anger = Add<TText>(hud, "anger_score");
        levelName = Add<TText>(hud, "level_name");
        extension = Add<TWindow>(hud, "extension", "{ w = 4, h = 4 }");
        // The casts give the list a single element type, which the loop needs to deduce it.
        for (TWindow* w :
             {static_cast<TWindow*>(timer), static_cast<TWindow*>(sweep), static_cast<TWindow*>(dial),
              static_cast<TWindow*>(gauge), static_cast<TWindow*>(goal), static_cast<TWindow*>(mastery),
              static_cast<TWindow*>(anger), static_cast<TWindow*>(levelName), extension}) {
            w->PostChildrenInit(g.env.Style("{ w = 60, h = 20 }"));
        }
        hud->PostChildrenInit(g.env.Style("{}"));
        shop->PostChildrenInit(g.env.Style(shopStyle));
        return shop;
    }
    // One frame of the modal window's tasks, `ms` later.
    void Frame(unsigned ms = 16) {
        g.env.ui.Advance(ms);
        modal->GetTaskList()->DoAll(TTask::kEventPass);
    }
    // Rounds up to whole frames: Run(1200) is exactly 75 frames, while Run(3000) takes 188 and
    // advances 3008 ms.
    void Run(unsigned ms) {
        for (unsigned t = 0; t < ms; t += 16) Frame(16);
    }
    // Looks at the window's own flag, not at those of its parents.
    static bool Visible(TWindow* w) { return (w->GetFlags() & TWindow::kWindowVisible) != 0; }
    // Gives -1 for a value that does not exist, which keeps it apart from a real 0.
    float Value(const char* name) { return VValueManager::GetInstance()->GetReal(str(name), -1.0f); }

    GameTestEnv g;
    TModalWindow* modal = nullptr;
    // These point into the window tree and do not own it. They dangle after DestroyAllChildren
    // until the next Build.
    RActiveTextLayer* text = nullptr;
    VShopHud* hud = nullptr;
    RTimer* timer = nullptr;
    KSweepDial* sweep = nullptr;
    KDial* dial = nullptr;
    BLayeredWindow* gauge = nullptr;
    TText* goal = nullptr;
    TText* mastery = nullptr;
    TText* anger = nullptr;
    TText* levelName = nullptr;
    TWindow* extension = nullptr;
};

#endif  // GK_TESTS_GAME_SHOP_SHOPFIXTURE_H
