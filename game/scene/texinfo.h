// TexInfo: what the level asset catalogue knows of one texture name: the
// texture it holds, its picture and surface sizes with the memory each
// takes, how often it was marked drawn since the last clearing and how many
// registrations hold it.
#ifndef GAME_SCENE_TEXINFO_H
#define GAME_SCENE_TEXINFO_H

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"

class TTexture;

class TexInfo {
public:
    // All zero, no texture.
    TexInfo() = default;

    // Takes the texture and its sizes: the picture's, the surface's on the
    // graphics card (TTexture::GetInternalSize), and both memories at 4
    // bytes a pixel. A null texture gives the empty record's figures.
    void SetTexture(boost::shared_ptr<TTexture> texture);

    // A byte count as text: below 1024 "%i bytes", below 1048576 "%0.2f kB",
    // else "%0.2f MB".
    static str MemoryToString(unsigned int bytes);

    boost::shared_ptr<TTexture> mTexture;
    unsigned int mWidth = 0;
    unsigned int mHeight = 0;
    unsigned int mInternalWidth = 0;
    unsigned int mInternalHeight = 0;
    unsigned int mInternalMemory = 0;  // internal width x internal height x 4
    unsigned int mMemory = 0;          // width x height x 4
    int mUseCount = 0;
    int mLoadCount = 0;
};

#endif  // GAME_SCENE_TEXINFO_H
