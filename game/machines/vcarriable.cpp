/*
 * Builds a nameless, typeless scene object that stores how many hands it takes.
 */
#include "game/machines/vcarriable.h"

boost::shared_ptr<VCarriable> VCarriable::Create(int hands) {
    return (new VCarriable(hands))->GetCast<VCarriable>();
}

VCarriable::VCarriable(int hands) : VObject(str(), str(), 0), mHands(hands) {}

VCarriable::~VCarriable() = default;
