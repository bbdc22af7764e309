// RWindow: the base of the game's own windows, an image window with four
// additions: an optional background colour quad, the window's own elapsed
// time on the clock of the modal window it lives in,
// an optional screen transition asked for by its definition, and a window
// animation task that ticks every 16 ms for the window's whole life.
//
// Every window class of the kit follows the framework's class identity: a
// factory named after the class with DynamicCreate appended, ClassId() (the
// factory's id), GetTypeName() (the class name) and IsKindOf (its own id,
// then the base's answer). The game registers each class under its class
// name as the Lua type name.
//
// The window clock is never kept (see HOLDING A WINDOW in core/ui/window.h):
// it is the clock of the modal window the window lives in, found each time
// it is read, so a window made while another modal window was on top (a
// board refilled under a pause dialog) never reads that dialog's clock
// after the dialog is gone. A window outside every modal window reads the
// clock of the modal window on top at that moment.
#ifndef GK_KIT_WINDOW_RWINDOW_H
#define GK_KIT_WINDOW_RWINDOW_H

#include <cstdint>

#include "core/base/color.h"
#include "core/render/vertexset.h"
#include "core/ui/image.h"

class TClock;

// The factory: a new RWindow.
TWindow* RWindowDynamicCreate();

class RWindow : public TImage {
public:
    // A cacheable image window; no background
    // colour (all components -1); the quad cleared, reciprocal w 0.5.
    RWindow();
    ~RWindow() override;

    static TWindowClassId ClassId();
    // "RWindow".
    const char* GetTypeName() override;
    // True for RWindow, then TImage's answer.
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::PostChildrenInit, then the keys "imagealpha" (-1: a value of
    // 0 or more becomes the image alpha), "disable" (false: true clears the
    // whole state byte, hiding the window and its subtree), "bgcolor" (a
    // colour differing from the current one in any component is applied),
    // "effect" (1000: any other value is posted as an untargeted message of
    // that type named with "luastring", default ""); then the window
    // animation is started (16 ms, repeating, from now, no catch-up). A
    // window without a modal ancestor borrows the top modal window for the
    // start, so its task lands in that modal's task list, and goes back to
    // its former parent at the front of its children; a parent that
    // refuses to take it back with notification takes it back without.
    // With no modal window at all no animation is started.
    void PostChildrenInit(TWindowStyle& style) override;
    // The image, then the background quad (when a colour is set) over it
    // and under the children.
    void Draw() override;
    // The elapsed-time bookkeeping (derived classes call it first); true.
    bool OnTaskAnimate() override;

    // Stores the colour and rebuilds the quad for the window's size now
    // (a later resize leaves the quad as it is).
    void SetBgColor(TColor colour);
    bool HasBgColor() const { return mBgColorSet; }
    TColor GetBgColor() const { return mBgColor; }
    const TTransformedLitVert* GetBgQuad() const { return mBgQuad; }

    // Window clock time of the latest tick (0: no tick yet), the time
    // between the two latest ticks and the sum of all of them.
    uint32_t GetLastTickTime() const { return mLastTickTime; }
    uint32_t GetLastTickDelta() const { return mLastTickDelta; }
    uint32_t GetTotalElapsed() const { return mTotalElapsed; }
    // The clock of the enclosing modal window; outside every modal window
    // the top modal window's; null when there is none.
    TClock* GetWindowClock() const;

protected:
    // The window clock's reading; 0 without a clock.
    uint32_t WindowClockNow() const;

    uint32_t mLastTickTime = 0;
    uint32_t mLastTickDelta = 0;
    uint32_t mTotalElapsed = 0;
    TColor mBgColor;
    bool mBgColorSet = false;
    TTransformedLitVert mBgQuad[4];

private:
    // Step 4 of PostChildrenInit.
    void StartAnimation();
};

#endif  // GK_KIT_WINDOW_RWINDOW_H
