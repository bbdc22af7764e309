/*
 * Keeps preferences in memory as named byte values, grouped by install key and then by section,
 * and loads and saves them as one file. Section 0 serves player -1 and section n + 1 serves player
 * n. The constructor loads and the destructor saves; in between, getters and setters work on the
 * section list that mCurrent points to. Loading accepts a chunked form and an older XML form, and
 * reading the XML form is followed at once by a save in chunks. Saving goes through a temporary
 * file that then replaces the real one.
 */
#include "core/files/prefs.h"

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/files/xmlnode.h"
#include "core/platform/platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A preference file is a few kilobytes; bytes past this are not read (the
// chunk they cut off ends loading, as any damaged chunk does).
const std::size_t kMaxFileSize = 64u * 1024u * 1024u;
// The largest plain payload whose enciphered form fits in one chunk.
const std::size_t kMaxPlainPayload = TPrefs::kMaxChunkLength - 1;

// The caller must have checked that four bytes are there; the same goes for the two bytes of
// ReadLE16.
std::uint32_t ReadLE32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

unsigned int ReadLE16(const unsigned char* p) {
    return static_cast<unsigned int>(p[0]) | static_cast<unsigned int>(p[1]) << 8;
}

// Lowest byte first: 258 is written as 2, 1, 0, 0.
void PutLE32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void PutLE16(std::vector<unsigned char>& out, unsigned int v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// A text's bytes and its NUL.
std::vector<unsigned char> ToVec(const str& text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.c_str());
    std::vector<unsigned char> v(p, p + text.length());
    v.push_back(0);
    return v;
}

// A value's bytes as text, up to the first NUL.
str ToStr(const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) return str();
    return str(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
}

str Lower(str text) {
    text.downcase();
    return text;
}

// Reads a whole virtual file, at most `limit` bytes. False when it cannot
// be opened.
bool ReadWhole(const char* name, int mode, std::size_t limit, std::vector<unsigned char>* out) {
    TFile* file = gk_open(name, static_cast<eFileMode>(mode));
    if (!file) return false;
    unsigned char block[65536];
    while (out->size() < limit) {
        // Asking for no more than what is left under the limit makes the total stop exactly on it.
        // Bytes already in the vector count towards the limit.
        const std::size_t want = std::min(sizeof block, limit - out->size());
        const unsigned long n = gk_read(file, block, want);
        if (n == 0) break;
        out->insert(out->end(), block, block + n);
    }
    gk_close(file);
    return true;
}

// The check word of the older form: every byte, as a signed byte widened to
// 32 bits, shifted left by 8 x (index mod 4) and XORed in.
std::uint32_t CheckWord(const str& text) {
    std::uint32_t word = 0;
    const char* p = text.c_str();
    for (std::size_t i = 0; p[i]; ++i) {
        // The signed widening matters for bytes from 128 up: byte 255 at index 1 XORs in
        // 0xFFFFFF00, not 0xFF00. Plain letters stay in their own place: "AB" gives 0x4241.
        const std::int32_t b = static_cast<signed char>(p[i]);
        word ^= static_cast<std::uint32_t>(b) << (8 * (i % 4));
    }
    return word;
}

// The older form's documents have a root element with an empty name,
// written "<>" ... "</>"; its children are read as the document's own.
void ParseUnnamedRoot(TXmlNode* doc, const char* text, std::size_t size) {
    // The opening "<>" alone is stripped; a closing "</>" stays in the text given to ParseString.
    if (size >= 2 && text[0] == '<' && text[1] == '>') {
        text += 2;
        size -= 2;
    }
    doc->ParseString(text, size);
}

// The element `name` among the document's children or, failing that, among
// the children of its first element.
TXmlNode* FindTopLevel(TXmlNode* doc, const char* name) {
    if (TXmlNode* n = doc->GetChild(name)) return n;
    doc->ResetChildren();
    str childName;
    TXmlNode* first = nullptr;
    if (doc->GetNextChild(&childName, &first) && first) return first->GetChild(name);
    return nullptr;
}

}  // namespace

TPrefs::TPrefs(bool save)
    : TEncrypt(TPlatform::GetConfig(str(TPlatform::kEncryptionKey), str())),
      mKeyText(TPlatform::GetConfig(str(TPlatform::kEncryptionKey), str())),
      mFileName("user:prefs.dat"),
      mSave(save) {
    if (mKeyText.length() == 0) WriteDbg("ERROR: No encryption key set before TPrefs construction!");
    mInstallKey = TPlatform::GetConfig(str(TPlatform::kInstallKey), str());
    if (mInstallKey.length() == 0) mInstallKey = "unknown";
    // Comes last because loading uses the file name, the save flag and the install key set above.
    LoadPrefs();
}

// Values set without an immediate save reach the file here, if saving is allowed.
TPrefs::~TPrefs() { SavePrefs(); }

void TPrefs::SetCurrent(const str& installKey) { mCurrent = &mStore[installKey]; }

// Player -1 maps to index 0 and player 3 to index 4. A section that does not exist gives null and
// is not created, so reading a preference does not add users.
TPrefs::Section* TPrefs::FindSection(int player) {
    if (player < -1 || !mCurrent) return nullptr;
    const std::size_t index = player < 0 ? 0 : static_cast<std::size_t>(player) + 1;
    if (index >= mCurrent->size()) return nullptr;
    return &(*mCurrent)[index];
}

str TPrefs::GetStr(str name, str defaultValue, int player) {
    Section* section = FindSection(player);
    if (!section) return defaultValue;
    const auto it = section->find(name);
    if (it == section->end()) return defaultValue;
    return ToStr(it->second);
}

int TPrefs::GetInt(str name, int defaultValue, int player) {
    // The default travels through GetStr as text and is converted back, so stored and default
    // values share one path.
    return GetStr(name, str::getFormatted("%d", defaultValue), player).to_int();
}

// Gives 0 once the value is copied, -1 when the section lacks the name, and the value's size when
// the buffer is null or too small. A 12-byte value and an 8-byte buffer give 12 with nothing
// copied, so a caller can ask for the size first.
int TPrefs::GetBinary(str name, void* buffer, unsigned int bufferSize, int player) {
    Section* section = FindSection(player);
    if (!section) return 0;
    const auto it = section->find(name);
    if (it == section->end()) return -1;
    const Bytes& value = it->second;
    if (!buffer || value.size() > bufferSize) return static_cast<int>(value.size());
    if (!value.empty()) std::memcpy(buffer, value.data(), value.size());
    return 0;
}

// The setters all end here. False means nothing was changed; true means the value is held in
// memory and says nothing about the outcome of the save.
bool TPrefs::SetValue(const str& name, Bytes value, int player, bool save) {
    // Player n lives in section n + 1, so n must stay below kMaxSectionIndex for that section to
    // be one the file can hold.
    if (player < -1 || (player >= 0 && static_cast<unsigned int>(player) >= kMaxSectionIndex)) {
        WriteDbg("Preference %s: no section for player %d", name.c_str(), player);
        return false;
    }
    // The stored record is a 2-byte name length, the name, its NUL and the value, hence 3 + name +
    // value. The length field counts the NUL and must fit in 16 bits.
    if (name.length() + 1 > 0xFFFF || 3 + name.length() + value.size() > kMaxPlainPayload) {
        WriteDbg("Preference %s is too large to store", name.c_str());
        return false;
    }
    if (!mCurrent) SetCurrent(mInstallKey);
    const std::size_t index = player < 0 ? 0 : static_cast<std::size_t>(player) + 1;
    // Sections in between are created empty: a first value for player 2 in an empty list makes
    // four sections, and GetNumUsers then gives 3.
    if (mCurrent->size() <= index) mCurrent->resize(index + 1);
    (*mCurrent)[index][name] = std::move(value);
    if (save) SavePrefs();
    return true;
}

void TPrefs::SetStr(str name, str value, int player, bool save) {
    SetValue(name, ToVec(value), player, save);
}

void TPrefs::SetInt(str name, int value, int player, bool save) {
    SetValue(name, ToVec(str::getFormatted("%d", value)), player, save);
}

void TPrefs::SetBinary(str name, const void* data, unsigned int size, int player, bool save) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    // Null data stores an empty value, whatever the size says.
    SetValue(name, p ? Bytes(p, p + size) : Bytes(), player, save);
}

// Later players move down by one: deleting player 1 removes section 2, and the former player 2
// becomes player 1. Nothing is saved here.
void TPrefs::DeleteUser(unsigned int player) {
    if (!mCurrent) return;
    const std::size_t index = static_cast<std::size_t>(player) + 1;
    if (index < mCurrent->size()) mCurrent->erase(mCurrent->begin() + static_cast<std::ptrdiff_t>(index));
}

int TPrefs::GetNumUsers() {
    if (!mCurrent || mCurrent->empty()) return 0;
    // Section 0 belongs to player -1 and is not counted as a user.
    return static_cast<int>(mCurrent->size()) - 1;
}

// The first EncryptBinary call has no output buffer and asks how much room is needed; the second
// fills it. The id and length are appended after that succeeds, so a failure leaves no partial
// chunk in the output.
void TPrefs::AppendEncrypted(Bytes& out, const char* id, const Bytes& plain) {
    const unsigned int needed =
        EncryptBinary(plain.data(), static_cast<unsigned int>(plain.size()), nullptr, 0, false);
    Bytes cipher(needed);
    if (EncryptBinary(plain.data(), static_cast<unsigned int>(plain.size()), cipher.data(), needed, false) !=
        0)
        return;
    // GetLastSize refers to the latest call, so it must be read before anything else is
    // enciphered.
    cipher.resize(GetLastSize());
    out.insert(out.end(), id, id + 4);
    PutLE32(out, static_cast<std::uint32_t>(cipher.size()));
    out.insert(out.end(), cipher.begin(), cipher.end());
}

bool TPrefs::SavePrefs() {
    if (!mSave) return false;
    if (mFileUnread) {
        WriteDbg("Preferences not saved: %s could not be read and is kept", mFileName.c_str());
        return false;
    }

    Bytes out;
    // This first key stands apart from the blocks: LoadChunks adopts it as the install key when
    // install.txt is present but empty. The blocks below repeat their own keys.
    AppendEncrypted(out, "IKEY", ToVec(mInstallKey));
    for (const auto& block : mStore) {
        AppendEncrypted(out, "IKEY", ToVec(block.first));
        const SectionList& sections = block.second;
        for (std::size_t index = 0; index < sections.size() && index <= kMaxSectionIndex; ++index) {
            // Written unenciphered, as LoadChunks expects for an id starting with U. Section 3
            // becomes "USER", 2, 0, 0, 0, 3, 0.
            out.insert(out.end(), {'U', 'S', 'E', 'R'});
            PutLE32(out, 2);
            PutLE16(out, static_cast<unsigned int>(index));
            for (const auto& value : sections[index]) {
                const str& name = value.first;
                // Tested again because values read by LoadXMLPrefs go into the store without
                // passing through SetValue.
                if (name.length() + 1 > 0xFFFF || 3 + name.length() + value.second.size() > kMaxPlainPayload)
                    continue;
                Bytes plain;
                plain.reserve(3 + name.length() + value.second.size());
                // Name "vol" with the text "7" gives 4, 0, v, o, l, 0, 7, 0: the length 4 counts
                // the name's NUL, and the last 0 is the text's own.
                PutLE16(plain, static_cast<unsigned int>(name.length() + 1));
                plain.insert(plain.end(), name.c_str(), name.c_str() + name.length() + 1);
                plain.insert(plain.end(), value.second.begin(), value.second.end());
                AppendEncrypted(out, "KVPR", plain);
            }
        }
    }

    // The old file is replaced only once the new one is whole on disk.
    const str temp = mFileName + str(".tmp");
    TFile file;
    if (!file.Open(temp, kFileWrite)) {
        // No room for one more file (inodes), no write access to the folder:
        // as much a failed save as a full disk.
        WriteDbg("Could not save the preferences; the previous file is kept");
        return false;
    }
    bool ok = WriteBytes(file, out.data(), static_cast<unsigned long>(out.size())) == out.size();
    // Flush stands first so that it runs even after a short write. Bytes that were accepted may
    // still fail to reach the disk, so its result counts as well.
    ok = file.Flush() && ok;
    // The file is closed before the replacement, so that no open stream still refers to the
    // temporary file when it is renamed.
    file.Close();
    ok = ok && TFile::Replace(temp, mFileName);
    if (!ok) {
        // std::remove knows nothing of virtual names, so the temporary file's host path is looked
        // up first.
        const str path = TFile::TranslateResource(temp, false);
        if (path.length() > 0) std::remove(path.c_str());
        WriteDbg("Could not save the preferences; the previous file is kept");
    }
    return ok;
}

unsigned long TPrefs::WriteBytes(TFile& file, const void* data, unsigned long count) {
    return file.Write(data, count);
}

void TPrefs::LoadPrefs() {
    mInstallFromFile = false;
    Bytes install;
    // Text in install.txt overrides the configured key. An empty file means the key is to be taken
    // from the preferences file itself, and a missing one keeps the configured key.
    if (ReadWhole("install.txt", kFileReadText, 65536, &install)) {
        const str text = ToStr(install);
        if (text.length() > 0)
            mInstallKey = text;
        else
            mInstallFromFile = true;
    }
    // Keys read from the preferences file are lower-cased too, so without this a key in mixed case
    // would not find its own block.
    mInstallKey = Lower(mInstallKey);
    SetCurrent(mInstallKey);

    mFileUnread = false;
    Bytes file;
    if (!ReadWhole(mFileName.c_str(), kFileRead, kMaxFileSize, &file)) {
        // Missing is the normal first run; there but unreadable must not be
        // replaced by a file holding only what is set from now on.
        const str path = TFile::TranslateResource(mFileName, false);
        // Locations starting with '@' or '&' are pack entries and memory blocks, not host paths,
        // so they are not tested on the disk.
        if (path.length() > 0 && path[0] != '@' && path[0] != '&' && gkPathExists(path.c_str())) {
            mFileUnread = true;
            WriteDbg("The preferences file %s cannot be read; it is kept and will not be saved over",
                     mFileName.c_str());
        }
        return;
    }
    LoadPrefsFromMemory(file.data(), file.size());
}

void TPrefs::LoadPrefsFromMemory(const void* data, std::size_t size) {
    if (!mCurrent) SetCurrent(mInstallKey);
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!bytes || size == 0) return;
    // A chunked file must begin with the letter I, so a leading "<>" tells the two forms apart.
    // Either way the loaded values are laid over what the store already holds; nothing is cleared
    // first.
    if (size >= 2 && bytes[0] == '<' && bytes[1] == '>') {
        LoadXMLPrefs(reinterpret_cast<const char*>(bytes), size);
        SavePrefs();
        return;
    }
    LoadChunks(bytes, size);
}

// Walks chunks of a 4-byte id, a 32-bit length and a payload. The first chunk that does not hold
// up ends the loading, and values stored before it stay.
void TPrefs::LoadChunks(const unsigned char* data, std::size_t size) {
    std::size_t position = 0;
    bool first = true;
    str blockKey;
    long user = -1;
    Bytes plain;

    // The position does not pass the size, so the subtraction cannot wrap. Fewer than 8 bytes at
    // the end hold no chunk header and are ignored.
    while (size - position >= 8) {
        const unsigned char* id = data + position;
        const std::uint32_t length = ReadLE32(data + position + 4);
        position += 8;
        // Comparing the length with what is left, rather than adding it to the position, keeps a
        // huge length from overflowing the sum.
        if (length == 0 || length > kMaxChunkLength || length > size - position) return;
        const unsigned char* payload = data + position;
        position += length;

        if (id[0] == 'U') {
            plain.assign(payload, payload + length);
        } else {
            plain.resize(length);
            if (DecryptBinary(payload, length, plain.data(), length, false) != 0) return;
            const unsigned int plainLength = GetLastSize();
            if (plainLength == 0 || plainLength > length) return;
            plain.resize(plainLength);
        }

        // The opening chunk must be a key. It replaces the install key just when install.txt was
        // empty, but it also names the block for any sections that follow before another key.
        if (first) {
            if (id[0] != 'I') return;
            first = false;
            blockKey = Lower(ToStr(plain));
            if (mInstallFromFile) {
                mInstallKey = blockKey;
                SetCurrent(mInstallKey);
            }
            continue;
        }

        switch (id[0]) {
            case 'I':
                blockKey = Lower(ToStr(plain));
                // A new block has no section chosen yet, so a value that comes before its USER
                // chunk is refused below.
                user = -1;
                break;
            case 'U': {
                if (plain.size() < 2) return;
                const unsigned int index = ReadLE16(plain.data());
                // The index comes from the file and sets the size of the resize below, so it is
                // bounded first.
                if (index > kMaxSectionIndex) return;
                SectionList& sections = mStore[blockKey];
                if (sections.size() <= index) sections.resize(index + 1);
                user = static_cast<long>(index);
                break;
            }
            case 'K': {
                // A value needs a section chosen by an earlier USER chunk of the same block.
                if (plain.size() < 2 || user < 0) return;
                const unsigned int nameField = ReadLE16(plain.data());
                if (nameField == 0) return;
                const std::size_t n = nameField - 1;
                // A name field of 4 means n = 3 letters; with 2 length bytes and the NUL the value
                // starts at byte 6, which is n + 3. A record of exactly that size holds an empty
                // value.
                if (plain.size() < n + 3) return;
                SectionList& sections = mStore[blockKey];
                if (static_cast<std::size_t>(user) >= sections.size()) return;
                const str name(reinterpret_cast<const char*>(plain.data() + 2),
                               static_cast<unsigned long>(n));
                // A name that occurs twice in a section keeps the later value.
                sections[static_cast<std::size_t>(user)][name] =
                    Bytes(plain.begin() + static_cast<std::ptrdiff_t>(n + 3), plain.end());
                break;
            }
            default:
                return;
        }
    }
}

void TPrefs::LoadXMLPrefs(const char* text, std::size_t size) {
    TXmlNode outer;
    ParseUnnamedRoot(&outer, text, size);

    TXmlNode inner;
    TXmlNode* doc = &outer;
    // With a key set, the real document is enciphered inside data1, and data2 holds its check word
    // in decimal. Without a key the outer document is read directly.
    if (mKeyText.length() != 0) {
        TXmlNode* data1 = FindTopLevel(&outer, "data1");
        TXmlNode* data2 = FindTopLevel(&outer, "data2");
        if (!data1 || !data2) return;
        const str innerText = DecryptStr(data1->GetAttribute("data"));
        const str check = data2->GetAttribute("data");
        const long long expected = std::strtoll(check.c_str(), nullptr, 10);
        // Narrowing to 32 bits lets the word be written signed or unsigned: -1 and 4294967295 both
        // match 0xFFFFFFFF. A mismatch stops before anything is stored.
        if (check.length() == 0 || static_cast<std::uint32_t>(expected) != CheckWord(innerText)) return;
        ParseUnnamedRoot(&inner, innerText.c_str(), innerText.length());
        doc = &inner;
    }

    // The install elements may sit directly in the document or one level down, under its first
    // element; holder is whichever level has them.
    TXmlNode* holder = doc->GetChild("install") ? doc : nullptr;
    if (!holder) {
        doc->ResetChildren();
        str name;
        TXmlNode* first = nullptr;
        if (doc->GetNextChild(&name, &first) && first && first->GetChild("install")) holder = first;
    }
    if (!holder) return;

    bool firstInstall = true;
    holder->ResetChildren();
    str name;
    TXmlNode* install = nullptr;
    while (holder->GetNextChild(&name, &install)) {
        if (!(name == str("install"))) continue;
        const str key = Lower(install->GetAttribute("gkinstallkey"));
        // Matches the chunked form: the first install met gives the key when install.txt was
        // empty.
        if (firstInstall && mInstallFromFile) mInstallKey = key;
        firstInstall = false;

        SectionList& sections = mStore[key];
        install->ResetChildren();
        str sectionName;
        TXmlNode* sectionNode = nullptr;
        std::size_t index = 0;
        // The section number is the element's place among its siblings; its name is not looked at.
        // The third element becomes index 2, which is player 1.
        while (install->GetNextChild(&sectionName, &sectionNode) && index <= kMaxSectionIndex) {
            // Done before the attributes are read, so a section without values still keeps its
            // place.
            if (sections.size() <= index) sections.resize(index + 1);
            sectionNode->ResetAttributes();
            str valueName;
            str value;
            while (sectionNode->GetNextAttribute(&valueName, &value))
                sections[index][valueName] = ToVec(value);
            ++index;
        }
    }
    // The install key may have changed in the loop, so the current section list is chosen again.
    SetCurrent(mInstallKey);
}
