#ifndef GK_CORE_TEXT_GLYPHATLAS_H
#define GK_CORE_TEXT_GLYPHATLAS_H

// TGlyphAtlas: the textures that hold the glyph rasteriser's finished
// glyphs, so that a glyph on the screen is one textured quad instead of
// dozens of one-pixel line spans.
//
// A page is a square texture whose texels are white with the glyph's
// coverage as alpha; drawn with a vertex colour, the texture's alpha scales
// the colour's alpha, which is what the rasteriser's coverage tables do.
// Glyph pictures are packed in shelves, one texel apart. Pages are made as
// they are needed, up to kMaxPages; when they are full, or when the display
// rebuilds its surfaces (TDisplayHandler::GetSurfaceGeneration), everything
// is forgotten and the generation changes, so holders of slots know to ask
// again. Main thread only.

#include <boost/shared_ptr.hpp>

#include <vector>

#include "core/base/color.h"

class TTexture;

class TGlyphAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 16;

    // A w x h texel rectangle of a page.
    struct TSlot {
        int page;
        int x, y, w, h;
    };

    TGlyphAtlas();
    ~TGlyphAtlas();
    TGlyphAtlas(const TGlyphAtlas&) = delete;
    TGlyphAtlas& operator=(const TGlyphAtlas&) = delete;

    // Forgets the slots when the display's surfaces were rebuilt since the
    // pages were made. Call before using slots.
    void Check();
    // Reserves a w x h rectangle. False when it cannot fit a page, when no
    // page can be made, or when the pages are full (the atlas is then
    // cleared: slots taken before are gone and the generation has changed).
    bool Allocate(int w, int h, TSlot* slot);
    // Writes a slot's alpha values (w x h bytes, rows `pitch` bytes apart).
    // False when the texture did not take them (a display that keeps no
    // pixels); the slot is then unusable.
    bool Write(const TSlot& slot, const unsigned char* alpha, int pitch);
    // Forgets every slot and page; the generation changes.
    void Clear();

    // The page's texture; null for a page that does not exist.
    boost::shared_ptr<TTexture> GetPage(int page) const;
    int GetPageCount() const { return int(mPages.size()); }
    // Changes each time slots are forgotten; never 0.
    unsigned GetGeneration() const { return mGeneration; }

private:
    struct TPage {
        boost::shared_ptr<TTexture> texture;
        int shelfY = 0;       // top of the open shelf
        int shelfHeight = 0;  // its height so far
        int shelfX = 0;       // next free column in it
    };

    bool AllocateIn(TPage* page, int w, int h, int* x, int* y);

    std::vector<TPage> mPages;
    unsigned mGeneration;
    unsigned mSurfaceGeneration;
    std::vector<TColor32> mScratch;
};

#endif  // GK_CORE_TEXT_GLYPHATLAS_H
