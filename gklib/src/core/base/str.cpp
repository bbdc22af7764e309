#include "core/base/str.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const unsigned int kMinCapacity = 16;
const char kEmptyText[1] = {0};

inline unsigned char upper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

inline uint64_t atLeastMin(uint64_t n) { return n < kMinCapacity ? kMinCapacity : n; }

// The bytes of `bytes[0, count)` before the first NUL among them.
inline uint32_t bytesBeforeNul(const char* bytes, uint64_t count) {
    if (count == 0) return 0;
    const void* nul = std::memchr(bytes, 0, static_cast<size_t>(count));
    return static_cast<uint32_t>(nul ? static_cast<const char*>(nul) - bytes : count);
}

}  // namespace

// A block is zero-filled when it is made, so the bytes past the text are
// NUL and a text written without its closing NUL (overlay) still ends
// inside the block.
str::Record* str::newRecord(uint64_t capacity) {
    if (capacity == 0 || capacity > UINT32_MAX) throw std::bad_alloc();
    char* text = static_cast<char*>(std::calloc(static_cast<size_t>(capacity), 1));
    if (!text) throw std::bad_alloc();
    Record* record = new (std::nothrow) Record;
    if (!record) {
        std::free(text);
        throw std::bad_alloc();
    }
    record->text = text;
    record->refs = 1;
    record->capacity = static_cast<uint32_t>(capacity);
    record->length = 0;
    return record;
}

str::Record* str::newRecordWith(const char* bytes, uint64_t count, uint64_t capacity) {
    Record* record = newRecord(capacity);
    if (count) std::memcpy(record->text, bytes, static_cast<size_t>(count));
    record->length = static_cast<uint32_t>(count);
    return record;
}

str::Record* str::newRecordWithBytes(const char* bytes, uint64_t count, uint64_t capacity) {
    Record* record = newRecord(capacity);
    if (count) std::memcpy(record->text, bytes, static_cast<size_t>(count));
    record->length = bytesBeforeNul(record->text, count);
    return record;
}

str::str() : mRecord(nullptr) {}

str::str(const char* text) : mRecord(nullptr) {
    if (!text) {
        mRecord = newRecord(kMinCapacity);
        return;
    }
    size_t n = std::strlen(text);
    mRecord = newRecordWith(text, n, uint64_t(n) + 1);
}

str::str(const char* bytes, unsigned long count) : mRecord(nullptr) {
    if (!bytes) count = 0;
    mRecord = newRecordWithBytes(bytes, count, atLeastMin(uint64_t(count) + 1));
}

str::str(const str& other) : mRecord(other.mRecord) {
    if (mRecord) ++mRecord->refs;
}

str::~str() { release(); }

void str::release() {
    if (mRecord && --mRecord->refs == 0) {
        std::free(mRecord->text);
        delete mRecord;
    }
    mRecord = nullptr;
}

str& str::operator=(const str& other) {
    if (other.mRecord == mRecord) return *this;
    Record* shared = other.mRecord;
    if (shared) ++shared->refs;
    release();
    mRecord = shared;
    return *this;
}

str& str::operator=(const char* text) {
    // Built before the old record goes, so `text` may point into it.
    str copy(text);
    release();
    mRecord = copy.mRecord;
    copy.mRecord = nullptr;
    return *this;
}

const char* str::c_str() const { return mRecord ? mRecord->text : kEmptyText; }

unsigned int str::capacity() const { return mRecord ? mRecord->capacity : 0; }

int str::to_int() const {
    if (!mRecord) return 0;
    // atoi's rules, without its undefined result on overflow.
    long value = std::strtol(mRecord->text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float str::to_float() const {
    if (!mRecord) return 0.0f;
    return static_cast<float>(std::strtod(mRecord->text, nullptr));
}

int str::compare(const str& other) const {
    if (mRecord == other.mRecord) return 0;
    if (!mRecord) return other.mRecord->text[0] ? -1 : 0;
    if (!other.mRecord) return mRecord->text[0] ? 1 : 0;
    // strcmp compares the bytes as unsigned char.
    return std::strcmp(mRecord->text, other.mRecord->text);
}

unsigned int str::find(char c, unsigned int flags, unsigned int start) const {
    unsigned int len = length();
    if (!mRecord || start >= len) return kNotFound;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(mRecord->text);
    const bool fold = (flags & kIgnoreCase) != 0;
    const unsigned char want = fold ? upper(static_cast<unsigned char>(c)) : static_cast<unsigned char>(c);
    if (flags & kReverse) {
        for (unsigned int i = len - 1 - start + 1; i-- > 0;) {
            unsigned char b = fold ? upper(text[i]) : text[i];
            if (b == want) return i;
        }
    } else {
        for (unsigned int i = start; i < len; ++i) {
            unsigned char b = fold ? upper(text[i]) : text[i];
            if (b == want) return i;
        }
    }
    return kNotFound;
}

unsigned int str::find(str needle, unsigned int flags, unsigned int start) const {
    return findBytes(needle.c_str(), needle.length(), flags, start);
}

unsigned int str::findBytes(const char* needle, unsigned int count, unsigned int flags,
                            unsigned int start) const {
    unsigned int len = length();
    if (!mRecord || start >= len) return kNotFound;
    // A needle longer than what remains cannot match in either direction;
    // testing this first also keeps a reverse scan inside the text.
    if (count > len - start) return kNotFound;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(mRecord->text);
    const unsigned char* want = reinterpret_cast<const unsigned char*>(needle);
    const bool fold = (flags & kIgnoreCase) != 0;
    auto matchesAt = [&](unsigned int pos) {
        for (unsigned int k = 0; k < count; ++k) {
            unsigned char a = text[pos + k], b = want[k];
            if (fold) {
                a = upper(a);
                b = upper(b);
            }
            if (a != b) return false;
        }
        return true;
    };
    if (flags & kReverse) {
        for (unsigned int pos = len - count - start + 1; pos-- > 0;) {
            if (matchesAt(pos)) return pos;
        }
    } else {
        for (unsigned int pos = start; pos <= len - count; ++pos) {
            if (matchesAt(pos)) return pos;
        }
    }
    return kNotFound;
}

str str::substr(unsigned int start, int count) const {
    unsigned int len = length();
    str result;
    if (start >= len || count == 0) {
        result.mRecord = newRecord(kMinCapacity);
        return result;
    }
    unsigned int rest = len - start;
    uint64_t capacity;
    unsigned int n;
    if (count < 0) {
        n = rest;
        capacity = uint64_t(rest) + 2;
    } else {
        // A count past the end takes the rest; the block holds count + 1
        // bytes all the same (callers ask for the rest with -1).
        n = static_cast<unsigned int>(count) < rest ? static_cast<unsigned int>(count) : rest;
        capacity = uint64_t(count) + 1;
    }
    result.mRecord = newRecordWith(mRecord->text + start, n, atLeastMin(capacity));
    return result;
}

str str::operator+(char c) const {
    unsigned int len = length();
    str result;
    result.mRecord = newRecordWith(c_str(), len, atLeastMin(uint64_t(len) + 2));
    result.mRecord->text[len] = c;
    if (c) result.mRecord->length = len + 1;
    return result;
}

str str::operator+(const str& other) const {
    unsigned int len = length(), olen = other.length();
    str result;
    result.mRecord = newRecordWith(c_str(), len, atLeastMin(uint64_t(len) + olen + 1));
    std::memcpy(result.mRecord->text + len, other.c_str(), olen);
    result.mRecord->length = len + olen;
    return result;
}

str str::getFormatted(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    str result = getFormattedV(fmt, args);
    va_end(args);
    return result;
}

str str::getFormattedV(const char* fmt, va_list args) {
    if (!fmt) return str();
    char buffer[4096];
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    str result;
    if (n < 0) {
        va_end(again);
        return result;
    }
    // A "%c" of 0 writes a NUL among the bytes: the text ends there.
    if (n < static_cast<int>(sizeof buffer)) {
        result.mRecord = newRecordWithBytes(buffer, unsigned(n), uint64_t(n) + 1);
    } else {
        result.mRecord = newRecord(uint64_t(n) + 1);
        std::vsnprintf(result.mRecord->text, size_t(n) + 1, fmt, again);
        result.mRecord->length = bytesBeforeNul(result.mRecord->text, unsigned(n));
    }
    va_end(again);
    return result;
}

str& str::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    str result = getFormattedV(fmt, args);
    va_end(args);
    return *this = result;
}

str str::from_utf32(unsigned int code) {
    if (code == 0xFEFF || code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF) return str();
    char bytes[4];
    unsigned int n;
    if (code < 0x80) {
        bytes[0] = static_cast<char>(code);
        n = 1;
    } else if (code < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (code >> 6));
        bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
        n = 2;
    } else if (code <= 0xFFFF) {
        bytes[0] = static_cast<char>(0xE0 | (code >> 12));
        bytes[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
        n = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | (code >> 18));
        bytes[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (code & 0x3F));
        n = 4;
    }
    str result;
    // U+0000 encodes as the NUL byte: the empty text.
    result.mRecord = newRecordWithBytes(bytes, n, atLeastMin(uint64_t(n) + 1));
    return result;
}

void str::makePrivate() {
    if (mRecord && mRecord->refs > 1) {
        unsigned int len = length();
        Record* own = newRecordWith(mRecord->text, len, uint64_t(len) + 1);
        --mRecord->refs;
        mRecord = own;
    }
}

void str::_reserve(unsigned int size) {
    unsigned int len = length();
    uint64_t capacity = atLeastMin(size);
    if (capacity < uint64_t(len) + 1) capacity = uint64_t(len) + 1;
    Record* own = newRecordWith(c_str(), len, capacity);
    release();
    mRecord = own;
}

str& str::operator+=(const str& other) {
    makePrivate();
    unsigned int len = length(), olen = other.length();
    uint64_t need = uint64_t(len) + olen + 1;
    if (need > UINT32_MAX) throw std::bad_alloc();
    if (!mRecord || mRecord->capacity < need) _reserve(static_cast<unsigned int>(need));
    // `other` may be this very string; its text is read after the reserve.
    std::memmove(mRecord->text + len, other.c_str(), olen);
    mRecord->text[len + olen] = 0;
    mRecord->length = len + olen;
    return *this;
}

str& str::operator+=(char c) {
    if (c == 0) return *this;
    makePrivate();
    unsigned int len = length();
    uint64_t need = uint64_t(len) + 2;
    if (need > UINT32_MAX) throw std::bad_alloc();
    if (!mRecord || mRecord->capacity < need) {
        // Byte-wise appends grow by doubling, so a loop of them stays linear.
        uint64_t capacity = mRecord ? mRecord->capacity : kMinCapacity;
        while (capacity < need) capacity *= 2;
        if (capacity > UINT32_MAX) capacity = UINT32_MAX;
        _reserve(static_cast<unsigned int>(capacity));
    }
    mRecord->text[len] = c;
    mRecord->text[len + 1] = 0;
    mRecord->length = len + 1;
    return *this;
}

str& str::replace(str from, str to, unsigned int flags, unsigned int start) {
    const unsigned int flen = from.length(), tlen = to.length();
    // Replacing every empty match would never end.
    if ((flags & kReplaceAll) && flen == 0) return *this;
    const unsigned int findFlags = flags & (kIgnoreCase | kReverse);
    unsigned int pos = find(from, findFlags, start);
    while (pos != kNotFound) {
        unsigned int len = length();
        uint64_t need = uint64_t(len) - flen + tlen + 1;
        if (need > UINT32_MAX) throw std::bad_alloc();
        makePrivate();
        if (need > mRecord->capacity) _reserve(static_cast<unsigned int>(need));
        char* text = mRecord->text;
        std::memmove(text + pos + tlen, text + pos + flen, len - pos - flen + 1);
        std::memcpy(text + pos, to.c_str(), tlen);
        mRecord->length = len - flen + tlen;
        if (!(flags & kReplaceAll)) break;
        if (flags & kReverse) {
            // Backwards, `start` counts from the end: go on with the text
            // before the match only, so replaced text is never searched.
            unsigned int newLen = len - flen + tlen;
            start = newLen - pos;
            if (pos == 0) break;
        } else {
            start = pos + tlen;
        }
        pos = find(from, findFlags, start);
    }
    return *this;
}

unsigned int str::overlay(int position, const char* bytes, unsigned int count, bool terminate) {
    unsigned int pos = position < 0 ? length() : static_cast<unsigned int>(position);
    uint64_t need = uint64_t(pos) + count + 1;
    if (need > UINT32_MAX) throw std::bad_alloc();
    if (!mRecord) {
        mRecord = newRecord(atLeastMin(need));
    } else {
        makePrivate();
        if (mRecord->capacity < need) {
            uint64_t capacity = mRecord->capacity;
            while (capacity < need) capacity *= 2;
            if (capacity > UINT32_MAX) capacity = UINT32_MAX;
            // The whole old block is kept: bytes written past a NUL (an
            // unterminated build, or a NUL among the data) are the
            // caller's text too once the bytes before them are filled.
            Record* grown = newRecordWith(mRecord->text, mRecord->capacity, capacity);
            grown->length = mRecord->length;
            // Copied before the old block goes: `bytes` may lie in it.
            if (count) std::memmove(grown->text + pos, bytes, count);
            Record* old = mRecord;
            mRecord = grown;
            if (--old->refs == 0) {
                std::free(old->text);
                delete old;
            }
            recountAfterWrite(pos, count, terminate);
            return pos + count;
        }
    }
    if (count) std::memmove(mRecord->text + pos, bytes, count);
    recountAfterWrite(pos, count, terminate);
    return pos + count;
}

// After `count` bytes were written at `pos` (and a NUL after them when
// `terminate`): the length again counts the bytes before the first NUL.
// Only the written bytes are searched, and the bytes after them when the
// write covered the old end of the text; a builder appending at its write
// index therefore pays for its own bytes only.
void str::recountAfterWrite(unsigned int pos, unsigned int count, bool terminate) {
    char* text = mRecord->text;
    if (terminate) text[pos + count] = 0;
    const unsigned int len = mRecord->length;
    // Past the end of the text the NUL at `len` still ends it.
    if (pos > len) return;
    const unsigned int written = bytesBeforeNul(text + pos, count);
    if (written < count || terminate) {
        mRecord->length = pos + written;
    } else if (pos + count > len) {
        // The old closing NUL was overwritten: the text runs on to the next
        // NUL, which the block's last byte always is.
        const unsigned int end = pos + count;
        mRecord->length = end + bytesBeforeNul(text + end, mRecord->capacity - end);
    }
}

void str::downcase() {
    if (!mRecord) return;
    makePrivate();
    for (char* p = mRecord->text; *p; ++p) {
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    }
}

void str::erase(unsigned int position, int count) {
    unsigned int len = length();
    if (position >= len) return;
    makePrivate();
    char* text = mRecord->text;
    if (count < 0 || static_cast<unsigned int>(count) >= len - position) {
        text[position] = 0;
        mRecord->length = position;
        return;
    }
    std::memmove(text + position, text + position + count, len - position - count + 1);
    mRecord->length = len - static_cast<unsigned int>(count);
}
