#ifndef GK_CORE_TEXT_FONTDATA_H
#define GK_CORE_TEXT_FONTDATA_H

// TFontData: the font cache of the text layout. Each ".mvec" face is loaded
// once and kept until the cache is destroyed (the platform data owns the
// process's cache), so glyph programs stay valid as keys of the
// rasteriser's span cache.
//
// "__DEFAULT" is the built-in face. Any other face is a data file name
// ("fonts/title.mvec"); a face that is not a plain name inside the data
// folder, or that cannot be read, answers "fonts/default.mvec", or, failing
// that, the built-in face. Such a face is remembered as a reference to the
// shared fallback, so asking again costs nothing (only the first 256 such
// names are: any more are answered each time without being kept). A face
// that loads is always remembered.

#include <map>
#include <memory>
#include <vector>

#include "core/base/str.h"
#include "core/text/mvecfont.h"

class TFontData {
public:
    static const char* const kDefaultFace;      // "__DEFAULT"
    static const char* const kDefaultFontFile;  // "fonts/default.mvec"

    TFontData();
    ~TFontData();

    TFontData(const TFontData&) = delete;
    TFontData& operator=(const TFontData&) = delete;

    // The cache the text layout uses: the one registered by the platform data,
    // else one of the process's own.
    static TFontData* GetInstance();
    static void SetInstance(TFontData* cache);

    // The font of a face, loaded on first use; null only if not even the
    // built-in face can be had.
    TMvecFont* GetMvec(str face);

    // Number of fonts held (distinct font objects, not face names).
    int GetFontCount() const { return int(mFonts.size()); }

private:
    TMvecFont* Load(const str& face);
    TMvecFont* BuiltIn();

    // Fonts are owned here; the map refers to them, several names possibly to
    // one font.
    std::vector<std::unique_ptr<TMvecFont>> mFonts;
    std::map<str, TMvecFont*> mFaces;
    // Names in mFaces that answer the fallback.
    size_t mFallbackNames = 0;
};

#endif  // GK_CORE_TEXT_FONTDATA_H
