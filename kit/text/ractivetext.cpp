/*
 * Wraps a text graphic and draws it in a box around a centre point. The graphic is made once in
 * the constructor and owned until destruction; position, scale, spacing and alpha are read at each
 * Draw, so changes show at the next one.
 */
#include "kit/text/ractivetext.h"

#include <boost/shared_ptr.hpp>

#include "core/base/rect.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/text/textgraphic.h"

const char* const RActiveText::DEFAULT_FONT = "fonts/myriad_pro.mvec";
const TColor RActiveText::DEFAULT_COLOR(0.0f, 0.0f, 0.0f, 1.0f);
const TPoint RActiveText::DEFAULT_DESTPOINT(0, 0);

RActiveText::RActiveText(str text, TPoint centre, unsigned width, unsigned height, unsigned flags, str font,
                         unsigned lineHeight, TColor colour)
    : mX(centre.x),
      mY(centre.y),
      mWidth(width),
      mHeight(height),
      mFlags(flags),
      mFont(font),
      mLineHeight(lineHeight),
      mColor(colour) {
    mTextGraphic = TTextGraphic::Create(str(), width, height, flags, font.c_str(), lineHeight, colour);
    // During construction this runs the base SetText, even if a derived class overrides it.
    SetText(text);
}

RActiveText::~RActiveText() { TTextGraphic::Destroy(mTextGraphic); }

void RActiveText::SetText(str text) {
    if (mTextGraphic) {
        mTextGraphic->SetText(text);
    }
}

bool RActiveText::Update(unsigned) { return true; }

void RActiveText::Draw() {
    if (!mTextGraphic) {
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    // Ends 2D mode only if it was begun here, so a caller already in 2D stays in it.
    const bool enter = !renderer->In2d();
    if (enter && !renderer->Begin2d()) {
        return;
    }
    // Integer halves make an odd size one pixel smaller: a width of 101 gives 50 on each side, 100
    // in all.
    const int halfW = static_cast<int>(mWidth / 2);
    const int halfH = static_cast<int>(mHeight / 2);
    mTextGraphic->Draw(TRect(mX - halfW, mY - halfH, mX + halfW, mY + halfH), mScale, mLineSpacing, mAlpha,
                       boost::shared_ptr<TTexture>());
    if (enter) {
        renderer->End2d();
    }
}
