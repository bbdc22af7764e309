/*
 * Animates a floating payment amount by its age in milliseconds: Update raises it and fades it in,
 * holds it, fades it out and finally returns false.
 */
#include "game/shop/vpaymenttext.h"

#include <algorithm>

// VComboText and VGoalText pass this font to their base constructor as well, so a change here
// alters their look too.
const char* const VPaymentText::kFont = "edwardian_medium.mvec";

namespace {
// At least two digits ("$05"); the zero flag is redundant with the precision.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
const char* const kAmountFormat = "$%0.2i";
#pragma GCC diagnostic pop
}  // namespace

VPaymentText::VPaymentText(float amount, TPoint centre)
    : RActiveText(str(), centre, 150, 30, 1, kFont, 25, TColor(1.0f, 1.0f, 1.0f, 1.0f)),
      mStartX(centre.x),
      mStartY(centre.y) {
    SetText(str::getFormatted(kAmountFormat, static_cast<int>(amount)));
}

VPaymentText::~VPaymentText() {}

void VPaymentText::SetText(str text) {
    RActiveText::SetText(
        str::getFormatted("<outline color='000000' size='2'><b>%s</b></outline>", text.c_str()));
}

bool VPaymentText::Update(unsigned int elapsed) {
    mAge += elapsed;
    if (mAge <= 500) {
        mX = mStartX;
        mY = mStartY - static_cast<int>(mAge * 75 / 500);
        mAlpha = static_cast<float>(mAge) / 500.0f;
    } else if (mAge > 1500) {
        // Ages past 1500 must be caught before the test for 1000, which they would pass too, and
        // the label would live on.
        return false;
    } else if (mAge > 1000) {
        mAlpha = std::max(0.0f, 1.0f - static_cast<float>(mAge - 1000) / 500.0f);
        mY -= 1;
    }
    return RActiveText::Update(elapsed);
}
