/*
 * Exercises TXmlNode by feeding it strings, files and character sources, then reading the
 * resulting tree back through its lookups, its walks and its writer. The helpers build ZXML blocks
 * and flatten a node into plain strings, so that a check compares whole lists or texts at once.
 * Two subclasses reach the seams: one records each text the parser hands to its callbacks, the
 * other serves input through tiny read windows. Child and attribute walks use a cursor stored in
 * the node, so a test resets it before a full walk. Limits on depth, node count and text size are
 * checked on both sides of the bound or by overshooting it.
 */
#include "core/files/xmlnode.h"
#include "core/files/file.h"
#include "core/files/xmlgetchar.h"
#include "gklib/support/datatree.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lays out a block as the tag ZXML, the compressed size, the plain size and then a zlib stream
// from offset 12. The last two arguments falsify the header without touching the stream:
// packedAdjust shifts the stated compressed size, and a plainSize of zero or more replaces the
// true text length.
std::string Zxml(const std::string& text, int packedAdjust = 0, std::int64_t plainSize = -1) {
    // compressBound gives the worst case, so the buffer holds whatever compress2 produces. The
    // call then overwrites packed with the real length, and the resize below cuts off the unused
    // tail, which would otherwise count as part of the block.
    uLongf packed = compressBound(static_cast<uLong>(text.size()));
    std::string out(12 + packed, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[12]), &packed, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    out.resize(12 + packed);
    const std::uint32_t sizes[2] = {static_cast<std::uint32_t>(packed + packedAdjust),
                                    static_cast<std::uint32_t>(plainSize < 0 ? text.size() : plainSize)};
    out.replace(0, 4, "ZXML");
    // Both sizes are stored low byte first: field 0 at offset 4, field 1 at offset 8. A size of
    // 300 (0x12C) becomes the bytes 2C 01 00 00.
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 4; ++i) out[4 + 4 * f + i] = static_cast<char>(sizes[f] >> (8 * i));
    return out;
}

// A null node yields a marker text, so a missing child shows up as a failed comparison instead of
// a crash in the test.
std::string Content(const TXmlNode* node) { return node ? node->GetContent().c_str() : "<no node>"; }

// The length passed on counts bytes, not characters: an accented letter in UTF-8 counts as two.
void AddContent(TXmlNode* node, const char* text) {
    node->OnContent(str(text), static_cast<int>(std::string(text).size()));
}

// Restarts the node's own child cursor and leaves it past the last child. A caller that goes on
// with GetNextChild therefore continues from the end, which one test below relies on.
std::vector<std::string> ChildNames(TXmlNode* node) {
    std::vector<std::string> names;
    node->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (node->GetNextChild(&name, &child)) names.push_back(name.c_str());
    return names;
}

TEST(XmlNode, ElementsAttributesAndContentWords) {
    TXmlNode doc;
    doc.ParseString("<root b=2><item>Hello   big  world</item></root>");
    TXmlNode* root = doc.GetChild("root");
    ASSERT_NE(root, nullptr);
    // Starts at the opposite of the expected answer, so the check fails if GetAttribute leaves the
    // flag alone.
    bool quoted = true;
    EXPECT_STREQ(root->GetAttribute("b", &quoted).c_str(), "2");
    EXPECT_FALSE(quoted);
    EXPECT_EQ(Content(root->GetChild("item")), "Hello big world");

    TXmlNode q;
    q.ParseString("<root b=\"two words\"/>");
    EXPECT_STREQ(q.GetChild("root")->GetAttribute("b", &quoted).c_str(), "two words");
    EXPECT_TRUE(quoted);
}

// Runs of blanks, tabs and line ends collapse to one space, while double quotes protect the
// spacing inside them and are dropped themselves. A bare = becomes a word of its own, so a=b reads
// back as a = b. Numeric references keep the low byte: 321 is 256 + 65 and gives A, -1 gives 0xFF.
// Unknown names and references without a semicolon stay as typed.
TEST(XmlNode, ContentTable) {
    struct Case {
        const char* xml;
        const char* content;
    } cases[] = {
        {"<a>&lt;b&gt; &amp; &#65;</a>", "<b> & A"},
        {"<a>a=b</a>", "a = b"},
        {"<a>  lead\n\ttrail  </a>", "lead trail"},
        {"<a>\"quoted  stretch\" x</a>", "quoted  stretch x"},
        {"<a>it's 'single'</a>", "it's 'single'"},
        {"<a>&#321;&#-1;</a>", "A\xFF"},
        {"<a>&bogus; &#12</a>", "&bogus; &#12"},
        {"<a>caf\xC3\xA9 \xE2\x82\xAC</a>", "caf\xC3\xA9 \xE2\x82\xAC"},
        // A character cut off by the end of the input keeps only its own bytes.
        {"<a>ab\xE2\x82", "ab\xE2\x82"},
    };
    for (const Case& c : cases) {
        TXmlNode doc;
        doc.ParseString(c.xml);
        // Checked before the content so that the input without an end tag also has to produce its
        // element.
        ASSERT_EQ(ChildNames(&doc), std::vector<std::string>{"a"}) << c.xml;
        TXmlNode* a = doc.GetChild("a");
        EXPECT_EQ(Content(a), c.content) << c.xml;
        // Guards against decoded text being parsed again: the &lt;b&gt; of the first case must not
        // open an element.
        EXPECT_FALSE(a->HasChildren()) << c.xml;
    }
}

// Double quotes delimit a value, apostrophes do not. They stay in the value, and it is reported as
// unquoted.
TEST(XmlNode, ApostrophesDoNotQuote) {
    TXmlNode doc;
    doc.ParseString("<a v='x'></a>");
    bool quoted = true;
    EXPECT_STREQ(doc.GetChild("a")->GetAttribute("v", &quoted).c_str(), "'x'");
    EXPECT_FALSE(quoted);
}

// Declarations, the doctype and comments become ordinary children named after their first token,
// in document order. They need no end tag, so the elements after them are siblings and not nested
// inside.
TEST(XmlNode, DeclarationsCommentsAndEmptyElementsAreChildren) {
    TXmlNode doc;
    doc.ParseString(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE note>\n<!-- a comment here -->"
        "<r/><s x=1/><t y=\"2\" /><u>text</u>");
    EXPECT_EQ(ChildNames(&doc), (std::vector<std::string>{"?xml", "!DOCTYPE", "!--", "r", "s", "t", "u"}));
    bool quoted = false;
    EXPECT_STREQ(doc.GetChild("?xml")->GetAttribute("version", &quoted).c_str(), "1.0");
    EXPECT_TRUE(quoted);
    // The walk needs its cursor at the start, otherwise a false result could merely mean that the
    // walk had ended. The words inside the comment must not have turned into attributes. Both
    // output pointers may be null.
    doc.GetChild("!--")->ResetAttributes();
    EXPECT_FALSE(doc.GetChild("!--")->GetNextAttribute(nullptr, nullptr));
    EXPECT_STREQ(doc.GetChild("s")->GetAttribute("x").c_str(), "1");
    EXPECT_STREQ(doc.GetChild("t")->GetAttribute("y").c_str(), "2");
    // A tag closed by a slash holds nothing, whether the slash follows the name, a bare value or a
    // blank. The slash must not end up in the value either, which the lookups of x and y above
    // check.
    for (const char* empty : {"r", "s", "t"}) {
        EXPECT_EQ(Content(doc.GetChild(empty)), "") << empty;
        EXPECT_FALSE(doc.GetChild(empty)->HasChildren()) << empty;
    }
    EXPECT_EQ(Content(doc.GetChild("u")), "text");
}

// A repeated attribute is stored again, not merged. Walking shows both entries in source order,
// while lookup by name stops at the first, so k gives 1. An empty quoted value still counts as an
// attribute.
TEST(XmlNode, DuplicateAttributesStayInOrder) {
    TXmlNode doc;
    doc.ParseString("<a k=1 k=2 j=\"\"></a>");
    TXmlNode* a = doc.GetChild("a");
    a->ResetAttributes();
    std::vector<std::string> seen;
    str name;
    str value;
    while (a->GetNextAttribute(&name, &value))
        seen.push_back(std::string(name.c_str()) + "=" + value.c_str());
    EXPECT_EQ(seen, (std::vector<std::string>{"k=1", "k=2", "j="}));
    EXPECT_STREQ(a->GetAttribute("k").c_str(), "1");
}

// Large enough that lookup and order must both hold as the node grows. Attribute names repeat
// after 60, so a7 stands at positions 7 and 67, with values v7 and v67. Child names repeat after
// 200, so c0 to c99 occur twice and c150 once.
TEST(XmlNode, ManyChildrenAndAttributesKeepOrderAndLookup) {
    std::string xml = "<r";
    for (int i = 0; i < 100; ++i) xml += " a" + std::to_string(i % 60) + "=\"v" + std::to_string(i) + "\"";
    xml += ">";
    for (int i = 0; i < 300; ++i) xml += "<c" + std::to_string(i % 200) + " n=" + std::to_string(i) + "/>";
    xml += "</r>";
    TXmlNode doc;
    doc.ParseString(xml.c_str());
    TXmlNode* r = doc.GetChild("r");
    ASSERT_NE(r, nullptr);

    r->ResetAttributes();
    str name;
    str value;
    int count = 0;
    while (r->GetNextAttribute(&name, &value)) {
        EXPECT_EQ(std::string(name.c_str()), "a" + std::to_string(count % 60));
        EXPECT_EQ(std::string(value.c_str()), "v" + std::to_string(count));
        ++count;
    }
    EXPECT_EQ(count, 100);
    EXPECT_STREQ(r->GetAttribute("a59").c_str(), "v59");
    EXPECT_STREQ(r->GetAttribute("a7").c_str(), "v7");
    // Replaces the first of the two, appends a new one at the end.
    r->SetAttribute("a7", "x");
    // The name is new, so the count goes from 100 to 101 and the entry lands at index 100. The
    // call before it reused an existing slot and added nothing.
    r->SetAttribute("z", "last");
    std::vector<std::string> values;
    r->ResetAttributes();
    while (r->GetNextAttribute(&name, &value)) values.push_back(value.c_str());
    ASSERT_EQ(values.size(), 101u);
    EXPECT_EQ(values[7], "x");
    EXPECT_EQ(values[67], "v67");
    EXPECT_EQ(values[100], "last");

    const std::vector<std::string> names = ChildNames(r);
    ASSERT_EQ(names.size(), 300u);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(names[i], "c" + std::to_string(i % 200)) << i;
    // Lookup by name does not move the walk's cursor: ChildNames left it at the end, and the
    // GetNextChild below still finds it there.
    EXPECT_STREQ(r->GetChild("c150")->GetAttribute("n").c_str(), "150");

    // A child appended after the walk reached the end comes next.
    EXPECT_FALSE(r->GetNextChild(&name, nullptr));
    // The walk resumes from its old place without a reset, so a loop that has ended can pick up
    // children added later.
    r->CreateChild("late");
    TXmlNode* child = nullptr;
    ASSERT_TRUE(r->GetNextChild(&name, &child));
    EXPECT_STREQ(name.c_str(), "late");
    EXPECT_EQ(child, r->GetChild("late"));

    // Clearing has to empty the name lookup along with the list, or c0 would still be found. The
    // node stays usable, and its first new child is again the start of the walk.
    r->Clear();
    EXPECT_EQ(r->GetChild("c0"), nullptr);
    r->CreateChild("again");
    EXPECT_EQ(ChildNames(r), std::vector<std::string>{"again"});
}

// Keeps every text the parser hands over, as a subclass may; its elements
// are nodes of its own kind, kept apart from the tree.
class KeepingNode : public TXmlNode {
public:
    // The vector is borrowed and passed on to each nested node, so it has to outlive the whole
    // family.
    explicit KeepingNode(std::vector<str>* kept) : mKept(kept) {}
    // The returned node receives the callbacks for what is inside the element. Ownership stays in
    // mElements, because the base version is not called and so adds no child to the tree.
    TXmlNode* OnOpenTag(const str& name) override {
        mKept->push_back(name);
        mElements.push_back(std::make_unique<KeepingNode>(mKept));
        return mElements.back().get();
    }
    void OnEndTag(const str& name) override { mKept->push_back(name); }
    // The text is kept before the base class works on it, so a base that altered shared storage
    // would spoil the kept copy and fail the test.
    void OnContent(const str& text, int length) override {
        mKept->push_back(text);
        TXmlNode::OnContent(text, length);
    }
    void OnAttribute(const str& name, const str& value, bool quoted) override {
        mKept->push_back(name);
        mKept->push_back(value);
        TXmlNode::OnAttribute(name, value, quoted);
    }

private:
    std::vector<str>* mKept;
    // Held through pointers, so a node handed to the parser stays at its address when the vector
    // grows.
    std::vector<std::unique_ptr<KeepingNode>> mElements;
};

TEST(XmlNode, TextsHandedToCallbacksAndSharedByNodesStayTheirOwn) {
    const char* text = "<a k=\"v\">one two &amp;three<c/></a><b k=\"v\">one</b>";
    // Declared outside the inner scope on purpose: the strings are read after the nodes that
    // handed them over are destroyed.
    std::vector<str> kept;
    {
        KeepingNode doc(&kept);
        doc.ParseString(text);
    }
    std::vector<std::string> seen;
    for (const str& s : kept) seen.push_back(s.c_str());
    // Content arrives word by word, with references already decoded, as in &three. An element with
    // an end tag closes with its name and slash, such as /a, whereas the empty element c leaves a
    // lone > in that place.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "k", "v", "one", "two", "&three", "c", ">", "/a", "b", "k",
                                              "v", "one", "/b"}));

    TXmlNode doc;
    doc.ParseString(text);
    TXmlNode* a = doc.GetChild("a");
    TXmlNode* b = doc.GetChild("b");
    ASSERT_TRUE(a && b);
    // Both elements carry the same attribute name and value, so storage shared between them would
    // let this change leak into b.
    a->SetAttribute("k", "changed");
    EXPECT_STREQ(b->GetAttribute("k").c_str(), "v");
    // The same check for a returned name: appending to the caller's string must leave the node's
    // own name as it was.
    str name = b->GetName();
    name += 'x';
    EXPECT_STREQ(b->GetName().c_str(), "b");
    EXPECT_STREQ(a->GetName().c_str(), "a");
}

// Text before and after a child joins into the parent's content, with the child's own text left
// out.
TEST(XmlNode, ContentAroundChildrenAndPastOneKilobyte) {
    TXmlNode doc;
    doc.ParseString("<a>x <b>in</b> y\n z</a>");
    EXPECT_EQ(Content(doc.GetChild("a")), "x y z");

    // The words w0 to w599 take 2290 bytes, and the 599 spaces between them bring the content to
    // 2889. That is well past one kilobyte, so content collected in stages has to come out without
    // a gap or a doubled space.
    std::string words;
    for (int i = 0; i < 600; ++i) words += (i ? " w" : "w") + std::to_string(i);
    TXmlNode big;
    big.ParseString(("<a>" + words + "</a>").c_str());
    EXPECT_EQ(Content(big.GetChild("a")), words);
}

// Hands out its text a few bytes at a time through the window GetChar reads
// without a call, as a buffered source would.
class SmallWindowSource : public TGetChar {
public:
    // Works on its own copy, so the pointers stay valid whatever happens to the caller's string.
    explicit SmallWindowSource(const std::string& text)
        : mText(text),
          mBegin(reinterpret_cast<const unsigned char*>(mText.data())),
          mStopAt(mBegin + mText.size()) {
        // An empty window makes the first read go through DoGetChar.
        mNext = mEnd = mBegin;
    }
    // Returns one byte and exposes up to four more. The window size cycles 1, 2, 3, 4, 0, so calls
    // fall at shifting places in the text; at 0 the next read must call again. The minimum stops
    // the window at the end of the text. Bytes are unsigned, so 0xFF comes back as 255 and not as
    // the end mark -1.
    int DoGetChar() override {
        if (mNext >= mStopAt) return -1;
        mWindow = (mWindow + 1) % 5;
        const unsigned char* at = mNext;
        mNext = at + 1;
        mEnd = std::min(mNext + mWindow, mStopAt);
        return *at;
    }
    // Stepping back is enough, since the text still holds the byte. The end of the window stays
    // put, so the byte can be read again without a call. At the very start there is nothing to
    // give back, hence -1.
    int UngetChar(int c) override {
        if (mNext == mBegin) return -1;
        --mNext;
        return c;
    }
    // Leaves mWindow as it is, so that a rewound source can begin in another phase of the cycle.
    void Rewind() override { mNext = mEnd = mBegin; }

private:
    // Has to be declared before the two pointers: members are initialised in declaration order,
    // and both are computed from this copy.
    const std::string mText;
    const unsigned char* mBegin;
    const unsigned char* mStopAt;
    int mWindow = 0;
};

TEST(XmlNode, ASourceWithSmallWindowsParsesLikeOneText) {
    // These put multibyte characters, references, quoted stretches and cut-off endings where a
    // window edge can split them.
    const char* cases[] = {
        "<?xml version=\"1.0\"?><root a=\"x y\" b=2><item>caf\xC3\xA9 \xF0\x9F\x98\x80 &amp; x</item><e/><f "
        "g=h/></root>",
        "<a>\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC \"q \xC3\" u</a><b k=\"\xC3\"\"/>",
        "<a v=\"&lt;&#65;\">&#66;&#67;&gt;</a  ><c d/>",
        "<a>ab\xE2\x82",
        "<a b=\"unterminated",
    };
    for (const char* text : cases) {
        TXmlNode whole;
        whole.ParseString(text);
        // Reading a few bytes and rewinding shifts the phase of the window cycle. Five starts
        // cover its five phases, so the edges fall differently in each pass while the tree has to
        // stay the same.
        for (int start = 0; start < 5; ++start) {
            SmallWindowSource source(text);
            for (int i = 0; i < start; ++i) source.DoGetChar();
            source.Rewind();
            TXmlNode windowed;
            windowed.Parse(&source);
            EXPECT_STREQ(windowed.AsString().c_str(), whole.AsString().c_str()) << text << " " << start;
        }
    }
}

TEST(XmlNode, TruncatedDocumentKeepsWhatWasRead) {
    const std::string text = "<a><b>text</b><c x=\"1\" y";
    // Parse is given a source directly because the test reads mError from it afterwards;
    // ParseString returns no such sign.
    TGetCharString source(text.data(), text.size());
    TXmlNode doc;
    doc.Parse(&source);
    EXPECT_TRUE(source.mError);
    TXmlNode* a = doc.GetChild("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Content(a->GetChild("b")), "text");
    ASSERT_NE(a->GetChild("c"), nullptr);
    EXPECT_STREQ(a->GetChild("c")->GetAttribute("x").c_str(), "1");
}

TEST(XmlNode, ByteFFAndEmptyQuotesDoNotEndTheDocument) {
    // As a signed char, 0xFF equals -1, the value that marks the end of input, and an empty quoted
    // token looks like having read nothing. Neither may stop the parse, which the sibling b
    // proves.
    const std::string text = "<a>x\xFFy say \"\" now</a><b/>";
    TXmlNode doc;
    doc.ParseString(text.data(), text.size());
    EXPECT_EQ(ChildNames(&doc), (std::vector<std::string>{"a", "b"}));
    // The empty quotes add no word and no extra space during a parse. A direct OnContent call with
    // an empty text behaves differently, as a test below shows.
    EXPECT_EQ(Content(doc.GetChild("a")), "x\xFFy say now");
}

TEST(XmlNode, EmptyQuotedTokensInsideATagAreNotTheEnd) {
    // A "" where a name or an attribute name stands is a token, not the end
    // of the input: the tag goes on and nothing of it becomes content.
    const std::string text = "<a \"\" k=1>x</a><b/>";
    TGetCharString source(text.data(), text.size());
    TXmlNode doc;
    doc.Parse(&source);
    // Also tells the empty token apart from truncated input, which sets this flag.
    EXPECT_FALSE(source.mError);
    EXPECT_EQ(ChildNames(&doc), (std::vector<std::string>{"a", "b"}));
    EXPECT_STREQ(doc.GetChild("a")->GetAttribute("k").c_str(), "1");
    EXPECT_EQ(Content(doc.GetChild("a")), "x");
}

// Each piece after the first brings one space, even an empty one. So a, nothing and b give a, two
// spaces and b.
TEST(XmlNode, ContentPiecesAreJoinedBySingleSpaces) {
    TXmlNode node;
    AddContent(&node, "a");
    node.OnContent(str(""), 0);
    AddContent(&node, "b");
    EXPECT_EQ(Content(&node), "a  b");
}

// The tags are not closed, so each one goes a level deeper than the last. Elements up to kMaxDepth
// levels below the outermost are kept, which makes a chain of kMaxDepth + 1.
TEST(XmlNode, DeepNestingStopsAtTheLimit) {
    std::string text;
    for (int i = 0; i < TXmlNode::kMaxDepth + 500; ++i) text += "<n>";
    TGetCharString source(text.data(), text.size());
    TXmlNode doc;
    doc.Parse(&source);
    EXPECT_TRUE(source.mError);
    int depth = 0;
    for (TXmlNode* n = doc.GetChild("n"); n; n = n->GetChild("n")) ++depth;
    EXPECT_EQ(depth, TXmlNode::kMaxDepth + 1);
}

// The element r uses up one node of the allowance, leaving kMaxNodes - 1 for the children. The
// count is kept in the source, so it starts afresh with each new one.
TEST(XmlNode, OneParseMakesAtMostTheNodeBound) {
    std::string text = "<r>";
    for (int i = 0; i < TXmlNode::kMaxNodes + 50; ++i) text += "<a/>";
    text += "</r><after/>";
    TGetCharString source(text.data(), text.size());
    TXmlNode doc;
    doc.Parse(&source);
    EXPECT_TRUE(source.mError);
    EXPECT_EQ(source.mNodes, TXmlNode::kMaxNodes);
    EXPECT_EQ(ChildNames(&doc), std::vector<std::string>{"r"});  // the tree read so far stays
    EXPECT_EQ(ChildNames(doc.GetChild("r")).size(), static_cast<size_t>(TXmlNode::kMaxNodes - 1));

    // The bound is per parse, and the string path has it too.
    TXmlNode again;
    again.ParseString(text.data(), text.size());
    EXPECT_EQ(ChildNames(again.GetChild("r")).size(), static_cast<size_t>(TXmlNode::kMaxNodes - 1));
    again.ParseString("<second/>");
    EXPECT_NE(again.GetChild("second"), nullptr);

    // Attributes count too: one element with very many of them.
    std::string attributes = "<a";
    // Here too the element itself takes one, so kMaxNodes - 1 attributes remain, and the element
    // behind it is not made.
    for (int i = 0; i < TXmlNode::kMaxNodes + 50; ++i) attributes += " x=1";
    attributes += "/><after/>";
    TXmlNode many;
    many.ParseString(attributes.data(), attributes.size());
    EXPECT_EQ(ChildNames(&many), std::vector<std::string>{"a"});
    TXmlNode* a = many.GetChild("a");
    ASSERT_NE(a, nullptr);
    a->ResetAttributes();
    str name, value;
    int count = 0;
    while (a->GetNextAttribute(&name, &value)) ++count;
    EXPECT_EQ(count, TXmlNode::kMaxNodes - 1);
}

TEST(XmlNode, TextsPastTheSizeBoundParseNothing) {
    // The element takes 4 bytes and blanks fill the rest, so this text is exactly kMaxTextSize
    // long; the next one is a single byte longer.
    const std::string fits = "<a/>" + std::string(TXmlNode::kMaxTextSize - 4, ' ');
    const std::string over = fits + " ";
    // Blanks compress to a small block, so what the bound has to catch here is the inflated size
    // and not the size of the block.
    const std::string fitsBlock = Zxml(fits);
    const std::string overBlock = Zxml(over);
    TestDataTree tree;
    tree.Write("fits.xml", fits);
    tree.Write("over.xml", over);
    tree.Write("fits.zxml", fitsBlock);
    tree.Write("over.zxml", overBlock);
    const std::string fitsFile = "::fits.xml", overFile = "::over.xml";
    const std::string fitsBlockFile = "::fits.zxml", overBlockFile = "::over.zxml";
    // The rows refer to the texts instead of copying them, so each text and file name is a named
    // string above that outlives the table.
    const struct {
        const char* what;
        bool parses;
        void (*parse)(TXmlNode* doc, const std::string& text);
        const std::string& text;
    } cases[] = {
        {"text at the bound", true,
         [](TXmlNode* d, const std::string& t) { d->ParseString(t.data(), t.size()); }, fits},
        {"text past it", false, [](TXmlNode* d, const std::string& t) { d->ParseString(t.data(), t.size()); },
         over},
        {"NUL-terminated text past it", false,
         [](TXmlNode* d, const std::string& t) { d->ParseString(t.c_str()); }, over},
        {"ZXML at the bound", true,
         [](TXmlNode* d, const std::string& t) { d->ParseString(t.data(), t.size()); }, fitsBlock},
        {"ZXML past it", false, [](TXmlNode* d, const std::string& t) { d->ParseString(t.data(), t.size()); },
         overBlock},
        {"file at the bound", true, [](TXmlNode* d, const std::string& t) { d->ParseFile(t.c_str()); },
         fitsFile},
        {"file past it", false, [](TXmlNode* d, const std::string& t) { d->ParseFile(t.c_str()); }, overFile},
        {"ZXML file at the bound", true, [](TXmlNode* d, const std::string& t) { d->ParseFile(t.c_str()); },
         fitsBlockFile},
        {"ZXML file past it", false, [](TXmlNode* d, const std::string& t) { d->ParseFile(t.c_str()); },
         overBlockFile},
    };
    for (const auto& c : cases) {
        TXmlNode doc;
        c.parse(&doc, c.text);
        EXPECT_EQ(doc.GetChild("a") != nullptr, c.parses) << c.what;
    }
}

// Attributes stand one to a line, indented four spaces deeper than their tag, and each level of
// nesting adds four. Bytes above 0x7F are written one by one as references: C3 A9 becomes
// &#195;&#169;. An attribute stored as unquoted is written without quotes.
TEST(XmlNode, WriterByteLayout) {
    TXmlNode r("r");
    r.SetAttribute("a", "x<y");
    AddContent(&r, "\xC3\xA9");
    EXPECT_STREQ(r.AsString().c_str(), "<r\n    a=\"x&lt;y\">\n&#195;&#169;\n</r>\n");

    TXmlNode root("root");
    root.OnAttribute(str("bare"), str("7"), false);
    TXmlNode* child = root.CreateChild("child");
    AddContent(child, "it's \"so\" & more");
    // Added after the child was created, yet it is written before it: a node's content precedes
    // its children.
    AddContent(&root, "first");
    child->CreateChild("leaf");
    EXPECT_STREQ(root.AsString().c_str(),
                 "<root\n"
                 "    bare=7>\n"
                 "first\n"
                 "    <child>\n"
                 "    it&apos;s &quot;so&quot; &amp; more\n"
                 "        <leaf>\n"
                 "        </leaf>\n"
                 "    </child>\n"
                 "</root>\n");
}

// Markup characters, accented bytes, a tab and a line break in a value, and an unquoted value must
// all survive writing and reading. The parse puts the element under a document node, so the
// comparison starts from that child.
TEST(XmlNode, RoundTripGivesTheSameBytes) {
    TXmlNode root("level");
    root.SetAttribute("name", "Caf\xC3\xA9 <one> & 'two'");
    root.SetAttribute("count", 42);
    root.OnAttribute(str("plain"), str("x"), false);
    TXmlNode* a = root.CreateChild("a");
    AddContent(a, "words and = signs");
    a->CreateChild("b")->SetAttribute("tab", "a\tb\nc");
    root.CreateChild("c");
    const str first = root.AsString();

    TXmlNode doc;
    doc.ParseString(first.c_str());
    ASSERT_EQ(ChildNames(&doc), std::vector<std::string>{"level"});
    const str second = doc.GetChild("level")->AsString();
    EXPECT_STREQ(second.c_str(), first.c_str());

    // A long text outgrows the first reservation and comes out whole.
    TXmlNode big("big");
    std::string longText(10000, 'w');
    big.OnContent(str(longText.c_str()), static_cast<int>(longText.size()));
    // The 14 extra bytes are the opening tag with its line end (6), the line end after the text
    // (1) and the closing tag with its line end (7).
    EXPECT_EQ(big.AsString().length(), 10000u + 14u);
}

TEST(XmlNode, AttributeAccessors) {
    TXmlNode n("n");
    bool quoted = true;
    // A missing attribute gives an empty text and leaves the caller's flag untouched, so the flag
    // keeps the value set above.
    EXPECT_STREQ(n.GetAttribute("missing", &quoted).c_str(), "");
    EXPECT_TRUE(quoted);
    n.OnAttribute(str("v"), str("1"), false);
    // Overwriting a value also marks it as quoted, although the attribute was first stored without
    // quotes.
    n.SetAttribute("v", "2");
    n.SetAttribute("w", -3);
    quoted = false;
    EXPECT_STREQ(n.GetAttribute("v", &quoted).c_str(), "2");
    EXPECT_TRUE(quoted);
    EXPECT_STREQ(n.GetAttribute("w").c_str(), "-3");
    EXPECT_EQ(n.GetChild("x"), nullptr);

    n.CreateChild("x");
    AddContent(&n, "c");
    // Takes away the name and attributes as well as the children and content, so nothing of the
    // node's earlier state remains.
    n.Clear();
    EXPECT_FALSE(n.HasChildren());
    EXPECT_STREQ(n.GetAttribute("v").c_str(), "");
    EXPECT_STREQ(n.GetContent().c_str(), "");
    EXPECT_STREQ(n.GetName().c_str(), "");
}

// The flag tells whether the first character came from a reference, which separates an escaped &
// from a plain one. Digits are read up to the first other character, so &#65x; still gives A.
// Incomplete references such as &am or &# pass through unchanged.
TEST(XmlNode, EscapeCodecTable) {
    struct Case {
        const char* in;
        const char* out;
        bool startsEscaped;
    } cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'", true},
        {"a&#10;b", "a\nb", false},
        {"&#65x;", "A", true},
        {"&#321;", "A", true},
        {"&&amp;", "&&", false},
        {"&#", "&#", false},
        {"&#66;x&#67;&#68;", "BxCD", true},
        {"&#65;&#&#", "A&#&#", true},
        {"&am", "&am", false},
        {"plain", "plain", false},
    };
    for (const Case& c : cases) {
        str text(c.in);
        // The length goes in as the size of the raw text and comes back as the decoded size, which
        // is what limits the comparison below.
        int length = static_cast<int>(text.length());
        bool startsEscaped = !c.startsEscaped;
        removeXMLEscapeChars(text, &length, &startsEscaped);
        EXPECT_EQ(std::string(text.c_str(), static_cast<std::size_t>(length)), c.out) << c.in;
        EXPECT_EQ(startsEscaped, c.startsEscaped) << c.in;
    }
    // Control bytes and bytes from 0x80 up become numeric references, while 0x7F is written as it
    // is.
    EXPECT_STREQ(xmlSafeString("<&>\"'\x01\x7F\x80").c_str(), "&lt;&amp;&gt;&quot;&apos;&#1;\x7F&#128;");
    EXPECT_STREQ(xmlSafeString(nullptr).c_str(), "");
}

TEST(XmlNode, ZxmlParsesLikeItsText) {
    const std::string block = Zxml("<a x=\"1\"/><b>text</b>");
    TXmlNode doc;
    // The size is passed explicitly because the header holds zero bytes, which would end a C
    // string early.
    doc.ParseString(block.data(), block.size());
    EXPECT_EQ(ChildNames(&doc), (std::vector<std::string>{"a", "b"}));
    EXPECT_STREQ(doc.GetChild("a")->GetAttribute("x").c_str(), "1");
    EXPECT_EQ(Content(doc.GetChild("b")), "text");
}

TEST(XmlNode, DamagedZxmlParsesNothing) {
    const std::string text = "<a/>";
    const std::string good = Zxml(text);
    std::string corrupt = good;
    // Offset 14 is the third byte of the stream, just past the two-byte zlib header, so the damage
    // hits the compressed data itself.
    corrupt[14] = static_cast<char>(corrupt[14] ^ 0x55);
    const struct {
        const char* what;
        std::string block;
    } cases[] = {
        {"compressed size past the end", Zxml(text, 1)},
        {"truncated block", good.substr(0, good.size() - 2)},
        {"header only", good.substr(0, 12)},
        {"short header", good.substr(0, 9)},
        {"size above the cap", Zxml(text, 0, static_cast<std::int64_t>(TXmlNode::kMaxZxmlSize) + 1)},
        {"uncompressed size too small", Zxml(text, 0, 2)},
        {"corrupt stream", corrupt},
    };
    for (const auto& c : cases) {
        TXmlNode doc;
        doc.ParseString(c.block.data(), c.block.size());
        EXPECT_FALSE(doc.HasChildren()) << c.what;
        // Starts with one element, so the emptiness check proves that a failed inflate clears the
        // caller's buffer.
        std::vector<char> inflated(1, 'x');
        EXPECT_FALSE(TXmlNode::InflateZxml(c.block.data(), c.block.size(), &inflated)) << c.what;
        EXPECT_TRUE(inflated.empty()) << c.what;
    }
    // The one-argument form sees only the bytes before the header's first NUL.
    TXmlNode doc;
    doc.ParseString(good.c_str());
    EXPECT_FALSE(doc.HasChildren());
}

// The stream is a temporary, closed at the end of the statement, so the file is complete when the
// call returns. Binary mode keeps the bytes as given.
void WriteFile(const char* path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The same text and its packed form are read from loose files, a pack and memory, and each must
// give the same tree.
TEST(XmlNode, ParseFileReadsTextAndZxmlFromEveryBackEnd) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n<settings>\n  <vsync>1</vsync>\n"
        "  <name>caf\xC3\xA9 &amp; co</name>\n</settings>\n";
    const std::string block = Zxml(text);
    TestDataTree tree;
    tree.Write("plain.xml", text);
    tree.Write("packed.zxml", block);
    tree.Write("assets/xml.gkp",
               TestDataTree::PackBytes({{"pack/plain.xml", text}, {"pack/packed.zxml", block}}));
    // Runs after the pack is written, so that its entries can be found by name.
    tree.Scan();
    // The registered buffers are named strings that live until the end of the test, past the last
    // read.
    std::string memory = text;
    std::string memoryBlock = block;
    TFile::AddMemoryFile(str("Mem/Plain.xml"), &memory[0], static_cast<unsigned int>(memory.size()));
    TFile::AddMemoryFile(str("mem/packed.zxml"), &memoryBlock[0],
                         static_cast<unsigned int>(memoryBlock.size()));

    // The two memory names differ in case from those registered, so this also checks that lookup
    // there ignores case.
    for (const char* name : {"::plain.xml", "::packed.zxml", "pack/plain.xml", "pack/packed.zxml",
                             "mem/plain.xml", "MEM/PACKED.ZXML"}) {
        TXmlNode doc;
        doc.ParseFile(name);
        EXPECT_EQ(ChildNames(&doc), (std::vector<std::string>{"?xml", "settings"})) << name;
        TXmlNode* settings = doc.GetChild("settings");
        ASSERT_NE(settings, nullptr) << name;
        EXPECT_EQ(Content(settings->GetChild("vsync")), "1") << name;
        EXPECT_EQ(Content(settings->GetChild("name")), "caf\xC3\xA9 & co") << name;
    }
}

TEST(XmlNode, ParseFileOfAMissingOrDamagedFileAddsNothing) {
    // Given a name and a child beforehand, to show that a failed load leaves an existing tree as
    // it was instead of clearing it.
    TXmlNode doc("kept");
    doc.CreateChild("old");
    doc.ParseFile("::no-such-file.xml");
    EXPECT_STREQ(doc.GetName().c_str(), "kept");
    EXPECT_EQ(ChildNames(&doc), std::vector<std::string>{"old"});

    const std::string block = Zxml("<a/>");
    WriteFile("cut.zxml", block.substr(0, block.size() - 3));
    WriteFile("huge.zxml", Zxml("<a/>", 0, static_cast<std::int64_t>(TXmlNode::kMaxZxmlSize) + 1));
    // Five bytes: the tag is recognised, but the sizes behind it are cut short.
    WriteFile("header.zxml", "ZXML\x01");
    for (const char* name : {"::cut.zxml", "::huge.zxml", "::header.zxml"}) {
        TXmlNode damaged;
        damaged.ParseFile(name);
        EXPECT_FALSE(damaged.HasChildren()) << name;
    }
}

}  // namespace
