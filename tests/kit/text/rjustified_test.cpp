// The justified sample: every line but the last split in two columns at a
// space from its middle on, the words kept in order.
#include "kit/text/rjustified.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text/textgraphic.h"
#include "gklib/core/ui/widgetenv.h"
#include "kit/support/kitface.h"

namespace {

std::vector<std::string> SplitBreaks(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find("<br>", start)) != std::string::npos; start = at + 4) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The characters without the spaces (a line may end inside a word).
std::string Letters(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

TEST(RJustified, TheSampleIsSplitIntoTwoColumnsInOrder) {
    TWidgetEnv env;
    ASSERT_TRUE(CopyKitFace(env.tree));
    TModalWindow* modal = env.PushDialog();
    RJustified* justified = new RJustified;
    modal->AdoptChild(justified, true);
    TWindowStyle& s = env.Style("{ w = 200, h = 200 }");
    justified->Init(s);
    justified->PostChildrenInit(s);
    ASSERT_TRUE(justified->GetLeft());
    ASSERT_TRUE(justified->GetRight());

    const std::vector<std::string> left = SplitBreaks(justified->GetLeft()->GetText().c_str());
    const std::vector<std::string> right = SplitBreaks(justified->GetRight()->GetText().c_str());
    ASSERT_GE(left.size(), 4u) << "a 200-pixel column holds a few words per line";
    EXPECT_EQ(left[0], "");
    EXPECT_EQ(right[0], "");
    ASSERT_EQ(right.size() + 1, left.size()) << "the last line is in the left column only";
    // A ruler as wide as the window, but on one line: what a line measures.
    TTextGraphic* ruler =
        TTextGraphic::Create(str(""), 1u << 20, 200, 0, "fonts/myriad_pro.mvec", 15, TColor(0, 0, 0, 1));
    ASSERT_TRUE(ruler);
    std::string joined;
    for (size_t i = 1; i < left.size(); ++i) {
        joined += " " + left[i];
        std::string line = left[i];
        if (i < right.size()) {
            EXPECT_FALSE(right[i].empty()) << "a split line has a right half: " << i;
            joined += " " + right[i];
            line += " " + right[i];
            // Split at the first space from the middle of the line on.
            const size_t middle = line.size() / 2;
            EXPECT_EQ(line.find(' ', middle), left[i].size()) << line;
        }
        ruler->SetText(str(line.c_str()));
        TRect bounds;
        ruler->GetTextBounds(&bounds, 1.0f);
        EXPECT_LE(bounds.right - bounds.left, 200) << "the line fits the window: " << line;
    }
    TTextGraphic::Destroy(ruler);
    EXPECT_EQ(Letters(joined), Letters(RJustified::kSampleText));
}

}  // namespace
