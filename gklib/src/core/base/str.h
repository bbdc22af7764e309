#ifndef GK_CORE_BASE_STR_H
#define GK_CORE_BASE_STR_H

#include <cstdarg>
#include <cstdint>

// str: the framework's one string type.
//
// A byte string with a shared, reference-counted buffer: copies and
// assignments cost one count increment, and every changing operation first
// gives the string a buffer of its own (copy on write). The text never holds
// a NUL byte: it is the bytes before the first NUL of the buffer. The buffer
// record keeps that count, so length() and operator[] cost the same for any
// text and byte-wise loops over a string stay linear; every operation that
// writes raw bytes (overlay, a copy of bytes that may hold a NUL) counts it
// again from what it wrote.
//
// Strings are used on the main thread only: the reference count is a plain
// integer.
//
// Search results are unsigned indices; "not found" is -1 (str::kNotFound).
class str {
public:
    // Flag bits of the search operations.
    enum : unsigned int {
        kIgnoreCase = 1,  // compare bytes after ASCII upper-casing
        kReplaceAll = 2,  // replace(): every occurrence, not just the first
        kReverse = 4      // search from the end towards the start
    };
    static const unsigned int kNotFound = 0xFFFFFFFFu;

    // The empty string: no buffer at all.
    str();
    // A copy of a NUL-terminated text, in a block of exactly length + 1
    // bytes; a null text gives a 16-byte block holding the empty text.
    str(const char* text);
    // Exactly `count` bytes of `bytes` followed by a NUL (an embedded NUL
    // ends the text there); the block holds count + 1 bytes, at least 16.
    str(const char* bytes, unsigned long count);
    // Shares the other's buffer.
    str(const str& other);
    ~str();

    str& operator=(const str& other);
    // The string gets a new buffer of its own holding a copy of `text`.
    str& operator=(const char* text);

    // Bytes before the first NUL; 0 without a buffer. Constant time.
    unsigned int length() const { return mRecord ? mRecord->length : 0; }
    // Never null: a string without a buffer gives a static empty text.
    const char* c_str() const;
    // The size of the heap block (0 without a buffer).
    unsigned int capacity() const;
    // The byte at `index`, or 0 at or past the length. Constant time.
    char operator[](unsigned int index) const { return index < length() ? mRecord->text[index] : 0; }

    // The text read like atoi (values beyond int are clamped) / like atof.
    int to_int() const;
    float to_float() const;

    // strcmp order with the bytes taken as unsigned; a string without a
    // buffer equals the empty text.
    int compare(const str& other) const;
    bool operator<(const str& other) const { return compare(other) < 0; }
    bool operator==(const str& other) const { return compare(other) == 0; }
    bool operator!=(const str& other) const { return compare(other) != 0; }

    // Searches; -1 without a buffer or when `start` is at or past the length.
    // Forward: from `start` on. With kReverse, `start` counts from the end:
    // the scan begins at length - 1 - start (for a needle, at length -
    // needle length - start) and goes down to 0; the highest match wins.
    unsigned int find(char c, unsigned int flags = 0, unsigned int start = 0) const;
    unsigned int find(str needle, unsigned int flags = 0, unsigned int start = 0) const;

    // At most `count` bytes from `start` (count -1: to the end). Always has
    // a buffer, holding the empty text when nothing is left.
    str substr(unsigned int start, int count = -1) const;
    str operator+(char c) const;
    str operator+(const str& other) const;

    // printf-style formatting of any length. Texts up to 4095 bytes need no
    // heap block beyond the result; longer ones are formatted twice. A
    // format error gives the empty string.
    static str getFormatted(const char* fmt, ...) __attribute__((__format__(__printf__, 1, 2)));
    static str getFormattedV(const char* fmt, va_list args) __attribute__((__format__(__printf__, 1, 0)));
    // The string becomes getFormattedV(format, ...).
    str& format(const char* fmt, ...) __attribute__((__format__(__printf__, 2, 3)));

    // UTF-8 for one code point. U+FEFF, U+FFFE, U+FFFF and values above
    // U+10FFFF give the empty string without a buffer; surrogates are
    // encoded like any other three-byte code point.
    static str from_utf32(unsigned int code);

    // Appending. A text grows its block to exactly the size needed (meant
    // for whole texts); a byte grows it by doubling, so a loop appending
    // byte by byte is linear. A string without a
    // buffer gets one even when `other` is empty; appending the NUL byte
    // changes nothing.
    str& operator+=(const str& other);
    str& operator+=(char c);

    // Replaces the first match of `from` found by find(from, flags, start)
    // with `to`; with kReplaceAll every later match too, never searching
    // replaced text again. kReplaceAll with an empty `from` changes nothing.
    str& replace(str from, str to, unsigned int flags = 0, unsigned int start = 0);

    // Copies `count` bytes to `position` (-1: the current length), growing
    // the block by doubling; writes a NUL after them when `terminate` is
    // true. Returns position + count. For building texts byte by byte: keep
    // the returned index, pass it back as the next position, and terminate
    // with the last call. The length is the bytes before the first NUL after
    // the write: a NUL among the bytes cuts the text there, bytes written
    // past the end of the text join it only once they reach it.
    unsigned int overlay(int position, const char* bytes, unsigned int count, bool terminate);

    // ASCII A-Z to a-z in place; every other byte stays.
    void downcase();
    // Removes `count` bytes at `position` (-1: to the end); nothing at or
    // past the length.
    void erase(unsigned int position, int count = -1);
    // A new private buffer of `size` bytes (at least 16, never less than
    // length + 1) holding a copy of the text.
    void _reserve(unsigned int size);

private:
    // `length` is the index of the first NUL in `text`, always below
    // `capacity`; the last byte of the block is always NUL.
    struct Record {
        char* text;
        int32_t refs;
        uint32_t capacity;
        uint32_t length;
    };

    static Record* newRecord(uint64_t capacity);
    // A record holding a copy of `count` bytes that are known to hold no
    // NUL: its length is `count`.
    static Record* newRecordWith(const char* bytes, uint64_t count, uint64_t capacity);
    // A record holding a copy of `count` bytes that may hold a NUL: its
    // length is counted up to the first one.
    static Record* newRecordWithBytes(const char* bytes, uint64_t count, uint64_t capacity);
    void release();
    void makePrivate();
    void recountAfterWrite(unsigned int pos, unsigned int count, bool terminate);
    unsigned int findBytes(const char* needle, unsigned int count, unsigned int flags,
                           unsigned int start) const;

    Record* mRecord;
};

#endif  // GK_CORE_BASE_STR_H
