// Strings for a test's string table, written as a strings file in the
// spreadsheet layout (one row per key and text) and merged into the table.
#ifndef GK_TESTS_KIT_SUPPORT_STRINGSHEET_H
#define GK_TESTS_KIT_SUPPORT_STRINGSHEET_H

#include <string>
#include <utility>
#include <vector>

class TStringTable;

typedef std::vector<std::pair<std::string, std::string>> TStringRows;

// The strings file text of the rows (texts are written as given: a
// percent sign is doubled by the caller).
std::string StringSheet(const TStringRows& rows);
// Merges the rows into the table.
void MergeStrings(TStringTable* table, const TStringRows& rows);
// The number formats of the kit's number formatting, as a strings file
// holds them ("%d", "%d,%03d", ...).
void MergeNumberFormats(TStringTable* table);

#endif  // GK_TESTS_KIT_SUPPORT_STRINGSHEET_H
