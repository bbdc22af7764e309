#include "core/text/glyphatlas.h"

#include <algorithm>

#include "core/render/displayhandler.h"
#include "core/render/texture.h"
#include "core/render/texturedata.h"

namespace {

// Generations are drawn from one counter for the whole process, so that a
// new atlas (or rasteriser) never repeats one that a text block remembers.
unsigned gNextGeneration = 1;

unsigned NewGeneration() {
    if (++gNextGeneration == 0) ++gNextGeneration;
    return gNextGeneration;
}

// Texels between two glyphs, so that filtering never reaches a neighbour.
const int kGap = 1;

}  // namespace

TGlyphAtlas::TGlyphAtlas()
    : mGeneration(NewGeneration()), mSurfaceGeneration(TDisplayHandler::GetSurfaceGeneration()) {}

TGlyphAtlas::~TGlyphAtlas() = default;

void TGlyphAtlas::Check() {
    if (mSurfaceGeneration != TDisplayHandler::GetSurfaceGeneration()) Clear();
}

void TGlyphAtlas::Clear() {
    mPages.clear();
    mGeneration = NewGeneration();
    mSurfaceGeneration = TDisplayHandler::GetSurfaceGeneration();
}

bool TGlyphAtlas::AllocateIn(TPage* page, int w, int h, int* x, int* y) {
    if (page->shelfX + w > kPageSize) {
        // A new shelf below the open one.
        page->shelfY += page->shelfHeight + kGap;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    if (page->shelfY + h > kPageSize) return false;
    *x = page->shelfX;
    *y = page->shelfY;
    page->shelfX += w + kGap;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return true;
}

bool TGlyphAtlas::Allocate(int w, int h, TSlot* slot) {
    if (w <= 0 || h <= 0 || w > kPageSize || h > kPageSize) return false;
    // Only the last page has an open shelf; earlier ones are full.
    if (!mPages.empty() && AllocateIn(&mPages.back(), w, h, &slot->x, &slot->y)) {
        slot->page = int(mPages.size()) - 1;
        slot->w = w;
        slot->h = h;
        return true;
    }
    if (int(mPages.size()) >= kMaxPages) {
        Clear();
        return false;
    }
    TPage page;
    page.texture = TTexture::Create(kPageSize, kPageSize, true);
    if (!page.texture) return false;
    page.texture->GetTextureData()->mFlags |= TTextureData::kTexelExact;
    mPages.push_back(page);
    if (!AllocateIn(&mPages.back(), w, h, &slot->x, &slot->y)) return false;
    slot->page = int(mPages.size()) - 1;
    slot->w = w;
    slot->h = h;
    return true;
}

bool TGlyphAtlas::Write(const TSlot& slot, const unsigned char* alpha, int pitch) {
    if (slot.page < 0 || slot.page >= int(mPages.size())) return false;
    mScratch.resize(size_t(slot.w) * size_t(slot.h));
    for (int y = 0; y < slot.h; ++y)
        for (int x = 0; x < slot.w; ++x)
            mScratch[size_t(y * slot.w + x)] =
                TColor32(255, 255, 255, alpha[size_t(y) * size_t(pitch) + size_t(x)]);
    return mPages[size_t(slot.page)].texture->UpdateRect(slot.x, slot.y, slot.w, slot.h, mScratch.data(),
                                                         unsigned(slot.w));
}

boost::shared_ptr<TTexture> TGlyphAtlas::GetPage(int page) const {
    if (page < 0 || page >= int(mPages.size())) return boost::shared_ptr<TTexture>();
    return mPages[size_t(page)].texture;
}
