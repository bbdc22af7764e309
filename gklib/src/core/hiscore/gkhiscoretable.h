// TGkHiscoreTable: a score table: its name (the score type; empty for the
// online table) and its rows in rank order.
#ifndef GK_CORE_HISCORE_GKHISCORETABLE_H
#define GK_CORE_HISCORE_GKHISCORETABLE_H

#include <map>
#include <vector>

#include "core/base/str.h"
#include "core/hiscore/gkhiscorerow.h"

class TGkHiscoreTable {
public:
    // A local table never holds more rows.
    static const int kMaxRows = 500;

    str name;
    std::vector<TGkHiscoreRow> rows;

    int GetRowCount() const { return static_cast<int>(rows.size()); }
};

// The local tables by score type (byte order), owned by the hiscore manager.
typedef std::map<str, TGkHiscoreTable*> TGkHiscoreTableMap;

// The table of that type, or null; it never makes one.
TGkHiscoreTable* GetCurrentLocalTable(const TGkHiscoreTableMap& tables, const char* type);

#endif  // GK_CORE_HISCORE_GKHISCORETABLE_H
