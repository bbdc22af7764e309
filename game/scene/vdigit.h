// VDigit: one decimal digit shown as text that rolls one step at a time
// towards a target digit (counters such as the cash register's amount).
// Each update moves the shown digit by one towards the target, at least
// 31 ms of the sprite's clock after the previous step. A new digit shows
// "0" from its definition and steps to 0 at its first update.
#ifndef GAME_SCENE_VDIGIT_H
#define GAME_SCENE_VDIGIT_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "game/scene/vobject.h"

class VTextSprite;

class VDigit : public VObject {
public:
    // Steps are at least this far apart (ms of the sprite's clock).
    static const uint32_t kStepInterval = 31;

    static boost::shared_ptr<VDigit> Create(str name, int digit);

    // Type "digit", layer 0; the target digit as given (not clamped); shown
    // digit -1.
    VDigit(str name, int digit);
    ~VDigit() override;

    void Update(bool paused) override;
    // VObject's, then the caption (made on the first load) reads the same
    // definition and shows "0".
    void LoadFromTable(boost::shared_ptr<VLuaStyle> definition) override;

    // The target clamped to 0..9.
    void SetDigit(int digit);

    int GetTarget() const { return mTarget; }
    int GetShown() const { return mShown; }
    boost::shared_ptr<VTextSprite> GetCaption() const { return mCaption; }

private:
    int mTarget;
    int mShown = -1;
    boost::shared_ptr<VTextSprite> mCaption;
    uint32_t mLastStep = 0;
    // A step was made (a step at clock time 0 counts too).
    bool mStepped = false;
};

#endif  // GAME_SCENE_VDIGIT_H
