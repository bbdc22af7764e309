/*
 * Turns elapsed milliseconds into the place and opacity of a floating bonus label. Update adds to
 * mAge, picks the phase from it and hands on to RActiveText; its false return says the label's
 * time is up.
 */
#include "game/shop/vcombotext.h"

#include <algorithm>

#include "game/shop/vpaymenttext.h"

VComboText::VComboText(float bonus, int chain, str label, TPoint centre)
    : RActiveText(str(), centre, 150, 36, 1, VPaymentText::kFont, 18, TColor(1.0f, 1.0f, 0.0f, 1.0f)),
      mStartX(centre.x),
      mStartY(centre.y) {
    SetText(str::getFormatted("%s x%i\n+$%i", label.c_str(), chain, static_cast<int>(bonus)));
}

VComboText::~VComboText() {}

void VComboText::SetText(str text) {
    RActiveText::SetText(
        str::getFormatted("<outline color='000000' size='2'><b>%s</b></outline>", text.c_str()));
}

bool VComboText::Update(unsigned int elapsed) {
    mAge += elapsed;
    if (mAge <= 500) {
        mX = mStartX;
        // Age 250 gives 250 * 75 / 500 = 37 pixels above the start.
        mY = mStartY - static_cast<int>(mAge * 75 / 500);
        mAlpha = static_cast<float>(mAge) / 500.0f;
    } else if (mAge > 2000) {
        return false;
    } else if (mAge > 1500) {
        mAlpha = std::max(0.0f, 1.0f - static_cast<float>(mAge - 1500) / 500.0f);
        mY -= 1;
    }
    return RActiveText::Update(elapsed);
}
