// TGkHiscoresData: the private state of the hiscore manager (TGkHiscores),
// which creates it in its constructor and deletes it in its destructor.
#ifndef GK_CORE_HISCORE_GKHISCORESDATA_H
#define GK_CORE_HISCORE_GKHISCORESDATA_H

#include <map>
#include <vector>

#include "core/base/str.h"
#include "core/hiscore/gkhiscoretable.h"
#include "core/hiscore/gkmedalstable.h"

class TEncrypt;
class TSimpleHttp;

// An online account a player chose to have remembered. The password lives
// only here and, enciphered with the rest, in the score file.
struct RememberedUser {
    str player;
    str account;
    str password;
};

// An online category: the id sent back with a get, and its display name.
struct THiscoreCategory {
    str table;
    str name;
};

class TGkHiscoresData {
public:
    TGkHiscoresData(const str& keyText, bool save);
    ~TGkHiscoresData();
    TGkHiscoresData(const TGkHiscoresData&) = delete;
    TGkHiscoresData& operator=(const TGkHiscoresData&) = delete;

    str gameId;
    // The 12-character Base64 key text of the cipher; never logged.
    str keyText;
    str language;
    str version;
    str player;
    str scoreType;
    // Kind of the request in flight: 0 submit or medals, 1 scores, 2 tables.
    int requestKind = 0;
    TSimpleHttp* http;
    int categoryCount = 0;
    std::vector<THiscoreCategory> categories;
    str serverAddress;
    str lastMessage;
    str reply;
    str onlineUserName;
    TGkHiscoreTable onlineTable;
    int accountRow = -1;
    TGkHiscoreTableMap localTables;
    std::map<str, TGkMedalsTable*> medals;
    std::map<str, RememberedUser*> rememberedUsers;
    // Not owned: the local table, medal list and row of the submission in
    // flight.
    TGkHiscoreTable* currentTable = nullptr;
    TGkMedalsTable* medalsInFlight = nullptr;
    TGkHiscoreRow* rowInFlight = nullptr;
    bool languageFixed = false;
    str defaultError;
    TEncrypt* cipher;
    bool save;
};

#endif  // GK_CORE_HISCORE_GKHISCORESDATA_H
