/*
 * Keeps local score tables, remembered accounts and medals in one encrypted file, and exchanges
 * scores and medals with a web server as XML. The constructor loads the file, RecordScore ranks a
 * new score into the table of the current score type, and SavePreferences writes everything back.
 * The online side is a start-and-poll cycle: a request or submit method sends and notes its kind,
 * then GetServerRequestStatus is called until it stops returning 1 and parses the reply by that
 * kind. All state sits in `mData`, whose `currentTable`, `rowInFlight` and `medalsInFlight` point
 * into the loaded tables and lists while a submission is open.
 */
#include "core/hiscore/gkhiscores.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/debug.h"
#include "core/base/encrypt.h"
#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/files/tempfile.h"
#include "core/files/xmlnode.h"
#include "core/hiscore/gkhiscoresdata.h"
#include "core/hiscore/simplehttp.h"
#include "core/platform/machineid.h"
#include "core/platform/platform.h"

#ifndef GK_HISCORE_SERVER_URL
// A build can define its own address in place of this one, and the constructor still lets the
// first line of DEBUG_SERVER_FILE replace either at run time.
#define GK_HISCORE_SERVER_URL "http://hiscores.chocshop.invalid/go/hiscore"
#endif

const char* const HISORE_DEFAULT_LANGUAGE = "en";
const char* const HISCORE_SERVER_URL = GK_HISCORE_SERVER_URL;
const char* const HISCORE_SETTINGS_FILE = "hiscore.xml";
const char* const DEBUG_SERVER_FILE = "hiscoreserver.txt";
const char* const HISCORE_PREF_FILE = "user:hiscore.dat";

namespace {

const char kNoConnection[] = "Unable to connect to server. Please try again later.";
// Put in front by hand because TXmlNode::AsString writes elements only. Read back, it becomes a
// child named "?xml", which the loading passes skip by name.
const char kXmlDeclaration[] = "<?xml version=\"1.0\"?>\n";

// Tells GetServerRequestStatus which parser the reply belongs to. Score and medal submissions
// share kKindSubmit and are told apart by the "medals" element of the reply.
enum { kKindSubmit = 0, kKindScores = 1, kKindTables = 2 };

// Copies at most `length` - 1 bytes and always terminates what it writes. A null buffer or a zero
// length writes nothing, which lets callers leave an output out.
void CopyText(char* out, unsigned length, const str& text) {
    if (!out || length == 0) return;
    unsigned count = text.length();
    // With `length` 5 and the text "abcdef", `count` drops from 6 to 4 and the buffer holds "abcd"
    // and the terminator.
    if (count > length - 1) count = length - 1;
    std::memcpy(out, text.c_str(), count);
    out[count] = 0;
}

// Turns a null pointer into an empty text, so optional arguments can be stored without a check at
// each caller.
str Text(const char* text) { return str(text ? text : ""); }

// The text cut at the first `tag`, continued with `insert` and the tag; the
// text unchanged when it holds no such tag.
str SpliceBefore(const str& text, const char* tag, const str& insert) {
    // Whatever follows the tag is dropped, such as a line end behind a closing tag. Inserting
    // "<a/>" before "</score>" turns "<score></score>" into "<score><a/></score>".
    const unsigned at = text.find(str(tag));
    if (at == str::kNotFound) return text;
    return text.substr(0, static_cast<int>(at)) + insert + str(tag);
}

bool Contains(const str& text, const char* part) { return text.find(str(part)) != str::kNotFound; }

// Folds the bytes into four sums by XOR, byte i going to sum i % 4: the body 1, 2, 3, 4, 5 gives
// 4, 2, 3, 4, since 1 ^ 5 is 4. Saving and loading both run it over the encrypted body, so a
// mismatch shows before the body is decrypted.
void Checksum(const unsigned char* body, std::size_t size, unsigned char sum[4]) {
    std::memset(sum, 0, 4);
    for (std::size_t i = 0; i < size; ++i) sum[i % 4] ^= body[i];
}

}  // namespace

// Takes the first text that is not empty: the message, then the default from the settings file,
// then the built-in one. The length is signed, and zero or less must leave here before the casts
// below, where a negative value would become a huge size.
void FillInErrorMessage(char* text, int length, str message, str defaultError) {
    if (length <= 0) return;
    if (message.length() > 0) {
        CopyText(text, static_cast<unsigned>(length), message);
    } else if (defaultError.length() > 0) {
        CopyText(text, static_cast<unsigned>(length), defaultError);
    } else {
        CopyText(text, static_cast<unsigned>(length), str(kNoConnection));
    }
}

// The order matters: the encryption key must be configured before construction, because the data
// object receives it here, and the preferences can only be decrypted once that object exists.
TGkHiscores::TGkHiscores(bool save) {
    const str key = TPlatform::GetConfig(str(TPlatform::kEncryptionKey), str(""));
    if (key.length() == 0) WriteDbg("ERROR: No encryption key set before TGkHiscores construction!");
    mData = new TGkHiscoresData(key, save);
    mData->serverAddress = str(HISCORE_SERVER_URL);
    mData->gameId = TPlatform::GetConfig(str(TPlatform::kGKGameHandle), str(""));
    // The game's name stands in when no handle is configured, so requests can still identify the
    // game.
    if (mData->gameId.length() == 0) mData->gameId = TPlatform::GetConfig(str(TPlatform::kGameName), str(""));
    mData->version = TPlatform::GetConfig(str(TPlatform::kGameVersion), str(""));
    // Set before LoadSettings runs, which may replace it with the language of the settings file
    // and fix it there.
    mData->language = str(HISORE_DEFAULT_LANGUAGE);
    LoadPreferences();
    LoadSettings();

    // Opened with plain fopen, so the name is relative to the working directory and does not pass
    // through the virtual file system.
    FILE* file = std::fopen(DEBUG_SERVER_FILE, "rb");
    if (file) {
        char line[512];
        if (std::fgets(line, sizeof line, file)) {
            // The address is the first line without its line end and the
            // blanks at its end: the arguments are appended right behind it,
            // and a line break in the request would break the request.
            std::size_t length = std::strcspn(line, "\r\n");
            while (length > 0 && (line[length - 1] == ' ' || line[length - 1] == '\t')) --length;
            // A blank first line leaves the built-in address in place.
            if (length > 0) mData->serverAddress = str(line, length);
        }
        std::fclose(file);
    }
}

TGkHiscores::~TGkHiscores() {
    mData->onlineTable.rows.clear();
    mData->categories.clear();
    delete mData;
}

// Changes take effect on later calls only; a request already sent keeps the values it was built
// with.
void TGkHiscores::SetProperty(EProperty property, str value) {
    switch (property) {
        case kLanguage:
            // A language from the settings file wins over the one the program asks for.
            if (!mData->languageFixed) mData->language = value;
            break;
        case kPlayerName:
            mData->player = value;
            // The online name came from a submission of the previous player. Kept, it would be
            // sent with score requests and used to look for the new player's online row.
            mData->onlineUserName = str();
            break;
        case kScoreType:
            // Selects the local table used from now on for logging, reading and submitting.
            mData->scoreType = value;
            break;
        default:
            break;
    }
}

void TGkHiscores::LogScore(int score, bool onePerUser, const char* gameData, const char* serverData) {
    RecordScore(score, onePerUser, gameData, serverData);
}

// Expects the table to be sorted from high to low and keeps it so, with at most kMaxRows rows. The
// new row starts out unsubmitted with a fresh identifier, and the file is saved on every path out
// of here.
void TGkHiscores::RecordScore(int score, bool onePerUser, const char* gameData, const char* serverData) {
    TGkHiscoresData& d = *mData;
    // The row of a submission in flight is never read again; rows move here.
    d.rowInFlight = nullptr;
    TGkHiscoreTable* table = GetCurrentLocalTable(d.localTables, d.scoreType.c_str());
    TGkHiscoreRow row;
    row.rank = 1;
    row.score = score;
    row.name = d.player;
    row.gameData = Text(gameData);
    row.serverData = Text(serverData);
    row.version = d.version;
    row.flag = true;
    row.submitted = false;
    row.guid = gkGenerateGUIDStr();

    // The first score of a type creates its table. The map holds the pointer from then on, and a
    // single row needs no merging, its rank of 1 being set already.
    if (!table) {
        table = new TGkHiscoreTable;
        table->name = d.scoreType;
        table->rows.push_back(row);
        d.localTables[d.scoreType] = table;
        SavePreferences();
        return;
    }

    std::vector<TGkHiscoreRow>& old = table->rows;
    // One row per player means that the better score stays: with 500 on record, another 500
    // changes nothing, while 600 takes the old row out and goes through the merge below.
    if (onePerUser) {
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (old[i].name == d.player) {
                if (old[i].score >= score) {
                    SavePreferences();
                    return;
                }
                // The improved score keeps the identifier of the row it replaces, but not its
                // submitted flag, so it can be sent again.
                row.guid = old[i].guid;
                old.erase(old.begin() + static_cast<long>(i));
                break;
            }
        }
    }

    // Room for one more row, up to the limit: a full table stays at kMaxRows and loses its last
    // row if the new one gets in.
    std::size_t count = old.size() + 1;
    if (count > static_cast<std::size_t>(TGkHiscoreTable::kMaxRows)) count = TGkHiscoreTable::kMaxRows;
    std::vector<TGkHiscoreRow> rows;
    rows.reserve(count);
    // One pass merges the new row into the sorted rows. Rows with an equal score are taken first,
    // so a newcomer is placed behind those it ties with.
    std::size_t from = 0;
    while (from < old.size() && rows.size() < count && old[from].score >= score) rows.push_back(old[from++]);
    // Skipped when the rows ahead already fill the table, which is how a score too low for a full
    // table is dropped.
    if (rows.size() < count) rows.push_back(row);
    while (from < old.size() && rows.size() < count) rows.push_back(old[from++]);

    // Ranks are made anew from the positions, ties taking the rank of the row above: scores 900,
    // 700, 700, 500 get ranks 1, 2, 2, 4.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && rows[i].score == rows[i - 1].score) {
            rows[i].rank = rows[i - 1].rank;
        } else {
            rows[i].rank = static_cast<int>(i) + 1;
        }
    }
    // Only the rows are exchanged. The table object stays where it is, so a `currentTable`
    // pointing at it remains valid while a submission is open.
    table->rows.swap(rows);
    SavePreferences();
}

int TGkHiscores::GetScoreCount(bool local) {
    if (!local) return mData->onlineTable.GetRowCount();
    TGkHiscoreTable* table = GetCurrentLocalTable(mData->localTables, mData->scoreType.c_str());
    return table ? table->GetRowCount() : 0;
}

// The index counts from 0. On false the outputs are untouched; on true, those whose pointer is
// null are skipped, and texts are cut to their buffers.
bool TGkHiscores::GetScore(bool local, int index, int* rank, char* name, unsigned nameLength, bool* flag,
                           int* score, char* gameData, unsigned gameDataLength) {
    TGkHiscoreTable* table =
        local ? GetCurrentLocalTable(mData->localTables, mData->scoreType.c_str()) : &mData->onlineTable;
    // The index is checked against the table chosen just above, so a count taken from the local
    // table does not serve for the online one.
    if (!table || index < 0 || index >= table->GetRowCount()) return false;
    const TGkHiscoreRow& row = table->rows[static_cast<std::size_t>(index)];
    if (rank) *rank = row.rank;
    CopyText(name, nameLength, row.name);
    if (flag) *flag = row.flag;
    if (score) *score = row.score;
    CopyText(gameData, gameDataLength, row.gameData);
    return true;
}

bool TGkHiscores::GetUserBestScore(EUserScore kind, int* score, int* rank, char* gameData, unsigned length) {
    switch (kind) {
        case kEligibleScore:
            return GetUserEligibleScore(score, rank, gameData, length);
        case kGlobalScore:
            return GetUserGlobalScore(score, rank, gameData, length);
        default:
            return false;
    }
}

// The rows run from high to low, so the first unsubmitted row of the player is also the best one.
// SubmitDataToServer searches the same way and therefore sends the score shown here.
bool TGkHiscores::GetUserEligibleScore(int* score, int* rank, char* gameData, unsigned length) {
    TGkHiscoreTable* table = GetCurrentLocalTable(mData->localTables, mData->scoreType.c_str());
    if (!table) return false;
    for (const TGkHiscoreRow& row : table->rows) {
        if (row.name == mData->player && !row.submitted) {
            if (score) *score = row.score;
            if (rank) *rank = row.rank;
            CopyText(gameData, length, row.gameData);
            return true;
        }
    }
    return false;
}

// Works on the online table of the last score reply. The row that the server marked as the
// account's own is taken directly; without one, a row must match by name and also by the
// identifier of a local score.
bool TGkHiscores::GetUserGlobalScore(int* score, int* rank, char* gameData, unsigned length) {
    TGkHiscoresData& d = *mData;
    const std::vector<TGkHiscoreRow>& online = d.onlineTable.rows;
    if (online.empty()) return false;
    const TGkHiscoreRow* found = nullptr;
    if (d.accountRow >= 0 && d.accountRow < d.onlineTable.GetRowCount()) {
        found = &online[static_cast<std::size_t>(d.accountRow)];
    } else {
        // The name to look for is the remembered account of the player, else the name used for the
        // last submission, else the player name itself.
        str name = d.player;
        std::map<str, RememberedUser*>::const_iterator user = d.rememberedUsers.find(d.player);
        if (user != d.rememberedUsers.end()) {
            name = user->second->account;
        } else if (d.onlineUserName.length() > 0) {
            name = d.onlineUserName;
        }
        TGkHiscoreTable* local = GetCurrentLocalTable(d.localTables, d.scoreType.c_str());
        for (std::size_t i = 0; local && !found && i < online.size(); ++i) {
            // A name alone proves nothing, as another player may use the same one. The local rows
            // decide through their identifiers.
            if (!(online[i].name == name)) continue;
            for (const TGkHiscoreRow& row : local->rows) {
                if (row.guid == online[i].guid) {
                    found = &online[i];
                    break;
                }
                // Local rows are sorted, so once one falls below the online score no later row can
                // hold it. For an online 700 and local rows 900, 800, 600 the search ends at 600.
                if (row.score < online[i].score) break;
            }
        }
    }
    if (!found) return false;
    if (score) *score = found->score;
    if (rank) *rank = found->rank;
    CopyText(gameData, length, found->gameData);
    return true;
}

// On false neither output is touched.
bool TGkHiscores::GetRememberedUserInfo(str* account, str* password) {
    std::map<str, RememberedUser*>::const_iterator user = mData->rememberedUsers.find(mData->player);
    if (user == mData->rememberedUsers.end()) return false;
    if (account) *account = user->second->account;
    if (password) *password = user->second->password;
    return true;
}

// A player without a medal list counts as 0. SubmitDataToServer relies on this: a result above 0
// proves that the list exists, so its map iterator may be used.
int TGkHiscores::GetNumMedalsToSubmit() {
    std::map<str, TGkMedalsTable*>::const_iterator list = mData->medals.find(mData->player);
    return list == mData->medals.end() ? 0 : list->second->GetNumUnsubmitted();
}

// ---------------------------------------------------------------------------
// The score file.

str TGkHiscores::BuildScoreText() {
    // Writes users, score tables and medals side by side at the top level, with no common root
    // element; the loading passes walk the same level. The element and attribute names must match
    // those in the three parse methods, or saved data is lost on the next start.
    TGkHiscoresData& d = *mData;
    str text(kXmlDeclaration);
    for (const auto& entry : d.rememberedUsers) {
        TXmlNode node("user");
        node.SetAttribute("player", entry.second->player.c_str());
        node.SetAttribute("name", entry.second->account.c_str());
        node.SetAttribute("pass", entry.second->password.c_str());
        text += node.AsString();
    }
    for (const auto& entry : d.localTables) {
        TXmlNode node("score");
        node.SetAttribute("name", entry.first.c_str());
        for (const TGkHiscoreRow& row : entry.second->rows) {
            TXmlNode* child = node.CreateChild("row");
            child->SetAttribute("rank", row.rank);
            child->SetAttribute("score", row.score);
            child->SetAttribute("submit", row.submitted ? 1 : 0);
            // Empty texts are left out. A missing attribute reads back as an empty text, so the
            // row comes back the same.
            const std::pair<const char*, const str*> optional[] = {{"guid", &row.guid},
                                                                   {"name", &row.name},
                                                                   {"gameData", &row.gameData},
                                                                   {"serverData", &row.serverData},
                                                                   {"version", &row.version}};
            for (const auto& attribute : optional) {
                if (attribute.second->length() > 0)
                    child->SetAttribute(attribute.first, attribute.second->c_str());
            }
        }
        text += node.AsString();
    }
    for (const auto& entry : d.medals) {
        TXmlNode node("medals");
        node.SetAttribute("user", entry.first.c_str());
        for (const MedalEntry& medal : entry.second->entries) {
            TXmlNode* child = node.CreateChild("medal");
            child->SetAttribute("medalname", medal.medalName.c_str());
            child->SetAttribute("type", medal.per.c_str());
            child->SetAttribute("mode", medal.mode.c_str());
            child->SetAttribute("gameData", medal.gameData.c_str());
            child->SetAttribute("submit", medal.submitted ? 1 : 0);
        }
        text += node.AsString();
    }
    return text;
}

// The file is the encrypted text followed by an 8-byte block with the encrypted checksum of that
// body. A failure at any step returns silently and leaves the previous file alone.
void TGkHiscores::SavePreferences() {
    if (!mData->save) return;
    const str text = BuildScoreText();
    TEncrypt& cipher = *mData->cipher;
    // The terminating NUL is encrypted too, because LoadScoreData looks for it before it parses
    // the text.
    const unsigned plainSize = text.length() + 1;
    // Without an output buffer the call only gives the size needed; the second call encrypts into
    // a buffer of exactly that size and returns 0 on success.
    const unsigned bodySize = cipher.EncryptBinary(text.c_str(), plainSize, nullptr, 0, false);
    if (bodySize == TEncrypt::kTooLarge) return;
    // The extra 8 bytes hold the checksum block: its 4 bytes of plain data take up one whole
    // cipher block.
    std::vector<unsigned char> bytes(bodySize + 8u);
    if (cipher.EncryptBinary(text.c_str(), plainSize, bytes.data(), bodySize, false) != 0) return;
    unsigned char sum[4];
    Checksum(bytes.data(), bodySize, sum);
    if (cipher.EncryptBinary(sum, 4, bytes.data() + bodySize, 8, false) != 0) return;

    // The new file is made beside the old one, readable by the player alone
    // (it holds the remembered passwords), and replaces it only when it is
    // whole on disk.
    const str path = TFile::TranslateResource(str(HISCORE_PREF_FILE), false);
    // Without a real path for the player's file nothing is written.
    if (path.length() == 0) return;
    const std::string target(path.c_str());
    const std::size_t slash = target.rfind('/');
    // A path without a slash lies in the working directory, so the temporary file goes there as
    // well.
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    std::string temp;
    FILE* file = gkCreateTempFile(folder.c_str(), ".tmp", &temp);
    if (!file) return;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // In these steps the call stands before `&& ok`, so it runs even after an earlier failure, and
    // the file is closed in each case. The replacement below has the opposite order and runs only
    // if everything before it worked.
    ok = std::fflush(file) == 0 && ok;
    ok = gkSyncFile(file) && ok;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && gkReplaceFile(temp.c_str(), target.c_str());
    // A failed write leaves no temporary file with passwords behind.
    if (!ok) gkRemoveFile(temp.c_str());
}

void TGkHiscores::LoadPreferences() {
    TFile* file = gk_open(HISCORE_PREF_FILE, kFileRead);
    if (!file) return;
    std::vector<unsigned char> bytes;
    if (gk_seek(file, 0, kSeekEnd) == 0) {
        const long size = gk_tell(file);
        // An empty or oversized file leaves `bytes` empty, and LoadScoreData turns that down by
        // its size check.
        if (size > 0 && static_cast<unsigned long>(size) <= kMaxScoreFileSize &&
            gk_seek(file, 0, kSeekStart) == 0) {
            bytes.resize(static_cast<std::size_t>(size));
            // Cut to what was really read, so that a short read is not followed by zero bytes
            // posing as file data.
            bytes.resize(gk_read(file, bytes.data(), bytes.size()));
        }
    }
    gk_close(file);
    LoadScoreData(bytes.data(), bytes.size());
}

// Checks the whole block before it touches any table, so a damaged file leaves the data in memory
// as it was.
void TGkHiscores::LoadScoreData(const void* data, std::size_t size) {
    // Nine bytes are the least: the 8-byte checksum block and one byte of body in front of it.
    if (!data || size < 9 || size > kMaxScoreFileSize) return;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const std::size_t bodySize = size - 8;
    unsigned char sum[4];
    Checksum(bytes, bodySize, sum);
    TEncrypt& cipher = *mData->cipher;
    unsigned char block[8];
    bool match = cipher.DecryptBinary(bytes + bodySize, 8, block, sizeof block, false) == 0 &&
                 cipher.GetLastSize() >= 4 && std::memcmp(block, sum, 4) == 0;
    // A body that is no whole number of cipher blocks, or whose text has no
    // end, is damage the checksum may not have caught.
    std::vector<char> text;
    if (match) {
        // A file of 24 bytes has a body of 16 and goes on; one of 9 bytes has a body of 1 and
        // stops here.
        match = bodySize % 8 == 0;
        if (match) {
            text.resize(bodySize);
            match = cipher.DecryptBinary(bytes, static_cast<unsigned>(bodySize), text.data(),
                                         static_cast<unsigned>(text.size()), false) == 0;
            const std::size_t plain = match ? cipher.GetLastSize() : 0;
            // The NUL must lie within the decrypted bytes, as the parser below receives a plain C
            // string and would otherwise run past the buffer.
            match = match && std::memchr(text.data(), 0, plain) != nullptr;
        }
    }
    if (!match) {
        WriteDbg("HiScores: Checksum did not match! Ignoring saved score data.\n");
        return;
    }

    TXmlNode document;
    document.ParseString(text.data());
    // Each pass walks the same top-level elements and takes only those with its own name, so the
    // order of elements in the file does not matter.
    void (TGkHiscores::*const passes[])(TXmlNode*) = {&TGkHiscores::ParseRememberedUserPreferences,
                                                      &TGkHiscores::ParseSavedLocalScores,
                                                      &TGkHiscores::ParseSavedMedals};
    for (auto pass : passes) {
        // The child cursor belongs to the document and stands at the end after a pass; without the
        // reset the next pass would see nothing.
        document.ResetChildren();
        str name;
        TXmlNode* child = nullptr;
        while (document.GetNextChild(&name, &child)) (this->*pass)(child);
    }
}

void TGkHiscores::ParseRememberedUserPreferences(TXmlNode* node) {
    if (!(node->GetName() == str("user"))) return;
    RememberedUser* user = new RememberedUser;
    user->player = node->GetAttribute("player");
    user->account = node->GetAttribute("name");
    user->password = node->GetAttribute("pass");
    // The map gives a null slot for a new player, and deleting null does nothing. For a player
    // listed twice, the later entry replaces the earlier one.
    RememberedUser*& slot = mData->rememberedUsers[user->player];
    delete slot;
    slot = user;
}

void TGkHiscores::ParseSavedLocalScores(TXmlNode* node) {
    // A table without rows is not created, so its score type counts as having no table at all.
    if (!(node->GetName() == str("score")) || !node->GetChild("row")) return;
    TGkHiscoreTable* table = new TGkHiscoreTable;
    table->name = node->GetAttribute("name");
    node->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (node->GetNextChild(&name, &child)) {
        if (!(name == str("row"))) continue;
        TGkHiscoreRow row;
        // Ranks and the order of rows are taken from the file as they stand; the next RecordScore
        // on this table computes the ranks again.
        row.rank = child->GetAttribute("rank").to_int();
        row.score = child->GetAttribute("score").to_int();
        row.submitted = child->GetAttribute("submit").to_int() >= 1;
        row.guid = child->GetAttribute("guid");
        row.name = child->GetAttribute("name");
        row.gameData = child->GetAttribute("gameData");
        row.serverData = child->GetAttribute("serverData");
        row.version = child->GetAttribute("version");
        row.flag = true;
        table->rows.push_back(row);
    }
    TGkHiscoreTable*& slot = mData->localTables[table->name];
    // The old table is about to be deleted, so a pending submission must not go on pointing at it.
    // A table already loaded under the same name is replaced, not merged.
    if (slot == mData->currentTable) mData->currentTable = nullptr;
    delete slot;
    slot = table;
}

void TGkHiscores::ParseSavedMedals(TXmlNode* node) {
    if (!(node->GetName() == str("medals"))) return;
    const str user = node->GetAttribute("user");
    // Medals are found by player name, so a list without one is dropped.
    if (user.length() == 0) return;
    TGkMedalsTable* list = new TGkMedalsTable;
    node->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (node->GetNextChild(&name, &child)) {
        if (!(name == str("medal"))) continue;
        MedalEntry entry;
        entry.medalName = child->GetAttribute("medalname");
        entry.per = child->GetAttribute("type");
        entry.mode = child->GetAttribute("mode");
        entry.gameData = child->GetAttribute("gameData");
        entry.submitted = child->GetAttribute("submit").to_int() > 0;
        list->entries.push_back(entry);
    }
    TGkMedalsTable*& slot = mData->medals[user];
    // The old list is deleted next; cleared here, the pointer cannot lead a later reply to freed
    // memory.
    if (slot == mData->medalsInFlight) mData->medalsInFlight = nullptr;
    delete slot;
    slot = list;
}

void TGkHiscores::LoadSettings() {
    // Both values are reset first, because a settings file that is missing or lacks an element
    // leaves them untouched further down.
    mData->languageFixed = false;
    mData->defaultError = str("");
    TXmlNode document;
    document.ParseFile((str("::") + str(HISCORE_SETTINGS_FILE)).c_str());
    TXmlNode* hiscore = document.GetChild("hiscore");
    if (!hiscore) return;
    if (TXmlNode* language = hiscore->GetChild("language")) {
        mData->language = language->GetContent();
        // From here on SetProperty ignores requests for another language.
        mData->languageFixed = true;
    }
    if (TXmlNode* error = hiscore->GetChild("defaulterror")) mData->defaultError = error->GetContent();
}

// ---------------------------------------------------------------------------
// The score server.

void TGkHiscores::StartRequest(const char* action) {
    // Begins a submission with the arguments that scores and medals share. Nothing is sent until
    // SendPayload adds the document.
    TSimpleHttp& http = *mData->http;
    http.Init(mData->serverAddress.c_str(), false, nullptr);
    http.AddArg("lang", mData->language.c_str());
    // A fixed text, not the game's version, which travels as an attribute of the score element.
    http.AddArg("ver", "1.0");
    http.AddArg("game", mData->gameId.c_str());
    http.AddArg("action", action);
}

void TGkHiscores::SendPayload(const char* name, const str& document) {
    TEncrypt& cipher = *mData->cipher;
    // Encrypted without the terminating NUL and with the last argument true, unlike the score
    // file. The first call again asks only for the size.
    const unsigned size = cipher.EncryptBinary(document.c_str(), document.length(), nullptr, 0, true);
    std::vector<char> payload(size == TEncrypt::kTooLarge ? 1 : size, 0);
    if (size == TEncrypt::kTooLarge ||
        cipher.EncryptBinary(document.c_str(), document.length(), payload.data(), size, true) != 0) {
        // If encryption fails the argument becomes an empty text, and the request still goes out,
        // so the outcome shows in the server's reply.
        payload.assign(1, 0);
    }
    mData->http->AddArg(name, payload.data());
    mData->http->DoRequest(1);
    mData->requestKind = kKindSubmit;
}

// Starts the request only. The category list changes when GetServerRequestStatus parses the reply.
void TGkHiscores::RequestCategoryInformation() {
    TSimpleHttp& http = *mData->http;
    http.Init(mData->serverAddress.c_str(), false, nullptr);
    http.AddArg("lang", mData->language.c_str());
    http.AddArg("ver", "1.0");
    http.AddArg("action", "tables");
    http.AddArg("game", mData->gameId.c_str());
    http.DoRequest(1);
    mData->requestKind = kKindTables;
}

int TGkHiscores::GetCategoryCount() { return mData->categoryCount; }

bool TGkHiscores::GetCategoryName(int index, char* text, unsigned length) {
    // The count is 0 until a reply with tables has been parsed, so every index fails before that.
    if (!text || mData->categoryCount <= 0 || index < 0 || index >= mData->categoryCount) return false;
    CopyText(text, length, mData->categories[static_cast<std::size_t>(index)].name);
    return true;
}

// An index outside the known categories is not an error: the "table" argument is left out and the
// request is sent without it.
void TGkHiscores::RequestScores(int categoryIndex) {
    TGkHiscoresData& d = *mData;
    TSimpleHttp& http = *d.http;
    http.Init(d.serverAddress.c_str(), false, nullptr);
    http.AddArg("lang", d.language.c_str());
    http.AddArg("ver", "1.0");
    http.AddArg("action", "get");
    http.AddArg("game", d.gameId.c_str());
    http.AddArg("type", d.scoreType.c_str());
    if (d.categoryCount > 0 && categoryIndex >= 0 && categoryIndex < d.categoryCount)
        http.AddArg("table", d.categories[static_cast<std::size_t>(categoryIndex)].table.c_str());
    // Asks for as many rows as a local table can hold.
    http.AddArg("numScores", TGkHiscoreTable::kMaxRows);
    // Set by the last submission made with an account, and empty after an anonymous one or a
    // change of player.
    if (d.onlineUserName.length() > 0) http.AddArg("username", d.onlineUserName.c_str());
    http.DoRequest(1);
    d.requestKind = kKindScores;
}

// Sends the score alone, without medals, and returns false when the player has no unsubmitted row.
bool TGkHiscores::SubmitScore(str account, str password, bool remember) {
    return SubmitDataToServer(account.c_str(), password.c_str(), remember, false);
}

// Sends the player's best unsubmitted score, with medals inside it if wanted, or the medals alone
// when no score is waiting. False means that nothing was sent; true means only that the request
// started, and the answer comes through GetServerRequestStatus.
bool TGkHiscores::SubmitDataToServer(const char* account, const char* password, bool remember,
                                     bool includeMedals) {
    TGkHiscoresData& d = *mData;
    d.medalsInFlight = nullptr;
    // Kept until the reply, so that the rows marked then belong to the table used here even if the
    // score type changes in between.
    d.currentTable = GetCurrentLocalTable(d.localTables, d.scoreType.c_str());
    d.rowInFlight = nullptr;
    if (d.currentTable && d.player.length() > 0) {
        for (TGkHiscoreRow& row : d.currentTable->rows) {
            if (row.name == d.player && !row.submitted) {
                d.rowInFlight = &row;
                break;
            }
        }
    }
    // This may be the end of the map. It is followed only after GetNumMedalsToSubmit has returned
    // more than 0.
    std::map<str, TGkMedalsTable*>::iterator medals = d.medals.find(d.player);
    if (!d.rowInFlight) {
        if (!includeMedals || GetNumMedalsToSubmit() == 0) return false;
        const str elements = medals->second->GenerateServerString(true);
        // Only medals really sent may be marked by the reply.
        const bool sent = SubmitMedalsToServer(elements.c_str(), account, password, remember);
        d.medalsInFlight = sent ? medals->second : nullptr;
        return sent;
    }

    StartRequest("submit");
    // A null or an empty password makes the submission anonymous. The account may still go along
    // as the name shown.
    const bool anonymous = !password || !*password;
    if (anonymous) {
        d.onlineUserName = str();
    } else {
        d.onlineUserName = Text(account);
    }
    const TGkHiscoreRow& row = *d.rowInFlight;
    TXmlNode node("score");
    node.SetAttribute("guid", row.guid.c_str());
    if (account) node.SetAttribute("name", account);
    if (!anonymous) node.SetAttribute("password", password);
    node.SetAttribute("type", d.scoreType.c_str());
    if (d.gameId.length() > 0) node.SetAttribute("game", d.gameId.c_str());
    node.SetAttribute("score", row.score);
    if (row.gameData.length() > 0) node.SetAttribute("data", row.gameData.c_str());
    if (row.version.length() > 0) node.SetAttribute("ver", row.version.c_str());
    str document = str(kXmlDeclaration) + node.AsString();
    // The server data is XML already, so it is placed inside the score element as it is and not
    // set as an attribute.
    if (row.serverData.length() > 0) document = SpliceBefore(document, "</score>", row.serverData);
    // Medals belong to an account, so an anonymous score goes without them. The check for the
    // closing tag makes sure they are noted as in flight only if they can be placed in the
    // document.
    if (includeMedals && !anonymous && GetNumMedalsToSubmit() > 0 && Contains(document, "</score>")) {
        d.medalsInFlight = medals->second;
        // Comes after the server data has been placed, so the medals follow it in front of the
        // closing tag.
        document = SpliceBefore(document, "</score>", medals->second->GenerateServerString(false));
    }
    SendPayload("score", document);
    Remember(account, password, remember);
    return true;
}

bool TGkHiscores::SubmitMedalsToServer(const char* medals, const char* account, const char* password,
                                       bool remember) {
    // Unlike a score, medals cannot be sent without an account and a password pointer.
    if (!medals || !account || !password) return false;
    TGkHiscoresData& d = *mData;
    StartRequest("medals");
    d.onlineUserName = str(account);
    TXmlNode node("medals");
    node.SetAttribute("name", account);
    node.SetAttribute("password", password);
    if (d.gameId.length() > 0) node.SetAttribute("game", d.gameId.c_str());
    const str document = SpliceBefore(str(kXmlDeclaration) + node.AsString(), "</medals>", str(medals));
    SendPayload("medals", document);
    Remember(account, password, remember);
    return true;
}

// Works on the current player and in memory only; the file follows with the next SavePreferences.
// Without `remember`, an account stored earlier is removed.
void TGkHiscores::Remember(const char* account, const char* password, bool remember) {
    if (!remember) {
        ForgetRememberedUser();
        return;
    }
    // The map makes a null slot for a new player, filled right below. An existing entry is kept
    // and gets the new account and password.
    RememberedUser*& user = mData->rememberedUsers[mData->player];
    if (!user) {
        user = new RememberedUser;
        user->player = mData->player;
    }
    user->account = Text(account);
    user->password = Text(password);
}

void TGkHiscores::ForgetRememberedUser() {
    std::map<str, RememberedUser*>::iterator user = mData->rememberedUsers.find(mData->player);
    if (user == mData->rememberedUsers.end()) return;
    delete user->second;
    mData->rememberedUsers.erase(user);
}

// True only for a "hiscore" element with neither a message nor a protocol error in it. The node
// handed back belongs to `document`, which must outlive its use.
bool TGkHiscores::ParseReturnForErrors(TXmlNode* document, TXmlNode** hiscore) {
    mData->lastMessage = str();
    *hiscore = document->GetChild("hiscore");
    if (!*hiscore) {
        WriteDbg("HiScore XML parsing error!\n");
        return false;
    }
    if (TXmlNode* message = (*hiscore)->GetChild("message")) {
        // A message is meant for the player and is kept. A protocol error goes to the debug log
        // only, so the caller falls back on the default text.
        mData->lastMessage = message->GetContent();
        WriteDbg("HiScore User Message: %s\n", mData->lastMessage.c_str());
        return false;
    }
    if (TXmlNode* error = (*hiscore)->GetChild("protocolError")) {
        WriteDbg("HiScore Protocol Error: %s\n", error->GetContent().c_str());
        return false;
    }
    return true;
}

bool TGkHiscores::ParseCategoryData() {
    TGkHiscoresData& d = *mData;
    // Emptied before parsing, so a failed reply leaves no categories rather than old ones.
    d.categories.clear();
    d.categoryCount = 0;
    TXmlNode document;
    document.ParseString(d.reply.c_str());
    TXmlNode* hiscore = nullptr;
    if (!ParseReturnForErrors(&document, &hiscore)) return false;
    TXmlNode* tables = hiscore->GetChild("tables");
    if (!tables) return false;
    tables->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (tables->GetNextChild(&name, &child)) {
        if (!(name == str("table"))) continue;
        d.categories.push_back({child->GetAttribute("table"), child->GetAttribute("name")});
    }
    d.categoryCount = static_cast<int>(d.categories.size());
    return true;
}

bool TGkHiscores::ParseScoreData() {
    TGkHiscoresData& d = *mData;
    // The old rows and the marked row go together; an index kept from the last reply could point
    // at a stranger's row.
    d.onlineTable.rows.clear();
    d.accountRow = -1;
    TXmlNode document;
    document.ParseString(d.reply.c_str());
    TXmlNode* hiscore = nullptr;
    if (!ParseReturnForErrors(&document, &hiscore)) return false;
    TXmlNode* scores = hiscore->GetChild("scores");
    if (!scores) {
        WriteDbg("HiScores parsed incorrectly\n");
        return false;
    }
    scores->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (scores->GetNextChild(&name, &child)) {
        if (!(name == str("score"))) continue;
        TGkHiscoreRow row;
        row.name = child->GetAttribute("name");
        row.gameData = child->GetAttribute("data");
        row.serverData = child->GetAttribute("serverData");
        row.version = child->GetAttribute("ver");
        row.guid = child->GetAttribute("guid");
        row.flag = child->GetAttribute("anonymous") == str("true");
        row.score = child->GetAttribute("score").to_int();
        row.rank = child->GetAttribute("rank").to_int();
        // The first marked row wins. Its index is the row count before the row is added: if the
        // third entry is marked, two rows are present and the index is 2.
        if (d.accountRow < 0 && child->GetAttribute("account") == str("true"))
            d.accountRow = d.onlineTable.GetRowCount();
        d.onlineTable.rows.push_back(row);
    }
    return true;
}

// Returns 1 while the request is running, 0 when the reply was taken in and 2 on failure, in which
// case `text` receives a message. `accepted` is written only for a submission that was answered
// without an error.
int TGkHiscores::GetServerRequestStatus(char* text, unsigned length, bool* accepted) {
    TGkHiscoresData& d = *mData;
    const int status = d.http->GetStatus();
    if (status == 0) return 1;
    // The message helper takes a signed length: 0xFFFFFFFF would turn into -1 there and write
    // nothing, so it is limited first.
    const int textLength = length > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(length);
    if (status != 1) {
        FillInErrorMessage(text, textLength, str(), d.defaultError);
        return 2;
    }
    const char* contents = d.http->GetContents();
    // Stored as a copy of its own, since the parse methods read it from the shared data and it is
    // searched for error texts afterwards.
    d.reply = str(contents ? contents : "");

    if (d.requestKind == kKindScores) {
        if (!ParseScoreData()) {
            // The raw reply is searched because a failed parse may leave no message behind. A text
            // set here replaces one that the server sent.
            if (Contains(d.reply, "Missing required parameter: type")) {
                d.lastMessage = str("Score request failed because game mode is not valid");
            } else if (d.categoryCount == 0) {
                d.lastMessage =
                    str("Score request failed because no category information has been received yet");
            }
            FillInErrorMessage(text, textLength, d.lastMessage, d.defaultError);
            return 2;
        }
    } else if (d.requestKind == kKindTables) {
        if (!ParseCategoryData()) {
            FillInErrorMessage(text, textLength, d.lastMessage, d.defaultError);
            return 2;
        }
    } else {
        TXmlNode document;
        document.ParseString(d.reply.c_str());
        TXmlNode* hiscore = nullptr;
        if (!ParseReturnForErrors(&document, &hiscore)) {
            FillInErrorMessage(text, textLength, d.lastMessage, d.defaultError);
            // The server refused the account, so the stored one is removed and is not offered
            // again for this player.
            if (Contains(d.reply, "hiscore.error.invalidUsernameOrPassword")) ForgetRememberedUser();
            return 2;
        }
        // A reply with a "medals" element answers a submission of medals alone, so no score is
        // marked.
        if (!hiscore->GetChild("medals")) {
            if (d.currentTable) {
                for (TGkHiscoreRow& row : d.currentTable->rows) {
                    // Marks the player's lower scores along with the one sent. Since the best went
                    // out, none of them remains eligible.
                    if (row.name == d.player) row.submitted = true;
                }
            }
            SavePreferences();
            if (accepted) *accepted = hiscore->GetChild("score") != nullptr;
        } else if (accepted) {
            *accepted = false;
        }
        // Set only when medals went with the request, alone or inside a score. It is cleared after
        // marking, so a further poll does not mark medals again.
        if (d.medalsInFlight) {
            d.medalsInFlight->MarkAsSubmitted();
            d.medalsInFlight = nullptr;
        }
    }
    return 0;
}
