/*
 * Copies a texture's sizes into the record, derives both memory figures from them, and words byte
 * counts for display.
 */
#include "game/scene/texinfo.h"

#include "core/render/texture.h"

void TexInfo::SetTexture(boost::shared_ptr<TTexture> texture) {
    mTexture = texture;
    if (!texture) {
        // The use and load counts are left alone, here and below, so changing the texture does not
        // reset them.
        mWidth = mHeight = mInternalWidth = mInternalHeight = 0;
        mInternalMemory = mMemory = 0;
        return;
    }
    mWidth = texture->GetWidth();
    mHeight = texture->GetHeight();
    std::pair<unsigned int, unsigned int> internal = texture->GetInternalSize();
    mInternalWidth = internal.first;
    mInternalHeight = internal.second;
    mInternalMemory = mInternalWidth * mInternalHeight * 4;
    mMemory = mWidth * mHeight * 4;
}

str TexInfo::MemoryToString(unsigned int bytes) {
    if (bytes < 1024) {
        return str::getFormatted("%i bytes", static_cast<int>(bytes));
    }
    if (bytes < 1048576) {
        // Dividing by 1024.0 keeps the fraction: 1536 bytes give "1.50 kB".
        return str::getFormatted("%0.2f kB", bytes / 1024.0);
    }
    return str::getFormatted("%0.2f MB", bytes / 1024.0 / 1024.0);
}
