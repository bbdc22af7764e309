// VThoughtBubble: the stack of small bubbles above a customer (or the
// zeppelin) showing what is wanted. The front bubble is the item wanted now;
// those behind sit `thought_offset` units up and to the left each, darkened
// by "thought_tint", reddish when the shop cannot provide the item yet. A
// served bubble fades out and the others slide forward. Main thread only.
#ifndef GK_GAME_CUSTOMERS_VTHOUGHTBUBBLE_H
#define GK_GAME_CUSTOMERS_VTHOUGHTBUBBLE_H

#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "game/customers/customertypes.h"
#include "game/scene/vobject.h"

class VSpriteEffect;

class VThoughtBubble : public VObject {
public:
    typedef std::pair<int, boost::shared_ptr<VObject>> Bubble;

    // An empty bubble object (empty name and type).
    static boost::shared_ptr<VThoughtBubble> Create();

    VThoughtBubble();
    ~VThoughtBubble() override;

    // One bubble ("bubble_single", state "default") at the back showing the
    // item at the bubble's anchor `anchor`; nothing when this object lacks
    // the asset "bubble_single".
    void AddOrder(boost::shared_ptr<VObject> item, str anchor, bool available);
    // The front bubble is done; true while bubbles remain to be shown.
    bool NextBubble();
    // Every bubble shows the mood's state ("happy", "content", "neutral",
    // "annoyed", "angry"; "happy" for other values), falling back to
    // "default".
    void SetMood(int mood);
    // Removes every bubble and icon and stops their effects; the next
    // AddOrder starts in front again.
    void Clear();
    // Fades served bubbles out, re-tints and slides the others, then the
    // sprite update.
    void Update(bool paused) override;

    const std::vector<Bubble>& GetBubbles() const { return mBubbles; }
    int GetCurrent() const { return mCurrent; }

    static str StateForMood(int mood);

private:
    std::vector<boost::shared_ptr<VSpriteEffect>> mFadeEffects;
    std::vector<boost::shared_ptr<VSpriteEffect>> mTintEffects;
    std::vector<Bubble> mBubbles;
    int mCurrent = 0;
};

#endif  // GK_GAME_CUSTOMERS_VTHOUGHTBUBBLE_H
