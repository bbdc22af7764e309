// VCarriable: something the player carries (chocolates and buckets, sauce
// cups, drink bottles), with the number of hands it needs. Main thread only.
#ifndef GK_GAME_MACHINES_VCARRIABLE_H
#define GK_GAME_MACHINES_VCARRIABLE_H

#include <boost/shared_ptr.hpp>

#include "game/scene/vobject.h"

class VCarriable : public VObject {
public:
    static boost::shared_ptr<VCarriable> Create(int hands);

    // Empty name and type, layer 0.
    explicit VCarriable(int hands);
    ~VCarriable() override;

    int GetHands() const { return mHands; }

protected:
    int mHands;
};

#endif  // GK_GAME_MACHINES_VCARRIABLE_H
