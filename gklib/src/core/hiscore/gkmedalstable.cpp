/*
 * Tracks which medals still have to go to the server and writes them as XML. The count and the
 * text both skip entries whose flag is set, so after marking they give 0 and the empty string.
 */
#include "core/hiscore/gkmedalstable.h"

#include "core/files/xmlnode.h"

void TGkMedalsTable::MarkAsSubmitted() {
    for (MedalEntry& entry : entries) entry.submitted = true;
}

int TGkMedalsTable::GetNumUnsubmitted() const {
    int count = 0;
    for (const MedalEntry& entry : entries) count += entry.submitted ? 0 : 1;
    return count;
}

str TGkMedalsTable::GenerateServerString(bool withType) const {
    str out("");
    for (const MedalEntry& entry : entries) {
        if (entry.submitted) continue;
        out += str("<medal name=\"") + xmlSafeString(entry.medalName.c_str()) + str("\" per=\"") +
               xmlSafeString(entry.per.c_str()) + str("\"");
        // With withType, per "type" and mode "easy" the element ends per="type" type="easy"/>.
        if (withType && entry.per == str("type"))
            out += str(" type=\"") + xmlSafeString(entry.mode.c_str()) + str("\"");
        out += str("/>");
    }
    return out;
}
