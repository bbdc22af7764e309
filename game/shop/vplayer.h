// VPlayer: the shopkeeper the user steers. A walking character with two
// hands holding carriable objects (a two-handed object fills both), arms
// ("left_arm", "right_arm" and their "_upper" parts) that switch to the
// state "carry" while they hold something and carry the objects at the
// anchors "lefthand" and "righthand" (the body's when an arm is missing;
// a two-handed object gets the anchor "bucket"), a size that grows toward
// the bottom of the screen ("baseY", "rangeY", "scaleRange"), the walk
// speed "walkspeed" (5.0), and a turn to the front after standing sideways
// for "player_turnaround_cooldown" (1000) ms.
//
// It walks the walk graph only in shops whose centre table shows
// (ShopWindow::HasCenterTable); elsewhere it walks straight to its point.
// Reaching a station's player point it hands over to the station
// (VStation::OnArrival); the stations and machines see it as VShopPlayer.
#ifndef GK_GAME_SHOP_VPLAYER_H
#define GK_GAME_SHOP_VPLAYER_H

#include <boost/shared_ptr.hpp>

#include "game/machines/vcarriable.h"
#include "game/machines/vshopplayer.h"
#include "game/shop/vcharacter.h"

class VPlayer : public VCharacter, public VShopPlayer {
public:
    // eHand: 0 either (the preferred first), 1, 2, 3 both (as hand 2).
    enum eHand { kEitherHand = 0, kHand1 = 1, kHand2 = 2, kBothHands = 3 };

    static boost::shared_ptr<VPlayer> Create(boost::shared_ptr<ZoneController> graph);
    explicit VPlayer(boost::shared_ptr<ZoneController> graph);
    ~VPlayer() override;

    // Empties the hands; "baseY", "rangeY" (0 reads as 1), "scaleRange";
    // the walk speed; the character's definition; 30 ms frames throughout.
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;
    // The character's, then every look preloaded.
    void Init() override;
    // The turn to the front, decayed chocolates dropped, the character.
    void Update(bool paused) override;
    void TravelTo(boost::shared_ptr<ZonePoint> point) override;
    // The character's step, then the size and the carried objects follow.
    void UpdatePosition() override;
    void SetFacing(eFacing facing) override;
    void PlayRandomIdleAnim() override;
    void StopCurrentIdle() override;
    // The station of the destination point (ShopWindow::
    // GetStationByZonePoint) is told of the arrival; then the character's.
    void AtDestination() override;

    // --- VShopPlayer, on the character's own operations ---
    int NumHandsFree() override;
    boost::shared_ptr<VCarriable> DetachObject(int hand) override;
    boost::shared_ptr<VCarriable> GetCarried(int hand, int* usedHand) override;
    bool IsPathEmpty() override;
    using VCharacter::SetDirection;
    void SetDirection(::eFacing facing) override;
    void QueueMovePoint(boost::shared_ptr<ZonePoint> point) override;
    TVec2 GetFloorPosition() override;

    int NumHandsFree() const;
    // False for null or when too few hands are free.
    bool AttachObject(boost::shared_ptr<VCarriable> object) override;
    // The object of that hand, taken out of the arms; null when the hand is
    // empty (the preferred hand then switches).
    boost::shared_ptr<VCarriable> DetachObject(eHand hand);
    // The object in the asked hand as T (null when of another class); the
    // hand looked in is written to usedHand when it holds something.
    template <class T>
    boost::shared_ptr<T> GetObject(eHand hand, int* usedHand = nullptr);

    // Re-parents, anchors and scales the carried objects.
    void PositionCarriables();

    float GetScale() const { return mScale; }
    float GetBaseY() const { return mBaseY; }
    float GetRangeY() const { return mRangeY; }
    float GetScaleRange() const { return mScaleRange; }
    int GetPreferredHand() const { return mPreferredHand; }
    int32_t GetTurnaroundTimer() const { return mTurnaroundTimer; }
    boost::shared_ptr<VCarriable> GetHand1() const { return mHand1; }
    boost::shared_ptr<VCarriable> GetHand2() const { return mHand2; }

private:
    // The carriable of one hand with the preferred-hand bookkeeping.
    boost::shared_ptr<VCarriable> LookIn(eHand hand, int* usedHand);
    void SwitchPreferredHand() { mPreferredHand = mPreferredHand == 2 ? 1 : 2; }
    // Facing -1, then SetFacing with the previous facing.
    void RefreshPose();
    void TakeOutOfArms(const boost::shared_ptr<VCarriable>& object);

    float mBaseY = 0.0f;
    float mRangeY = 1.0f;
    float mScaleRange = 0.0f;
    float mScale = 1.0f;
    int32_t mTurnaroundTimer = 0;
    int mPreferredHand = 2;
    boost::shared_ptr<VCarriable> mHand2;
    boost::shared_ptr<VCarriable> mHand1;
};

template <class T>
boost::shared_ptr<T> VPlayer::GetObject(eHand hand, int* usedHand) {
    if (hand == kEitherHand) {
        boost::shared_ptr<T> found =
            boost::dynamic_pointer_cast<T>(LookIn(static_cast<eHand>(mPreferredHand), usedHand));
        if (found) {
            return found;
        }
        return boost::dynamic_pointer_cast<T>(LookIn(static_cast<eHand>(mPreferredHand), usedHand));
    }
    return boost::dynamic_pointer_cast<T>(LookIn(hand, usedHand));
}

#endif  // GK_GAME_SHOP_VPLAYER_H
