// Kit windows built from a definition for unit tests that own them: Init,
// then PostChildrenInit with a style of the widget environment, as a window
// script builds them. They are deleted with this, before the environment
// (declare it after the environment).
#ifndef GK_TESTS_KIT_SUPPORT_BUILTWINDOWS_H
#define GK_TESTS_KIT_SUPPORT_BUILTWINDOWS_H

#include <memory>
#include <string>
#include <vector>

#include "gklib/core/ui/widgetenv.h"

class TBuiltWindows {
public:
    explicit TBuiltWindows(TWidgetEnv& env) : mEnv(env) {}
    TBuiltWindows(const TBuiltWindows&) = delete;
    TBuiltWindows& operator=(const TBuiltWindows&) = delete;

    template <class W>
    W* Build(W* window, const std::string& style) {
        mOwned.emplace_back(window);
        TWindowStyle& s = mEnv.Style(style);
        window->Init(s);
        window->PostChildrenInit(s);
        return window;
    }

private:
    TWidgetEnv& mEnv;
    std::vector<std::unique_ptr<TWindow>> mOwned;
};

#endif  // GK_TESTS_KIT_SUPPORT_BUILTWINDOWS_H
