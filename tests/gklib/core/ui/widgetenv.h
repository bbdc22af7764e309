// What the widget tests run on: the window-system environment (fake clock,
// platform, window manager, a display back end) with a window script
// attached, an asset registry and a data tree the tests write their
// pictures into, and window styles made from Lua table text.
#ifndef GK_TESTS_GKLIB_CORE_UI_WIDGETENV_H
#define GK_TESTS_GKLIB_CORE_UI_WIDGETENV_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/asset/assetmanager.h"
#include "core/script/luatable.h"
#include "core/ui/screen.h"
#include "core/ui/windowscript.h"
#include "core/ui/windowstyle.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/luaeval.h"

class TWidgetEnv {
public:
    TWidgetEnv() : mScript(new TWindowScript) {
        ui.Manager()->SetScreen(new TScreen);
        // The platform's task list owns the script from now on.
        ui.Manager()->AttachWindowScript(mScript);
    }
    ~TWidgetEnv() {
        // The styles' tables go while their state is still there.
        mStyles.clear();
        mTables.clear();
    }
    TWidgetEnv(const TWidgetEnv&) = delete;
    TWidgetEnv& operator=(const TWidgetEnv&) = delete;

    TWindowManager* Manager() { return ui.Manager(); }
    TWindowScript* Script() { return mScript; }
    lua_State* L() { return mScript->GetState(); }

    // A style over the Lua table `table` (Lua text, e.g. "{ w = 10 }"),
    // kept until the environment goes.
    TWindowStyle& Style(const std::string& table) {
        EXPECT_EQ(LuaRun(L(), ("gTestStyle = " + table).c_str()), "") << table;
        lua_getglobal(L(), "gTestStyle");
        mTables.emplace_back(new TLuaTable(L()));  // takes the table off the stack
        mStyles.emplace_back(new TWindowStyle(mTables.back().get()));
        return *mStyles.back();
    }
    // A modal window pushed on the stack, sized to the screen.
    TModalWindow* PushDialog(const char* name = "dialog") {
        TModalWindow* modal = new TModalWindow;
        modal->SetName(name);
        Place(modal, 0, 0, 800, 600);
        ui.Manager()->PushModal(modal);
        return modal;
    }

    TestDataTree tree;
    TAssetManager assets;
    TUiEnv ui;

private:
    TWindowScript* mScript;
    std::vector<std::unique_ptr<TLuaTable>> mTables;
    std::vector<std::unique_ptr<TWindowStyle>> mStyles;
};

#endif  // GK_TESTS_GKLIB_CORE_UI_WIDGETENV_H
