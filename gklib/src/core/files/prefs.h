#ifndef GK_CORE_FILES_PREFS_H
#define GK_CORE_FILES_PREFS_H

#include "core/base/encrypt.h"
#include "core/base/str.h"

#include <cstddef>
#include <map>
#include <vector>

class TFile;

// The persistent, enciphered preference store "user:prefs.dat": named values
// (texts, integers stored as decimal text, byte blocks) in a global section
// and one section per player, grouped by install key so one file can hold
// several installations; only the current install key's sections are seen.
//
// Player index: -1 is the global section, 0, 1, 2, ... the players.
//
// The file is a sequence of chunks {id (4 bytes), payload length (4 bytes,
// little-endian, 1 to 4 MiB), payload}: "IKEY" an install key, "USER" a
// section index (plain), "KVPR" one value; all but "USER" are enciphered
// with the configured key text. The loader stops at the first damaged or
// unknown chunk and keeps what it read. The older XML form is converted on
// load. Saving writes a temporary file beside the old one and renames it
// over it only when every byte is on disk, so a failed save keeps the old file.
// A file that is there but cannot be read (no read permission) is never
// saved over: such a store logs and keeps the file.
class TPrefs : public TEncrypt {
public:
    // Sections above this index cannot be read back; they are not made.
    static const unsigned int kMaxSectionIndex = 1024;
    // The largest payload a chunk may have.
    static const std::size_t kMaxChunkLength = 0x400000;

    explicit TPrefs(bool save);
    ~TPrefs() override;
    TPrefs(const TPrefs&) = delete;
    TPrefs& operator=(const TPrefs&) = delete;

    str GetStr(str name, str defaultValue, int player);
    int GetInt(str name, int defaultValue, int player);
    // 0 when the player's section does not exist (nothing copied); -1 when
    // the name does not; with a null buffer, or a buffer too small, the
    // value's size (nothing copied); otherwise 0 with the value copied.
    int GetBinary(str name, void* buffer, unsigned int bufferSize, int player);

    // Each creates the missing sections up to the player's, replaces a value
    // of the same name and saves when `save` is true. A value too large for
    // one chunk, or a player past the last readable section, is refused.
    void SetStr(str name, str value, int player, bool save);
    void SetInt(str name, int value, int player, bool save);
    void SetBinary(str name, const void* data, unsigned int size, int player, bool save);

    // Removes the player's section; later players move down by one.
    void DeleteUser(unsigned int player);
    int GetNumUsers();

    // Writes the whole store (when this store saves at all). True when the
    // file was replaced, false when it was left as it was (also when the
    // last load found a file it could not read).
    bool SavePrefs();
    void LoadPrefs();
    // Loads the bytes of a preference file (either form) into the store.
    void LoadPrefsFromMemory(const void* data, std::size_t size);

    str GetInstallKey() const { return mInstallKey; }

protected:
    // Writes the file's bytes; the number written. Tests override it to
    // simulate a full disk.
    virtual unsigned long WriteBytes(TFile& file, const void* data, unsigned long count);

private:
    typedef std::vector<unsigned char> Bytes;
    typedef std::map<str, Bytes> Section;
    typedef std::vector<Section> SectionList;

    void LoadChunks(const unsigned char* data, std::size_t size);
    void LoadXMLPrefs(const char* text, std::size_t size);
    void SetCurrent(const str& installKey);
    Section* FindSection(int player);
    bool SetValue(const str& name, Bytes value, int player, bool save);
    void AppendEncrypted(Bytes& out, const char* id, const Bytes& plain);

    std::map<str, SectionList> mStore;
    SectionList* mCurrent = nullptr;
    str mKeyText;
    str mFileName;
    str mInstallKey;
    bool mSave;
    // "install.txt" exists but is empty: the file's first install key wins.
    bool mInstallFromFile = false;
    // The file is there but could not be read: a save would replace what the
    // store never saw, so it saves nothing.
    bool mFileUnread = false;
};

#endif  // GK_CORE_FILES_PREFS_H
