#include "core/files/xmlnode.h"

#include "core/files/file.h"
#include "core/files/xmlgetchar.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// One character: a whole UTF-8 sequence as the lead byte announces it. A
// sequence cut off by the end of the input keeps the bytes that were there.
struct Char {
    int lead = -1;  // -1 at the end of the input
    int count = 0;
    unsigned char bytes[4] = {};
};

Char ReadChar(TGetChar* source) {
    Char ch;
    int c = source->GetChar();
    if (c < 0) return ch;
    ch.lead = c;
    ch.bytes[ch.count++] = static_cast<unsigned char>(c);
    const int follow = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    for (int i = 0; i < follow; ++i) {
        int d = source->GetChar();
        if (d < 0) break;
        ch.bytes[ch.count++] = static_cast<unsigned char>(d);
    }
    return ch;
}

void UngetChar(TGetChar* source, const Char& ch) {
    for (int i = ch.count - 1; i >= 0; --i)
        if (source->UngetChar(ch.bytes[i]) < 0) return;
}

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

// A token begins with a character when that is its first byte and it did
// not begin with an escape.
bool Begins(const str& token, int length, bool startsEscaped, char c) {
    return length > 0 && !startsEscaped && token.c_str()[0] == c;
}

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

str gkGetToken(TGetChar* source, bool* quoted, bool* startsEscaped, int* length) {
    // The token is built in a buffer kept from call to call and becomes a
    // text of its own size once complete: a text grown byte by byte, or one
    // reserved large for every token, made the parse mostly allocation.
    static thread_local std::vector<char> built;
    built.clear();
    *quoted = false;
    *startsEscaped = false;
    *length = 0;

    Char ch = ReadChar(source);
    while (ch.lead >= 0 && IsSpace(ch.lead)) ch = ReadChar(source);
    if (ch.lead < 0) return str();

    if (IsTokenBreak(ch.lead)) {
        // One text per break character, shared by every such token.
        static thread_local const str kBreaks[3] = {str("<"), str(">"), str("=")};
        *length = 1;
        return kBreaks[ch.lead == '<' ? 0 : ch.lead == '>' ? 1 : 2];
    }
    if (ch.lead == '"')
        *quoted = true;
    else
        UngetChar(source, ch);

    bool stoppedAtClose = false;
    for (;;) {
        // ReadChar byte by byte: only a lead byte below 0xC0 can end the
        // token, and such a character is that one byte.
        const int c = source->GetChar();
        if (c < 0) break;
        if (c >= 0xC0) {
            built.push_back(static_cast<char>(c));
            const int follow = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            for (int i = 0; i < follow; ++i) {
                const int d = source->GetChar();
                if (d < 0) break;
                built.push_back(static_cast<char>(d));
            }
            continue;
        }
        if (*quoted) {
            if (c == '"') break;
        } else if (IsSpace(c) || IsTokenBreak(c)) {
            stoppedAtClose = c == '>';
            source->UngetChar(c);
            break;
        }
        built.push_back(static_cast<char>(c));
    }

    // A name directly followed by "/>" gives the tokens name, "/", ">".
    if (!*quoted && stoppedAtClose && built.size() >= 2 && built.back() == '/') {
        if (source->UngetChar('/') >= 0) built.pop_back();
    }

    int size = static_cast<int>(built.size());
    DecodeEscapesInPlace(built.data(), &size, startsEscaped);
    *length = size;
    return str(built.data(), static_cast<unsigned long>(size));
}

TXmlNode::TXmlNode() = default;

TXmlNode::TXmlNode(const char* name) : mName(name) {}

TXmlNode::~TXmlNode() { Clear(); }

void TXmlNode::Clear() {
    for (TXmlNode* child : mChildren) delete child;
    mChildren.clear();
    for (Attribute* a : mAttributes) delete a;
    mAttributes.clear();
    mContent = str();
    mContentLength = 0;
    mName = str();
    mChildCursor = 0;
    mAttributeCursor = 0;
}

TXmlNode* TXmlNode::CreateChild(const char* name) {
    TXmlNode* child = new TXmlNode(name);
    mChildren.push_back(child);
    return child;
}

TXmlNode* TXmlNode::GetChild(const char* name) const {
    if (!name) return nullptr;
    for (TXmlNode* child : mChildren)
        if (std::strcmp(child->mName.c_str(), name) == 0) return child;
    return nullptr;
}

bool TXmlNode::GetNextChild(str* name, TXmlNode** child) {
    if (mChildCursor >= mChildren.size()) return false;
    TXmlNode* c = mChildren[mChildCursor++];
    if (name) *name = c->mName;
    if (child) *child = c;
    return true;
}

bool TXmlNode::GetNextAttribute(str* name, str* value) {
    if (mAttributeCursor >= mAttributes.size()) return false;
    const Attribute* a = mAttributes[mAttributeCursor++];
    if (name) *name = a->name;
    if (value) *value = a->value;
    return true;
}

str TXmlNode::GetAttribute(const char* name, bool* quoted) const {
    if (!name) return str();
    for (const Attribute* a : mAttributes) {
        if (std::strcmp(a->name.c_str(), name) == 0) {
            if (quoted) *quoted = a->quoted;
            return a->value;
        }
    }
    return str();
}

void TXmlNode::SetAttribute(const char* name, const char* value) {
    for (Attribute* a : mAttributes) {
        if (std::strcmp(a->name.c_str(), name ? name : "") == 0) {
            a->value = str(value);
            a->quoted = true;
            return;
        }
    }
    mAttributes.push_back(new Attribute{str(name), str(value), true});
}

void TXmlNode::SetAttribute(const char* name, int value) {
    SetAttribute(name, str::getFormatted("%d", value).c_str());
}

TXmlNode* TXmlNode::OnOpenTag(const str& name) {
    // CreateChild, sharing the token's text.
    TXmlNode* child = new TXmlNode();
    child->mName = name;
    mChildren.push_back(child);
    return child;
}

void TXmlNode::OnEndTag(const str&) {}

void TXmlNode::OnContent(const str& text, int length) {
    if (length < 0) return;
    if (mContentLength != 0) mContentLength = mContent.overlay(mContentLength, " ", 1, true);
    mContentLength = mContent.overlay(mContentLength, text.c_str(), static_cast<unsigned int>(length), true);
}

void TXmlNode::OnAttribute(const str& name, const str& value, bool quoted) {
    // The parser's tokens are texts of their own size, shared here.
    mAttributes.push_back(new Attribute{name, value, quoted});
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
    for (;;) {
        bool quoted = false;
        bool startsEscaped = false;
        int length = 0;
        const str token = gkGetToken(source, &quoted, &startsEscaped, &length);
        if (length == 0) {
            // A quoted "" in the text adds nothing; only the end stops.
            if (quoted) continue;
            return;
        }
        if (!Begins(token, length, startsEscaped, '<')) {
            OnContent(token, length);
            continue;
        }
        bool closing = false;
        TXmlNode* child = ParseTag(source, &closing);
        if (child) {
            if (source->mDepth >= kMaxDepth) {
                source->mError = true;
                source->mStop = true;
                return;
            }
            ++source->mDepth;
            child->Parse(source);
            --source->mDepth;
        } else if (closing) {
            return;
        }
    }
}

TXmlNode* TXmlNode::ParseTag(TGetChar* source, bool* closing) {
    enum { kName, kAttribute, kValue } state = kName;
    TXmlNode* child = nullptr;
    bool special = false;
    str pending;
    int pendingLength = 0;
    bool pendingEscaped = false;

    for (;;) {
        bool quoted = false;
        bool startsEscaped = false;
        int length = 0;
        const str token = gkGetToken(source, &quoted, &startsEscaped, &length);
        // Only an empty unquoted token is the end of the input; a quoted ""
        // is a token like any other, in every state.
        if (length == 0 && !quoted) {
            source->mError = true;
            return child;
        }
        switch (state) {
            case kName:
                if (Begins(token, length, startsEscaped, '/')) {
                    *closing = true;
                    OnEndTag(token);
                } else {
                    if (!CountNode(source)) return nullptr;
                    child = OnOpenTag(token);
                    special = token == str("?xml") || token == str("!DOCTYPE") ||
                              std::strncmp(token.c_str(), "!--", 3) == 0;
                }
                state = kAttribute;
                break;
            case kAttribute:
                if (Begins(token, length, startsEscaped, '>')) {
                    if (special || Begins(pending, pendingLength, pendingEscaped, '/') ||
                        Begins(pending, pendingLength, pendingEscaped, '?')) {
                        OnEndTag(str(">"));
                        return nullptr;
                    }
                    return child;
                }
                if (Begins(token, length, startsEscaped, '=')) {
                    state = kValue;
                } else {
                    pending = token;
                    pendingLength = length;
                    pendingEscaped = startsEscaped;
                }
                break;
            case kValue:
                if (child) {
                    if (!CountNode(source)) return nullptr;
                    child->OnAttribute(pending, token, quoted);
                }
                pending = str();
                pendingLength = 0;
                pendingEscaped = false;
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
    for (const Attribute* a : mAttributes) {
        Put(out, position, "\n", 1);
        PutSpaces(out, position, indent + 4);
        PutEscaped(out, position, a->name);
        Put(out, position, "=", 1);
        if (a->quoted) Put(out, position, "\"", 1);
        PutEscaped(out, position, a->value);
        if (a->quoted) Put(out, position, "\"", 1);
    }
    Put(out, position, ">\n", 2);
    if (mContentLength != 0) {
        PutSpaces(out, position, indent);
        PutEscaped(out, position, mContent);
        Put(out, position, "\n", 1);
    }
    for (TXmlNode* child : mChildren) child->AsString(out, position, indent + 4);
    PutSpaces(out, position, indent);
    Put(out, position, "</", 2);
    PutEscaped(out, position, mName);
    Put(out, position, ">\n", 2);
}
