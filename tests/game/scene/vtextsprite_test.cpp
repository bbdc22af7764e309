// Text sprites: labels (literal, string-table key, missing key, none), the
// markup round bold, italic and outline, margins in the layout and the
// bounds, the definition's font, shadow and rotation tables, plain text
// from outside the game's data, and copying the style.
#include "game/scene/vtextsprite.h"

#include "core/files/stringtable.h"
#include "core/text/textgraphic.h"
#include "gklib/support/datatree.h"
#include "kit/support/kitface.h"
#include "tests/game/scene/vobjectfixture.h"

namespace {

// Builds text sprites, either from one-line definitions through Loaded or by calling setters on a
// newly created one, and checks what they hold and what they hand on for drawing. Two texts matter
// throughout: the sprite's own GetText, which stays free of style markup, and the text graphic's
// GetText, which carries the tags for bold, italic and outline. The graphic exists once a text has
// been set, so tests ask HasTextGraphic where its absence or presence is the point. Later loads
// and setters act on the same sprite, which shows what a change resets and what it leaves alone.
class TextSpriteTest : public ObjectTest {
protected:
    boost::shared_ptr<VTextSprite> Loaded(const char* code) {
        boost::shared_ptr<VTextSprite> text = VTextSprite::Create();
        text->LoadFromTable(Def(code));
        return text;
    }
};

TEST_F(TextSpriteTest, LabelsAreLiteralsOrStringTableKeys) {
    const char table[] = "<Row><Cell><Data>score_key</Data></Cell><Cell><Data>Your score</Data></Cell></Row>";
    // The length leaves out the literal's closing zero byte. The merge has to come before the
    // sprites load, because the second case looks its key up in this table.
    TPlatform::GetInstance()->GetStringTable()->MergeStringBuffer(table, sizeof table - 1);
    // A leading '#' marks a literal and is dropped; without it the label is a key. An unknown key
    // shows as "#####" instead of failing, and a lone '#' is a valid empty literal.
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {
        {"def = {label = '#Score'}", "Score"},
        {"def = {label = 'score_key'}", "Your score"},
        {"def = {label = 'no_such_key'}", "#####"},
        {"def = {label = '#'}", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Loaded(c.code)->GetText().c_str(), c.text) << c.code;
    }
    // A definition without "label" empties an earlier text.
    boost::shared_ptr<VTextSprite> text = Loaded("def = {label = '#Before'}");
    // The graphic must exist before the reload: the last check reads through it and expects it to
    // be kept with an empty text, not dropped.
    ASSERT_TRUE(text->HasTextGraphic());
    text->LoadFromTable(Def("def = {x = 3}"));
    EXPECT_STREQ(text->GetText().c_str(), "");
    EXPECT_STREQ(text->GetTextGraphic()->GetText().c_str(), "");
}

TEST_F(TextSpriteTest, BoldItalicAndOutlineWrapTheTextInThatOrder) {
    boost::shared_ptr<VTextSprite> text = VTextSprite::Create();
    text->SetText("Hi");
    EXPECT_STREQ(text->GetTextGraphic()->GetText().c_str(), "Hi");
    // The first style set here ends up innermost: bold hugs the text, italic goes round it, and
    // the outline encloses both.
    text->SetBold(true);
    text->SetItalics(true);
    text->SetOutline(TColor(1, 0, 0, 1), 2);
    EXPECT_STREQ(text->GetTextGraphic()->GetText().c_str(),
                 "<outline color='ff0000' size=2><i><b>Hi</b></i></outline>");
    EXPECT_STREQ(text->GetText().c_str(), "Hi") << "the stored text stays plain";
    // The same from a definition, with a colour that truncates.
    boost::shared_ptr<VTextSprite> loaded =
        Loaded("def = {label = '#Hi', italic = true, outline = {{0.5, 1, 0.1}, 3}}");
    // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5, so 7f, and 0.1 gives 25.5,
    // so 19 in hex. Rounding would give 80 and 1a. Bold is not in the definition, so no b tag
    // appears.
    EXPECT_STREQ(loaded->GetTextGraphic()->GetText().c_str(),
                 "<outline color='7fff19' size=3><i>Hi</i></outline>");
}

TEST_F(TextSpriteTest, PlainTextIsEscapedSoItCannotOpenTags) {
    boost::shared_ptr<VTextSprite> text = VTextSprite::Create();
    text->SetBold(true);
    text->SetPlainText("<b>Bob\\</b>");
    // With the C++ escapes removed, the input is <b>Bob\</b> and the result \<b>Bob\\\</b>. Each
    // '<' and each backslash gets a backslash in front, while '>' stays as it is.
    EXPECT_STREQ(text->GetText().c_str(), "\\<b>Bob\\\\\\</b>");
    // The sprite's own bold tags go round the already escaped text, so they stay unescaped and
    // still work as markup.
    EXPECT_STREQ(text->GetTextGraphic()->GetText().c_str(), "<b>\\<b>Bob\\\\\\</b></b>");
}

// Margins 4, 2, 6, 8 in a 100 x 40 box: the layout is 90 x 30 (right and
// bottom aligned text ends there), the bounds widen by 4 left, 2 up, 6 right
// and 8 down.
TEST_F(TextSpriteTest, MarginsShrinkTheLayoutAndWidenTheBounds) {
    TestDataTree tree;
    // The definition below names a font file, so the face is copied first; without it the measured
    // bounds would prove nothing.
    ASSERT_TRUE(CopyKitFace(tree));
    boost::shared_ptr<VTextSprite> text = Loaded(
        "def = {label = '#Wide', w = 100, h = 40, margin = {4, 2, 6, 8}, flags = 10,"
        " font = {'fonts/myriad_pro.mvec', 14, {1, 1, 1, 1}}}");
    // The last two fields are sums, not the margins as written: 4 + 6 = 10 and 2 + 8 = 10.
    EXPECT_EQ(text->GetMargins(), TRect(4, 2, 10, 10)) << "left, top, left + right, top + bottom";
    EXPECT_EQ(text->GetBox(), TRect(0, 0, 100, 40));
    TRect laid;
    text->GetTextGraphic()->GetTextBounds(&laid, 1);
    // 100 - 10 = 90 across and 40 - 10 = 30 down. The tolerance is there because glyph edges need
    // not land exactly on the layout's edge.
    EXPECT_NEAR(laid.right, 90, 1);
    EXPECT_NEAR(laid.bottom, 30, 1);
    EXPECT_GT(laid.right - laid.left, 10) << "the text has a width";
    const TRect bounds = text->GetTextBounds();
    // This can be exact because both sides start from the same measured bounds. The right margin
    // is the stored sum less the left one, 10 - 4 = 6, and the bottom one 10 - 2 = 8.
    EXPECT_EQ(bounds, TRect(laid.left - 4, laid.top - 2, laid.right + 6, laid.bottom + 8));

    // A new size keeps the margins out of the layout too.
    text->SetSize(60, 40);
    // The graphic is fetched again rather than kept from above, so the check holds even if the
    // resize built a new one. The right edge is now 60 - 10 = 50.
    text->GetTextGraphic()->GetTextBounds(&laid, 1);
    EXPECT_NEAR(laid.right, 50, 1);
}

TEST_F(TextSpriteTest, DefinitionTablesFontShadowRotationAndKeys) {
    boost::shared_ptr<VTextSprite> text = Loaded(
        "def = {name = 'tag', layer = 4, spriteLayer = 2, x = 7, y = 9, scale = 1.5, bold = true,"
        " font = {'fonts/myriad_pro.mvec', 18, {1, 0, 0, 1}}, shadow = {2, 3}, rotation = {10, 20, 90}}");
    EXPECT_STREQ(text->GetName().c_str(), "tag");
    EXPECT_EQ(text->mLayer, 4);
    EXPECT_EQ(text->GetSpriteLayer(), 2);
    EXPECT_EQ(text->GetPosition().x, 7);
    EXPECT_EQ(text->GetPosition().y, 9);
    EXPECT_EQ(text->GetTextScale(), 1.5f);
    EXPECT_TRUE(text->IsBold());
    EXPECT_STREQ(text->GetFont().c_str(), "fonts/myriad_pro.mvec");
    EXPECT_EQ(text->GetLineHeight(), 18u);
    EXPECT_EQ(text->GetColor(), TColor(1, 0, 0, 1));
    EXPECT_EQ(text->GetShadowOffset().x, 2);
    EXPECT_EQ(text->GetShadowOffset().y, 3);
    // The shadow table gives only an offset, so the colour comes from the default.
    EXPECT_EQ(text->GetShadowColor(), TColor(0, 0, 0, 0.5f)) << "black at half alpha by default";
    EXPECT_EQ(text->GetRotationOrigin().x, 10);
    EXPECT_EQ(text->GetRotationOrigin().y, 20);
    EXPECT_EQ(text->GetRotationAngle(), 90) << "degrees for text";
    EXPECT_FALSE(text->GetMouse()) << "text takes no part in hit tests";
    EXPECT_FALSE(text->HasTextGraphic()) << "no text: nothing built";
    // A font table with only a name keeps size and colour.
    text->LoadFromTable(Def("def = {font = {'other'}, label = '#x'}"));
    EXPECT_STREQ(text->GetFont().c_str(), "other");
    EXPECT_EQ(text->GetLineHeight(), 18u);
    EXPECT_EQ(text->GetColor(), TColor(1, 0, 0, 1));
    EXPECT_TRUE(text->HasTextGraphic());
}

TEST_F(TextSpriteTest, SettersRebuildOnlyOnChangeAndCopyStyleCopiesTheLook) {
    boost::shared_ptr<VTextSprite> text = VTextSprite::Create();
    EXPECT_FALSE(text->HasTextGraphic());
    // The values 5 and "" have to equal a new sprite's defaults; if a default changes, this check
    // must change with it.
    text->SetFlags(5);
    text->SetFont("");
    EXPECT_FALSE(text->HasTextGraphic()) << "unchanged values build nothing";
    text->SetText("Keep");
    text->SetFlags(2);
    EXPECT_EQ(text->GetFlags(), 2u);
    EXPECT_STREQ(text->GetTextGraphic()->GetText().c_str(), "Keep") << "rebuilt with the text";

    boost::shared_ptr<VTextSprite> source = Loaded(
        "def = {label = '#Copied', w = 30, h = 12, margin = {1, 2, 3, 4}, italic = true, x = 5,"
        " shadow = {1, 1}, name = 'src'}");
    boost::shared_ptr<VTextSprite> copy = VTextSprite::Create();
    // The call is made on the sprite that receives the style, and the source is the argument.
    copy->CopyStyle(source, true);
    EXPECT_STREQ(copy->GetText().c_str(), "Copied");
    EXPECT_EQ(copy->GetBox(), source->GetBox());
    EXPECT_EQ(copy->GetMargins(), source->GetMargins());
    EXPECT_TRUE(copy->IsItalic());
    EXPECT_EQ(copy->GetPosition().x, 5);
    EXPECT_EQ(copy->GetShadowOffset().x, 0) << "the shadow is not copied";
    EXPECT_STREQ(copy->GetName().c_str(), "");
    // The copy's graphic carries the italic tag, so the copied style reached the markup and not
    // just the flag.
    EXPECT_STREQ(copy->GetTextGraphic()->GetText().c_str(), "<i>Copied</i>");
}

}  // namespace
