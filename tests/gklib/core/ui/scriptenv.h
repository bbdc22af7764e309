// The window script host as the game runs it, for tests: the platform with
// its window manager (fake clock, recording display), an asset registry, the
// root screen, a
// TWindowScript attached to the manager (the platform task list owns it), a
// data tree for script files, and the calls that drive a screen flow one
// pass at a time. Lua-side results are gathered with the global `note`
// (note(...) appends its arguments, joined by spaces, to the C++ log).
#ifndef GK_TESTS_GKLIB_CORE_UI_SCRIPTENV_H
#define GK_TESTS_GKLIB_CORE_UI_SCRIPTENV_H

#include <string>
#include <vector>

#include "core/asset/assetmanager.h"
#include "core/script/lpcd.h"
#include "core/script/luacompat.h"
#include "core/script/luafunction.h"
#include "core/ui/message.h"
#include "core/ui/windowscript.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/datatree.h"
#include "gklib/support/luaeval.h"

class TScriptEnv {
public:
    TScriptEnv() {
        sCurrent = this;
        mScreen = new TScreen;
        mEnv.Manager()->SetScreen(mScreen);
        mScript = new TWindowScript;
        mEnv.Manager()->AttachWindowScript(mScript);
        L = mScript->GetState();
        lua_pushcfunction(L, &TScriptEnv::Note);
        lua_setglobal(L, "note");
    }
    ~TScriptEnv() { sCurrent = nullptr; }
    TScriptEnv(const TScriptEnv&) = delete;
    TScriptEnv& operator=(const TScriptEnv&) = delete;

    TUiEnv& Ui() { return mEnv; }
    TWindowManager* Manager() { return mEnv.Manager(); }
    TWindowScript* Script() { return mScript; }
    TScreen* Screen() { return mScreen; }
    TestDataTree& Data() { return mData; }

    // Writes assets/<name> and rescans the virtual files.
    void WriteAsset(const std::string& name, const std::string& text) {
        mData.Write("assets/" + name, text);
        mData.Scan();
    }

    // Starts the screen flow: `body` is the body of the coroutine's function.
    void Flow(const std::string& body) {
        mScript->DoLuaString(("return function() " + body + " end").c_str());
    }

    // One poll of the program: `ms` pass, the platform tasks run (the script
    // resumes a wait whose delay is over), then one frame.
    void Pass(uint64_t ms = 1) {
        mEnv.Advance(ms);
        mEnv.Platform().GetTaskList()->DoAll(TTask::kEventPass);
        mEnv.Send(TEvent::kIdle);
    }
    void Passes(int count, uint64_t ms = 1) {
        for (int i = 0; i < count; ++i) {
            Pass(ms);
        }
    }

    // Posts a native message to the manager's queue.
    void Post(int type, const char* name, TWindow* target = nullptr) {
        Manager()->PostWindowMessage(new TMessage(type, name, target));
    }
    // Delivers a Lua global (a function) as a button's command would.
    void Command(const char* global) {
        lua_getglobal(L, global);
        TLuaFunction command(L);
        mScript->OnMessage(new TMessage(TMessage::kCommandOnly, str::getFormatted("LuaAction:%s", global)),
                           &command);
    }

    std::string Eval(const std::string& expression) { return LuaEval(L, expression); }
    std::string Run(const std::string& code) { return LuaRun(L, code.c_str()); }

    std::vector<std::string> log;
    lua_State* L = nullptr;

private:
    static int Note(lua_State* state) {
        std::string line;
        for (int i = 1; i <= lua_gettop(state); ++i) {
            if (i > 1) {
                line += " ";
            }
            line += gkLuaToText(state, i).c_str();
        }
        if (sCurrent) {
            sCurrent->log.push_back(line);
        }
        return 0;
    }

    TestDataTree mData;
    TAssetManager mAssets;
    TUiEnv mEnv;
    TScreen* mScreen = nullptr;        // owned by the manager
    TWindowScript* mScript = nullptr;  // owned by the platform task list
    static TScriptEnv* sCurrent;
};
inline TScriptEnv* TScriptEnv::sCurrent = nullptr;

#endif  // GK_TESTS_GKLIB_CORE_UI_SCRIPTENV_H
