// The shrinking text: the line height that fits, the start again for each
// new text, and texts that fit nowhere.
#include "kit/text/rshrinktext.h"

#include <gtest/gtest.h>

#include "core/text/textgraphic.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/dbgcapture.h"
#include "kit/support/builtwindows.h"

namespace {

class RShrinkTextTest : public ::testing::Test {
protected:
    RShrinkText* Make(const std::string& style) { return built.Build(new RShrinkText, style); }
    // Whether the text fits the window at that line height.
    static bool FitsAt(RShrinkText* w, unsigned lineHeight) {
        TTextGraphic* g = w->GetTextGraphic();
        g->SetLineHeight(lineHeight);
        TRect b;
        g->GetTextBounds(&b, 1.0f);
        const bool fits =
            b.right - b.left < int(w->GetWindowWidth()) && b.bottom - b.top < int(w->GetWindowHeight());
        g->SetLineHeight(w->GetLineHeight());
        return fits;
    }
    TWidgetEnv env;
    TBuiltWindows built{env};
};

TEST_F(RShrinkTextTest, TheLineHeightDropsUntilTheTextFits) {
    RShrinkText* text = Make("{ w = 120, h = 40, font = { '__DEFAULT', 20 } }");
    EXPECT_EQ(text->GetInitialLineHeight(), 20u);
    text->SetText("A rather long line");
    const unsigned fitted = text->GetLineHeight();
    EXPECT_LT(fitted, 20u);
    EXPECT_GT(fitted, 0u);
    EXPECT_TRUE(FitsAt(text, fitted));
    EXPECT_FALSE(FitsAt(text, fitted + 1)) << "the largest height that fits";

    text->SetText("Short");
    EXPECT_EQ(text->GetLineHeight(), 20u) << "a new text starts again from the font's size";

    // The definition's own label is shrunk too, once the font's size is
    // known.
    RShrinkText* labelled =
        Make("{ w = 120, h = 40, font = { '__DEFAULT', 20 }, label = 'A rather long line' }");
    EXPECT_EQ(std::string(labelled->GetText().c_str()), "A rather long line");
    EXPECT_EQ(labelled->GetLineHeight(), fitted);
    EXPECT_TRUE(FitsAt(labelled, fitted));
}

TEST_F(RShrinkTextTest, ATextThatFitsNowhereEndsAtZero) {
    // Without a size in its font the shrinking text has no line height to
    // lower from; a text that does not fit must not send it round to four
    // billion.
    RShrinkText* bare = Make("{ w = 20, h = 10, font = { '__DEFAULT' } }");
    EXPECT_EQ(bare->GetInitialLineHeight(), 0u);
    {
        DbgCapture capture;
        bare->SetText("Far too long for twenty pixels");
        EXPECT_EQ(bare->GetLineHeight(), 0u);
        EXPECT_TRUE(capture.contains("RShrinkText: Line Height Zero"));
    }
    RShrinkText* tiny = Make("{ w = 3, h = 3, font = { '__DEFAULT', 12 } }");
    DbgCapture capture;
    tiny->SetText("Nothing fits three pixels");
    EXPECT_EQ(tiny->GetLineHeight(), 0u);
    EXPECT_TRUE(capture.contains("RShrinkText: Line Height Zero"));
    capture.clear();
    tiny->SetText("");
    EXPECT_EQ(tiny->GetLineHeight(), 12u) << "an empty text fits at once";
    EXPECT_FALSE(capture.contains("Line Height Zero"));
}

TEST_F(RShrinkTextTest, ANegativeFontSizeStartsWithinTheTextGraphicsSizes) {
    DbgCapture capture;
    for (const char* size : {"-1", "-2147483648", "0", "5000"}) {
        RShrinkText* text =
            Make(std::string("{ w = 20, h = 10, label = 'A rather long line', font = { '__DEFAULT', ") +
                 size + " } }");
        EXPECT_GE(text->GetInitialLineHeight(), 1u) << size;
        EXPECT_LE(text->GetInitialLineHeight(), 1000u) << size;
        EXPECT_LE(text->GetLineHeight(), text->GetInitialLineHeight()) << size;
    }
}

}  // namespace
