// VGoalText: the announcement that the level's goal (kind 1) or mastery
// score (kind 2) is reached, across the middle of the screen: it rises 100
// pixels from y 250 while it fades in, holds, and fades out from 1.7 s on as
// it drifts up; dropped after 2 s. White outline, bold, green or gold.
#ifndef GK_GAME_SHOP_VGOALTEXT_H
#define GK_GAME_SHOP_VGOALTEXT_H

#include "kit/text/ractivetext.h"

class VGoalText : public RActiveText {
public:
    // Kind 1: the text "reached_goal", kind 2: "reached_master"; any other
    // kind shows nothing. Starts invisible.
    explicit VGoalText(int kind);
    ~VGoalText() override;

    bool Update(unsigned int elapsed) override;
    // Wraps the text in the white outline and bold markup.
    void SetText(str text) override;

    int GetKind() const { return mKind; }
    unsigned GetAge() const { return mAge; }

    static const TColor kGoalColor;
    static const TColor kMasteryColor;

private:
    int mKind;
    int mStartX = 400;
    int mStartY = 250;
    unsigned mAge = 0;
};

#endif  // GK_GAME_SHOP_VGOALTEXT_H
