#ifndef GK_CORE_FILES_STRINGTABLE_H
#define GK_CORE_FILES_STRINGTABLE_H

#include "core/base/str.h"

#include <cstddef>
#include <list>
#include <map>

// The localised texts of the game by key (exact, case-sensitive), read from
// string files in spreadsheet XML (one row per text: the key in the first
// cell, the text in the second), plain or ZXML.
//
// A text may hold percent sequences, resolved by `GetString`:
//   %N%     parameter N (1 to the parameter count); a parameter "%%" inserts
//           "%", a parameter "%key%" inserts the text of that key;
//   %key%   the text of another entry;
//   %%      one "%".
// Inserted texts are not resolved again. A missing key or an unresolvable
// reference gives "#####" and the debug line
// " ##### : Missing string for label '<key>'".
class TStringTable {
public:
    TStringTable() = default;

    // Empties the table, then merges the file.
    bool LoadStringTable(str fileName);
    // Adds every row of the file, replacing entries of the same key; false
    // (the table unchanged) when the file cannot be opened.
    bool MergeStringTable(str fileName);
    // The same for a string file already in memory (`size` bytes).
    void MergeStringBuffer(const char* data, std::size_t size);

    str GetString(str key, unsigned int count, str* parameters);
    str GetString(str key, str p1 = str(), str p2 = str(), str p3 = str(), str p4 = str(), str p5 = str());

    // Appends, in key order, the keys beginning "FLASH_"; only when there is
    // none, the keys that the format "flash%2d_%2d" matches.
    void GetFlashStrings(std::list<str>& keys);

    std::size_t Count() const { return mStrings.size(); }
    // Appends every key, in key order.
    void GetKeys(std::list<str>& keys) const;

private:
    std::map<str, str> mStrings;
};

// The cell text search of one row: the first "<Data" at or after `from`,
// when it lies before `nextRow` (null: no next row), gives in `*text` the
// decoded bytes between the next ">" and the following "<"; the result is
// the position after that "<". Null when the row has no (further) cell: no
// "<Data" (text emptied), one at or after `nextRow` (text left as it was),
// or one whose ">" does not come before `nextRow` (text emptied).
const char* GetRowString(const char* nextRow, const char* from, str* text);

#endif  // GK_CORE_FILES_STRINGTABLE_H
