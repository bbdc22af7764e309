#ifndef GK_CORE_FILES_XMLGETCHAR_H
#define GK_CORE_FILES_XMLGETCHAR_H

#include <cstddef>

// The byte source of the XML parser. `GetChar` delivers the next byte
// (0-255) or -1 at the end; while the stop flag is set every read delivers
// the end. `mDepth` is the element nesting and `mNodes` the elements and
// attributes made so far, both counted by `TXmlNode::Parse`; `mError` is set
// when the input ends inside a tag, nests too deeply or holds too many nodes.
class TGetChar {
public:
    TGetChar() = default;
    virtual ~TGetChar() = default;
    TGetChar(const TGetChar&) = delete;
    TGetChar& operator=(const TGetChar&) = delete;

    int GetChar() {
        if (mStop) return -1;
        // Sources whose bytes lie in memory hand them out here, without a
        // call for each byte.
        if (mNext < mEnd) return *mNext++;
        return DoGetChar();
    }

    // The bytes GetChar would deliver next without a call, for readers that
    // scan a run at once: sets `*bytes` and returns how many lie there (none
    // while the stop flag is set). `Consume(n)` takes n of them.
    std::size_t Window(const unsigned char** bytes) const {
        *bytes = mNext;
        return mStop ? 0 : static_cast<std::size_t>(mEnd - mNext);
    }
    void Consume(std::size_t n) { mNext += n; }

    // The next byte, or -1 at the end of the input.
    virtual int DoGetChar() = 0;
    // Steps back one byte; returns `c`, or -1 when that is impossible.
    virtual int UngetChar(int c) = 0;
    virtual void Rewind() = 0;
    virtual void ReOpenAsBinary() {}

    bool mStop = false;
    int mDepth = 0;
    int mNodes = 0;
    bool mError = false;

protected:
    // The bytes GetChar delivers itself, [mNext, mEnd); none by default.
    const unsigned char* mNext = nullptr;
    const unsigned char* mEnd = nullptr;
};

// Bytes of a text in memory (not owned), `length` of them; NUL bytes and
// bytes from 0x80 on are delivered like any other, so a text reads the same
// from memory as from a file.
class TGetCharString : public TGetChar {
public:
    TGetCharString(const char* text, std::size_t length);

    int DoGetChar() override;
    int UngetChar(int c) override;
    void Rewind() override;

private:
    const unsigned char* mBegin;
};

#endif  // GK_CORE_FILES_XMLGETCHAR_H
