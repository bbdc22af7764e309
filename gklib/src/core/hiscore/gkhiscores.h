// TGkHiscores: the hiscore manager.
//
// It keeps one local score table per score type (the game's mode names),
// the medals of each player and the online accounts players chose to have
// remembered, stores them in the enciphered score file "user:hiscore.dat",
// and talks to the score server over HTTP (TSimpleHttp). One per process:
// the game's settings create it with saving on, tell it the current player
// (property 1) and score type (property 2) and delete it at shutdown. Main
// thread only.
//
// Texts go out through buffers the caller supplies with their length: a
// text is cut to length - 1 bytes and always ends with a NUL; a length of 0
// writes nothing. Queries without data return false (or 0) and write
// nothing.
//
// The score file: the XML text below plus its NUL, enciphered (Blowfish in
// ECB mode, count padding) under configuration "encryptionkey", followed by
// an 8-byte block: the 4-byte XOR checksum of the enciphered body (byte i
// into c[i mod 4]), enciphered the same way. The text is
// "<?xml version=\"1.0\"?>\n" and, each written by TXmlNode::AsString, one
// `user` element per remembered account (player, name, pass), one `score`
// element per local table (name; `row` children with rank, score, submit and,
// when not empty, guid, name, gameData, serverData, version) and one
// `medals` element per medal list (user; `medal` children with medalname,
// type, mode, gameData, submit). It is written to a new file readable by the
// player alone, which then replaces the old one, so a failed save keeps the
// old file. A file that is short, damaged or fails its checksum is ignored.
//
// The server: every request is a GET of the server address (built in, or
// the first line of "hiscoreserver.txt" in the working directory) with
// percent-encoded arguments; submissions carry their document enciphered
// under the same key, in Base64. One request at a time: starting one
// abandons the previous. GetServerRequestStatus is polled until it reports
// completion or failure.
#ifndef GK_CORE_HISCORE_GKHISCORES_H
#define GK_CORE_HISCORE_GKHISCORES_H

#include <cstddef>

#include "core/base/str.h"

class TGkHiscoresData;
class TXmlNode;

// Language sent with every request unless "hiscore.xml" fixes another.
extern const char* const HISORE_DEFAULT_LANGUAGE;
// The built-in address of the score server (a build setting).
extern const char* const HISCORE_SERVER_URL;
// The settings file (under "::", the resources folder).
extern const char* const HISCORE_SETTINGS_FILE;
// A plain file of the working directory whose first line replaces the
// server address.
extern const char* const DEBUG_SERVER_FILE;
// The score file.
extern const char* const HISCORE_PREF_FILE;

class TGkHiscores {
public:
    enum EProperty { kLanguage = 0, kPlayerName = 1, kScoreType = 2 };
    enum EUserScore { kEligibleScore = 0, kGlobalScore = 1 };

    // The largest score file read.
    static const std::size_t kMaxScoreFileSize = 16u * 1024u * 1024u;

    // Reads the key (a debug line when there is none), makes the data,
    // takes the game id ("gkgamehandle", else "gamename") and the version,
    // loads the score file and "hiscore.xml", then "hiscoreserver.txt".
    // With `save` false the score file is never written.
    explicit TGkHiscores(bool save);
    // Frees everything; nothing is saved.
    ~TGkHiscores();
    TGkHiscores(const TGkHiscores&) = delete;
    TGkHiscores& operator=(const TGkHiscores&) = delete;

    // 0 language (ignored while "hiscore.xml" fixes it), 1 player name
    // (also forgets the online user name), 2 score type; others ignored.
    void SetProperty(EProperty property, str value);

    // Records a score of the current player in the local table of the
    // current score type and saves the file (also when nothing was
    // recorded). With onePerUser the player keeps one row: a lower new score
    // is dropped, a higher one replaces the old row and keeps its guid. A
    // table holds at most 500 rows; a new row goes after older rows of the
    // same score; equal scores share a rank. Null texts are stored empty.
    void LogScore(int score, bool onePerUser, const char* gameData, const char* serverData);
    void RecordScore(int score, bool onePerUser, const char* gameData, const char* serverData);

    // Rows of the current local table (0 without one) or of the online table.
    int GetScoreCount(bool local);
    // One row's fields into the outputs given; false when the index is
    // outside the table.
    bool GetScore(bool local, int index, int* rank, char* name, unsigned nameLength, bool* flag, int* score,
                  char* gameData, unsigned gameDataLength);
    // 0: GetUserEligibleScore, 1: GetUserGlobalScore, others false.
    bool GetUserBestScore(EUserScore kind, int* score, int* rank, char* gameData, unsigned length);
    // The player's best score of the current table not yet submitted.
    bool GetUserEligibleScore(int* score, int* rank, char* gameData, unsigned length);
    // The player's row in the online table: the row the server marked as
    // the account's, else a row of the player's account name whose guid is
    // one of the player's local rows that score at least as much.
    bool GetUserGlobalScore(int* score, int* rank, char* gameData, unsigned length);
    // The current player's remembered account; false when there is none.
    bool GetRememberedUserInfo(str* account, str* password);
    // Unsubmitted medals of the current player.
    int GetNumMedalsToSubmit();

    // Server requests (polled with GetServerRequestStatus).
    void RequestCategoryInformation();
    int GetCategoryCount();
    bool GetCategoryName(int index, char* text, unsigned length);
    void RequestScores(int categoryIndex);
    // Submits the player's best unsubmitted score; false when there is
    // none (nothing is sent). An empty password submits anonymously.
    // remember false forgets the player's account, true remembers it.
    bool SubmitScore(str account, str password, bool remember);
    bool SubmitDataToServer(const char* account, const char* password, bool remember, bool includeMedals);
    bool SubmitMedalsToServer(const char* medals, const char* account, const char* password, bool remember);
    // 1 running, 0 completed, 2 failed with the error text in `text`.
    // `accepted` (when given) is written only when a submission completes.
    int GetServerRequestStatus(char* text, unsigned length, bool* accepted);

    // The score file (saved only when the manager saves).
    void SavePreferences();
    void LoadPreferences();
    // The reader of LoadPreferences over the bytes of a score file.
    void LoadScoreData(const void* data, std::size_t size);
    void LoadSettings();

private:
    str BuildScoreText();
    void ParseRememberedUserPreferences(TXmlNode* node);
    void ParseSavedLocalScores(TXmlNode* node);
    void ParseSavedMedals(TXmlNode* node);

    void StartRequest(const char* action);
    void SendPayload(const char* name, const str& document);
    void Remember(const char* account, const char* password, bool remember);
    void ForgetRememberedUser();
    bool ParseReturnForErrors(TXmlNode* document, TXmlNode** hiscore);
    bool ParseCategoryData();
    bool ParseScoreData();

    TGkHiscoresData* mData;
};

// Copies the message when it is not empty, else the default error when that
// is not empty, else "Unable to connect to server. Please try again later.".
void FillInErrorMessage(char* text, int length, str message, str defaultError);

#endif  // GK_CORE_HISCORE_GKHISCORES_H
