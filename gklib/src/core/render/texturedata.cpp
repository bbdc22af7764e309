/*
 * Turns picture files into surface contents, copies pixel rectangles and builds texture handles.
 * Loading runs in a fixed order: options after the name set flags, the picture and an optional
 * mask are decoded, the mask is merged into the alpha bytes, and the surface is sized, created and
 * filled through the back end's virtual methods. Missing files are retried by recursion with an
 * extension added. Decoded buffers belong to a local holder whose destructor releases them on
 * every early return.
 */
#include "core/render/texturedata.h"

#include <algorithm>

#include "core/files/file.h"
#include "core/render/jpegdecoder.h"
#include "core/render/pngdecoder.h"
#include "core/render/renderer.h"

namespace {

enum EDecoder { kNoDecoder, kPngDecoder, kJpegDecoder };

// The part may stand anywhere in the text, so an extension need not be at the end of a name.
bool Contains(const str& text, const char* part) { return text.find(str(part)) != str::kNotFound; }

EDecoder DecoderFor(const str& name) {
    if (Contains(name, ".png")) {
        return kPngDecoder;
    }
    if (Contains(name, ".jpg")) {
        return kJpegDecoder;
    }
    return kNoDecoder;
}

// A decoded picture and the release function of its decoder.
struct TPicture {
    unsigned char* pixels = nullptr;
    EDecoder decoder = kNoDecoder;
    int width = 0;
    int height = 0;
    int size = 0;
    int hasAlpha = 0;

    ~TPicture() { Free(); }
    // The decoder field selects the matching release function; once it is kNoDecoder a further
    // call releases nothing.
    void Free() {
        if (decoder == kPngDecoder) {
            EzPngFreeImage(pixels);
        } else if (decoder == kJpegDecoder) {
            EzJpegFreeImage(pixels);
        }
        pixels = nullptr;
        decoder = kNoDecoder;
    }
    bool Load(const str& name, EDecoder kind) {
        // Reusing the object must first give back the buffer it already holds.
        Free();
        bool ok = false;
        if (kind == kPngDecoder) {
            unsigned long background = 0;
            ok = EzPngLoadImage(name.c_str(), &pixels, &width, &height, &size, &background, &hasAlpha);
        } else if (kind == kJpegDecoder) {
            ok = EzJpegLoadImage(name.c_str(), &pixels, &width, &height, &size);
            hasAlpha = 0;
        }
        if (ok) {
            decoder = kind;
        } else {
            // The decoder stays kNoDecoder here, so the destructor will not try to release a
            // failed load.
            pixels = nullptr;
        }
        return ok;
    }
};

}  // namespace

TTextureData::~TTextureData() {}

bool TTextureData::UpdateRect(int x, int y, int w, int h, const TColor32* pixels, unsigned int pitch) {
    // The edges may touch the surface border: with a width of 1024, x = 1000 and w = 24 pass, w =
    // 25 does not.
    if (!pixels || x < 0 || y < 0 || w <= 0 || h <= 0 || unsigned(x + w) > mSurfaceWidth ||
        unsigned(y + h) > mSurfaceHeight) {
        return false;
    }
    TColor32* surface = nullptr;
    unsigned int surfacePitch = 0;
    if (!Lock(&surface, &surfacePitch) || !surface) {
        return false;
    }
    // Rows are copied one by one because the two pitches may differ. With y = 2, row = 1, x = 5
    // and a surface pitch of 256, writing starts at pixel 3 * 256 + 5 = 773.
    for (int row = 0; row < h; ++row) {
        std::copy(pixels + size_t(row) * pitch, pixels + size_t(row) * pitch + size_t(w),
                  surface + size_t(y + row) * surfacePitch + size_t(x));
    }
    Unlock();
    return true;
}

unsigned int gkNextPowerOfTwo(unsigned int n) {
    unsigned int p = 1;
    while (p < n) {
        // Another doubling would wrap p to 0 and the loop would never end. For n = 300 it stops at
        // 512.
        if (p >= 0x80000000u) {
            return 0;
        }
        p <<= 1;
    }
    return p;
}

namespace {

// The common end of every handle: [:m][:s]:tex.
str EndHandle(str handle, bool mipmap, bool simple) {
    if (mipmap) {
        handle += str(":m");
    }
    if (simple) {
        handle += str(":s");
    }
    handle += str(":tex");
    return handle;
}

}  // namespace

// For example, ui\a.png with alpha and mipmap becomes ui/a.png:a:m:tex.
str TTextureData::TextureHandle(str name, bool alpha, bool mipmap, bool simple) {
    name.replace(str("\\"), str("/"), str::kReplaceAll, 0);
    if (alpha) {
        name += str(":a");
    }
    return EndHandle(name, mipmap, simple);
}

str TTextureData::TextureHandle(str image, str mask, bool mipmap, bool simple) {
    return EndHandle(image + str(":") + mask, mipmap, simple);
}

bool TTextureData::LoadFile(const char* requested, const char* maskName) {
    str name(requested);
    str options;
    const unsigned int query = name.find('?', str::kReverse, 0);
    if (query != str::kNotFound) {
        // The '?' stays in the options so they can be appended again as they are: a?slow is
        // retried as a.png?slow.
        options = name.substr(query, -1);
        name = name.substr(0, static_cast<int>(query));
        if (Contains(options, "slow")) {
            mFlags |= kSlow | kSimple;
        }
        if (Contains(options, "simple")) {
            mFlags |= kSimple;
        }
        if (Contains(options, "alpha")) {
            // Clearing kDetectAlpha keeps the PNG check further down from overruling the explicit
            // request.
            mFlags = static_cast<uint8_t>((mFlags | kHasAlpha) & ~kDetectAlpha);
        }
        if (Contains(options, "mipmap")) {
            mFlags |= kMipMapped;
        }
    }
    const str mask(maskName);

    if (!TFile::Exists(name)) {
        // This ends the recursion: a retried name already has an extension and fails here if its
        // file is missing too.
        if (DecoderFor(name) != kNoDecoder) {
            return false;
        }
        if (LoadFile((name + str(".png") + options).c_str(), maskName)) {
            return true;
        }
        return LoadFile((name + str(".jpg") + options).c_str(), maskName);
    }

    TPicture picture;
    const EDecoder decoder = DecoderFor(name);
    if (decoder == kNoDecoder || !picture.Load(name, decoder)) {
        return false;
    }
    if (decoder == kPngDecoder && HasFlag(kDetectAlpha)) {
        mFlags = static_cast<uint8_t>(picture.hasAlpha ? (mFlags | kHasAlpha) : (mFlags & ~kHasAlpha));
    }

    TPicture maskPicture;
    if (maskName && mask.length() > 0) {
        if (!TFile::Exists(mask)) {
            // The retry decodes the picture again, so this copy is released first. The options are
            // not passed on because mFlags already holds them.
            picture.Free();
            if (DecoderFor(mask) != kNoDecoder) {
                return false;
            }
            if (LoadFile(name.c_str(), (mask + str(".jpg")).c_str())) {
                return true;
            }
            return LoadFile(name.c_str(), (mask + str(".png")).c_str());
        }
        const EDecoder maskDecoder = DecoderFor(mask);
        if (maskDecoder != kNoDecoder) {
            if (!maskPicture.Load(mask, maskDecoder)) {
                return false;
            }
            // The size is the side of a square buffer in pixels, so equal sizes let one index
            // address both pictures; a mask of another size is not applied.
            if (maskPicture.size == picture.size) {
                const size_t count = static_cast<size_t>(picture.size) * static_cast<size_t>(picture.size);
                for (size_t i = 0; i < count; ++i) {
                    // Bytes run blue, green, red, alpha, so the mask's red becomes the picture's
                    // alpha.
                    picture.pixels[4 * i + 3] = maskPicture.pixels[4 * i + 2];
                }
            }
        }
    }

    const unsigned int p = static_cast<unsigned int>(picture.size);
    unsigned int surfaceHeight = p;
    // Only the height can shrink, since the buffer's rows stay p pixels apart. A 200 x 100 picture
    // in a 256 buffer gets a 256 x 128 surface here, otherwise 256 x 256.
    if (HasFlag(kSimple) || !TRenderer::GetInstance()->GetTextureSquareFlag()) {
        surfaceHeight = gkNextPowerOfTwo(static_cast<unsigned int>(picture.height));
    }
    if ((p > kMaxSurfaceSide || surfaceHeight > kMaxSurfaceSide) && !HasFlag(kSlow)) {
        return false;
    }
    if (!CreateSurface(p, surfaceHeight, false)) {
        return false;
    }
    mWidth = static_cast<unsigned int>(picture.width);
    mHeight = static_cast<unsigned int>(picture.height);
    // Half of the unused space: for 200 x 100 in 256 x 128 the margins are 28 and 14. The
    // subtraction is unsigned, so the picture must not exceed the surface.
    mHalfMarginX = (p - mWidth) / 2;
    mHalfMarginY = (surfaceHeight - mHeight) / 2;
    FillSurface(p, surfaceHeight, reinterpret_cast<TColor32*>(picture.pixels));
    picture.Free();
    maskPicture.Free();
    if (maskName && mask.length() > 0) {
        mMaskName = mask;
    }
    mName = str(requested);
    return true;
}
