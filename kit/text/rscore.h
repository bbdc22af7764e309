// RScore: one entry of a score total: a count times a multiplier. Entries
// live in boost::shared_ptr (Create); each takes the next id of the class
// counter.
#ifndef GK_KIT_TEXT_RSCORE_H
#define GK_KIT_TEXT_RSCORE_H

#include <cstdint>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

class RScore {
public:
    // The next id an entry takes (starts at 0).
    static int32_t SCORES_START_ID;

    // A new entry owned by a shared pointer.
    static boost::shared_ptr<RScore> Create(int count, float multiplier, int third);
    virtual ~RScore();

    // The shared pointer made from the weak self-reference.
    boost::shared_ptr<RScore> GetRef();
    // trunc(float(count) x multiplier).
    int GetValue() const;

    int GetCount() const { return mCount; }
    float GetMultiplier() const { return mMultiplier; }
    int GetThird() const { return mThird; }
    int GetId() const { return mId; }

private:
    RScore(int count, float multiplier, int third);
    RScore(const RScore&) = delete;
    RScore& operator=(const RScore&) = delete;

    boost::weak_ptr<RScore> mSelf;
    int32_t mCount;
    float mMultiplier;
    int32_t mThird;
    int32_t mId;
};

#endif  // GK_KIT_TEXT_RSCORE_H
