/*
 * Finds a score table by its type, with a null type looked up as the empty name.
 */
#include "core/hiscore/gkhiscoretable.h"

TGkHiscoreTable* GetCurrentLocalTable(const TGkHiscoreTableMap& tables, const char* type) {
    TGkHiscoreTableMap::const_iterator found = tables.find(str(type ? type : ""));
    return found == tables.end() ? nullptr : found->second;
}
