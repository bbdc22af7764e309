/*
 * Turns spreadsheet XML into a map from key to text and expands the percent sequences of a stored
 * text on request. A file is read whole, inflated when it begins with "ZXML", then scanned with
 * plain substring searches for "<Row" and "<Data" instead of being parsed into a tree.
 * GetRowString takes one cell, and its result is where the search for the next cell begins. XML
 * escapes are decoded once, while merging; percent sequences are resolved anew at each GetString
 * call, against the table as it then stands.
 */
#include "core/files/stringtable.h"

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/files/xmlnode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// String files are small; a larger file is not one.
const std::size_t kMaxStringFile = TXmlNode::kMaxZxmlSize;

const char kMissing[] = "#####";

bool IsDigits(const str& s) {
    const char* p = s.c_str();
    if (!*p) return false;
    for (; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

}  // namespace

const char* GetRowString(const char* nextRow, const char* from, str* text) {
    const char* data = std::strstr(from, "<Data");
    if (!data) {
        *text = str();
        return nullptr;
    }
    if (nextRow && data >= nextRow) return nullptr;
    // The tag must close inside its row: a ">" from a later row would make
    // the cell text run across rows, and let a damaged file (rows of open
    // "<Data" tags) cost a search of the whole rest of the file per row.
    const char* start = nullptr;
    if (!nextRow)
        start = std::strchr(data + 5, '>');
    else if (nextRow > data + 5)
        start = static_cast<const char*>(
            std::memchr(data + 5, '>', static_cast<std::size_t>(nextRow - (data + 5))));
    if (!start) {
        *text = str();
        return nullptr;
    }
    ++start;
    const char* end = std::strchr(start, '<');
    // Without a closing "<" the cell runs to the NUL and `after` points at that NUL, so a further
    // search from it finds nothing.
    const char* after = end ? end + 1 : start + std::strlen(start);
    if (!end) end = after;
    str cell(start, static_cast<unsigned long>(end - start));
    int length = static_cast<int>(end - start);
    bool startsEscaped = false;
    // Decoding shortens `length`, and the result is cut to it: "A&amp;B" goes in as 7 bytes and
    // comes out as 3.
    removeXMLEscapeChars(cell, &length, &startsEscaped);
    *text = str(cell.c_str(), static_cast<unsigned long>(length));
    return after;
}

bool TStringTable::LoadStringTable(str fileName) {
    mStrings.clear();
    return MergeStringTable(fileName);
}

bool TStringTable::MergeStringTable(str fileName) {
    TFile* file = gk_open(fileName.c_str(), kFileRead);
    if (!file) return false;
    std::vector<char> data;
    char block[65536];
    for (;;) {
        const unsigned long n = gk_read(file, block, sizeof block);
        if (n == 0) break;
        data.insert(data.end(), block, block + n);
        // Tested after each block, so the data passes the limit by less than one block. An
        // oversized file leaves the merged table as it was yet returns true; false means only that
        // the open failed.
        if (data.size() > kMaxStringFile) {
            WriteDbg("String file %s is larger than %lu bytes; ignored", fileName.c_str(),
                     static_cast<unsigned long>(kMaxStringFile));
            gk_close(file);
            return true;
        }
    }
    gk_close(file);
    MergeStringBuffer(data.data(), data.size());
    return true;
}

void TStringTable::MergeStringBuffer(const char* data, std::size_t size) {
    std::vector<char> text;
    if (size >= 4 && std::memcmp(data, "ZXML", 4) == 0) {
        // A block that does not inflate merges nothing, and the entries already in the table stay.
        if (!TXmlNode::InflateZxml(data, size, &text)) return;
    } else {
        text.assign(data, data + size);
    }
    // The searches below run on NUL-terminated text: a NUL byte ends the file.
    text.push_back('\0');

    // A cell is looked for only inside its row, so that rows without cells
    // do not each search the rest of the file: merging stays linear.
    const char* const end = text.data() + std::strlen(text.data());
    auto hasCell = [](const char* from, const char* rowEnd) {
        static const char kData[] = "<Data";
        // `from` can lie past `rowEnd`: in "<Data>a<Row" the "<" that ends the cell is the next
        // row's own, and GetRowString returns the byte after it. std::search needs an ordered
        // range, hence the first test.
        return from < rowEnd && std::search(from, rowEnd, kData, kData + 5) != rowEnd;
    };
    const char* row = std::strstr(text.data(), "<Row");
    while (row) {
        const char* next = std::strstr(row + 4, "<Row");
        const char* rowEnd = next ? next : end;
        str key;
        const char* after = hasCell(row, rowEnd) ? GetRowString(next, row, &key) : nullptr;
        if (after) {
            str value;
            // A key without a second cell is stored with an empty text, so GetString finds it and
            // does not report it missing.
            if (hasCell(after, rowEnd)) GetRowString(next, after, &value);
            mStrings[key] = value;
        }
        row = next;
    }
}

str TStringTable::GetString(str key, str p1, str p2, str p3, str p4, str p5) {
    // The count is 5 however many arguments were given: an omitted one inserts nothing, while %6%
    // fails.
    str parameters[5] = {p1, p2, p3, p4, p5};
    return GetString(key, 5, parameters);
}

str TStringTable::GetString(str key, unsigned int count, str* parameters) {
    const auto entry = mStrings.find(key);
    if (entry == mStrings.end()) {
        WriteDbg(" ##### : Missing string for label '%s'", key.c_str());
        return str(kMissing);
    }
    const str& stored = entry->second;
    const char* text = stored.c_str();
    const std::size_t length = std::strlen(text);

    std::vector<char> out;
    out.reserve(length + 1);
    // Set by an unresolvable reference; expansion still runs to the end, and the partial output is
    // then dropped for kMissing.
    bool failed = false;

    auto insert = [&out](const str& s) { out.insert(out.end(), s.c_str(), s.c_str() + s.length()); };
    auto lookup = [this, &insert, &failed](const str& name) {
        const auto it = mStrings.find(name);
        if (it == mStrings.end())
            failed = true;
        else
            insert(it->second);
    };
    // Digits are tested before keys: %12% in a text never reaches an entry keyed "12", though a
    // parameter "%12%" does.
    auto resolve = [&](const str& name) {
        if (name.length() == 0) {
            out.push_back('%');
        } else if (IsDigits(name)) {
            // More than nine digits is never a parameter number.
            const unsigned int n = name.length() > 9 ? 0u : static_cast<unsigned int>(name.to_int());
            if (n < 1 || n > count || !parameters) {
                failed = true;
                return;
            }
            const str& p = parameters[n - 1];
            const char* pt = p.c_str();
            const std::size_t pl = std::strlen(pt);
            // A parameter not starting with "%" goes in as it is, and "%%" gives one "%". "%ab%"
            // (pl is 4) looks up the 2 bytes "ab"; other forms, such as "%" or "%ab", fail.
            if (pt[0] != '%')
                insert(p);
            else if (pl == 2 && pt[1] == '%')
                out.push_back('%');
            else if (pl >= 3 && pt[pl - 1] == '%')
                lookup(str(pt + 1, static_cast<unsigned long>(pl - 2)));
            else
                failed = true;
        } else {
            lookup(name);
        }
    };

    std::size_t i = 0;
    while (i < length) {
        if (text[i] != '%') {
            out.push_back(text[i++]);
            continue;
        }
        const char* close = std::strchr(text + i + 1, '%');
        // With no partner, the rest of the text is tried as a name. "100%" leaves an empty name
        // and so yields "100%"; "50% off" looks up " off" and fails unless that is a key.
        if (!close) {
            WriteDbg("Non-matched percent (%%) escape found in string %s, '%s'", key.c_str(), text);
            resolve(str(text + i + 1));
            ++i;  // the bytes after the "%" are copied as they are
            continue;
        }
        // "Hi %1%!" with "Bob" as parameter 1: i is 3 and `close` is at 5, so "1" is resolved and
        // i moves to 6, giving "Hi Bob!".
        resolve(str(text + i + 1, static_cast<unsigned long>(close - (text + i + 1))));
        i = static_cast<std::size_t>(close - text) + 1;
    }

    if (failed) {
        WriteDbg(" ##### : Missing string for label '%s'", key.c_str());
        return str(kMissing);
    }
    out.push_back('\0');
    return str(out.data());
}

void TStringTable::GetFlashStrings(std::list<str>& keys) {
    bool found = false;
    for (const auto& entry : mStrings) {
        if (std::strncmp(entry.first.c_str(), "FLASH_", 6) == 0) {
            keys.push_back(entry.first);
            found = true;
        }
    }
    if (found) return;
    for (const auto& entry : mStrings) {
        int a = 0;
        int b = 0;
        // One converted number is enough: "flash12" is listed as well as "flash01_02".
        if (std::sscanf(entry.first.c_str(), "flash%2d_%2d", &a, &b) != 0) keys.push_back(entry.first);
    }
}

void TStringTable::GetKeys(std::list<str>& keys) const {
    for (const auto& entry : mStrings) keys.push_back(entry.first);
}
