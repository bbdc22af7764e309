/*
 * Keeps the drawing state and passes the drawing itself to one owned back end. A frame runs
 * BeginDraw, Begin2d, draw calls, End2d, EndDraw; BeginRenderTarget and EndRenderTarget can stand
 * in for the outer pair. The flags mInDraw, mInRenderTarget and mIn2d record which bracket is
 * open, and Begin2d and the vertex calls test them before anything reaches the back end. The clip
 * stack and current texture are mirrored here, so a pop can reapply the earlier rectangle and a
 * repeated texture costs no back-end call.
 */
#include "core/render/renderer.h"

#include <cstdlib>

#include "core/base/debug.h"
#include "core/platform/platform.h"
#include "core/render/displayhandler.h"
#include "core/render/displayhost.h"
#include "core/render/texture.h"
#include "core/render/vertexset.h"
#include "core/text/textgraphic.h"

void (*gPostDrawFunc)() = nullptr;

TRenderer* TRenderer::mInstance = nullptr;

namespace {

// The framework version the HUD shows.
const int kVersion[4] = {4, 0, 15, 1};

int ConfigInt(const char* key) { return TPlatform::GetConfig(key, "").to_int(); }

}  // namespace

// The back end is made first and checked, so the constructor gets a non-null mDisplay; the other
// methods use it without a test.
TRenderer* TRenderer::GetInstance() {
    if (!mInstance) {
        TDisplayHandler* display = TDisplayHandler::Create();
        if (!display) {
            WriteDbg("No display back end is installed; the program stops");
            std::exit(EXIT_FAILURE);
        }
        mInstance = new TRenderer(display);
    }
    return mInstance;
}

// mInstance is cleared only after the delete, so a GetInstance call made while members are being
// destroyed still finds this object instead of building a second renderer. A later GetInstance
// starts afresh.
void TRenderer::ShutDown() {
    delete mInstance;
    mInstance = nullptr;
}

TRenderer::TRenderer(TDisplayHandler* display) : mDisplay(display) {}

TRenderer::~TRenderer() {
    delete mDisplay;
    mDisplay = nullptr;
    if (mHUDText) {
        TTextGraphic::Destroy(mHUDText);
        mHUDText = nullptr;
    }
    mClipStack.clear();
    mCaptureTexture.reset();
    mTexture.reset();
}

// Without a host, or when the host refuses, mInDraw ends up false and a following Begin2d is
// refused too.
bool TRenderer::BeginDraw(bool preserve) {
    TDisplayHost* host = TDisplayHost::GetInstance();
    mInDraw = host && host->BeginDraw(preserve);
    return mInDraw;
}

void TRenderer::EndDraw(bool present) {
    if (gPostDrawFunc) {
        gPostDrawFunc();
    }
    if (TDisplayHost* host = TDisplayHost::GetInstance()) {
        host->EndDraw(present);
    }
    // The 15 slots are filled in turn and the rate is recomputed only when the index wraps to 0,
    // so GetFrameRate holds one value for 15 frames. The unsigned subtraction stays right if the
    // 32-bit timer wraps between the two readings.
    const uint32_t now = TPlatform::Timer();
    mFrameTimes[mFrameIndex] = now;
    mFrameIndex = (mFrameIndex + 1) % 15;
    if (mFrameIndex == 0) {
        const uint32_t elapsed = now - mFrameTimes[0];
        // A zero interval gives an infinite rate, as float division does.
        mFrameRate = 15000.0f / static_cast<float>(elapsed);
    }
    // The HUD is drawn while mInDraw is still set, because Begin2d refuses to start outside a
    // frame. Clearing the flag before this would leave the HUD without its 2-D bracket.
    if (mHUDVisible) {
        DrawHUD();
    }
    mInDraw = false;
    mDisplay->PostEndDraw(present);
}

// Byte counts become kB by integer division, which drops the remainder: 1535 bytes show as 1kB.
str TRenderer::GetHUDText() const {
    const int sprites = ConfigInt("current_sprite_count");
    const int texMem = ConfigInt("texture_ram_allocated");
    const int maxTexMem = ConfigInt("max_texture_ram_allocated");
    const int total = static_cast<int>(gkGetTotalAllocated());
    const int maxTotal = static_cast<int>(gkGetMaxAllocated());
    return str::getFormatted(
        "Stagecraft Version %d.%d.%d.%d<br>%f FPS<tab pos='150'>Sprites: %d<br>Mem: %dkB<tab "
        "pos='150'>TexMem: %dkB<br>MaxMem: %dkB<tab pos='150'>MaxTexMem: %dkB<br>",
        kVersion[0], kVersion[1], kVersion[2], kVersion[3], static_cast<double>(mFrameRate), sprites,
        total / 1024, texMem / 1024, maxTotal / 1024, maxTexMem / 1024);
}

void TRenderer::DrawHUD() {
    if (!mHUDText) {
        mHUDText = TTextGraphic::Create(str(), 512, 512, 0, nullptr, 16, TColor(1, 0, 0, 1));
    }
    const str text = GetHUDText();
    // False when 2-D drawing was already open; End2d is then left to whoever opened it.
    const bool entered = Begin2d();
    FillRect(TURect(0, 0, 300, 64), TColor(0, 0, 0, 0));
    if (mHUDText) {
        mHUDText->SetText(text);
        mHUDText->Draw(TVec2(0, 0), 512, 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
    }
    if (entered) {
        End2d();
    }
}

// Brackets do not nest: a second call returns false and leaves the open one alone. Callers must
// therefore call End2d only after a true result, as DrawHUD and TBegin2d do.
bool TRenderer::Begin2d() {
    if (mIn2d) {
        WriteDbg("Begin2d called when already in Begin2d state");
        return false;
    }
    if (mIn3d) {
        WriteDbg("Begin2d called when already in Begin3d state");
        return false;
    }
    if (!mInDraw && !mInRenderTarget) {
        WriteDbg("ERROR: Calling Begin2d outside of a BeginDraw or BeginRenderTarget block!");
        return false;
    }
    mIn2d = mDisplay->Begin2d();
    return mIn2d;
}

void TRenderer::End2d() {
    if (!mIn2d) {
        WriteDbg("End2d called when not in Begin2d state");
        return;
    }
    // Only reported, not refused: the back end must still leave 2-D and mIn2d must still fall, or
    // each later Begin2d would be turned away as nested.
    if (!mInDraw && !mInRenderTarget) {
        WriteDbg("ERROR: Calling End2d after EndDraw or EndRenderTarget!");
    }
    mDisplay->End2d();
    mIn2d = false;
}

void TRenderer::PushViewport(const TRect& r) { mDisplay->PushViewport(r.left, r.top, r.right, r.bottom); }

void TRenderer::PopViewport() { mDisplay->PopViewport(); }

void TRenderer::GetViewport(TRect* out) {
    mDisplay->GetViewport(&out->left, &out->top, &out->right, &out->bottom);
}

void TRenderer::PushClippingRectangle(const TURect& r) {
    mClipStack.push_back(r);
    mDisplay->SetClipRectangle(r);
}

// Reapplies the rectangle below the one removed: with A then B pushed, a pop brings back A, and
// another pop does nothing since A is the last entry.
void TRenderer::PopClippingRectangle() {
    if (mClipStack.size() < 2) {
        return;
    }
    mClipStack.pop_back();
    mDisplay->SetClipRectangle(mClipStack.back());
}

// Replaces the top entry without growing the stack, so a pop still returns to the rectangle
// beneath it. On an empty stack it supplies the bottom entry.
void TRenderer::SetClippingRectangle(const TURect& r) {
    if (mClipStack.empty()) {
        mClipStack.push_back(r);
    } else {
        mClipStack.back() = r;
    }
    mDisplay->SetClipRectangle(r);
}

TURect TRenderer::GetClippingRectangle() const {
    if (mClipStack.empty()) {
        return TURect(0, 0, 0, 0);
    }
    return mClipStack.back();
}

void TRenderer::SetBlendMode(EBlendMode mode) { mDisplay->SetBlendMode(mode); }

void TRenderer::SetCullMode(ECullMode mode) { mDisplay->SetCullMode(mode); }

// A simple texture is turned into a call with null, which fails the first test, so the recursion
// is one level deep. The comparison is by object, and mTexture keeps the current texture alive
// until another is set. Setting a texture directly on the back end would leave mTexture out of
// step and make the early return skip a needed change.
void TRenderer::SetTexture(const boost::shared_ptr<TTexture>& texture) {
    if (texture && texture->IsSimple()) {
        SetTexture(boost::shared_ptr<TTexture>());
        return;
    }
    // Every sprite sets its texture; most draw with the one already set.
    if (texture == mTexture) {
        return;
    }
    mTexture = texture;
    mDisplay->SetTexture(texture);
}

bool TRenderer::GetTextureSquareFlag() const { return mDisplay->GetTextureSquareFlag(); }

void TRenderer::SetOption(str key, str value) {
    if (key == str("fps")) {
        mFpsOption = value.to_int() != 0;
    }
    mDisplay->SetOption(key, value);
}

void TRenderer::FillRect(const TURect& r, const TColor& colour, boost::shared_ptr<TTexture> target) {
    if (target) {
        mDisplay->FillRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                           static_cast<int>(r.bottom), colour, target);
        return;
    }
    // With the viewport at (100, 50, 300, 200), a fill of (10, 10, 400, 40) moves to (110, 60,
    // 500, 90) and is cut to (110, 60, 300, 90). A rectangle with nothing left inside the viewport
    // is dropped.
    int vl = 0, vt = 0, vr = 0, vb = 0;
    mDisplay->GetViewport(&vl, &vt, &vr, &vb);
    TRect moved(static_cast<int>(r.left) + vl, static_cast<int>(r.top) + vt, static_cast<int>(r.right) + vl,
                static_cast<int>(r.bottom) + vt);
    TRect cut;
    cut.Intersect(moved, TRect(vl, vt, vr, vb));
    if (cut.right <= cut.left || cut.bottom <= cut.top) {
        return;
    }
    mDisplay->FillRect(cut.left, cut.top, cut.right, cut.bottom, colour, target);
}

void TRenderer::DrawVertices(EDrawType type, const TVertexSet& vertices) {
    if (!mIn2d && !mIn3d) {
        WriteDbg("DrawVertices called when not in Begin2d or Begin3d state");
        return;
    }
    mDisplay->DrawVertices(type, vertices);
}

void TRenderer::DrawIndexedVertices(EDrawType type, const TVertexSet& vertices, unsigned short* indices,
                                    unsigned int count) {
    if (!mIn2d && !mIn3d) {
        WriteDbg("DrawIndexedVertices called when not in Begin2d or Begin3d state");
        return;
    }
    mDisplay->DrawIndexedVertices(type, vertices, indices, static_cast<int>(count));
}

// Success sets mInDraw as well as mInRenderTarget, so code that asks for an open frame accepts a
// target. A refusal leaves both flags as they were; a back-end failure leaves both false.
bool TRenderer::BeginRenderTarget(boost::shared_ptr<TTexture> target, ERenderTargetMode mode) {
    if (!target || target->IsSimple() || mInDraw || mInRenderTarget) {
        return false;
    }
    const bool ok = mDisplay->BeginRenderTarget(target, mode);
    mInDraw = ok;
    mInRenderTarget = ok;
    return ok;
}

// Pair this only with a BeginRenderTarget that returned true, since mInDraw is cleared in either
// case.
void TRenderer::EndRenderTarget() {
    if (mInRenderTarget) {
        mDisplay->EndRenderTarget();
    }
    mInDraw = false;
    mInRenderTarget = false;
}

void TRenderer::SetCaptureTexture(boost::shared_ptr<TTexture> texture) {
    if (!texture) {
        mCaptureTexture.reset();
        return;
    }
    // The root screen always has the display's size (the platform sizes it
    // when the display is set).
    unsigned width = 0, height = 0;
    bool fullscreen = false;
    mDisplay->GetDisplay(&width, &height, &fullscreen);
    // A texture of another size is ignored silently, and the previous capture texture stays in
    // place.
    if (texture->GetWidth() == width && texture->GetHeight() == height) {
        mCaptureTexture = texture;
    }
}

bool TRenderer::ToggleHUD() {
    const bool was = mHUDVisible;
    mHUDVisible = !mHUDVisible;
    return was;
}
