/*
 * Shows a table text over the screen and animates it by age: the constructor picks colour and
 * string by kind, and Update moves and fades it until it returns false.
 */
#include "game/shop/vgoaltext.h"

#include <algorithm>

#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "core/text/textgraphic.h"
#include "game/shop/vpaymenttext.h"

const TColor VGoalText::kGoalColor(0.25390625f, 0.69921875f, 0.1953125f, 1.0f);
const TColor VGoalText::kMasteryColor(0.8125f, 0.72265625f, 0.109375f, 1.0f);

namespace {

// Without a platform or string table the text is empty, so the announcement is built all the same.
str Lookup(const char* key) {
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    return table ? table->GetString(key) : str();
}

}  // namespace

VGoalText::VGoalText(int kind)
    : RActiveText(str(), TPoint(400, 300), 800, 50, 1, VPaymentText::kFont, 46,
                  TColor(1.0f, 1.0f, 0.0f, 1.0f)),
      mKind(kind) {
    mAlpha = 0.0f;
    if (kind == 1 || kind == 2) {
        mColor = kind == 1 ? kGoalColor : kMasteryColor;
        // The base constructor was given yellow, so the colour is set both in mColor and in a text
        // graphic that already exists.
        if (mTextGraphic) {
            mTextGraphic->SetColor(mColor);
        }
        SetText(Lookup(kind == 1 ? "reached_goal" : "reached_master"));
    }
}

VGoalText::~VGoalText() {}

void VGoalText::SetText(str text) {
    RActiveText::SetText(
        str::getFormatted("<outline color='ffffff' size='2'><b>%s</b></outline>", text.c_str()));
}

bool VGoalText::Update(unsigned int elapsed) {
    mAge += elapsed;
    if (mAge <= 500) {
        mX = mStartX;
        // Age 250 gives 250 * 100 / 500 = 50, so y is 250 - 50 = 200.
        mY = mStartY - static_cast<int>(mAge * 100 / 500);
        mAlpha = static_cast<float>(mAge) / 500.0f;
    } else if (mAge > 2000) {
        return false;
    } else if (mAge > 1700) {
        mAlpha = std::max(0.0f, static_cast<float>(2000 - mAge) / 500.0f);
        mY -= 1;
    }
    return RActiveText::Update(elapsed);
}
