// A close request reaching the window script through the platform's poll:
// the script hears of it before the game gets the quit-request record, so a
// movie that plays is stopped by then and a splash screen waiting on it ends.
#include <gtest/gtest.h>

#include <memory>

#include "core/base/event.h"
#include "core/platform/platformdata.h"
#include "core/ui/flashhost.h"
#include "core/ui/webview.h"
#include "gklib/core/ui/scriptenv.h"

namespace {

// A web view that opens and shows whatever it is given; the page never
// leaves its first address, so a movie plays until it is stopped.
class TOpeningWebView : public TWebView {
public:
    static TWebView* Create() { return new TOpeningWebView; }
    bool Open() override { return true; }
    void Show() override {}
    void ShowGameWindow() override {}
    void Hide() override {}
    void LoadHTML(const std::string&) override {}
    std::string EvalScript(const std::string& script) override {
        return script == "location.href" ? "file:///tmp/playing" : "";
    }
    void ShowCursor(bool) override {}
};

class PlatformClose : public ::testing::Test {
protected:
    void SetUp() override {
        env.reset(new TScriptEnv);
        env->WriteAsset("movies/intro.swf", "movie");
        TWebView::SetFactory(&TOpeningWebView::Create);
    }
    void TearDown() override {
        env.reset();
        TWebView::SetFactory(nullptr);
    }
    TEvent Poll() {
        TEvent e;
        env->Ui().Platform().GetEvent(&e);
        return e;
    }

    std::unique_ptr<TScriptEnv> env;
};

TEST_F(PlatformClose, TheWindowScriptHearsOfACloseRequestBeforeTheGame) {
    env->Flow("DisplaySplash('movies/intro.swf', nil, 0); note('splash over')");
    env->Passes(3);
    ASSERT_TRUE(gbFlashPlaying);
    ASSERT_TRUE(env->log.empty()) << "the movie holds the splash";

    env->Ui().Platform().GetPlatformData()->mQuitRequested = true;
    EXPECT_EQ(Poll().type, TEvent::kQuitRequest);
    EXPECT_FALSE(gbFlashPlaying) << "stopped before the record came out";
    env->Passes(2);
    EXPECT_EQ(env->log, std::vector<std::string>({"splash over"}));

    // A second request without a movie: the record alone.
    env->Ui().Platform().GetPlatformData()->mQuitRequested = true;
    EXPECT_EQ(Poll().type, TEvent::kQuitRequest);
    env->Passes(2);
    EXPECT_EQ(env->log.size(), 1u);
}

}  // namespace
