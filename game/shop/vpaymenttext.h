// VPaymentText: the amount a payment brought, "$12", rising 75 pixels from
// where the money lay while it fades in, holding, then fading out as it
// drifts on up; dropped after 1.5 s. Black outline, bold, white.
#ifndef GK_GAME_SHOP_VPAYMENTTEXT_H
#define GK_GAME_SHOP_VPAYMENTTEXT_H

#include "core/base/point.h"
#include "kit/text/ractivetext.h"

class VPaymentText : public RActiveText {
public:
    // "$%0.2i" of the amount truncated to an integer, centred at `centre`.
    VPaymentText(float amount, TPoint centre);
    ~VPaymentText() override;

    bool Update(unsigned int elapsed) override;
    // Wraps the text in the black outline and bold markup.
    void SetText(str text) override;

    unsigned GetAge() const { return mAge; }

    static const char* const kFont;  // "edwardian_medium.mvec"

private:
    int mStartX;
    int mStartY;
    unsigned mAge = 0;
};

#endif  // GK_GAME_SHOP_VPAYMENTTEXT_H
