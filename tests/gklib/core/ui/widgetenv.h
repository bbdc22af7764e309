// What the widget tests run on: the window-system environment (fake clock,
// platform, window manager, a display back end) with a window script
// attached, an asset registry and a data tree the tests write their
// pictures into, window styles made from Lua table text, and a button
// command that logs what it runs.
#ifndef GK_TESTS_GKLIB_CORE_UI_WIDGETENV_H
#define GK_TESTS_GKLIB_CORE_UI_WIDGETENV_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/asset/assetmanager.h"
#include "core/script/luatable.h"
#include "core/ui/button.h"
#include "core/ui/screen.h"
#include "core/ui/windowscript.h"
#include "core/ui/windowstyle.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/luaeval.h"

// A dialog that notes the messages it is offered ("<name> message <type>
// <name>") and otherwise behaves as any modal window.
class TDialogProbe : public TModalWindow {
public:
    TDialogProbe(TLog* log, const char* name) : mLog(log) { SetName(name); }
    bool OnMessage(TMessage* m) override {
        mLog->push_back(std::string(GetName().c_str()) + " message " + std::to_string(m->GetType()) + " " +
                        m->GetName().c_str());
        return TModalWindow::OnMessage(m);
    }

private:
    TLog* mLog;
};

// A button command that logs "command <button name>".
class TLogAction : public TButton::Action {
public:
    explicit TLogAction(TLog* log) : mLog(log) {}
    void DoAction(TButton* b) override { mLog->push_back(std::string("command ") + b->GetName().c_str()); }

private:
    TLog* mLog;
};

class TWidgetEnv {
public:
    TWidgetEnv() : mScript(new TWindowScript) {
        ui.Manager()->SetScreen(new TScreen);
        // The platform's task list owns the script from now on.
        ui.Manager()->AttachWindowScript(mScript);
        // What the window library keeps for messages nobody waits for.
        EXPECT_EQ(LuaRun(L(), "gMessageQueue = {} gCommandQueue = {}"), "");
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
    // A modal window pushed on the stack, sized to the screen; it notes in
    // `log` what it is told.
    TModalWindow* PushDialog(const char* name = "dialog") {
        TModalWindow* modal = new TDialogProbe(&log, name);
        Place(modal, 0, 0, 800, 600);
        ui.Manager()->PushModal(modal);
        return modal;
    }

    TestDataTree tree;
    TAssetManager assets;
    TLog log;
    TUiEnv ui;

private:
    TWindowScript* mScript;
    std::vector<std::unique_ptr<TLuaTable>> mTables;
    std::vector<std::unique_ptr<TWindowStyle>> mStyles;
};

#endif  // GK_TESTS_GKLIB_CORE_UI_WIDGETENV_H
