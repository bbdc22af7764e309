#include "core/text/fontdata.h"

#include <cstring>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/text/textstate.h"

const char* const TFontData::kDefaultFace = "__DEFAULT";
const char* const TFontData::kDefaultFontFile = "fonts/default.mvec";

namespace {

TFontData* gRegistered = nullptr;

// Faces that fail to open are remembered as the fallback; beyond this many
// distinct such names (markup from players can name any face) they are
// answered without being remembered. A face that loads is always kept: its
// font is held anyway, and loading it again would make a new font each time.
const size_t kMaxFallbackNames = 256;

// Font files larger than this are not fonts of ours.
const long kMaxFontFileSize = 16L * 1024 * 1024;

}  // namespace

TFontData::TFontData() {}
TFontData::~TFontData() {
    if (gRegistered == this) gRegistered = nullptr;
}

TFontData* TFontData::GetInstance() {
    if (gRegistered) return gRegistered;
    static TFontData own;
    return &own;
}

void TFontData::SetInstance(TFontData* cache) { gRegistered = cache; }

TMvecFont* TFontData::BuiltIn() {
    auto it = mFaces.find(str(kDefaultFace));
    if (it != mFaces.end()) return it->second;
    unsigned char* image = new unsigned char[gkDefaultMvecImage_size];
    std::memcpy(image, gkDefaultMvecImage, gkDefaultMvecImage_size);
    mFonts.emplace_back(new TMvecFont(image, gkDefaultMvecImage_size));
    TMvecFont* font = mFonts.back().get();
    mFaces[str(kDefaultFace)] = font;
    return font;
}

TMvecFont* TFontData::Load(const str& face) {
    if (!TTextState::IsDataFaceName(face)) return nullptr;
    TFile file;
    if (!file.Open(face, kFileRead)) return nullptr;
    file.Seek(0, kSeekEnd);
    const long size = file.Tell();
    file.Seek(0, kSeekStart);
    if (size <= 0 || size > kMaxFontFileSize) return nullptr;
    unsigned char* image = new unsigned char[size_t(size)];
    if (file.Read(image, (unsigned long)size) != (unsigned long)size) {
        delete[] image;
        return nullptr;
    }
    std::unique_ptr<TMvecFont> font(new TMvecFont(image, (unsigned long)size));
    // A file that is no font (no glyphs) does not hide the fallback.
    if (font->GetGlyphCount() == 0) return nullptr;
    mFonts.push_back(std::move(font));
    return mFonts.back().get();
}

TMvecFont* TFontData::GetMvec(str face) {
    if (face.length() == 0) face = kDefaultFace;
    auto it = mFaces.find(face);
    if (it != mFaces.end()) return it->second;
    if (face == str(kDefaultFace)) return BuiltIn();

    TMvecFont* font = Load(face);
    if (font) {
        mFaces[face] = font;
        return font;
    }
    // The shared fallback: "fonts/default.mvec" once loaded, else built in.
    const str fallback(kDefaultFontFile);
    auto fb = mFaces.find(fallback);
    if (fb != mFaces.end()) {
        font = fb->second;
    } else {
        font = face == fallback ? nullptr : Load(fallback);
        if (!font) font = BuiltIn();
        if (font) mFaces[fallback] = font;
    }
    if (!font) {
        WriteDbg("Font not found: %s", face.c_str());
        return nullptr;
    }
    if (mFallbackNames < kMaxFallbackNames) {
        mFaces[face] = font;
        ++mFallbackNames;
    }
    return font;
}
