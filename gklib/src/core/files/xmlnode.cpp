#include "core/files/xmlnode.h"

#include "core/files/file.h"
#include "core/files/xmlgetchar.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Counts one more element or attribute of the parse; false (the parse
// stopped) when the bound is reached.
bool CountNode(TGetChar* source) {
    if (source->mNodes >= TXmlNode::kMaxNodes) {
        source->mError = true;
        source->mStop = true;
        return false;
    }
    ++source->mNodes;
    return true;
}

bool IsTokenBreak(int c) { return c == '<' || c == '>' || c == '='; }

// One token as the reader leaves it: its bytes lie in the input or in the
// reader's buffer, valid until the next token is read.
struct Token {
    const char* data = nullptr;
    int size = 0;
    bool quoted = false;
    bool startsEscaped = false;
    bool isBreak = false;  // one of "<", ">", "=" outside quotes
};

// A token begins with a character when that is its first byte and it did
// not begin with an escape.
bool Begins(const Token& token, char c) {
    return token.size > 0 && !token.startsEscaped && token.data[0] == c;
}

// The bytes that end a run of token bytes scanned in the source's window:
// [0] for an unquoted token (blanks and break characters), [1] for a quoted
// one (the quote). UTF-8 lead bytes stop both scans too: the bytes they
// announce are taken whatever they are.
struct StopTable {
    unsigned char stop[2][256];
    constexpr StopTable() : stop() {
        for (int c = 0; c < 256; ++c) {
            const bool lead = c >= 0xC0;
            stop[0][c] = lead || c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' ||
                         c == '<' || c == '>' || c == '=';
            stop[1][c] = lead || c == '"';
        }
    }
};
constexpr StopTable kStops;

// The bytes a UTF-8 lead byte (0xC0 and above) announces after itself.
int FollowBytes(int lead) { return lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1; }

struct NamedEscape {
    const char* text;
    std::size_t length;
    char value;
};

const NamedEscape kNamedEscapes[] = {
    {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''},
};

// The byte of "&#N;": N read like atoi (blanks, sign, digits), modulo 256.
unsigned char NumericEscapeValue(const char* p, const char* end) {
    while (p < end && IsSpace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::uint32_t value = 0;
    while (p < end && *p >= '0' && *p <= '9') value = value * 10u + static_cast<std::uint32_t>(*p++ - '0');
    if (negative) value = 0u - value;
    return static_cast<unsigned char>(value & 0xFFu);
}

void Put(str* out, unsigned int* position, const char* bytes, std::size_t count) {
    *position = static_cast<unsigned int>(
        out->overlay(static_cast<int>(*position), bytes, static_cast<unsigned int>(count), true));
}

void PutSpaces(str* out, unsigned int* position, int count) {
    static const char kSpaces[] = "                                ";
    while (count > 0) {
        const int n = count < 32 ? count : 32;
        Put(out, position, kSpaces, static_cast<std::size_t>(n));
        count -= n;
    }
}

void PutEscaped(str* out, unsigned int* position, const str& text) {
    const str escaped = xmlSafeString(text.c_str());
    Put(out, position, escaped.c_str(), escaped.length());
}

std::uint32_t ReadLE32(const char* p) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

}  // namespace

str xmlSafeString(const char* text) {
    str out;
    if (!text) return out;
    const std::size_t length = std::strlen(text);
    out._reserve(static_cast<unsigned int>(length * 2 + 1));
    unsigned int position = 0;
    Put(&out, &position, "", 0);
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '&':
                Put(&out, &position, "&amp;", 5);
                break;
            case '<':
                Put(&out, &position, "&lt;", 4);
                break;
            case '>':
                Put(&out, &position, "&gt;", 4);
                break;
            case '"':
                Put(&out, &position, "&quot;", 6);
                break;
            case '\'':
                Put(&out, &position, "&apos;", 6);
                break;
            default:
                if (c < 0x20 || c >= 0x80) {
                    char number[8];
                    const int n = std::snprintf(number, sizeof number, "&#%u;", static_cast<unsigned>(c));
                    Put(&out, &position, number, static_cast<std::size_t>(n));
                } else {
                    const char byte = static_cast<char>(c);
                    Put(&out, &position, &byte, 1);
                }
        }
    }
    return out;
}

namespace {

// Decodes the escapes of `*length` bytes in place (an escape never grows, so
// writing stays behind reading) and sets `*length` to what is left.
void DecodeEscapesInPlace(char* text, int* length, bool* startsEscaped) {
    *startsEscaped = false;
    const int size = *length;
    if (size <= 0 || !std::memchr(text, '&', static_cast<std::size_t>(size))) return;
    const char* in = text;
    int read = 0, write = 0;
    const char* semi = nullptr;
    int semiFrom = size;
    while (read < size) {
        if (in[read] != '&') {
            text[write++] = in[read++];
            continue;
        }
        bool decoded = false;
        for (const NamedEscape& e : kNamedEscapes) {
            if (static_cast<std::size_t>(size - read) >= e.length &&
                std::memcmp(in + read, e.text, e.length) == 0) {
                text[write++] = e.value;
                if (read == 0) *startsEscaped = true;
                read += static_cast<int>(e.length);
                decoded = true;
                break;
            }
        }
        if (decoded) continue;
        if (read + 1 < size && in[read + 1] == '#') {
            if (read + 2 < semiFrom || (semi && semi < in + read + 2)) {
                semiFrom = read + 2;
                semi = static_cast<const char*>(
                    std::memchr(in + semiFrom, ';', static_cast<std::size_t>(size - semiFrom)));
            }
            if (semi) {
                const char* stop = semi;
                const char value = static_cast<char>(NumericEscapeValue(in + read + 2, stop));
                if (read == 0) *startsEscaped = true;
                read = static_cast<int>(stop - in) + 1;
                text[write++] = value;
                continue;
            }
        }
        text[write++] = in[read++];
    }
    *length = write;
}

}  // namespace

void removeXMLEscapeChars(str& text, int* length, bool* startsEscaped) {
    const int size = *length;
    if (size <= 0) {
        *startsEscaped = false;
        return;
    }
    std::vector<char> bytes(text.c_str(), text.c_str() + size);
    int decoded = size;
    DecodeEscapesInPlace(bytes.data(), &decoded, startsEscaped);
    if (decoded < size) {
        text.overlay(0, bytes.data(), static_cast<unsigned int>(decoded), true);
        *length = decoded;
    }
}

namespace {

// Reads one token of the grammar into `*token`; an empty token that is not
// quoted is the end of the input.
//
// Blanks are skipped; "<", ">" and "=" are tokens of their own; a token
// opened by '"' runs to the next '"' (which is dropped), any other runs to
// a blank or a break character (which stays in the source). A byte from
// 0xC0 on takes the bytes its UTF-8 sequence announces along, whatever they
// are. A name directly followed by "/>" gives the tokens name, "/", ">".
// Escapes are decoded last.
//
// Where the source holds its bytes in memory the token is found by scanning
// them and, unless it must be decoded, left there; other sources go byte by
// byte through a buffer kept from call to call (a text grown byte by byte,
// or one reserved large for every token, made the parse mostly allocation).
void ReadToken(TGetChar* source, Token* token) {
    static thread_local std::vector<char> built;
    *token = Token();

    int c;
    for (;;) {
        const unsigned char* bytes;
        const std::size_t n = source->Window(&bytes);
        if (n) {
            std::size_t i = 0;
            while (i < n && IsSpace(bytes[i])) ++i;
            source->Consume(i);
            if (i == n) continue;
            c = bytes[i];
            if (IsTokenBreak(c) || c == '"') source->Consume(1);
            break;
        }
        c = source->GetChar();
        if (c < 0) return;
        if (IsSpace(c)) continue;
        if (!IsTokenBreak(c) && c != '"') source->UngetChar(c);
        break;
    }

    if (IsTokenBreak(c)) {
        static const char kBreakBytes[] = "<>=";
        token->data = kBreakBytes + (c == '<' ? 0 : c == '>' ? 1 : 2);
        token->size = 1;
        token->isBreak = true;
        return;
    }
    const bool quoted = c == '"';
    token->quoted = quoted;

    bool stoppedAtClose = false;
    bool inWindow = false;
    bool complete = false;
    const unsigned char* bytes;
    const std::size_t n = source->Window(&bytes);
    built.clear();
    if (n) {
        const unsigned char* stop = kStops.stop[quoted ? 1 : 0];
        std::size_t i = 0;
        for (;;) {
            while (i < n && !stop[bytes[i]]) ++i;
            if (i == n) break;
            const int b = bytes[i];
            if (b >= 0xC0) {
                const std::size_t follow = static_cast<std::size_t>(FollowBytes(b));
                if (n - i > follow) {
                    i += 1 + follow;
                    continue;
                }
                // The sequence runs past the window: the rest goes byte by
                // byte from its lead on.
                break;
            }
            token->data = reinterpret_cast<const char*>(bytes);
            token->size = static_cast<int>(i);
            inWindow = true;
            complete = true;
            if (quoted) {
                source->Consume(i + 1);
            } else {
                stoppedAtClose = b == '>';
                source->Consume(i);
            }
            break;
        }
        if (!complete) {
            built.assign(bytes, bytes + i);
            source->Consume(i);
        }
    }
    if (!complete) {
        for (;;) {
            const int b = source->GetChar();
            if (b < 0) break;
            if (b >= 0xC0) {
                built.push_back(static_cast<char>(b));
                const int follow = FollowBytes(b);
                for (int k = 0; k < follow; ++k) {
                    const int d = source->GetChar();
                    if (d < 0) break;
                    built.push_back(static_cast<char>(d));
                }
                continue;
            }
            if (quoted) {
                if (b == '"') break;
            } else if (IsSpace(b) || IsTokenBreak(b)) {
                stoppedAtClose = b == '>';
                source->UngetChar(b);
                break;
            }
            built.push_back(static_cast<char>(b));
        }
        token->data = built.data();
        token->size = static_cast<int>(built.size());
    }

    if (!quoted && stoppedAtClose && token->size >= 2 && token->data[token->size - 1] == '/') {
        if (source->UngetChar('/') >= 0) --token->size;
    }

    if (token->size > 0 && std::memchr(token->data, '&', static_cast<std::size_t>(token->size))) {
        if (inWindow) built.assign(token->data, token->data + token->size);
        int size = token->size;
        DecodeEscapesInPlace(built.data(), &size, &token->startsEscaped);
        token->data = built.data();
        token->size = size;
    }
}

// One text per break character, shared by every such token.
const str& BreakText(char c) {
    static thread_local const str kBreaks[3] = {str("<"), str(">"), str("=")};
    return kBreaks[c == '<' ? 0 : c == '>' ? 1 : 2];
}

}  // namespace

str gkGetToken(TGetChar* source, bool* quoted, bool* startsEscaped, int* length) {
    Token token;
    ReadToken(source, &token);
    *quoted = token.quoted;
    *startsEscaped = token.startsEscaped;
    *length = token.size;
    if (token.isBreak) return BreakText(token.data[0]);
    if (token.size == 0 && !token.quoted) return str();
    return str(token.data, static_cast<unsigned long>(token.size));
}

namespace {

// The content a node's first word begins: the word, a space and the bytes
// up to the next '<' (blanks that collapse and escapes make it less), at
// most 1 kB so a long run of blanks cannot make a large block; 0 where the
// source's bytes are not in memory.
unsigned int ContentEstimate(TGetChar* source, int wordSize) {
    static const std::size_t kMax = 1024;
    const unsigned char* bytes;
    const std::size_t n = std::min(source->Window(&bytes), kMax);
    if (n == 0) return 0;
    const void* next = std::memchr(bytes, '<', n);
    const std::size_t rest =
        next ? static_cast<std::size_t>(static_cast<const unsigned char*>(next) - bytes) : n;
    return static_cast<unsigned int>(std::min(kMax, static_cast<std::size_t>(wordSize) + 1 + rest));
}

}  // namespace

// What one parse shares between its nodes. Names, and short values, are
// one text for each distinct byte sequence of the parse, shared by every
// node that holds it (a text costs two heap blocks; the same few names make
// most of a document). Tokens the tree does not keep (content words,
// closing tags) are handed over in one reused text.
struct TXmlNode::ParseContext {
    // Kept tokens longer than this get texts of their own: they are seldom
    // repeated.
    static const int kSharedMax = 32;

    struct Entry {
        str text;
        std::uint32_t hash = 0;
        int size = -1;  // -1: a free slot
    };

    std::vector<Entry> entries;
    std::size_t used = 0;
    str scratch;
    std::string pendingBytes;

    const str& Temporary(const Token& token) {
        scratch.overlay(0, token.data, static_cast<unsigned int>(token.size), true);
        return scratch;
    }

    str Kept(const Token& token) {
        if (token.isBreak) return BreakText(token.data[0]);
        if (token.size > kSharedMax) return str(token.data, static_cast<unsigned long>(token.size));
        std::uint32_t hash = 2166136261u;
        for (int i = 0; i < token.size; ++i)
            hash = (hash ^ static_cast<unsigned char>(token.data[i])) * 16777619u;
        if ((used + 1) * 2 > entries.size()) Grow();
        const std::size_t mask = entries.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Entry& e = entries[i];
            if (e.size < 0) {
                e.text = str(token.data, static_cast<unsigned long>(token.size));
                e.hash = hash;
                e.size = token.size;
                ++used;
                return e.text;
            }
            // The text holds all the token's bytes, a NUL among them too.
            if (e.hash == hash && e.size == token.size &&
                std::memcmp(e.text.c_str(), token.data, static_cast<std::size_t>(token.size)) == 0)
                return e.text;
        }
    }

    void Grow() {
        std::vector<Entry> old(entries.empty() ? 256 : entries.size() * 2);
        old.swap(entries);
        const std::size_t mask = entries.size() - 1;
        for (Entry& e : old) {
            if (e.size < 0) continue;
            std::size_t i = e.hash & mask;
            while (entries[i].size >= 0) i = (i + 1) & mask;
            entries[i] = e;
        }
    }
};

TXmlNode::TXmlNode() = default;

TXmlNode::TXmlNode(const char* name) : mName(name) {}

TXmlNode::~TXmlNode() { Clear(); }

void TXmlNode::Clear() {
    for (TXmlNode* child = mFirstChild; child;) {
        TXmlNode* next = child->mNextSibling;
        delete child;
        child = next;
    }
    mFirstChild = mLastChild = nullptr;
    mAttributes.clear();
    mContent = str();
    mContentLength = 0;
    mContentReserve = 0;
    mName = str();
    mChildCursor = nullptr;
    mAttributeCursor = 0;
}

void TXmlNode::AppendChild(TXmlNode* child) {
    if (mLastChild)
        mLastChild->mNextSibling = child;
    else
        mFirstChild = child;
    mLastChild = child;
}

TXmlNode* TXmlNode::CreateChild(const char* name) {
    TXmlNode* child = new TXmlNode(name);
    AppendChild(child);
    return child;
}

TXmlNode* TXmlNode::GetChild(const char* name) const {
    if (!name) return nullptr;
    for (TXmlNode* child = mFirstChild; child; child = child->mNextSibling)
        if (std::strcmp(child->mName.c_str(), name) == 0) return child;
    return nullptr;
}

bool TXmlNode::GetNextChild(str* name, TXmlNode** child) {
    // The cursor is the child returned last, so children appended after
    // the end was reached still come next.
    TXmlNode* c = mChildCursor ? mChildCursor->mNextSibling : mFirstChild;
    if (!c) return false;
    mChildCursor = c;
    if (name) *name = c->mName;
    if (child) *child = c;
    return true;
}

bool TXmlNode::GetNextAttribute(str* name, str* value) {
    if (mAttributeCursor >= mAttributes.size()) return false;
    const Attribute& a = mAttributes[mAttributeCursor++];
    if (name) *name = a.name;
    if (value) *value = a.value;
    return true;
}

str TXmlNode::GetAttribute(const char* name, bool* quoted) const {
    if (!name) return str();
    for (const Attribute& a : mAttributes) {
        if (std::strcmp(a.name.c_str(), name) == 0) {
            if (quoted) *quoted = a.quoted;
            return a.value;
        }
    }
    return str();
}

void TXmlNode::SetAttribute(const char* name, const char* value) {
    for (Attribute& a : mAttributes) {
        if (std::strcmp(a.name.c_str(), name ? name : "") == 0) {
            a.value = str(value);
            a.quoted = true;
            return;
        }
    }
    mAttributes.push_back(Attribute{str(name), str(value), true});
}

void TXmlNode::SetAttribute(const char* name, int value) {
    SetAttribute(name, str::getFormatted("%d", value).c_str());
}

TXmlNode* TXmlNode::OnOpenTag(const str& name) {
    // CreateChild, sharing the token's text.
    TXmlNode* child = new TXmlNode();
    child->mName = name;
    AppendChild(child);
    return child;
}

void TXmlNode::OnEndTag(const str&) {}

void TXmlNode::OnContent(const str& text, int length) {
    if (length < 0) return;
    if (mContentLength == 0 && mContentReserve > static_cast<unsigned int>(length) + 1)
        mContent._reserve(mContentReserve);
    mContentReserve = 0;
    if (mContentLength != 0) mContentLength = mContent.overlay(mContentLength, " ", 1, true);
    mContentLength = mContent.overlay(mContentLength, text.c_str(), static_cast<unsigned int>(length), true);
}

void TXmlNode::OnAttribute(const str& name, const str& value, bool quoted) {
    // The parser's tokens are texts of their own size, shared here.
    mAttributes.push_back(Attribute{name, value, quoted});
}

void TXmlNode::ParseFile(const char* name) {
    TFile* file = name ? gk_open(name, kFileRead) : nullptr;
    if (!file) return;
    // The whole file comes into memory first: parsing from the file itself
    // steps back with a seek after nearly every token. A ZXML file may hold
    // its compressed block only; a plain one no more than the parser takes.
    std::vector<char> bytes;
    char block[65536];
    const std::size_t limit = std::max(kMaxTextSize, kMaxZxmlSize) + 12;
    bool tooLarge = false;
    for (;;) {
        const unsigned long got = gk_read(file, block, sizeof block);
        if (got == 0) break;
        bytes.insert(bytes.end(), block, block + got);
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), "ZXML", 4) == 0) {
            if (bytes.size() >= 12 && bytes.size() - 12 >= ReadLE32(bytes.data() + 4)) break;
        } else if (bytes.size() > kMaxTextSize) {
            tooLarge = true;
            break;
        }
        if (bytes.size() > limit) {
            tooLarge = true;
            break;
        }
    }
    gk_close(file);
    if (tooLarge) return;
    ParseString(bytes.data(), bytes.size());
}

void TXmlNode::ParseString(const char* text) {
    if (text) ParseString(text, std::strlen(text));
}

void TXmlNode::ParseString(const char* data, std::size_t size) {
    if (!data) return;
    if (size >= 4 && std::memcmp(data, "ZXML", 4) == 0) {
        DecompressAndParse(data, size);
        return;
    }
    if (size > kMaxTextSize) return;
    TGetCharString source(data, size);
    Parse(&source);
}

bool TXmlNode::InflateZxml(const char* data, std::size_t size, std::vector<char>* text) {
    text->clear();
    if (!data || size < 12 || std::memcmp(data, "ZXML", 4) != 0) return false;
    const std::uint32_t packed = ReadLE32(data + 4);
    const std::uint32_t plain = ReadLE32(data + 8);
    if (packed > size - 12 || plain > kMaxZxmlSize) return false;
    text->resize(static_cast<std::size_t>(plain) + 1);
    uLongf produced = plain;
    const int rc = uncompress(reinterpret_cast<Bytef*>(text->data()), &produced,
                              reinterpret_cast<const Bytef*>(data + 12), packed);
    if (rc != Z_OK) {
        text->clear();
        return false;
    }
    text->resize(produced);
    return true;
}

void TXmlNode::DecompressAndParse(const char* data, std::size_t size) {
    // A block announcing more text than the parser takes is not inflated.
    if (!data || size < 12 || ReadLE32(data + 8) > kMaxTextSize) return;
    std::vector<char> text;
    if (!InflateZxml(data, size, &text)) return;
    TGetCharString source(text.data(), text.size());
    Parse(&source);
}

void TXmlNode::Parse(TGetChar* source) {
    ParseContext context;
    ParseElements(source, &context);
}

void TXmlNode::ParseElements(TGetChar* source, ParseContext* context) {
    bool estimated = false;
    for (;;) {
        Token token;
        ReadToken(source, &token);
        if (token.size == 0) {
            // A quoted "" in the text adds nothing; only the end stops.
            if (token.quoted) continue;
            return;
        }
        if (!Begins(token, '<')) {
            if (!estimated) {
                estimated = true;
                if (mContentLength == 0) mContentReserve = ContentEstimate(source, token.size);
            }
            OnContent(context->Temporary(token), token.size);
            continue;
        }
        bool closing = false;
        TXmlNode* child = ParseTag(source, context, &closing);
        if (child) {
            if (source->mDepth >= kMaxDepth) {
                source->mError = true;
                source->mStop = true;
                return;
            }
            ++source->mDepth;
            child->ParseElements(source, context);
            --source->mDepth;
        } else if (closing) {
            return;
        }
    }
}

TXmlNode* TXmlNode::ParseTag(TGetChar* source, ParseContext* context, bool* closing) {
    enum { kName, kAttribute, kValue } state = kName;
    TXmlNode* child = nullptr;
    bool special = false;
    // The token before an "=" (the attribute name, when one follows), its
    // bytes copied: a text is made for it only when the tree keeps it.
    Token pending;
    bool hasPending = false;

    for (;;) {
        Token token;
        ReadToken(source, &token);
        // Only an empty unquoted token is the end of the input; a quoted ""
        // is a token like any other, in every state.
        if (token.size == 0 && !token.quoted) {
            source->mError = true;
            return child;
        }
        switch (state) {
            case kName:
                if (Begins(token, '/')) {
                    *closing = true;
                    OnEndTag(context->Temporary(token));
                } else {
                    if (!CountNode(source)) return nullptr;
                    const str name = context->Kept(token);
                    child = OnOpenTag(name);
                    special = std::strcmp(name.c_str(), "?xml") == 0 ||
                              std::strcmp(name.c_str(), "!DOCTYPE") == 0 ||
                              std::strncmp(name.c_str(), "!--", 3) == 0;
                }
                state = kAttribute;
                break;
            case kAttribute:
                if (Begins(token, '>')) {
                    if (special || Begins(pending, '/') || Begins(pending, '?')) {
                        OnEndTag(BreakText('>'));
                        return nullptr;
                    }
                    return child;
                }
                if (Begins(token, '=')) {
                    state = kValue;
                } else {
                    context->pendingBytes.assign(token.data, static_cast<std::size_t>(token.size));
                    pending = token;
                    pending.data = context->pendingBytes.data();
                    hasPending = true;
                }
                break;
            case kValue:
                if (child) {
                    if (!CountNode(source)) return nullptr;
                    child->OnAttribute(hasPending ? context->Kept(pending) : str(), context->Kept(token),
                                       token.quoted);
                }
                pending = Token();
                hasPending = false;
                state = kAttribute;
                break;
        }
    }
}

str TXmlNode::AsString() {
    str out;
    out._reserve(mOutputSizeHint);
    unsigned int position = 0;
    Put(&out, &position, "", 0);
    AsString(&out, &position, 0);
    if (position >= mOutputSizeHint) mOutputSizeHint = position + 1;
    return out;
}

void TXmlNode::AsString(str* out, unsigned int* position, int indent) {
    PutSpaces(out, position, indent);
    Put(out, position, "<", 1);
    Put(out, position, mName.c_str(), mName.length());
    for (const Attribute& a : mAttributes) {
        Put(out, position, "\n", 1);
        PutSpaces(out, position, indent + 4);
        PutEscaped(out, position, a.name);
        Put(out, position, "=", 1);
        if (a.quoted) Put(out, position, "\"", 1);
        PutEscaped(out, position, a.value);
        if (a.quoted) Put(out, position, "\"", 1);
    }
    Put(out, position, ">\n", 2);
    if (mContentLength != 0) {
        PutSpaces(out, position, indent);
        PutEscaped(out, position, mContent);
        Put(out, position, "\n", 1);
    }
    for (TXmlNode* child = mFirstChild; child; child = child->mNextSibling)
        child->AsString(out, position, indent + 4);
    PutSpaces(out, position, indent);
    Put(out, position, "</", 2);
    PutEscaped(out, position, mName);
    Put(out, position, ">\n", 2);
}
