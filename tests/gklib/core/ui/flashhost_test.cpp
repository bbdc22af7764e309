// The movie window's own logic (files, page, parameters, polling) behind a
// recording web view, and the no-player path the program takes here.
#include "core/ui/flashhost.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/files/stringtable.h"
#include "core/ui/flashhostdata.h"
#include "core/ui/webview.h"
#include "gklib/core/ui/scriptenv.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luapoison.h"

GK_POISON_LUA_MEMORY();

namespace {

typedef std::vector<std::string> Lines;

// A web view that opens, records what it is told and answers the page's
// address it is given.
class TFakeWebView : public TWebView {
public:
    // Has the form SetFactory expects. The new view is also kept in sLast, the only way for the
    // tests to reach a view they did not make themselves.
    static TWebView* Create() { return sLast = new TFakeWebView; }
    // Clears the pointer only if it still means this view, so a newer one is not forgotten when an
    // older one goes.
    ~TFakeWebView() override {
        if (sLast == this) sLast = nullptr;
    }
    // Notes the call and then answers true, so the program believes it has a player.
    bool Open() override { return Note("open"), true; }
    void Show() override { Note("show"); }
    void ShowGameWindow() override { Note("game window"); }
    void Hide() override { Note("hide"); }
    void LoadHTML(const std::string& text) override {
        Note("page");
        page = text;
    }
    // Answers only the question for the page's address. Any other script gets an empty string.
    std::string EvalScript(const std::string& script) override {
        return script == "location.href" ? href : "";
    }
    void ShowCursor(bool show) override { Note(show ? "cursor on" : "cursor off"); }

    bool Note(const char* what) {
        log.push_back(what);
        return true;
    }
    Lines log;
    std::string page;
    // Not the address of an end page, so a movie counts as playing until a test changes this.
    std::string href = "file:///tmp/playing";
    static TFakeWebView* sLast;
};
TFakeWebView* TFakeWebView::sLast = nullptr;

// Gives an empty string for a file that cannot be opened. The tests therefore assert the loader's
// size before they index into its bytes.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

bool Exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Runs movies against a script environment, with or without the fake view. Tests either hold a
// movie window themselves in host, or let a script start one, in which case host stays empty and
// Data must not be used.
class FlashHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.reset(new TScriptEnv);
        env->WriteAsset("movies/intro.swf", "movie");
        // Its name differs from intro.swf by one character, to show that the intro rule does not
        // take in similar names.
        env->WriteAsset("movies/intro2.swf", "movie");
        env->WriteAsset("movies/my clip+1.swf", "movie");
    }
    void TearDown() override {
        // The movie window has to go before the environment, because ending a movie gives drawing
        // back to the manager and paints the display. The factory is cleared last, for the next
        // test.
        host.reset();
        env.reset();
        TWebView::SetFactory(nullptr);
    }
    // Has to run before a movie is started. GetInstance makes the view at once, so View is not
    // null even before the first movie.
    void UsePlayer() {
        TWebView::SetFactory(&TFakeWebView::Create);
        TWebView::GetInstance();
    }
    TFakeWebView* View() { return TFakeWebView::sLast; }
    TFlashHostData* Data() { return host->GetData(); }

    std::unique_ptr<TScriptEnv> env;
    std::unique_ptr<TFlashHost> host;
};

TEST_F(FlashHostTest, WithoutAPlayerNoMovieStartsAndNothingChanges) {
    DbgCapture capture;
    EXPECT_EQ(env->Eval("StartMovie('movies/intro.swf', true, false)"), "false");
    EXPECT_EQ(env->Eval("StartMovie('movies/intro.swf', false, false)"), "false");
    // Two failed starts, one line: the message is not repeated.
    EXPECT_EQ(capture.lines(), Lines({"failed to load FlashWindow nib"})) << "said once";
    EXPECT_FALSE(gbFlashPlaying);
    EXPECT_FALSE(env->Manager()->IsDrawingDisabled());
    EXPECT_EQ(env->Eval("IsMoviePlaying()"), "false");
}

TEST_F(FlashHostTest, AMovieThatIsNotThereIsNeverShown) {
    UsePlayer();
    EXPECT_EQ(env->Eval("StartMovie('movies/none.swf', false, false)"), "false");
    // The view exists but was not even opened: the missing file is noticed first.
    EXPECT_TRUE(View()->log.empty());
    EXPECT_FALSE(gbFlashPlaying);
}

TEST_F(FlashHostTest, APlayingMovieHasItsFilesAndPageUntilItEnds) {
    UsePlayer();
    const char table[] =
        "<Row><Cell><Data>FLASH_title</Data></Cell><Cell><Data>Hello</Data></Cell></Row>"
        "<Row><Cell><Data>other</Data></Cell><Cell><Data>x</Data></Cell></Row>";
    // The size leaves out the terminating zero of the array, which is not part of the text.
    env->Ui().Platform().GetStringTable()->MergeStringBuffer(table, sizeof table - 1);
    TCountingHost frames;

    host.reset(new TFlashHost("movies/intro.swf"));
    EXPECT_TRUE(gbFlashPlaying);
    // Making the window only opens and shows it. No page is loaded before Start.
    EXPECT_EQ(View()->log, Lines({"open", "cursor on", "show"}));
    // The first argument becomes the page's loop value, and the second asks for the texts to be
    // written out.
    ASSERT_TRUE(host->Start(false, true, false));
    EXPECT_TRUE(env->Manager()->IsDrawingDisabled());

    const std::string loader = ReadFile(Data()->GetLoaderPath());
    ASSERT_EQ(loader.size(), 1498u);
    EXPECT_EQ(loader.substr(0, 4), std::string("FWS\x06"));
    // The frame rate takes two bytes, the fraction at 17 and the whole number at 18. Only the
    // whole number is lowered, from the loader's own 30.
    EXPECT_EQ(static_cast<unsigned char>(loader[18]), 12) << "intro movies play at 12 frames per second";
    // FLASH_title is written without its prefix, and name and value are each followed by the
    // separator. The row named other has no such prefix and is left out.
    EXPECT_EQ(ReadFile(Data()->GetTextPath()), "title@@~~@@~~Hello@@~~@@~~");
    EXPECT_EQ(ReadFile(Data()->GetPagePath()),
              "<html><body style=\"margin: 0px\" bgcolor='#000000'></body></html>\n");
    for (const std::string* path :
         {&Data()->GetLoaderPath(), &Data()->GetTextPath(), &Data()->GetPagePath()}) {
        EXPECT_EQ(path->compare(0, 5, "/tmp/"), 0) << *path;
    }
    EXPECT_EQ(Data()->GetLoaderPath().substr(Data()->GetLoaderPath().size() - 4), ".swf");

    const std::string expected =
        "<html><body style=\"margin: 0px\" bgcolor='#000000'><object name=\"flash\" data=\"file://" +
        Data()->GetLoaderPath() +
        "\" border=\"0\" width=\"800\" height=\"600\" loop=\"false\" ><PARAM NAME=\"flashvars\" "
        "VALUE=\"strings=file://" +
        Data()->GetTextPath() + "&swf=" + AsFileURL(GetAssetsFolder() + "movies/intro.swf") +
        "&endurl=file://" + Data()->GetPagePath() + "\"></object></body></html>";
    EXPECT_EQ(View()->page, expected);
    EXPECT_EQ(Data()->GetMovieAddress().compare(0, 7, "file://"), 0);

    View()->log.clear();
    // Each poll also turns the cursor on, which is the single line in the log.
    EXPECT_TRUE(host->IsPlaying());
    EXPECT_EQ(View()->log, Lines({"cursor on"}));
    // The movie has ended when the page's address equals that of the end page, so changing the
    // address is enough to end it.
    View()->href = AsFileURL(Data()->GetPagePath());
    EXPECT_FALSE(host->IsPlaying()) << "the loader went to the end page";

    // Copied now, because the data that holds these paths goes away with the window.
    const std::string paths[] = {Data()->GetLoaderPath(), Data()->GetTextPath(), Data()->GetPagePath()};
    env->Ui().Display()->fills.clear();
    host->Stop();
    EXPECT_FALSE(env->Manager()->IsDrawingDisabled());
    // Cleared after Stop, so the three lines checked below come from the destructor alone.
    View()->log.clear();
    host.reset();
    EXPECT_EQ(View()->log, Lines({"cursor off", "game window", "hide"}));
    EXPECT_FALSE(gbFlashPlaying);
    for (const std::string& path : paths) {
        EXPECT_FALSE(Exists(path)) << path;
    }
    ASSERT_EQ(env->Ui().Display()->fills.size(), 2u) << "both buffers are painted black";
    EXPECT_EQ(env->Ui().Display()->fills[1].rect, TRect(0, 0, 800, 600));
    EXPECT_EQ(env->Ui().Display()->fills[1].colour.a, 1.0f);
    EXPECT_EQ(env->Ui().Display()->fills[1].colour.r, 0.0f);
}

TEST_F(FlashHostTest, OnlyIntroAndOutroMoviesSlowTheLoaderAndTextsNeedTranslate) {
    UsePlayer();
    host.reset(new TFlashHost("movies/intro2.swf"));
    ASSERT_TRUE(host->Start(true, false, false));
    const std::string loader = ReadFile(Data()->GetLoaderPath());
    ASSERT_EQ(loader.size(), 1498u);
    EXPECT_EQ(static_cast<unsigned char>(loader[18]), 30);
    // The fraction byte is zero, so the rate stays at exactly 30.
    EXPECT_EQ(static_cast<unsigned char>(loader[17]), 0);
    EXPECT_EQ(ReadFile(Data()->GetTextPath()), "");
    EXPECT_NE(View()->page.find("loop=\"true\""), std::string::npos);
}

TEST(LoaderMovie, IsAWholeMovieOfThreeFramesOnABlackStage) {
    // Its header and tag stream, as a player would walk them: the declared
    // length, the 800 x 600 stage (in twentieths of a pixel), 30 frames per
    // second, three frames, a black background, and an end tag that closes
    // the file exactly.
    const unsigned char* d = kSwfData;
    ASSERT_EQ(kSwfDataSize, 1498u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d), 3), "FWS");
    EXPECT_EQ(d[3], 6);
    // The length is stored with the low byte first. The top byte is widened to unsigned before the
    // shift, since a value of 128 or more would not fit a signed int.
    EXPECT_EQ(d[4] | d[5] << 8 | d[6] << 16 | static_cast<uint32_t>(d[7]) << 24, 1498u);
    // The top five bits give the width of each of the four numbers that follow: left, right, top
    // and bottom.
    const unsigned bits = d[8] >> 3;
    // Reads one number bit by bit, highest bit first, because the fields are packed without regard
    // to byte borders. 16000 twentieths make 800 pixels, and 12000 make 600.
    auto field = [&](unsigned index) {
        uint32_t v = 0;
        for (unsigned b = 5 + index * bits; b < 5 + (index + 1) * bits; ++b) {
            v = v << 1 | ((d[8 + b / 8] >> (7 - b % 8)) & 1u);
        }
        return v;
    };
    EXPECT_EQ(field(0), 0u);
    EXPECT_EQ(field(1), 16000u);
    EXPECT_EQ(field(2), 0u);
    EXPECT_EQ(field(3), 12000u);
    // The 7 rounds the bits up to whole bytes. The rectangle takes nine bytes here, and 8 + 9
    // gives 17.
    std::size_t at = 8 + (5 + 4 * bits + 7) / 8;
    EXPECT_EQ(at, 17u) << "the frame rate is bytes 17 and 18";
    EXPECT_EQ(d[at + 1], 30);
    EXPECT_EQ(d[at + 2] | d[at + 3] << 8, 3);
    // Steps over the rate and the frame count, two bytes each, to the first tag.
    at += 4;
    int frames = 0, code = -1;
    std::string background;
    // Starts with a code that is no tag and goes on until the end tag, or until there is no room
    // for another tag header.
    while (at + 2 <= kSwfDataSize && code != 0) {
        const unsigned header = d[at] | d[at + 1] << 8;
        // The upper ten bits are the tag's code and the lower six its length. A length of 0x3F
        // means that the real one follows in four bytes.
        code = static_cast<int>(header >> 6);
        std::size_t length = header & 0x3F;
        at += 2;
        if (length == 0x3F) {
            ASSERT_LE(at + 4, kSwfDataSize);
            length = d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<std::size_t>(d[at + 3]) << 24;
            at += 4;
        }
        // Checked before the body is read, so a wrong length fails the test instead of reading
        // past the array.
        ASSERT_LE(at + length, kSwfDataSize) << "tag " << code;
        // Code 1 shows a frame, 9 sets the background colour and 12 holds actions.
        if (code == 1) ++frames;
        if (code == 9) background.assign(reinterpret_cast<const char*>(d + at), length);
        if (code == 12) {
            EXPECT_EQ(d[at + length - 1], 0) << "an action list ends with its end action";
        }
        at += length;
    }
    // Code 0 shows that the loop stopped at the end tag and not for lack of bytes. The position
    // then shows that nothing follows it.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(at, kSwfDataSize);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(background, std::string(3, '\0'));
}

TEST_F(FlashHostTest, FileAddressesEscapeSpacesAndPlus) {
    EXPECT_EQ(AsFileURL("/a b/c+d.swf"), "file:///a%20b/c%2Bd.swf");
    UsePlayer();
    host.reset(new TFlashHost("movies/my clip+1.swf"));
    // Start has not been called: the address is ready as soon as the window is made.
    EXPECT_NE(Data()->GetMovieAddress().find("movies/my%20clip%2B1.swf"), std::string::npos);
    EXPECT_EQ(GetAssetsFolder().substr(GetAssetsFolder().size() - 8), "/assets/");
}

TEST_F(FlashHostTest, MovieTextNamesDropTheirPrefix) {
    const char table[] = "<Row><Cell><Data>flash01_02</Data></Cell><Cell><Data>a%%b</Data></Cell></Row>";
    env->Ui().Platform().GetStringTable()->MergeStringBuffer(table, sizeof table - 1);
    // This name is kept whole, unlike FLASH_title, which lost its prefix. The doubled percent sign
    // in the value comes out as one.
    EXPECT_EQ(TFlashHostData::MovieTexts(), "flash01_02@@~~@@~~a%b@@~~@@~~");
}

TEST_F(FlashHostTest, ASplashMovieEndsWhenThePageReachesItsEnd) {
    UsePlayer();
    // The note runs only once DisplaySplash returns, so an empty log means that the script is
    // still waiting.
    env->Flow("DisplaySplash('movies/intro.swf', nil, 0); note('done', inMovie, GetWindowDepth())");
    env->Passes(5);
    EXPECT_TRUE(env->log.empty()) << "a playing movie outlasts the splash time";
    EXPECT_TRUE(env->Manager()->IsDrawingDisabled());
    // Leaving the first address is not enough; only the end page ends the movie.
    View()->href = "file:///somewhere/else";
    env->Pass();
    EXPECT_TRUE(env->log.empty());
    // The end page's path is in the page's text.
    const std::string page = View()->page;
    const std::size_t at = page.find("&endurl=file://");
    ASSERT_NE(at, std::string::npos);
    View()->href = page.substr(at + 8, page.find('"', at) - at - 8);
    env->Passes(2);
    EXPECT_EQ(env->log, Lines({"done true 1"}));
    EXPECT_FALSE(env->Manager()->IsDrawingDisabled());
    EXPECT_FALSE(gbFlashPlaying);
}

TEST_F(FlashHostTest, AQuitRequestEndsAWaitingSplashMovie) {
    UsePlayer();
    env->Flow("DisplaySplash('movies/intro.swf', nil, 0); note('done', GetWindowDepth())");
    env->Passes(2);
    ASSERT_TRUE(gbFlashPlaying);
    env->Script()->CloseRequested();
    EXPECT_FALSE(gbFlashPlaying) << "the movie is stopped and deleted";
    // The movie ended at once, but the script needs further passes to get beyond DisplaySplash and
    // write its note.
    env->Passes(2);
    EXPECT_EQ(env->log, Lines({"done 1"}));
    // Without a movie a quit request changes nothing.
    env->Script()->CloseRequested();
}

TEST_F(FlashHostTest, AKeyEndsASplashMovieUnlessTheStyleForbidsIt) {
    UsePlayer();
    // Set before the splash starts, so that the key posted below is ignored while the movie plays.
    ASSERT_EQ(env->Run("gCurrentDefaultStyle = { disableAbort = true }"), "");
    env->Flow("DisplaySplash('movies/intro.swf', nil, 0); note('done')");
    env->Post(TMessage::kPressAnyKey, "raw:x");
    env->Passes(2);
    EXPECT_TRUE(env->log.empty());
    // A close message reaches it through the queue (the modal window itself
    // consumes posted ones).
    ASSERT_EQ(env->Run("table.insert(gMessageQueue, CreateNamedMessage(kCloseWindow, ''))"), "");
    env->Passes(2);
    EXPECT_EQ(env->log, Lines({"done"}));
}

TEST_F(FlashHostTest, QuittingWithAMovieNeverTouchesTheManagerThatWentFirst) {
    UsePlayer();
    TCountingHost frames;
    // Started from the script, so the movie belongs to the window script and goes down with the
    // environment.
    ASSERT_EQ(env->Eval("StartMovie('movies/intro.swf', false, false)"), "true");
    ASSERT_TRUE(gbFlashPlaying);
    // The platform deletes its window manager, then its tasks (the window
    // script with its movie).
    env.reset();
    EXPECT_FALSE(gbFlashPlaying);
    // The view outlives the environment, and its last entry shows that the window was hidden on
    // this path too.
    EXPECT_EQ(TFakeWebView::sLast->log.back(), "hide");
}

}  // namespace
