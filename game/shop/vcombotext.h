// VComboText: a combo bonus, "Service x3\n+$2", rising 75 pixels above the
// player while it fades in, holding a second, then fading out as it drifts
// on up; dropped after 2 s. Black outline, bold, yellow.
#ifndef GK_GAME_SHOP_VCOMBOTEXT_H
#define GK_GAME_SHOP_VCOMBOTEXT_H

#include "core/base/point.h"
#include "kit/text/ractivetext.h"

class VComboText : public RActiveText {
public:
    // "%s x%i\n+$%i" of the label, the chain length and the bonus truncated.
    VComboText(float bonus, int chain, str label, TPoint centre);
    ~VComboText() override;

    bool Update(unsigned int elapsed) override;
    // Wraps the text in the black outline and bold markup.
    void SetText(str text) override;

    unsigned GetAge() const { return mAge; }

private:
    int mStartX;
    int mStartY;
    unsigned mAge = 0;
};

#endif  // GK_GAME_SHOP_VCOMBOTEXT_H
