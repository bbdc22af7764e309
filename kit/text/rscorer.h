// RScorer: a number text that steps toward a total score: a base score plus
// the values of its score entries (RScore). The shown number is formatted
// in three-digit groups (RLocalizer::LocalizeNumber) and moves toward the
// total by a step each 16 ms; a new total is reached in at most
// "incrementsteps" ticks.
//
// Style keys (Init, after TText's): "incrementsteps" (75), "hide" (false).
// The scorer ticks by a window animation, so it is made inside a modal
// window.
#ifndef GK_KIT_TEXT_RSCORER_H
#define GK_KIT_TEXT_RSCORER_H

#include <cstdint>
#include <list>

#include <boost/shared_ptr.hpp>

#include "core/ui/text.h"

class RScore;

// The factory: a new RScorer.
TWindow* RScorerDynamicCreate();

class RScorer : public TText {
public:
    // Scores 0, no entries, 75 steps, step 0, not hidden.
    RScorer();
    ~RScorer() override;

    static TWindowClassId ClassId();
    // "RScorer".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // TText::Init, the keys, then the shown score as text.
    void Init(TWindowStyle& style) override;
    // TWindow::PostChildrenInit; hidden when "hide" was set; the 16 ms
    // animation is started.
    void PostChildrenInit(TWindowStyle& style) override;
    // One step toward the total (nothing when it is shown); true.
    bool OnTaskAnimate() override;

    // The base score plus every entry's value.
    int GetTotalScore() const;
    void AddScore(boost::shared_ptr<RScore> score);
    void SetBaseScore(int score) { mBaseScore = score; }
    int GetShownScore() const { return mShownScore; }
    int GetIncrementSteps() const { return mIncrementSteps; }

private:
    int32_t mBaseScore = 0;
    std::list<boost::shared_ptr<RScore>> mScores;
    int32_t mShownScore = 0;
    int32_t mIncrementSteps = 75;
    int32_t mStep = 0;
    bool mHide = false;
    // The total the step was worked out for.
    int32_t mStepTotal = 0;
};

#endif  // GK_KIT_TEXT_RSCORER_H
