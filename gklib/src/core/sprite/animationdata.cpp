/*
 * Turns animation descriptions into TAnimationData and back. Load finds the file, picks the XML or
 * the ".anm" reader by name, and sets the directory last because both readers begin with Clear.
 * ReadAnmFile only brings the bytes into memory; ReadAnm decodes them through TAnmReader, whose
 * damage mark stays set, so that fields can be read in a row and checked afterwards. WriteAnm
 * produces the same layout through TAnmWriter. The queries at the end work on mFrames alone and
 * accept frame numbers outside the animation.
 */
#include "core/sprite/animationdata.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/files/xmlnode.h"

namespace {

// The smallest frame record of each version: six ints, the alpha from
// version 2 on, six floats, an empty name and an anchor count.
std::size_t MinimumFrameSize(int version) { return 6 * 4 + (version >= 2 ? 4 : 0) + 6 * 4 + 4 + 4; }

// An anchor takes at least x, y and the length of an empty name, 12 bytes.
const std::size_t kMinimumAnchorSize = 4 + 4 + 4;

// Reads the ".anm" fields from memory. Every read checks the bytes left; the
// first one that finds too few marks the input damaged and every later read
// gives 0 or an empty text.
class TAnmReader {
public:
    // Only the pointer is kept, so the bytes must outlive the reader.
    TAnmReader(const unsigned char* data, std::size_t size) : mData(data), mSize(size) {}

    bool Damaged() const { return mDamaged; }
    // mPos moves only after Have has confirmed the bytes, so it stays at or below mSize and this
    // subtraction cannot wrap.
    std::size_t Left() const { return mSize - mPos; }

    bool Tag(const char* tag) {
        if (!Have(4)) return false;
        const bool same = std::memcmp(mData + mPos, tag, 4) == 0;
        // The four bytes are consumed even when the tag differs; a mismatch is not damage, and the
        // caller decides what it means.
        mPos += 4;
        return same;
    }

    uint32_t U32() {
        if (!Have(4)) return 0;
        const unsigned char* p = mData + mPos;
        mPos += 4;
        // Putting the value together byte by byte gives the same result on any host byte order and
        // alignment. The casts come before the shifts so that a high top byte is not shifted into
        // the sign of an int.
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }

    int32_t I32() { return static_cast<int32_t>(U32()); }

    float F32() {
        const uint32_t bits = U32();
        float value;
        // Copying the bits reinterprets them as a float without breaking the aliasing rules.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    str Text() {
        const uint32_t length = U32();
        // A length with the top bit set counts as an empty text, not as damage, and reading goes
        // on right after the length field.
        if (length == 0 || (length & 0x80000000u)) return str();
        if (!Have(length)) return str();
        str text(reinterpret_cast<const char*>(mData + mPos), length);
        mPos += length;
        return text;
    }

    // A count of records of at least `recordSize` bytes each: below 1 gives
    // 0; more than the bytes left could hold marks the input damaged.
    int Count(std::size_t recordSize) {
        const int32_t count = I32();
        if (count < 1) return 0;
        // Dividing the bytes left avoids the overflow that count * recordSize could have. A
        // version 2 frame needs at least 60 bytes, so with 600 bytes left a count of 10 passes and
        // 11 is damage. Callers can therefore reserve memory for the count without a forged number
        // asking for more than the input could fill.
        if (static_cast<std::size_t>(count) > Left() / recordSize) {
            mDamaged = true;
            return 0;
        }
        return count;
    }

private:
    bool Have(std::size_t count) {
        // The mark is sticky: after one failed read even a smaller one that would fit is refused,
        // so later fields cannot be taken from the wrong position. Comparing with Left() rather
        // than adding to mPos keeps a huge count from wrapping.
        if (mDamaged || count > Left()) {
            mDamaged = true;
            return false;
        }
        return true;
    }

    const unsigned char* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
    bool mDamaged = false;
};

// Collects the ".anm" fields in mOut, mirroring TAnmReader: each write here must have the same
// width and byte order as the read there.
class TAnmWriter {
public:
    void Tag(const char* tag) { mOut.append(tag, 4); }
    void U32(uint32_t v) {
        // The lowest byte goes out first: 258 becomes 02 01 00 00.
        for (int i = 0; i < 4; ++i) mOut.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void Text(const str& s) {
        // The length goes first and no terminator follows, so "abc" takes 7 bytes.
        U32(s.length());
        mOut.append(s.c_str(), s.length());
    }
    std::string mOut;
};

// Differences of values read from files wrap instead of overflowing.
int32_t Minus(int32_t a, int32_t b) {
    // Unsigned subtraction is defined for every input, where the signed one is not: 0 minus
    // -2147483648 comes back as -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int Int(const TXmlNode* node, const char* name) { return node->GetAttribute(name).to_int(); }

float Float(const TXmlNode* node, const char* name) {
    return static_cast<float>(std::strtod(node->GetAttribute(name).c_str(), nullptr));
}

// Up to six numbers separated by single spaces into a..f; the values the
// text does not reach stay 0.
void ReadTransform(const str& text, float* transform) {
    // The zeros also replace the kNoTransform marker in the first value, so a short text still
    // counts as a transform. "1 0 0 1 5" gives a..e as written and f = 0.
    for (int i = 0; i < 6; ++i) transform[i] = 0.0f;
    unsigned int at = 0;
    for (int i = 0; i < 6; ++i) {
        transform[i] = static_cast<float>(std::strtod(text.c_str() + at, nullptr));
        // strtod stops at the space by itself; the search only finds where the next number starts,
        // and no further space means this was the last one.
        const unsigned int space = text.find(' ', 0, at);
        if (space == str::kNotFound) break;
        at = space + 1;
    }
}

// Calls `read` with every child of `node` named `name`, in document order;
// children with other names are skipped.
template <class Read>
void ForEachChild(TXmlNode* node, const char* name, Read read) {
    str childName;
    TXmlNode* child = nullptr;
    // The walk's position belongs to the node, so it is rewound first; an earlier walk would
    // otherwise leave children out.
    node->ResetChildren();
    while (node->GetNextChild(&childName, &child)) {
        if (childName == str(name)) read(child);
    }
}

// One "frame" element; registration point and transform default to the
// previous frame's (the first keeps (0, 0) and no transform), the alpha to 1.
TAnimationData::TFrame ReadFrame(TXmlNode* node, const TAnimationData::TFrame* previous) {
    TAnimationData::TFrame frame;
    frame.x = Int(node, "x");
    frame.y = Int(node, "y");
    frame.width = Int(node, "w");
    frame.height = Int(node, "h");
    frame.name = node->GetAttribute("name");
    // Alpha is not inherited: a frame without it is opaque even after a translucent one.
    frame.alpha = node->GetAttribute("alpha").length() > 0 ? Float(node, "alpha") : 1.0f;
    // regx decides for both coordinates; a frame giving only regy has it ignored and takes the
    // previous point.
    if (node->GetAttribute("regx").length() > 0) {
        frame.regX = Int(node, "regx");
        frame.regY = Int(node, "regy");
    } else if (previous) {
        frame.regX = previous->regX;
        frame.regY = previous->regY;
    }
    const str xform = node->GetAttribute("xform");
    if (xform.length() > 0) {
        ReadTransform(xform, frame.transform);
    } else if (previous) {
        // The marker is copied along with the values, so a predecessor without a transform hands
        // on "no transform".
        std::memcpy(frame.transform, previous->transform, sizeof frame.transform);
    }
    ForEachChild(node, "anchor", [&frame](TXmlNode* anchor) {
        TAnimationData::TAnchor a;
        a.name = anchor->GetAttribute("name");
        a.x = Int(anchor, "x");
        a.y = Int(anchor, "y");
        frame.anchors.push_back(a);
    });
    return frame;
}

}  // namespace

str ReadString(TFile* file) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    if (!file || gk_read(file, bytes, 4) != 4) return str();
    const uint32_t length = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                            (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    if (length == 0 || (length & 0x80000000u)) return str();
    const long left = file->Size() - file->Tell();
    // The length is compared with the rest of the file before the buffer is allocated, so a
    // damaged length cannot ask for up to 2 GB.
    if (left < 0 || static_cast<unsigned long>(left) < length) {
        gk_seek(file, 0, kSeekEnd);
        return str();
    }
    std::vector<char> text(length);
    const unsigned long got = gk_read(file, text.data(), length);
    // Only the bytes really read go into the text, should the read come up short.
    return str(text.data(), got);
}

// mFileName is left alone on purpose: the readers call this first and still name the file in their
// log lines.
void TAnimationData::Clear() {
    mSequenceName = str();
    mSource = str();
    mImage = str();
    mMask = str();
    mDirectory = str();
    mScript = str();
    mSheetRegX = mSheetRegY = mCellWidth = mCellHeight = 0;
    mFrames.clear();
}

bool TAnimationData::Load(str fileName) {
    Clear();
    mFileName = fileName;
    str found;
    // The exact name wins, then XML: for "hero" with both "hero.xml" and "hero.anm" present, the
    // XML is read.
    if (TFile::Exists(fileName)) {
        found = fileName;
    } else if (TFile::Exists(fileName + ".xml")) {
        found = fileName + ".xml";
    } else if (TFile::Exists(fileName + ".anm")) {
        found = fileName + ".anm";
    } else {
        return false;
    }
    // Only the copy is lowered for the test; the file is opened under its found spelling, which
    // matters where file names are case-sensitive.
    str lower = found;
    lower.downcase();
    bool parsed;
    if (lower.find(str(".xml")) != str::kNotFound) {
        TXmlNode document;
        document.ParseFile(found.c_str());
        parsed = ReadXml(document);
    } else if (lower.find(str(".anm")) != str::kNotFound) {
        parsed = ReadAnmFile(found);
    } else {
        return false;
    }
    if (!parsed) return false;
    const unsigned int slash = fileName.find('/', str::kReverse);
    const unsigned int backslash = fileName.find('\\', str::kReverse);
    // Either kind of separator may occur, and the later one ends the folder part.
    unsigned int last = str::kNotFound;
    if (slash != str::kNotFound) last = slash;
    if (backslash != str::kNotFound && (last == str::kNotFound || backslash > last)) last = backslash;
    // The separator stays on the directory, so an image name can be appended directly:
    // "anims/hero" gives "anims/". A name without a separator gives an empty directory.
    mDirectory = last == str::kNotFound ? str() : fileName.substr(0, static_cast<int>(last + 1));
    return true;
}

bool TAnimationData::ReadXml(const TXmlNode& document) {
    Clear();
    const TXmlNode* sequence = document.GetChild("sequence");
    if (!sequence) {
        WriteDbg("Animation %s does not contain a sequence node", mFileName.c_str());
        return false;
    }
    // From here on a missing part only clears this flag and parsing goes on, so one run logs each
    // missing part. What was read stays in place on failure, unlike in ReadAnm.
    bool ok = true;
    mSequenceName = sequence->GetAttribute("name");
    mSource = sequence->GetAttribute("source");

    if (const TXmlNode* img = sequence->GetChild("img")) {
        if (img->GetAttribute("regx").length() > 0) {
            mSheetRegX = Int(img, "regx");
            mSheetRegY = Int(img, "regy");
        }
        mCellWidth = Int(img, "w");
        mCellHeight = Int(img, "h");
        mImage = img->GetAttribute("name");
        mMask = img->GetAttribute("mask");
    } else {
        WriteDbg("Animation %s does not contain an img node", mFileName.c_str());
        ok = false;
    }

    TXmlNode* framelist = sequence->GetChild("framelist");
    if (!framelist) {
        WriteDbg("Animation %s does not contain a framelist node", mFileName.c_str());
        ok = false;
    } else {
        ForEachChild(framelist, "frame", [this](TXmlNode* node) {
            // The pointer to the last frame is used only inside ReadFrame, which returns before
            // push_back can move the vector's storage.
            mFrames.push_back(ReadFrame(node, mFrames.empty() ? nullptr : &mFrames.back()));
        });
        if (mFrames.empty()) {
            WriteDbg("Animation %s does not contain any frames!", mFileName.c_str());
            ok = false;
        }
    }

    if (const TXmlNode* script = sequence->GetChild("script")) {
        const str text = script->GetAttribute("luascript");
        // A script element replaces the default even when its text is empty; the default is only
        // for a missing element.
        mScript = text.length() > 0 ? text : script->GetContent();
    } else {
        mScript = DefaultScript(GetNumFrames());
    }
    return ok;
}

bool TAnimationData::ReadAnmFile(str name) {
    TFile* file = gk_open(name.c_str(), kFileRead);
    if (!file) return false;
    const long size = file->Size();
    std::vector<unsigned char> bytes;
    // The size is checked before the buffer grows. An empty file leaves the buffer empty, and
    // ReadAnm then reports it as damaged.
    if (size > 0 && static_cast<unsigned long>(size) <= kMaxAnmSize) {
        bytes.resize(static_cast<std::size_t>(size));
        // Shrinking to the count really read makes a short read look like a truncated file to
        // ReadAnm.
        bytes.resize(gk_read(file, bytes.data(), bytes.size()));
    }
    gk_close(file);
    if (size > 0 && static_cast<unsigned long>(size) > kMaxAnmSize) {
        WriteDbg("Animation %s is damaged", mFileName.c_str());
        return false;
    }
    return ReadAnm(bytes.data(), bytes.size());
}

bool TAnimationData::ReadAnm(const unsigned char* data, std::size_t size) {
    Clear();
    TAnmReader in(data, size);
    // Each section is read only if the tag before it matched. A wrong tag ends the parse without a
    // log line, while running out of bytes sets the reader's mark, which is logged near the end.
    bool ok = in.Tag("ANIM");
    int version = 0;
    if (ok) {
        in.U32();
        version = in.I32();
        mSequenceName = in.Text();
        mSource = in.Text();
        ok = in.Tag("IMGN");
    }
    if (ok) {
        mSheetRegX = in.I32();
        mSheetRegY = in.I32();
        mCellWidth = in.I32();
        mCellHeight = in.I32();
        // Version 1 has 16 more bytes here; without skipping them the image length would be read
        // from the wrong place.
        if (version == 1) {
            for (int i = 0; i < 4; ++i) in.U32();
        }
        mImage = in.Text();
        mMask = in.Text();
        ok = in.Tag("FRMS");
    }
    if (ok) {
        const int count = in.Count(MinimumFrameSize(version));
        mFrames.reserve(static_cast<std::size_t>(count));
        // Testing the mark in the loop stops at the first truncated frame instead of adding empty
        // ones up to the count.
        for (int i = 0; i < count && !in.Damaged(); ++i) {
            TFrame frame;
            frame.regX = in.I32();
            frame.regY = in.I32();
            frame.x = in.I32();
            frame.y = in.I32();
            frame.width = in.I32();
            frame.height = in.I32();
            // The version decides whether the field exists, and MinimumFrameSize must agree with
            // it: 56 bytes for version 1, 60 from version 2 on.
            frame.alpha = version >= 2 ? in.F32() : 1.0f;
            for (float& value : frame.transform) value = in.F32();
            frame.name = in.Text();
            const int anchors = in.Count(kMinimumAnchorSize);
            frame.anchors.reserve(static_cast<std::size_t>(anchors));
            for (int a = 0; a < anchors && !in.Damaged(); ++a) {
                TAnchor anchor;
                anchor.x = in.I32();
                anchor.y = in.I32();
                anchor.name = in.Text();
                frame.anchors.push_back(anchor);
            }
            mFrames.push_back(frame);
        }
        // The script is optional: the end of the file, or any other tag,
        // means none.
        if (!in.Damaged() && in.Left() >= 4 && in.Tag("SCRP")) {
            // Looking at Left() before the tag keeps one to three trailing bytes from counting as
            // damage; they mean no script. A script cut short does set the mark and is caught
            // below.
            mScript = in.Text();
        } else if (!in.Damaged()) {
            mScript = DefaultScript(GetNumFrames());
        }
    }
    if (in.Damaged()) {
        WriteDbg("Animation %s is damaged", mFileName.c_str());
        ok = false;
    }
    // A half-read frame may already be in mFrames, so a failure drops everything but the file
    // name.
    if (!ok) Clear();
    return ok;
}

std::string TAnimationData::WriteAnm() const {
    TAnmWriter out;
    out.Tag("ANIM");
    out.U32(0);
    // Version 2 tells the reader to expect an alpha in each frame and no extra values after the
    // cell size, so this number and the fields below must change together.
    out.I32(2);
    out.Text(mSequenceName);
    out.Text(mSource);
    out.Tag("IMGN");
    out.I32(mSheetRegX);
    out.I32(mSheetRegY);
    out.I32(mCellWidth);
    out.I32(mCellHeight);
    out.Text(mImage);
    out.Text(mMask);
    out.Tag("FRMS");
    out.I32(GetNumFrames());
    for (const TFrame& frame : mFrames) {
        out.I32(frame.regX);
        out.I32(frame.regY);
        out.I32(frame.x);
        out.I32(frame.y);
        out.I32(frame.width);
        out.I32(frame.height);
        out.F32(frame.alpha);
        // A frame without a transform writes kNoTransform as its first value. That number is exact
        // in a float, so the comparison in HasTransform still works after reading it back.
        for (float value : frame.transform) out.F32(value);
        out.Text(frame.name);
        out.I32(static_cast<int32_t>(frame.anchors.size()));
        for (const TAnchor& anchor : frame.anchors) {
            out.I32(anchor.x);
            out.I32(anchor.y);
            out.Text(anchor.name);
        }
    }
    // The tag is written even for an empty script; leaving it out would make ReadAnm put in the
    // default script.
    out.Tag("SCRP");
    out.Text(mScript);
    return out.mOut;
}

str TAnimationData::DefaultScript(int frameCount) {
    std::string script("function DoAnim()\n");
    script += "    delay(60);\n";
    if (frameCount > 0) {
        script += "    frames{";
        // The longest piece is a comma, ten digits and the terminator, 12 characters.
        char number[16];
        for (int i = 1; i <= frameCount; ++i) {
            // The script counts frames from 1, whereas mFrames counts from 0: three frames give
            // "frames{1,2,3};".
            std::snprintf(number, sizeof number, i == 1 ? "%d" : ",%d", i);
            script += number;
        }
        script += "};\n";
    }
    script += "end\n";
    return str(script.c_str(), script.size());
}

TPoint TAnimationData::GetRegistrationPoint(int frame) const {
    if (!IsFrame(frame)) return TPoint(0, 0);
    return TPoint(mFrames[frame].regX, mFrames[frame].regY);
}

bool TAnimationData::GetAnchorPoint(int frame, str name, int* x, int* y) const {
    // On failure x and y are left untouched, so the caller must check the result before using
    // them.
    if (!IsFrame(frame)) return false;
    for (const TAnchor& anchor : mFrames[frame].anchors) {
        if (anchor.name == name) {
            if (x) *x = anchor.x;
            if (y) *y = anchor.y;
            return true;
        }
    }
    return false;
}

TRect TAnimationData::GetBoundingBox(int frame) const {
    if (!IsFrame(frame)) return TRect();
    const TFrame& f = mFrames[frame];
    // The box is relative to the registration point: a 32 x 48 frame registered at (10, 20) gives
    // (-10, -20, 22, 28).
    return TRect(Minus(0, f.regX), Minus(0, f.regY), Minus(f.width, f.regX), Minus(f.height, f.regY));
}

TRect TAnimationData::GetAnimationBoundingBox() const {
    // Starting with frame 0 instead of an empty box keeps a zero rectangle out of the union;
    // without frames GetBoundingBox returns the default box.
    TRect box = GetBoundingBox(0);
    for (int i = 1; i < GetNumFrames(); ++i) {
        box.Union(box, GetBoundingBox(i));
    }
    return box;
}
