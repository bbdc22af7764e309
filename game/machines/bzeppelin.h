// BZeppelin: the airship that collects the delivery machine's boxes. Idle it
// is hidden. When boxing starts (Pickup) it flies in from the left edge
// along a cubic Bezier curve to (633, 145) in 4500 ms; until the box is
// ready it hovers in one-second loops around (590, 106); then it plays its
// pickup animation (GrabBox), which resets the delivery machine once past
// its eighth frame, and flies out with the box to the left edge (Leave),
// hidden again at the end. The engine sound loops while it flies.
//
// The body, a child sprite "zeppelin", carries one of the three animations
// "anim/machines/delivery/zepp_no_box", "zepp_with_box" and "zepp_pickup";
// flight points are in the shop scene's pixel coordinates. Times are read
// on the body's clock. Main thread only.
#ifndef GK_GAME_MACHINES_BZEPPELIN_H
#define GK_GAME_MACHINES_BZEPPELIN_H

#include <cstdint>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/vec2.h"
#include "game/scene/vobject.h"

class TAnimatedTexture;
class TSoundInstance;
class VMachine;

class BZeppelin : public VObject {
public:
    enum eState { kIdle = 0, kHovering = 5, kPickingUp = 6 };

    static const char* const kEngineSound;
    static const char* const kPickupSound;
    // Where the flight in ends and the flight out begins, and the centre
    // of the hover loops.
    static const TVec2 kDock;
    static const TVec2 kHover;
    // The left edge the flights start from and end at.
    static const float kEdgeX;
    static const uint32_t kFlightMs = 4500;
    static const uint32_t kHoverMs = 1000;
    // The pickup animation's last frame (0-based) before the box is taken.
    static const int kGrabFrame = 7;

    // An object of that name, of type "zeppelin", drawn at sprite layer 3.
    static boost::shared_ptr<BZeppelin> Create(str name);
    explicit BZeppelin(str name);
    // Stops the engine sound.
    ~BZeppelin() override;

    // Idle: the body (made on the first call) shows the no-box animation at
    // a fresh start point; new random control points; hidden; the engine
    // sound stopped. The ready flag stays.
    void Init() override;
    // The sprite update, then the flight.
    void Update(bool paused) override;

    // The point of the current flight for the body's clock, the body moved
    // there; the flight's share done (t), not clamped.
    float UpdatePosition();
    // One more hover loop.
    void WaitForChocolate();
    // The delivery machine's box is ready.
    void ReadyForPickup(boost::shared_ptr<VMachine> machine);
    // Boxing has begun: unless already flying in, the zeppelin starts
    // afresh from the left edge with the engine running. The box of this
    // boxing is not ready yet.
    void Pickup();
    // The pickup animation, once.
    void GrabBox();
    // The flight out with the box; nothing while already leaving.
    void Leave();

    int GetState() const { return mState; }
    bool IsArriving() const { return mArriving; }
    bool IsLeaving() const { return mLeaving; }
    bool IsReady() const { return mReady; }
    uint32_t GetDuration() const { return mDuration; }
    TVec2 GetPoint(int i) const { return mPoints[i]; }
    TVec2 GetFlightPosition() const { return mFlightPosition; }
    boost::shared_ptr<VSprite> GetBody() const { return mBody; }
    boost::shared_ptr<TSoundInstance> GetEngineSound() const { return mEngineSound; }

private:
    uint32_t BodyNow() const;
    void StopEngine();

    boost::shared_ptr<TSoundInstance> mEngineSound;
    boost::shared_ptr<VSprite> mBody;
    boost::shared_ptr<TAnimatedTexture> mPickupAnim;
    boost::shared_ptr<TAnimatedTexture> mWithBoxAnim;
    boost::shared_ptr<TAnimatedTexture> mNoBoxAnim;
    // P0..P3: start, first and second control point, end.
    TVec2 mPoints[4];
    TVec2 mFlightPosition;
    bool mArriving;
    bool mLeaving;
    bool mReady;
    uint32_t mStartTime;
    uint32_t mDuration;
    uint32_t mLeaveDuration;
    uint32_t mArriveDuration;
    boost::weak_ptr<VMachine> mMachine;
    int mState;
};

#endif  // GK_GAME_MACHINES_BZEPPELIN_H
