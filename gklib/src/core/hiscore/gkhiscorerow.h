// TGkHiscoreRow: one row of a score table, local or online.
#ifndef GK_CORE_HISCORE_GKHISCOREROW_H
#define GK_CORE_HISCORE_GKHISCOREROW_H

#include "core/base/str.h"

class TGkHiscoreRow {
public:
    // 1-based rank; equal scores share a rank.
    int rank = 0;
    int score = 0;
    // Player name (local rows) or account name (online rows).
    str name;
    // Game-defined texts: gameData is shown with the row, serverData (XML
    // made by the game) travels inside the score document.
    str gameData;
    str serverData;
    // The program version that logged the row.
    str version;
    // Local rows: always true (a valid row). Online rows: submitted
    // anonymously.
    bool flag = false;
    // Local rows: the server has accepted the score.
    bool submitted = false;
    // 32 hexadecimal digits identifying the score.
    str guid;
};

#endif  // GK_CORE_HISCORE_GKHISCOREROW_H
