/*
 * Creates score entries that hold only a weak pointer to themselves, so an entry can hand out
 * shared ownership without keeping itself alive.
 */
#include "kit/text/rscore.h"

int32_t RScore::SCORES_START_ID = 0;

RScore::RScore(int count, float multiplier, int third)
    : mCount(count), mMultiplier(multiplier), mThird(third), mId(SCORES_START_ID++) {}

RScore::~RScore() {}

boost::shared_ptr<RScore> RScore::Create(int count, float multiplier, int third) {
    RScore* score = new RScore(count, multiplier, third);
    boost::shared_ptr<RScore> ref(score);
    score->mSelf = ref;
    return score->GetRef();
}

boost::shared_ptr<RScore> RScore::GetRef() { return mSelf.lock(); }

// The cast drops the fraction: 3 times 1.5 gives 4.
int RScore::GetValue() const { return static_cast<int>(static_cast<float>(mCount) * mMultiplier); }
