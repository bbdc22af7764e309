#ifndef GK_CORE_FILES_XMLNODE_H
#define GK_CORE_FILES_XMLNODE_H

#include "core/base/str.h"

#include <cstddef>
#include <vector>

class TGetChar;

// An XML element: a name, a text content, ordered attributes and ordered
// child elements (owned). Read by a small tolerant parser from text or from
// the compressed ZXML form, written back as indented text by `AsString`.
//
// The parser is not validating: it splits the input into tokens, and builds
// elements, attributes and content from them. Content is the element's words
// joined by single spaces. Declarations ("?xml", "!DOCTYPE") and comments
// ("!--") become child elements of those names. Closing tags are not matched
// against the open element's name. Damaged input yields the tree built up to
// the damage; nothing is reported.
//
// ZXML (little-endian): "ZXML", the compressed size (4 bytes), the
// uncompressed size (4 bytes), then a zlib stream of the XML text. A block
// whose compressed size passes the bytes really there, whose uncompressed
// size passes `kMaxZxmlSize`, or that does not inflate parses nothing.
//
// What one parse takes on is bounded, so a damaged or hostile file costs
// bounded time and memory: a text (plain, or inflated from ZXML) longer than
// `kMaxTextSize` parses nothing; the parse ends (keeping the tree read so
// far) at the element or attribute that would pass `kMaxNodes`, or at the
// element that would nest deeper than `kMaxDepth`.
class TXmlNode {
public:
    // The largest text a ZXML block may inflate to (InflateZxml).
    static const std::size_t kMaxZxmlSize = 64u * 1024u * 1024u;
    // The largest XML text parsed, from a file, a string or a ZXML block.
    static constexpr std::size_t kMaxTextSize = 8u * 1024u * 1024u;
    // Elements and attributes one parse makes at most, together
    // (declarations and comments count as elements).
    static constexpr int kMaxNodes = 1 << 17;
    // Elements nested deeper than this end the parse (the tree read so far
    // stays), so hostile input cannot exhaust the stack.
    static const int kMaxDepth = 1024;

    TXmlNode();
    explicit TXmlNode(const char* name);
    virtual ~TXmlNode();
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    // Reads a file (plain or ZXML) through the virtual file system into
    // memory and parses it into this node; a file that cannot be opened, or
    // holds more than `kMaxTextSize` bytes of plain text, leaves the node as
    // it was.
    void ParseFile(const char* name);
    // Parses a NUL-terminated text. A ZXML block must come with its size
    // (the two-argument form): its header holds NUL bytes.
    void ParseString(const char* text);
    // Parses `size` bytes: a ZXML block when they begin with "ZXML".
    void ParseString(const char* data, std::size_t size);
    // Inflates a ZXML block of `size` bytes and parses its text.
    void DecompressAndParse(const char* data, std::size_t size);
    // Parses from a byte source, counting the source's nodes and depth
    // against the bounds (the source's bytes are not counted).
    void Parse(TGetChar* source);

    // Inflates a ZXML block of `size` bytes into `text`; false (and `text`
    // empty) when the block is damaged or too large.
    static bool InflateZxml(const char* data, std::size_t size, std::vector<char>* text);

    void Clear();
    TXmlNode* CreateChild(const char* name);
    bool HasChildren() const { return mFirstChild != nullptr; }
    str GetContent() const { return mContent; }
    str GetName() const { return mName; }
    TXmlNode* GetChild(const char* name) const;

    void ResetChildren() { mChildCursor = nullptr; }
    bool GetNextChild(str* name, TXmlNode** child);
    void ResetAttributes() { mAttributeCursor = 0; }
    bool GetNextAttribute(str* name, str* value);

    // The first attribute of that name, or an empty text; `quoted` (when
    // not null) receives its quoted flag and is untouched when it is missing.
    str GetAttribute(const char* name, bool* quoted = nullptr) const;
    // Replaces the first attribute of that name (marking it quoted) or
    // appends a new quoted one.
    void SetAttribute(const char* name, const char* value);
    void SetAttribute(const char* name, int value);

    // The whole subtree as indented text: attributes one per line, content
    // before children, every element with an opening and a closing tag.
    str AsString();
    // Appends this node's text to `out` at `*position` (advanced).
    void AsString(str* out, unsigned int* position, int indent);

    // The parser's callbacks.
    virtual TXmlNode* OnOpenTag(const str& name);
    virtual void OnEndTag(const str& name);
    // Appends `length` bytes of `text` to the content, after a single space
    // when the content is not empty.
    virtual void OnContent(const str& text, int length);
    // Appends an attribute record; duplicates are kept in order.
    virtual void OnAttribute(const str& name, const str& value, bool quoted);

private:
    struct Attribute {
        str name;
        str value;
        bool quoted;
    };
    // What one parse shares between its nodes (xmlnode.cpp).
    struct ParseContext;

    void ParseElements(TGetChar* source, ParseContext* context);
    TXmlNode* ParseTag(TGetChar* source, ParseContext* context, bool* closing);
    void AppendChild(TXmlNode* child);

    str mContent;
    int mContentLength = 0;
    // The size the parser expects the content to reach, taken by the first
    // OnContent: one block for it in place of one for each doubling.
    unsigned int mContentReserve = 0;
    unsigned int mOutputSizeHint = 4096;
    str mName;
    // The children (owned) as a list through mNextSibling: a node costs no
    // block beyond its own for being a child.
    TXmlNode* mFirstChild = nullptr;
    TXmlNode* mLastChild = nullptr;
    TXmlNode* mNextSibling = nullptr;
    // The child GetNextChild returned last; null before the first.
    TXmlNode* mChildCursor = nullptr;
    std::vector<Attribute> mAttributes;
    std::size_t mAttributeCursor = 0;
};

// The escaped copy of a text: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;"
// for the five reserved characters, "&#N;" for every byte below 0x20 and
// from 0x80 on. A null text gives an empty text.
str xmlSafeString(const char* text);

// Decodes the escapes of the first `*length` bytes of `text` in place (the
// five names and "&#" decimal ";", taken modulo 256), updating `*length`;
// `*startsEscaped` tells whether the text began with an escape.
void removeXMLEscapeChars(str& text, int* length, bool* startsEscaped);

// Reads one token of the XML grammar (see xmlnode.cpp). `*length` is 0 on
// entry and receives the token's length; an empty token that is not a
// quoted "" means the end of the input.
str gkGetToken(TGetChar* source, bool* quoted, bool* startsEscaped, int* length);

#endif  // GK_CORE_FILES_XMLNODE_H
