// TGkMedalsTable: the medals of one player, in the order the score file
// lists them, each marked once the server has taken it.
#ifndef GK_CORE_HISCORE_GKMEDALSTABLE_H
#define GK_CORE_HISCORE_GKMEDALSTABLE_H

#include <vector>

#include "core/base/str.h"

struct MedalEntry {
    str medalName;
    // "type": the medal counts per score type (mode names the type).
    str per;
    str mode;
    str gameData;
    bool submitted = false;
};

class TGkMedalsTable {
public:
    std::vector<MedalEntry> entries;

    // Marks every entry submitted.
    void MarkAsSubmitted();
    // The entries not yet submitted.
    int GetNumUnsubmitted() const;
    // One empty element per unsubmitted entry, in list order, without
    // separators: <medal name="..." per="..."/>, with type="<mode>" before
    // the "/>" when withType is true and per is "type". The values are
    // escaped for XML, so a medal name cannot change the document it goes
    // into.
    str GenerateServerString(bool withType) const;
};

#endif  // GK_CORE_HISCORE_GKMEDALSTABLE_H
