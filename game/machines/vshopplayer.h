// VShopPlayer: the player character as the machines and stations see it: two
// hands numbered 1 and 2, a queue of walk destinations and a facing. The
// shop floor's player implements it; the machines never depend on the
// character classes themselves. Main thread only.
#ifndef GK_GAME_MACHINES_VSHOPPLAYER_H
#define GK_GAME_MACHINES_VSHOPPLAYER_H

#include <boost/shared_ptr.hpp>

#include "core/base/vec2.h"

class VCarriable;
class ZonePoint;

// The direction a character faces.
enum eFacing { kFacingLeft = 0, kFacingRight = 1, kFacingFront = 2, kFacingBack = 3 };

// Hand selector: 0 either hand (the preferred one first), 1 and 2 the two
// hands, 3 both.
enum eHand { kHandEither = 0, kHandFirst = 1, kHandSecond = 2, kHandBoth = 3 };

class VShopPlayer {
public:
    virtual ~VShopPlayer();

    // Number of empty hands, 0 to 2.
    virtual int NumHandsFree() = 0;
    // Puts the carriable into free hands when at least as many are free as
    // it needs; false (nothing changed) for an empty pointer or too few.
    virtual bool AttachObject(boost::shared_ptr<VCarriable> object) = 0;
    // Removes and returns what the hand holds; empty when the hand is empty
    // or the value is not 0-3.
    virtual boost::shared_ptr<VCarriable> DetachObject(int hand) = 0;
    // What the hand holds, not removed; the hand it was found in (1 or 2)
    // goes to usedHand when one is given.
    virtual boost::shared_ptr<VCarriable> GetCarried(int hand, int* usedHand) = 0;
    // True when no further destination is queued.
    virtual bool IsPathEmpty() = 0;
    virtual void SetDirection(eFacing facing) = 0;
    // Adds the point to the queue of destinations; on reaching a station's
    // point the player calls VStation::OnArrival(player, point).
    virtual void QueueMovePoint(boost::shared_ptr<ZonePoint> point) = 0;
    // The player's position on the shop floor (its sprite position).
    virtual TVec2 GetFloorPosition() = 0;

    // GetCarried as the given kind: empty when the hand holds something
    // else (usedHand is then left alone).
    template <class T>
    boost::shared_ptr<T> GetObject(int hand, int* usedHand) {
        int found = -1;
        boost::shared_ptr<T> object = boost::dynamic_pointer_cast<T>(GetCarried(hand, &found));
        if (object && usedHand) {
            *usedHand = found;
        }
        return object;
    }
};

#endif  // GK_GAME_MACHINES_VSHOPPLAYER_H
