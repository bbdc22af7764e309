/*
 * Draws a three-piece rail, places a thumb image on it and turns mouse input into a value from 0
 * to 1. Init reads the style, then sets the pictures, which fix the thickness, and finally the
 * thumb's position. During a drag, mouse moves go through SetValue, which clamps the value, moves
 * the thumb and tells the parent; presses beside the thumb only send page messages. The thumb is a
 * child window once adopted, and most methods cope with it having been taken away.
 */
#include "core/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/base/saturate.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/render/vertexset.h"
#include "core/ui/image.h"
#include "core/ui/message.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"

namespace {

// An empty name gives a null picture, which the slider treats as a missing piece.
boost::shared_ptr<TTexture> Picture(const str& name) {
    return name.length() != 0 ? TTexture::Get(name, 0) : boost::shared_ptr<TTexture>();
}

int Height(const boost::shared_ptr<TTexture>& t) { return t ? static_cast<int>(t->GetHeight()) : 0; }

}  // namespace

TWindow* TSliderDynamicCreate() { return new TSlider; }

// The thumb starts without a parent and belongs to this object until SetSliderTexture or Init
// adopts it; from then on the window tree owns it.
TSlider::TSlider() : mThumb(new TImage(true)) {}

TSlider::~TSlider() {
    if (mThumb && !mThumb->GetParent()) {
        // Never adopted (no thumb picture was ever given): the window tree
        // does not know it, so nobody else would free it.
        delete mThumb;
    }
    mThumb = nullptr;
    mThumbTexture.reset();
    mThumbRollover.reset();
    mRailStart.reset();
    mRailMiddle.reset();
    mRailEnd.reset();
}

TWindowClassId TSlider::ClassId() { return FactoryId(&TSliderDynamicCreate); }

const char* TSlider::GetTypeName() { return "TSlider"; }

bool TSlider::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

void TSlider::Init(TWindowStyle& style) {
    TWindow::Init(style);
    // A repeated Init still runs the base class's part, but leaves the slider's own settings and
    // pictures alone.
    if (mInitialised) {
        return;
    }
    mInitialised = true;
    const int w = style.GetInt("w", 0);
    const int h = style.GetInt("h", 0);
    // The default of -1 marks a missing setting, so an explicit 0 still means vertical. Without
    // the setting the shape decides: 200 by 20 is horizontal, while a square is vertical.
    if (style.GetNumber("hslider", -1) >= 0) {
        mHorizontal = style.GetBool("hslider", false);
    } else {
        mHorizontal = w > h;
    }
    const boost::shared_ptr<TTexture> start = Picture(style.GetString("railtop", str()));
    const boost::shared_ptr<TTexture> middle = Picture(style.GetString("railmid", str()));
    const boost::shared_ptr<TTexture> end = Picture(style.GetString("railbot", str()));
    const boost::shared_ptr<TTexture> thumb = Picture(style.GetString("sliderimage", str()));
    const boost::shared_ptr<TTexture> rollover = Picture(style.GetString("sliderrollimage", str()));
    SetName(style.GetString("name", str()));
    // Scale and offset must be read before the textures are set, because SetRailTexture and
    // SetSliderTexture compute sizes from them.
    mScale = static_cast<float>(style.GetNumber("scale", 1.0));
    mCrossOffset = style.GetInt("yoffset", 0);

    SetRailTexture(start, middle, end);
    SetSliderTexture(thumb, rollover);
    UpdateSliderPos();
    if (mThumb && !mThumb->GetParent()) {
        AdoptChild(mThumb, true);
        SetSliderSize();
    }
}

void TSlider::SetValue(float v, bool silent) {
    // A NaN would reach the integer conversion of the thumb's position.
    mValue = std::isnan(v) ? 0.0f : std::min(1.0f, std::max(0.0f, v));
    // Without a thumb the value is still stored, but the parent is not told.
    if (!mThumb) {
        return;
    }
    UpdateSliderPos();
    if (!silent) {
        Tell(TMessage::kSliderValChanged);
    }
}

void TSlider::SetRailTexture(boost::shared_ptr<TTexture> start, boost::shared_ptr<TTexture> middle,
                             boost::shared_ptr<TTexture> end) {
    mRailStart = start;
    mRailMiddle = middle;
    mRailEnd = end;
    SetSliderSize();
}

void TSlider::SetSliderTexture(boost::shared_ptr<TTexture> normal, boost::shared_ptr<TTexture> rollover) {
    mThumbTexture = normal;
    mThumbRollover = rollover;
    if (mThumb) {
        mThumb->SetTexture(normal, mScale);
        if (!mThumb->GetParent()) {
            AdoptChild(mThumb, true);
        }
    }
    SetSliderSize();
}

// Derives the size across the slider from the widest rail piece and the thumb, leaving the length
// alone. Rail pictures are measured by width in both orientations, as BuildTexture does. With rail
// width 16, scale 1, a thumb 20 across and an offset of -3, the thickness is max(16, 20 + 3) = 23.
void TSlider::SetSliderSize() {
    unsigned widest = 0;
    for (const boost::shared_ptr<TTexture>* t : {&mRailStart, &mRailMiddle, &mRailEnd}) {
        if (*t) {
            widest = std::max(widest, (*t)->GetWidth());
        }
    }
    int thickness = gkSaturateToInt(static_cast<double>(widest) * mScale);
    if (mThumb) {
        const int across =
            static_cast<int>(mHorizontal ? mThumb->GetWindowHeight() : mThumb->GetWindowWidth());
        thickness = std::max(thickness, across + std::abs(mCrossOffset));
    }
    mThickness = std::max(0, thickness);
    if (mHorizontal) {
        SetWindowSize(GetWindowWidth(), static_cast<unsigned>(mThickness));
    } else {
        SetWindowSize(static_cast<unsigned>(mThickness), GetWindowHeight());
    }
}

// Spreads the value over the room the thumb has left, so that 1 puts its far edge at the slider's
// end. Length 200 and thumb length 20 leave 180, so 0.25 gives position 45, with fractions cut
// off. The thumb's size must be current when this runs.
void TSlider::UpdateSliderPos() {
    if (!mThumb) {
        return;
    }
    if (mHorizontal) {
        const int room = static_cast<int>(GetWindowWidth()) - static_cast<int>(mThumb->GetWindowWidth());
        mThumb->SetWindowPos(static_cast<int>(static_cast<float>(room) * mValue), mCrossOffset);
    } else {
        const int room = static_cast<int>(GetWindowHeight()) - static_cast<int>(mThumb->GetWindowHeight());
        mThumb->SetWindowPos(mCrossOffset, static_cast<int>(static_cast<float>(room) * mValue));
    }
}

// Fills six vertices with one rail piece that begins at start along the slider and is centred
// across it. Returns the length the piece takes up, so that Draw can place the next one; a missing
// piece returns 0 and leaves the vertices as they were.
int TSlider::BuildTexture(const boost::shared_ptr<TTexture>& texture, int start,
                          TTransformedLitVert* vertices, bool stretch) {
    if (!texture) {
        return 0;
    }
    const unsigned iw = texture->GetWidth();
    const unsigned ih = texture->GetHeight();
    TVec2 size(static_cast<float>(iw), static_cast<float>(ih));
    // The surface can be larger than the picture: 256 over 200 gives a divisor of 1.28. Equal
    // sizes give 1, and so does a zero size, which avoids dividing by it.
    const std::pair<unsigned, unsigned> surface = texture->GetInternalSize();
    const TVec2 divisor(
        iw != 0 && surface.first != iw ? static_cast<float>(surface.first) / static_cast<float>(iw) : 1.0f,
        ih != 0 && surface.second != ih ? static_cast<float>(surface.second) / static_cast<float>(ih) : 1.0f);
    const int width = static_cast<int>(GetWindowWidth());
    const int height = static_cast<int>(GetWindowHeight());
    const int length = mHorizontal ? width : height;
    const int across = static_cast<int>(iw);
    const TVec2 position = mHorizontal
                               ? TVec2(static_cast<float>(start), static_cast<float>((height - across) / 2))
                               : TVec2(static_cast<float>((width - across) / 2), static_cast<float>(start));
    // The middle piece takes what the ends leave: length 200 with ends of 10 each gives 180.
    if (stretch) {
        size.y = static_cast<float>(length - Height(mRailStart) - Height(mRailEnd));
    }
    MakeQuad2d(vertices, position, size, TVec2(0, 0), divisor, mHorizontal, mRailAlpha);
    return static_cast<int>(size.y);
}

void TSlider::Draw() {
    TRenderer* renderer = TRenderer::GetInstance();
    TBegin2d twoD;
    // All three pieces share this array, so each must be drawn before the next is built.
    TTransformedLitVert vertices[6];
    TVertexSet set(vertices, 6);
    const int start = BuildTexture(mRailStart, 0, vertices, false);
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    renderer->SetCullMode(TRenderer::kCullNone);
    // A missing piece has no size: nothing of it would show.
    if (mRailStart) {
        renderer->SetTexture(mRailStart);
        renderer->DrawVertices(TRenderer::kDrawTriangles, set);
    }
    const int middle = BuildTexture(mRailMiddle, start, vertices, true);
    if (mRailMiddle) {
        renderer->SetTexture(mRailMiddle);
        renderer->DrawVertices(TRenderer::kDrawTriangles, set);
    }
    // The end piece starts where the others stop, for example at 10 + 180 = 190.
    BuildTexture(mRailEnd, start + middle, vertices, false);
    if (mRailEnd) {
        renderer->SetTexture(mRailEnd);
        renderer->DrawVertices(TRenderer::kDrawTriangles, set);
    }
}

// The thumb's rectangle and the point are both in the slider's coordinates. The right and bottom
// edges are outside, so a thumb from 10 to 30 contains 10 but not 30.
bool TSlider::InThumb(const TPoint& p) const {
    if (!mThumb) {
        return false;
    }
    const TRect& r = mThumb->GetRect();
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool TSlider::InSlider(const TPoint& p) const {
    TRect r;
    GetClientRect(&r);
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void TSlider::ShowThumb(bool rollover) {
    if (!mThumb) {
        return;
    }
    // A slider without a rollover picture keeps showing its thumb.
    const boost::shared_ptr<TTexture>& wanted = rollover && mThumbRollover ? mThumbRollover : mThumbTexture;
    // The texture is set only on a change, as this runs on every mouse move.
    if (mThumb->GetTexture() != wanted) {
        mThumb->SetTexture(wanted, mScale);
    }
}

void TSlider::StopListening() {
    if (TWindowManager* wm = TWindowManager::GetInstance()) {
        wm->RemoveMouseListener(this);
    }
}

// Sends the parent an untargeted message under the slider's name. Without a parent no message is
// made, so none is left to free.
void TSlider::Tell(int type) {
    if (TWindow* parent = GetParent()) {
        parent->SendWindowMessage(new TMessage(type, GetName(), nullptr));
    }
}

bool TSlider::OnMouseDown(const TPoint& p) {
    if (!mThumb) {
        return false;
    }
    if (InThumb(p)) {
        mDragging = true;
        // Registering as a mouse listener lets the drag go on when the pointer leaves the slider.
        if (TWindowManager* wm = TWindowManager::GetInstance()) {
            wm->AddMouseListener(this);
        }
        return true;
    }
    // A press beside the thumb does not change the value; the parent has to answer the page
    // message by calling SetValue.
    const TRect& thumb = mThumb->GetRect();
    const bool before = mHorizontal ? p.x < thumb.left : p.y < thumb.top;
    Tell(before ? TMessage::kSliderPageUp : TMessage::kSliderPageDown);
    return true;
}

bool TSlider::OnMouseMove(const TPoint& p) {
    if (InThumb(p)) {
        ShowThumb(true);
    } else if (!mDragging) {
        // During a drag the rollover picture stays, even when the pointer runs ahead of the thumb.
        ShowThumb(false);
    }
    // Hovering registers the slider too, so a later move outside it arrives here and ends the
    // listening.
    if (InSlider(p) || mDragging) {
        if (TWindowManager* wm = TWindowManager::GetInstance()) {
            wm->AddMouseListener(this);
        }
    } else {
        StopListening();
        ShowThumb(false);
    }
    if (!mDragging) {
        return false;
    }
    TRect r;
    GetClientRect(&r);
    // The value is the pointer's share of the whole length, so 50 of 200 gives 0.25. A pointer
    // beyond either end gives a value outside 0 to 1, which SetValue clamps.
    const float value = mHorizontal ? static_cast<float>(p.x - r.left) / static_cast<float>(r.right - r.left)
                                    : static_cast<float>(p.y - r.top) / static_cast<float>(r.bottom - r.top);
    SetValue(value, false);
    return true;
}

bool TSlider::OnMouseUp(const TPoint& p) {
    if (!mDragging) {
        return false;
    }
    // The drag ends before anything else happens, so the parent sees a finished drag when the
    // release message reaches it.
    mDragging = false;
    ShowThumb(InThumb(p));
    // A release inside the slider keeps it listening, since the pointer still hovers there.
    if (!InSlider(p)) {
        StopListening();
        ShowThumb(false);
    }
    Tell(TMessage::kSliderMouseUp);
    return true;
}

// Once the thumb pointer is null, the destructor does not delete the thumb and presses are no
// longer consumed.
void TSlider::OrphanChild(TWindow* child) {
    TWindow::OrphanChild(child);
    if (child && child == mThumb) {
        // Whoever took it out owns it now (it may be queued for deletion).
        mThumb = nullptr;
        mDragging = false;
    }
}

bool TSlider::OnMouseLeave() {
    // Leaving during a drag changes nothing; OnMouseUp does the clean-up then.
    if (!mDragging) {
        ShowThumb(false);
        StopListening();
    }
    return true;
}
