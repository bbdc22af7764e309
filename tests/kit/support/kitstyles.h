// Window styles made from Lua table text, for kit tests whose environment
// has a window script but no style helper of its own (the gl tests).
#ifndef GK_TESTS_KIT_SUPPORT_KITSTYLES_H
#define GK_TESTS_KIT_SUPPORT_KITSTYLES_H

#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "core/script/luatable.h"
#include "core/ui/windowstyle.h"

class TKitStyles {
public:
    explicit TKitStyles(lua_State* L) : mState(L) {}
    ~TKitStyles() {
        mStyles.clear();
        mTables.clear();
    }
    TKitStyles(const TKitStyles&) = delete;
    TKitStyles& operator=(const TKitStyles&) = delete;

    // A style over the table `table` ("{ w = 10 }"), kept until this goes;
    // null when the text does not run.
    TWindowStyle* Style(const std::string& table);

    // Init and PostChildrenInit of a window from a style.
    template <class W>
    W* Build(W* window, const std::string& table) {
        TWindowStyle* s = Style(table);
        if (s) {
            window->Init(*s);
            window->PostChildrenInit(*s);
        }
        return window;
    }

private:
    lua_State* mState;
    std::vector<std::unique_ptr<TLuaTable>> mTables;
    std::vector<std::unique_ptr<TWindowStyle>> mStyles;
};

#endif  // GK_TESTS_KIT_SUPPORT_KITSTYLES_H
