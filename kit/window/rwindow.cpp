#include "kit/window/rwindow.h"

#include "core/platform/clock.h"
#include "core/ui/message.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"
#include "kit/util/rutil.h"

TWindow* RWindowDynamicCreate() { return new RWindow; }

RWindow::RWindow() : TImage(true), mBgColor(-1.0f, -1.0f, -1.0f, -1.0f) {
    for (TTransformedLitVert& v : mBgQuad) {
        v.position = TVec3(0.0f, 0.0f, 0.0f);
        v.rhw = 0.5f;
        v.diffuse = TColor32();
        v.specular = TColor32();
        v.uv = TVec2(0.0f, 0.0f);
    }
}

RWindow::~RWindow() {}

TWindowClassId RWindow::ClassId() { return FactoryId(&RWindowDynamicCreate); }

const char* RWindow::GetTypeName() { return "RWindow"; }

bool RWindow::IsKindOf(TWindowClassId id) { return id == ClassId() || TImage::IsKindOf(id); }

void RWindow::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);

    const double imageAlpha = style.GetNumber("imagealpha", -1.0);
    if (imageAlpha >= 0.0) {
        SetAlpha(static_cast<float>(imageAlpha));
    }
    if (style.GetBool("disable", false)) {
        SetFlags(0);
    }
    const TColor bg = style.GetColor("bgcolor", mBgColor);
    if (bg != mBgColor) {
        SetBgColor(bg);
    }
    const int effect = style.GetInt("effect", 1000);
    const str luaString = style.GetString("luastring", str());
    if (effect != 1000) {
        if (TWindowManager* manager = TWindowManager::GetInstance()) {
            manager->PostWindowMessage(new TMessage(effect, luaString, nullptr));
        }
    }
    StartAnimation();
}

void RWindow::StartAnimation() {
    if (FindParentModal()) {
        StartWindowAnimation(16, true, true, false);
        return;
    }
    // Made by a Lua definition before its modal window is on the stack: the
    // task must still land in a modal window's task list, so the window is
    // lent to the top modal window for the start.
    TWindowManager* manager = TWindowManager::GetInstance();
    TModalWindow* top = manager ? manager->GetTopModalWindow() : nullptr;
    if (!top) {
        return;
    }
    TWindow* former = GetParent();
    if (former) {
        former->OrphanChild(this);
    }
    if (!top->AdoptChild(this, true)) {
        // This window refuses the new parent; the task must still go there.
        top->AdoptChild(this, false);
    }
    StartWindowAnimation(16, true, true, false);
    top->OrphanChild(this);
    if (former && !former->AdoptChild(this, true)) {
        // A refusal would leave the window out of every tree, so nothing
        // would ever delete it: it goes back without being asked.
        former->AdoptChild(this, false);
    }
}

void RWindow::Draw() {
    TImage::Draw();
    if (mBgColorSet) {
        RUtil::DrawColorVertices(TRenderer::kDrawTriStrip, mBgQuad, 4);
    }
}

TClock* RWindow::GetWindowClock() const { return RUtil::ModalClockOf(const_cast<RWindow*>(this)); }

uint32_t RWindow::WindowClockNow() const {
    TClock* clock = GetWindowClock();
    return clock ? clock->GetTime() : 0u;
}

bool RWindow::OnTaskAnimate() {
    if (mLastTickTime == 0) {
        mLastTickTime = WindowClockNow();
    }
    const uint32_t now = WindowClockNow();
    mLastTickDelta = now - mLastTickTime;
    mLastTickTime = now;
    mTotalElapsed += mLastTickDelta;
    return true;
}

void RWindow::SetBgColor(TColor colour) {
    mBgColor = colour;
    mBgColorSet = true;
    const float w = static_cast<float>(static_cast<unsigned>(mRect.right - mRect.left));
    const float h = static_cast<float>(static_cast<unsigned>(mRect.bottom - mRect.top));
    const float xy[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}};
    const TColor32 packed(colour);
    for (int i = 0; i < 4; ++i) {
        mBgQuad[i].position = TVec3(xy[i][0], xy[i][1], 1.0f);
        mBgQuad[i].diffuse = packed;
    }
}
