/*
 * Makes a shown number climb or fall to a total instead of jumping there. The total is summed
 * afresh on each tick from the base score and the entries, so a score added at any time is picked
 * up by the next tick, which works out a step and moves the shown number by it.
 */
#include "kit/text/rscorer.h"

#include "core/ui/windowstyle.h"
#include "kit/text/rscore.h"
#include "kit/util/rlocalizer.h"

TWindow* RScorerDynamicCreate() { return new RScorer; }

RScorer::RScorer() : TText(false) {}

RScorer::~RScorer() {}

TWindowClassId RScorer::ClassId() { return FactoryId(&RScorerDynamicCreate); }

const char* RScorer::GetTypeName() { return "RScorer"; }

bool RScorer::IsKindOf(TWindowClassId id) { return id == ClassId() || TText::IsKindOf(id); }

void RScorer::Init(TWindowStyle& style) {
    TText::Init(style);
    mIncrementSteps = style.GetInt("incrementsteps", 75);
    mHide = style.GetBool("hide", false);
    SetText(RLocalizer::LocalizeNumber(mShownScore));
}

void RScorer::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    if (mHide) {
        SetFlags(0);
    }
    StartWindowAnimation(16, true, true, false);
}

int RScorer::GetTotalScore() const {
    int64_t total = mBaseScore;
    for (const boost::shared_ptr<RScore>& score : mScores) {
        total += score->GetValue();
    }
    return static_cast<int>(total);
}

void RScorer::AddScore(boost::shared_ptr<RScore> score) {
    if (score) {
        mScores.push_back(score);
    }
}

bool RScorer::OnTaskAnimate() {
    const int32_t total = GetTotalScore();
    if (total == mShownScore) {
        return true;
    }
    // A total that changes in mid-climb gets a new step, measured from the number shown now.
    if (mStep == 0 || total != mStepTotal) {
        // Equal steps that reach the new total within the step count.
        const int64_t distance = static_cast<int64_t>(total) - mShownScore;
        const int64_t steps = mIncrementSteps > 0 ? mIncrementSteps : 1;
        int64_t step = distance / steps;
        // Rounding away from zero makes up for the lost remainder: 100 points in 75 steps gives 1,
        // raised to 2, which arrives after 50 ticks.
        if (step * steps != distance) {
            step += distance > 0 ? 1 : -1;
        }
        mStep = static_cast<int32_t>(step);
        mStepTotal = total;
    }
    // The clamp below keeps the last step from overshooting: from 90 toward 100 by 15 it stops at
    // 100.
    const int64_t next = static_cast<int64_t>(mShownScore) + mStep;
    if (total > mShownScore) {
        mShownScore = static_cast<int32_t>(next < total ? next : total);
    } else {
        mShownScore = static_cast<int32_t>(next > total ? next : total);
    }
    SetText(RLocalizer::LocalizeNumber(mShownScore));
    return true;
}
