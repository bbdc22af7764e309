/*
 * Keeps only a weak reference to the target, so two connected points don't own each other.
 */
#include "game/shop/zonepointconnection.h"

#include "game/shop/zonepoint.h"

ZonePointConnection::ZonePointConnection(boost::shared_ptr<ZonePoint> target, double weight, bool temporary)
    : mTarget(target), mWeight(weight), mTemporary(temporary) {}
