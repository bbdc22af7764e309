// The text window without pixels: labels and the string table, the block's
// life, invalidation, scrolling, and links with their rollover capture.
#include "core/ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/files/stringtable.h"
#include "core/text/textgraphic.h"
#include "core/ui/button.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/dbgcapture.h"

namespace {

// Counts how often a button's command runs.
class TCountingAction : public TButton::Action {
public:
    // The pointer is borrowed from the test and never freed here, so the counter has to be valid
    // whenever the command can run.
    explicit TCountingAction(int* count) : mCount(count) {}
    void DoAction(TButton*) override { ++*mCount; }

private:
    int* mCount;
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { modal = env.PushDialog(); }
    // Builds the text through its class id, so the class's registration is exercised as well. The
    // cast is unchecked and relies on that id yielding a TText. The window is adopted before Init,
    // so the style is applied with the parent already in place.
    TText* Make(const std::string& style) {
        TText* text = static_cast<TText*>(TWindow::CreateFromId(TText::ClassId()));
        modal->AdoptChild(text, true);
        text->Init(env.Style(style));
        return text;
    }
    // Draws a frame so the screen is clean again.
    void Redraw() {
        // Checks on the dirty flag only mean something when they start from a clean screen. The
        // ASSERT below leaves this helper alone: on failure the calling test still goes on.
        env.ui.Advance(20);
        env.Manager()->DrawStack();
        ASSERT_FALSE(env.Manager()->IsScreenDirty());
    }
    // A point on the link `id` of the first line.
    static TPoint OnLink(TText* text, const char* id) {
        const TTextLine& line = text->GetTextGraphic()->GetLine(0);
        for (const TTextRun& run : line.runs) {
            if (run.mLinkId == str(id)) {
                return TPoint(line.xAnchor + (run.mXStart + run.mXEnd) / 2, line.height / 2);
            }
        }
        // ADD_FAILURE does not stop the test, so a point outside the window is returned for the
        // caller to go on with.
        ADD_FAILURE() << "no link " << id;
        return TPoint(-1, -1);
    }

    TWidgetEnv env;
    TCountingHost host;
    TModalWindow* modal = nullptr;
};

TEST_F(TextTest, LabelsFollowTheStringTableRuleWhileItIsOn) {
    const std::string sheet =
        "<Workbook><Table><Row><Cell><Data>hello</Data></Cell><Cell><Data>Bonjour</Data></Cell></Row>"
        "</Table></Workbook>";
    env.ui.Platform().GetStringTable()->MergeStringBuffer(sheet.data(), sheet.size());
    // With the lookup on, a leading '#' is dropped and the rest shown untranslated, a plain number
    // passes as it is, and a label the table lacks becomes "#####". With it off, even the '#' is
    // shown.
    struct Case {
        const char* label;
        bool lookup;
        const char* shown;
    } cases[] = {
        {"hello", true, "Bonjour"},
        {"#hello", true, "hello"},
        {"12.50", true, "12.50"},
        {"1.2x", true, "#####"},
        {"hello", false, "hello"},
        {"#hello", false, "#hello"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        // Must come before Make, because the label is read from the style during Init.
        env.Script()->EnableStringTable(c.lookup);
        DbgCapture dbg;
        TText* text = Make(std::string("{ w = 200, h = 20, label = '") + c.label + "' }");
        EXPECT_EQ(std::string(text->GetText().c_str()), c.shown) << c.label;
        EXPECT_EQ(env.Script()->IsStringTableEnabled(), c.lookup) << "read, not changed";
    }
}

TEST_F(TextTest, WithoutASizeThereIsNoBlock) {
    // Opened before Make, since the error is written while the style is being applied. The style
    // has a width but no height, and that alone prevents the block.
    DbgCapture dbg;
    TText* text = Make("{ name = 'score', label = 'none', w = 100 }");
    EXPECT_TRUE(
        dbg.contains("ERROR: Attempting to create text window of size(0,0): named 'score', label 'none'"));
    EXPECT_FALSE(text->GetTextGraphic());
    text->SetText("ignored");
    text->SetRotation(45, 0, 0);
    EXPECT_EQ(text->GetText(), str(""));
    // Starts with non-zero values, to show that the call clears the rectangle and does not leave
    // it untouched.
    TRect bounds(1, 2, 3, 4);
    text->GetTextBounds(&bounds);
    EXPECT_EQ(bounds, TRect());
    EXPECT_FALSE(text->OnMouseDown(TPoint(1, 1)));
    // A width of zero is refused, but the refusal is not final: the next call gives the same
    // window a block, and its size too.
    EXPECT_FALSE(text->Create("x", 0, 10, 0, nullptr, 16, TColor(1, 1, 1, 1)));
    EXPECT_TRUE(text->Create("made", 60, 10, 0, nullptr, 16, TColor(1, 1, 1, 1)));
    EXPECT_EQ(text->GetText(), str("made"));
    EXPECT_EQ(text->GetRect(), TRect(0, 0, 60, 10));
}

TEST_F(TextTest, EveryChangeOfTheTextIsShown) {
    TText* text = Make("{ w = 200, h = 20 }");
    ASSERT_TRUE(text->GetTextGraphic());
    Redraw();
    text->SetText("first");  // from the empty text
    EXPECT_TRUE(env.Manager()->IsScreenDirty());
    Redraw();
    text->SetText("first");
    EXPECT_FALSE(env.Manager()->IsScreenDirty()) << "unchanged";
    // Emptying the text must dirty the screen as well, or the old words would stay visible.
    text->SetText("");
    EXPECT_TRUE(env.Manager()->IsScreenDirty());
    EXPECT_EQ(text->GetText(), str(""));
}

TEST_F(TextTest, ScrollingByAFractionReachesPastTheLastLine) {
    const char* lines = "1<br>2<br>3<br>4<br>5<br>6<br>7<br>8<br>9<br>10";
    // A separate text, never adopted, measures the line height first, so the test does not depend
    // on the font's exact metrics.
    TText probe(false);
    probe.Create(lines, 200, 400, 0, nullptr, 16, TColor(1, 1, 1, 1));
    ASSERT_EQ(probe.GetTextGraphic()->GetLineCount(), 10);
    const int lineHeight = probe.GetTextGraphic()->GetLine(0).height;
    ASSERT_GT(lineHeight, 0);

    // Four and a half lines high: with 16-pixel lines, 4 * 16 + 8 = 72.
    TText* text = Make("{ w = 200, h = " + std::to_string(4 * lineHeight + lineHeight / 2) + " }");
    text->SetText(lines);
    Redraw();
    // The scroll is kept in lines. Ten lines less the four whole ones that fit make 6, plus 0.5
    // gives 6.5 for the fraction 1, and half of that is 3.25. The second argument changes nothing
    // here: 99 and 0 give the same position.
    text->SetScroll(1, 0);
    EXPECT_FLOAT_EQ(text->GetTextGraphic()->GetScroll(), 6.5f) << "6 lines up, plus the half-line overshoot";
    EXPECT_TRUE(env.Manager()->IsScreenDirty());
    text->SetScroll(0.5f, 99);
    EXPECT_FLOAT_EQ(text->GetTextGraphic()->GetScroll(), 3.25f);
    Redraw();
    text->SetScroll(0.5f, 0);
    EXPECT_FALSE(env.Manager()->IsScreenDirty()) << "unchanged";
}

TEST_F(TextTest, ALinkRunsTheNamedButtonsCommandOnceWhenPressedAndReleasedOnIt) {
    int runs = 0;
    // A link's id is looked up as a window name. The three links cover a button, a window that is
    // no button, and a name that no window has.
    TButton* ok = new TButton;
    ok->SetName("ok");
    modal->AdoptChild(ok, true);
    ok->SetCommand(new TCountingAction(&runs));
    TWindow* plain = new TWindow;
    plain->SetName("plain");
    modal->AdoptChild(plain, true);

    TText* text = Make(
        "{ w = 400, h = 40, label = 'press <a id=\"ok\">here</a> or <a id=\"plain\">there</a> "
        "or <a id=\"gone\">elsewhere</a>' }");
    const TPoint link = OnLink(text, "ok");
    // This point falls on the word "press", ahead of the first link; the ASSERT makes sure of it,
    // as the steps below depend on it.
    const TPoint off(1, 1);
    ASSERT_EQ(text->GetTextGraphic()->Pick(off, 0), str(""));

    EXPECT_FALSE(text->OnMouseUp(link)) << "nothing armed";
    EXPECT_FALSE(text->OnMouseDown(off));
    // A press on a link arms it. The next release is then handled wherever it falls and disarms
    // the link, but the command runs only if the release is on the link too.
    EXPECT_TRUE(text->OnMouseDown(link));
    EXPECT_TRUE(text->OnMouseUp(off));
    EXPECT_EQ(runs, 0) << "released elsewhere";
    EXPECT_FALSE(text->OnMouseUp(link)) << "the release disarmed it";
    EXPECT_TRUE(text->OnMouseDown(link));
    EXPECT_TRUE(text->OnMouseUp(link));
    EXPECT_EQ(runs, 1);

    DbgCapture dbg;
    for (const char* id : {"plain", "gone"}) {
        const TPoint p = OnLink(text, id);
        text->OnMouseDown(p);
        text->OnMouseUp(p);
    }
    EXPECT_TRUE(dbg.contains("ERROR: Command window plain not a derived class of TButton"));
    EXPECT_TRUE(dbg.contains("ERROR: Command window gone not found"));
    EXPECT_EQ(runs, 1);
}

TEST_F(TextTest, RolloverCapturesTheMouseUntilItLeaves) {
    // The window is placed away from the origin so that the two coordinate systems differ: direct
    // calls take window coordinates, events sent through the manager take screen ones, hence the
    // 100 added below.
    TText* text = Make("{ x = 100, y = 100, w = 300, h = 30, label = 'a <a id=\"k\">link</a> here' }");
    const TPoint link = OnLink(text, "k");
    Redraw();
    EXPECT_FALSE(text->OnMouseMove(TPoint(1, 1))) << "no link, no change";
    EXPECT_FALSE(env.Manager()->IsMouseListener(text));

    // Through the manager, as the player moves the mouse.
    env.ui.Send(TEvent::kMouseMove, 100 + link.x, 100 + link.y);
    EXPECT_EQ(text->GetTextGraphic()->GetRolloverId(), str("k"));
    EXPECT_TRUE(env.Manager()->IsMouseListener(text));
    EXPECT_TRUE(env.Manager()->IsScreenDirty());
    EXPECT_FALSE(text->OnMouseMove(link)) << "still on the same link";

    // The point is outside the window, which hears of the move because it is a mouse listener;
    // that is how it can clear the rollover and give up the capture.
    env.ui.Send(TEvent::kMouseMove, 50, 50);  // out of the window
    EXPECT_EQ(text->GetTextGraphic()->GetRolloverId(), str(""));
    EXPECT_FALSE(env.Manager()->IsMouseListener(text));
}

}  // namespace
