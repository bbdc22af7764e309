// TAnimatedSprite: a sprite that shows a frame animation (TAnimatedTexture)
// and plays it with a Lua script of its own.
//
// Each sprite that plays gets a small Lua state (a TScript) in which the
// built-in sprite animation library (spriteanimation.lua) runs first, then
// the sprite's functions are published as globals, then the animation's
// script text defines the animation's functions. Play(name) runs one of
// them as a coroutine on a thread task of that state; the coroutine shows
// frames and waits between them (WaitLuaNextFrame), and the platform task
// list resumes it when its wait is over, on the sprite's clock.
//
// Globals of a sprite's state, bound to the sprite: SetCurrentFrame(frame),
// WaitLuaNextFrame([ms]), Die(), Pause(pause, depth), IsPlaying(depth),
// Load(animation, image, mask), GetScript(), SetAlpha(alpha),
// SetLayer(layer), RemoveSprite(), Random(min, max).
//
// Scripts and threads taken out of service are retired, not deleted: the
// Lua code being retired may be the code that is running (a script calling
// die() retires the thread and state running it). They are deleted at the
// next ResetThread, NewScript or Die, or with the sprite - and never while
// Lua code of their state runs: then they wait for the next pass of the
// platform task list. Calls of the sprite's globals after the sprite is gone
// raise "object destroyed" in Lua (see core/script/lpcd.h).
//
// The platform task list runs the sprite's script and thread; a platform
// destroyed before the sprite deletes them with its tasks, and the sprite
// then lets them go. Main thread only.
#ifndef GK_CORE_SPRITE_ANIMATEDSPRITE_H
#define GK_CORE_SPRITE_ANIMATEDSPRITE_H

#include <boost/shared_ptr.hpp>
#include <lua.hpp>

#include "core/base/str.h"
#include "core/script/lpcd.h"
#include "core/sprite/sprite.h"

class TAnimatedTexture;
class TClock;
class TScript;

// The sprite's animation state.
class TAnimatedSpriteData : public TLuaPublisher {
public:
    TAnimatedSpriteData() = default;
    ~TAnimatedSpriteData() override;
    TAnimatedSpriteData(const TAnimatedSpriteData&) = delete;
    TAnimatedSpriteData& operator=(const TAnimatedSpriteData&) = delete;

    // The animation's script text; empty without animation.
    str GetScriptString();
    // Ends the thread: a retired thread is deleted; the coroutine's global
    // table becomes the script state's; the thread leaves the platform task
    // list, is paused and retired.
    void ResetThread();
    // Retires the script the same way (after ResetThread).
    void RetireScript();

    // The sprite's frame index (0-based; -1 shows nothing).
    int mFrame = 0;
    boost::shared_ptr<TAnimatedTexture> mAnimation;
    // Not owned; null: the platform timer.
    TClock* mClock = nullptr;
    // Owned; the platform task list runs the current two.
    TScript* mScript = nullptr;
    TScript* mThread = nullptr;
    TScript* mRetiredScript = nullptr;
    TScript* mRetiredThread = nullptr;

    // Puts the current script or thread into the platform task list.
    void Schedule(TScript* script);
    // Forgets the current script and thread when the platform that ran them
    // has been destroyed (and deleted them with its tasks).
    void ForgetDeletedTasks();

private:
    bool mScriptScheduled = false;
    bool mThreadScheduled = false;
};

class TAnimatedSprite : public TSprite, public TLuaPublisher {
public:
    static boost::shared_ptr<TAnimatedSprite> Create(int layer = 0);

    explicit TAnimatedSprite(int layer = 0);
    ~TAnimatedSprite() override;

    static TAssetClassId ClassId();
    const char* GetTypeName() override;
    // Its own id and TSprite's.
    bool IsKindOf(TAssetClassId classId) override;

    // Each applies the sprite's frame to its animation first. GetRect
    // pivots on the frame's registration point unless the sprite's own
    // draw spec pivots on a centre.
    void Draw(const TDrawSpec& parent, int depth = -1) override;
    TRect GetRect(const TDrawSpec& parent, int depth = -1) override;
    bool HitTest(const TPoint& point, const TDrawSpec& parent, int alphaThreshold, int depth = -1) override;
    // The animation follows the texture: the texture itself when it is an
    // animation, else none. Frame and script stay.
    void SetTexture(boost::shared_ptr<TTexture> texture) override;

    // The animation becomes TAnimatedTexture::Get(...); true when it loaded.
    // The texture is not changed.
    bool Init(str animation, str image = str(), str mask = str());
    // Values below -1 are ignored; the index is stored and, when the
    // animation has that frame, applied to it at once.
    void SetCurrentFrame(int frame);
    int GetCurrentFrame() const { return mData->mFrame; }
    // The animation's frame count; 1 without animation.
    int GetNumFrames() const;
    boost::shared_ptr<TAnimatedTexture> GetAnimatedTexture() const { return mData->mAnimation; }
    void SetAlpha(float alpha) { mDrawSpec.mAlpha = alpha; }
    // Later waits are timed on the clock (not owned; null: the platform
    // timer); a running thread keeps what is left of its wait.
    void SetClock(TClock* clock);
    TClock* GetClock() const { return mData->mClock; }

    // The thread when one exists, else the script, else a new script.
    TScript* GetScript();
    // Retires thread and script, then makes a new state running the
    // library, the sprite's globals and the animation's script text.
    void NewScript();
    // Runs the global function of that name as the animation's coroutine
    // (an empty name only makes the thread). Without a script, a sprite
    // without animation does nothing. A failing first run writes
    // "TAnimatedSprite::Play: lua_resume error: %s". A sprite whose function
    // drops the last reference to it (RemoveSprite) lives until Play returns.
    void Play(str function);
    // Ends the coroutine; the script stays.
    void Stop();
    // Pauses or continues (1 ms from now) the coroutine and, when depth is
    // not 0, those of animated children with depth - 1. A sprite without a
    // thread returns at once.
    void Pause(bool pause, int depth);
    // The coroutine waits in a yield (paused or not), or, depth permitting,
    // an animated descendant's does.
    bool IsPlaying(int depth);
    // No script, and, depth permitting, no animated descendant with one.
    bool IsDone(int depth);
    // Retires thread and script: the sprite is done.
    void Die();
    // Leaves the parent.
    void RemoveSprite();
    // The wait of the animation library: with one argument, the thread is
    // due that many milliseconds from now on the sprite's clock; otherwise
    // it is paused until Pause(false, ...). Then the coroutine yields - only
    // when it can (not the main state, no native call in between); else the
    // script goes on at once. A script that waits after die() (no thread)
    // yields for good and is deleted with its retired thread.
    int WaitLuaNextFrame(lua_State* L);
    // min + the platform generator's next number modulo (max - min), in
    // unsigned 32-bit arithmetic; min when max equals min.
    static unsigned int Random(unsigned int min, unsigned int max);

    TAnimatedSpriteData* GetData() const { return mData; }

private:
    // The sprite's frame to the animation (ignored outside it).
    void ApplyFrame();
    void Publish(lua_State* L);
    void Withdraw(lua_State* L);

    TAnimatedSpriteData* mData;
};

#endif  // GK_CORE_SPRITE_ANIMATEDSPRITE_H
