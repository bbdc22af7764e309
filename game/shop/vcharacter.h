// VCharacter: everything that walks in the shop (the player, the
// customers). It keeps a queue of destination points, travels to each
// along the walk graph (when it has one), moves a little every frame at a
// speed in pixels per 10 ms that drops by a quarter pixel walking straight
// up or down the screen, turns its body angle gradually toward its
// direction of travel and shows one of four walking looks ("walkright",
// mirrored for left, "walkfront", "walkback"), plays random idle animations
// (child objects named "idle_...") when nothing happens, and plays named
// special animations on request.
//
// Busy: walking, or on hold (VSuspendable). Tuning values, read on every
// use: "player_idle_first_cooldown" (0), "player_idle_cooldown" (0),
// "player_turn_speed" (0.2 radians per update).
#ifndef GK_GAME_SHOP_VCHARACTER_H
#define GK_GAME_SHOP_VCHARACTER_H

#include <cstdint>
#include <list>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "core/base/vec2.h"
#include "game/machines/vsuspendable.h"

class VLuaStyle;
class ZoneController;
class ZonePoint;

class VCharacter : public VSuspendable {
public:
    // eFacing: -1 none yet.
    enum eFacing { kFacingNone = -1, kFacingLeft = 0, kFacingRight = 1, kFacingFront = 2, kFacingBack = 3 };

    explicit VCharacter(boost::shared_ptr<ZoneController> graph);
    ~VCharacter() override;

    // VObject's, then the idle animations (children "idle_...", hidden) and
    // the start point ("startZone" / "startPoint" in the walk graph).
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;
    // VObject's; standing at the start point facing the front.
    void Init() override;
    // Walking, the next trip, turning, idling, the end of a special
    // animation, then the hold bookkeeping.
    void Update(bool paused) override;

    // --- VCharacter's own slots, in order ---
    virtual bool IsBusy();
    // Sets off for the point along the walk graph; nothing without a graph.
    // Without a last node (no start point) the walk goes straight there.
    virtual void TravelTo(boost::shared_ptr<ZonePoint> point);
    // Appends a trip; null is ignored, and while a tutorial runs a repeated
    // request is dropped.
    virtual void QueueMovePoint(boost::shared_ptr<ZonePoint> point);
    // The point walked to now: reached at once when standing on it.
    virtual void SetDestination(boost::shared_ptr<ZonePoint> point);
    // One movement step.
    virtual void UpdatePosition();
    virtual void UpdateFacing();
    // The unit vector of v; a zero vector keeps the direction.
    virtual void SetDirection(const TVec2& v);
    // Left, right, front, back as a unit vector; always marks the facing for
    // choosing again.
    virtual void SetDirection(eFacing facing);
    virtual void UpdateIdle();
    virtual void SetFacing(eFacing facing);
    virtual void PlayRandomIdleAnim();
    virtual void StopCurrentIdle();
    // Plays the asset of that name (nothing when the character lacks it).
    virtual void PlaySpecialAnim(str name, bool loop);
    virtual void AtNode();
    virtual void AtDestination();
    // The next queued trip when not busy; true when one started.
    virtual bool GotoNextPoint();
    // Whether the move queue is empty.
    virtual bool IsPathEmpty();

    bool IsMoving() const { return mMoving; }
    bool IsPlayingSpecial() const { return mSpecialAnimPlaying; }
    eFacing GetFacing() const { return mFacing; }
    float GetAngle() const { return mAngle; }
    float GetSpeed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }
    const TVec2& GetDirection() const { return mDirection; }
    int32_t GetIdleTimer() const { return mIdleTimer; }
    boost::shared_ptr<ZonePoint> GetDestination() const { return mDestination; }
    boost::shared_ptr<ZonePoint> GetTarget() const { return mTarget; }
    boost::shared_ptr<ZonePoint> GetLastNode() const { return mLastNode; }
    boost::shared_ptr<ZonePoint> GetStartPoint() const { return mStartPoint; }
    boost::shared_ptr<ZoneController> GetWalkGraph() const { return mWalkGraph; }
    const std::list<boost::shared_ptr<ZonePoint>>& GetMoveQueue() const { return mMoveQueue; }
    const std::vector<boost::shared_ptr<VObject>>& GetIdleAnims() const { return mIdleAnims; }
    boost::shared_ptr<VObject> GetCurrentIdle() const { return mCurrentIdle; }

    // Whether a child object's name marks an idle animation ("idle_...").
    static bool IsIdleName(const str& name);

protected:
    bool mMoving = false;
    bool mSpecialAnimPlaying = false;
    float mLastFacingAngle;
    std::vector<boost::shared_ptr<VObject>> mIdleAnims;
    boost::shared_ptr<VObject> mCurrentIdle;
    int32_t mIdleTimer = 0;
    eFacing mFacing = kFacingNone;
    bool mFacingDirty = false;
    float mSpeed = 5.0f;
    float mAngle;
    float mPrevAngle;
    TVec2 mDirection;
    boost::shared_ptr<ZonePoint> mDestination;
    boost::shared_ptr<ZonePoint> mTarget;
    boost::shared_ptr<ZonePoint> mLastNode;
    boost::shared_ptr<ZonePoint> mStartPoint;
    boost::shared_ptr<ZoneController> mWalkGraph;
    std::list<boost::shared_ptr<ZonePoint>> mMoveQueue;
};

#endif  // GK_GAME_SHOP_VCHARACTER_H
