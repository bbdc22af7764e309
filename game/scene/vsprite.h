// VSprite: the scene node of every game object (machines, stations,
// customers, chocolates, buttons, texts, map pins, the shop background).
//
// A script-animated sprite (TAnimatedSprite) with a name and an id, its own
// tree of children kept sorted by ascending layer (equal layers in the order
// they were added; the TSprite child list is not used), weak links to its
// parent and to its scene (VSpriteManager), the scene's clock, named
// animations with a start delay and looping, attachment to an anchor of the
// parent's frame, position, scale and rotation, effects (VSpriteEffect),
// listeners (VSpriteListener) and input flags.
//
// Drawing (DoDraw): pre-draw event; children with a negative layer; when
// self-visible the pre-render event, the own frame and the post-render
// event; the other children; post-draw event. A sprite's blend mode applies
// to its own frame only.
//
// Update: pause stamp, animation start and completion, frame read-back,
// anchor, effect clean-up, listener changes, children, then the time stamp.
// The elapsed time is measured on the sprite's clock since the previous
// update; a gap of more than 2999 ms counts as 0.
//
// Hooks run during Update, DoDraw, DoEvent and the tree walks may add or
// remove children, or remove the sprite itself from its parent: every walk
// goes over a copy of the child list (skipping children that left it
// meanwhile) and holds the sprite's own reference while it dispatches.
//
// Ownership: sprites live in boost::shared_ptr (Create, or a subclass's
// Create); parents hold children strongly, children hold their parent and
// scene weakly. The destructor releases children (their parent link dies)
// and tells effects nothing. Main thread only.
#ifndef GAME_SCENE_VSPRITE_H
#define GAME_SCENE_VSPRITE_H

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/mat3.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec2.h"
#include "core/render/drawspec.h"
#include "core/sprite/animatedsprite.h"

class TClock;
class TTexture;
class VSpriteEffect;
class VSpriteListener;
class VSpriteManager;
class VSpriteSpider;

class VSprite : public TAnimatedSprite {
public:
    // One code per DoEvent call.
    enum eSpriteEvent {
        kSpriteMouseDown = 0,
        kSpriteMouseMove = 1,
        kSpriteMouseUp = 2,
        kSpriteClick = 4,
        kSpriteMouseEnter = 8,
        kSpriteMouseLeave = 16,
        kSpriteMouseDrag = 32,
        kSpriteAnimComplete = 64,
        kSpritePreDraw = 128,
        kSpritePostDraw = 256,
        kSpritePreRender = 512,
        kSpritePostRender = 1024
    };

    // effect id -> (effect, attach count); a count of 0 leaves a null
    // pointer until the next update erases the entry.
    typedef std::map<uint32_t, std::pair<boost::shared_ptr<VSpriteEffect>, uint32_t>> EffectTable;
    typedef std::set<boost::shared_ptr<VSpriteListener>> ListenerSet;
    typedef std::vector<boost::shared_ptr<VSprite>> SpriteList;

    static boost::shared_ptr<VSprite> Create(const str& name, int layer = 0);

    // Visible, identity rotation, the clock of the top modal window (none
    // while no modal window exists).
    VSprite(const str& name, int layer = 0);
    ~VSprite() override;

    // --- slots of TSprite / TAnimatedSprite ---
    // The own frame and the framework's children (none): TAnimatedSprite::Draw.
    void Draw(const TDrawSpec& spec, int depth = -1) override;
    // The own frame's rectangle when self-visible (else (0, 0, 0, 0)),
    // united with the visible children's down to depth (-1: every level).
    TRect GetRect(const TDrawSpec& spec, int depth = -1) override;
    // Visible and taking part in hit tests (mouse or leaf), and the own frame
    // is hit, or, depth permitting, the point is in GetRect and a child
    // (topmost first) is hit.
    bool HitTest(const TPoint& point, const TDrawSpec& spec, int threshold, int depth = -1) override;
    // Ends the animation, shows the texture and makes a fresh script.
    void SetTexture(boost::shared_ptr<TTexture> texture) override;

    // --- VSprite's own slots, in table order ---
    // Resets hover, pressed and loop, the start delay, the last update time
    // and the animation name.
    virtual void Init();
    // Copies layer, sprite layer, leaf, branch, anchor name, mouse,
    // clickable, the draw spec, rotation, scale and position; an unnamed
    // target is named "<name>(copy NN)" after this sprite's copy counter.
    virtual void CopyTo(boost::shared_ptr<VSprite> target);
    // True without a spider; false as soon as Process (or, when recursive,
    // a child's walk) says stop.
    virtual bool ForEachChild(boost::shared_ptr<VSpriteSpider> spider, bool recursive);
    // Moves the child here (from a live parent first), hands down scene and
    // clock, sorts it in by layer, asks the scene for a new hit test and
    // gives it this sprite's recursive effects. A child that is this sprite
    // or one of its ancestors is refused with a log line.
    virtual void AddChild(boost::shared_ptr<VSprite> child);
    // Nothing for a sprite that is not a child; otherwise it leaves the
    // list (and the scene, and this sprite's recursive effects).
    virtual void RemoveChild(boost::shared_ptr<VSprite> child);
    // Every child leaves (keeping the recursive effects).
    virtual void RemoveChildren();
    virtual boost::shared_ptr<VSprite> FindRootParent();
    // The parent of the nearest sprite, from this one up, with the branch
    // flag; null when none.
    virtual boost::shared_ptr<VSprite> FindBranchParent();
    // Pre-order, depth first: this sprite or the first descendant so named.
    virtual boost::shared_ptr<VSprite> FindSpriteByName(str name);
    // Follows the named anchor of the parent's current frame (mirrored with
    // the parent); an unknown anchor leaves the position.
    virtual void AttachToAnchor(str name);
    // Milliseconds since the last update on the sprite's clock; 0 without a
    // clock, before the first update and after a gap of more than 2999 ms.
    virtual uint32_t GetElapsed();
    // The topmost sprite of the tree under the point; a hit leaf hands the
    // hit to its parent.
    virtual boost::shared_ptr<VSprite> GetChildAt(const TPoint& point, const TDrawSpec& spec, int threshold);
    // The sprite's hook, the listeners, the effects' hooks (see vsprite.cpp).
    virtual void DoEvent(eSpriteEvent event, const TPoint& point, const TDrawSpec& spec, int depth);
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual void OnMouseDown(const TPoint& point);
    virtual void OnMouseMove(const TPoint& point);
    virtual void OnMouseUp(const TPoint& point);
    virtual void OnMouseDrag(const TPoint& point);
    virtual void OnMouseHover(unsigned int ms);
    virtual void OnClick();
    virtual void OnAnimComplete(str name);
    // Turns about the sprite's origin and shifts by the centre turned by the
    // angle (radians): the centre is not a fixed point.
    virtual void SetRotation(float cx, float cy, float angle);
    virtual void SetScale(float sx, float sy);
    // Clamped to 0..1.
    virtual void SetAlpha(float alpha);
    virtual float GetAlpha();
    virtual void SetPosition(const TVec2& position);
    virtual TVec2 GetPosition();
    // Position in scene coordinates (composed up to the root).
    virtual TVec2 GetPositionAbs();
    virtual TVec2 GetRegPosition();
    virtual void Update(bool paused);
    // A fresh animation script with "getdelay" and "playsound".
    virtual void NewScript();
    // The clock for this sprite, its script and every child.
    virtual void SetClock(TClock* clock);
    virtual void PreRender(const TDrawSpec& spec, int depth);
    virtual void PostRender(const TDrawSpec& spec, int depth);
    virtual void DoDraw(const TDrawSpec& spec, int depth);
    // Outlines the debug rectangle in red (then clears it), and the visible
    // children's.
    virtual void DrawRect(const TDrawSpec& spec);
    // Clears delay, loop and name and stops the script; recursive: the
    // direct children too (Stop(false)).
    virtual void Stop(bool recursive);
    // An empty name is "DoAnim". The running animation of that name is not
    // restarted; a delay of 1 ms or more starts it from Update. Recursive:
    // every descendant plays its default animation at once.
    virtual void Play(str name, bool loop, bool recursive, int delay);
    virtual void SetDelay(unsigned int ms, bool recursive);
    virtual void SetCurrentFrame(int frame);
    virtual void SetFlip(bool horizontal, bool vertical);
    // The layer, then the parent re-sorts its children (stable).
    virtual void SetLayer(int layer);
    virtual void AddEffect(boost::shared_ptr<VSpriteEffect> effect);
    virtual void RemoveEffect(boost::shared_ptr<VSpriteEffect> effect);
    virtual void CancelEffects();
    virtual bool HasEffect(boost::shared_ptr<VSpriteEffect> effect);
    // Joins a scene: its clock, its effect updates; handed down the tree. A
    // null manager leaves the clock.
    virtual void SetManager(boost::shared_ptr<VSpriteManager> manager);
    virtual boost::shared_ptr<VSpriteManager> GetManager();
    virtual void AddListener(boost::shared_ptr<VSpriteListener> listener);
    virtual void RemoveListener(boost::shared_ptr<VSpriteListener> listener);
    virtual void SetSelfVisible(bool selfVisible);
    // Toggles each flag for this sprite and every ancestor that mirrors.
    virtual void IsFlipped(bool& horizontal, bool& vertical);

    // --- non-virtual ---
    // An id of its own that IsKindOf (the framework's, inherited) does not
    // know: the framework's gkSpriteCast<VSprite> finds nothing rather than
    // casting a plain animated sprite. Use GetCast, a dynamic cast.
    static TAssetClassId ClassId();
    boost::shared_ptr<VSprite> GetRef();
    template <class Kind>
    boost::shared_ptr<Kind> GetCast() {
        return boost::dynamic_pointer_cast<Kind>(GetRef());
    }
    boost::shared_ptr<VSprite> GetParent() const { return mParent.lock(); }
    const SpriteList& GetChildren() const { return mChildren; }
    // Applies the pending listener removals, then the pending additions.
    void CleanUpListeners();
    void UpdateMatrix();
    unsigned int GetDelay() const { return mFrameDelay; }
    // Plays the sound effect through the game's sound layer ("playsound" of
    // the script); whether a sound started (false without a sound layer).
    bool PlaySound(str name, bool loop);
    // a's layer below b's.
    static bool SortByLayer(const boost::shared_ptr<VSprite>& a, const boost::shared_ptr<VSprite>& b);
    static uint32_t SPRITE_ID_COUNT;

    const str& GetName() const { return mName; }
    void SetName(const str& name) { mName = name; }
    uint32_t GetId() const { return mId; }
    TClock* GetSpriteClock() const { return mClock; }
    int GetShownFrame() const { return mShownFrame; }
    int GetSpriteLayer() const { return mSpriteLayer; }
    void SetSpriteLayer(int layer) { mSpriteLayer = layer; }
    uint32_t GetPauseStart() const { return mPauseStart; }
    int GetStartDelay() const { return mStartDelay; }
    const str& GetAnchorName() const { return mAnchorName; }
    const str& GetAnimationName() const { return mAnimationName; }
    bool IsHover() const { return mHover; }
    void SetHover(bool hover) { mHover = hover; }
    bool IsPressed() const { return mPressed; }
    bool IsLooping() const { return mLoop; }
    bool IsLeaf() const { return mLeaf; }
    void SetLeaf(bool leaf) { mLeaf = leaf; }
    bool IsBranch() const { return mBranch; }
    void SetBranch(bool branch) { mBranch = branch; }
    bool GetMouse() const { return mMouse; }
    void SetMouse(bool mouse) { mMouse = mouse; }
    bool IsClickable() const { return mClickable; }
    void SetClickable(bool clickable) { mClickable = clickable; }
    bool IsSelfVisible() const { return mSelfVisible; }
    bool IsVisible() const { return mVisible; }
    const EffectTable& GetEffects() const { return mEffects; }
    const ListenerSet& GetListeners() const { return mListeners; }
    const TMat3& GetRotationMatrix() const { return mRotation; }
    TVec2 GetScale() const { return mScale; }
    const TRect& GetDebugRect() const { return mDebugRect; }
    void SetDebugRect(const TRect& rect) { mDebugRect = rect; }

protected:
    boost::weak_ptr<VSprite> mRef;
    uint32_t mCopyCount = 1;
    TClock* mClock = nullptr;
    uint32_t mLastUpdate = 0;
    int mShownFrame = 0;
    int mSpriteLayer = 0;
    uint32_t mPauseStart = 0;
    int mStartDelay = 0;
    uint32_t mId;
    str mName;
    boost::weak_ptr<VSpriteManager> mManager;
    boost::weak_ptr<VSprite> mParent;
    SpriteList mChildren;
    str mAnchorName;
    str mAnimationName;
    bool mHover = false;
    bool mPressed = false;
    bool mLoop = false;
    bool mLeaf = false;
    bool mBranch = false;
    bool mMouse = true;
    bool mClickable = false;
    bool mSelfVisible = true;
    bool mEffectGuard = false;
    EffectTable mEffects;
    ListenerSet mListeners;
    ListenerSet mListenersToRemove;
    ListenerSet mListenersToAdd;
    TMat3 mRotation;
    TVec2 mPosition;
    TVec2 mScale;
    TVec2 mRegPosition;
    TRect mDebugRect;
    unsigned int mFrameDelay = 60;

private:
    // Whether the child still hangs under this sprite (it may have left
    // while a walk over a copy of the list ran).
    bool IsChild(const VSprite* child) const;
    void SortChildren();
    // The recursive effects on this sprite, copied out of the table: the
    // children they spread to may change it while they are handed on.
    std::vector<boost::shared_ptr<VSpriteEffect>> RecursiveEffects() const;
    bool mOwned = false;
};

#endif  // GAME_SCENE_VSPRITE_H
