#include "kit/frame/rsplit9text.h"

#include "core/render/renderer.h"
#include "core/text/textgraphic.h"

TWindow* RSplit9TextDynamicCreate() { return new RSplit9Text; }

RSplit9Text::RSplit9Text() : TText(false) { mOwner = this; }

RSplit9Text::~RSplit9Text() {}

TWindowClassId RSplit9Text::ClassId() { return FactoryId(&RSplit9TextDynamicCreate); }

const char* RSplit9Text::GetTypeName() { return "RSplit9Text"; }

bool RSplit9Text::IsKindOf(TWindowClassId id) { return id == ClassId() || TText::IsKindOf(id); }

void RSplit9Text::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    Initialize(style);
}

void RSplit9Text::InitializeSize(TWindowStyle&) {
    if (!mText) {
        return;
    }
    TRect bounds;
    mText->GetTextBounds(&bounds, 1.0f);
    const int tw = bounds.right - bounds.left;
    const int th = bounds.bottom - bounds.top;
    // One pixel more than the measured width: the bounds are whole pixels,
    // the layout is finer, and a box of exactly the rounded width can push
    // the last word onto a line the frame does not show.
    const int boxW = tw + 2 * mPadding + 1;
    const int boxH = th + 2 * mPadding;
    mText->SetTextRect(static_cast<unsigned>(boxW > 0 ? boxW : 0),
                       static_cast<unsigned>(boxH > 0 ? boxH : 0));
    const int w = tw + mX1 + mX2;
    const int h = th + mY1 + mY2;
    SetWindowSize(static_cast<unsigned>(w > 0 ? w : 0), static_cast<unsigned>(h > 0 ? h : 0));
}

void RSplit9Text::Draw() {
    TBegin2d twoD;
    DrawFrame();
    if (mText) {
        mText->Draw(GetInnerRect(), 1.0f, 0, 1.0f, boost::shared_ptr<TTexture>());
    }
}
