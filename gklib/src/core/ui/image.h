// TImage: the window that shows one texture ("Bitmap" in the window
// library): backgrounds, pictures, the looks of buttons, a slider's thumb.
//
// The window takes its size from the texture times the scale (width and
// height swapped when the picture is turned a quarter turn), mirrors the
// picture as its draw flags say and draws it with an alpha. An image counts
// as opaque (kWindowOpaque) from construction; the style key "alpha" and
// SetAlpha change that, a new texture never does.
#ifndef GK_CORE_UI_IMAGE_H
#define GK_CORE_UI_IMAGE_H

#include <boost/shared_ptr.hpp>

#include "core/ui/window.h"

class TTexture;

// The factory: a new TImage(true).
TWindow* TImageDynamicCreate();

class TImage : public TWindow {
public:
    // Scale 1, alpha 1, no flags, not turned, no texture; cacheable sets the
    // class bit kWindowCacheable. The window is marked opaque.
    explicit TImage(bool cacheable);
    // Releases the texture.
    ~TImage() override;

    static TWindowClassId ClassId();
    // "TImage".
    const char* GetTypeName() override;
    // True for TImage and TWindow.
    bool IsKindOf(TWindowClassId id) override;

    // Style keys, in this order: "image" (texture name), "mask" (an image
    // whose red channel becomes the alpha), "scale" (1), "alpha" (false:
    // true clears kWindowOpaque and loads with TTexture::kForceAlpha),
    // "mipmap" (false: TTexture::kMipMap), "hflip" and "vflip" (draw flags
    // 1 and 2), "rotate" (false). Then the texture is loaded (GetMerged
    // with a mask, Get without) and SetTexture sizes the window; only then
    // TWindow::Init: "w" and "h" count only for a window without a texture,
    // "x", "y" and "align" always.
    void Init(TWindowStyle& style) override;
    // The texture at (0, 0) of the window, scaled, mirrored and turned, with
    // the alpha; nothing without a texture.
    void Draw() override;

    // Stores both; with a texture the window becomes texture width x scale
    // by texture height x scale (single precision, + 0.5, truncated; the
    // two swapped when turned); without one the size stays. Invalidates the
    // screen; the opaque bit stays.
    void SetTexture(boost::shared_ptr<TTexture> texture, float scale);
    boost::shared_ptr<TTexture> GetTexture() const { return mTexture; }
    float GetScale() const { return mScale; }
    // Turns the picture by a quarter turn (or back), resizing the window as
    // SetTexture does; nothing when unchanged.
    void SetRotate(bool rotate);
    bool GetRotate() const { return mRotate; }
    // The drawing alpha. The window is opaque exactly when a is 1 and the
    // texture exists and has no alpha channel. Invalidates the screen.
    void SetAlpha(float a);
    float GetAlpha() const { return mAlpha; }
    // TDrawSpec mirror bits (1 horizontal, 2 vertical); invalidates.
    void SetDrawFlags(unsigned flags);
    unsigned GetDrawFlags() const { return mDrawFlags; }

private:
    // The window's size for the texture, scale and turn.
    void SizeToTexture();

    boost::shared_ptr<TTexture> mTexture;
    float mScale = 1.0f;
    float mAlpha = 1.0f;
    unsigned mDrawFlags = 0;
    bool mRotate = false;
};

#endif  // GK_CORE_UI_IMAGE_H
