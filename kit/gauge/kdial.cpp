/*
 * Keeps the needle's angle as its state and works the position out from it on request. Init ends
 * with SetPos, which needs the angle limits in place and, being virtual, also reaches a derived
 * class's version. PostDraw builds the needle's matrix from the stored angle, so SetPos only has
 * to store it and ask for a redraw.
 */
#include "kit/gauge/kdial.h"

#include "core/render/drawspec.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"

TWindow* KDialDynamicCreate() { return new KDial; }

const float KDial::KDIAL_DEFAULT_MINROT = 0.0f;
const float KDial::KDIAL_DEFAULT_MAXROT = 6.2831855f;

KDial::KDial() : mMinRot(KDIAL_DEFAULT_MINROT), mMaxRot(KDIAL_DEFAULT_MAXROT) {}

KDial::~KDial() {}

TWindowClassId KDial::ClassId() { return FactoryId(&KDialDynamicCreate); }

const char* KDial::GetTypeName() { return "KDial"; }

bool KDial::IsKindOf(TWindowClassId id) { return id == ClassId() || KGauge::IsKindOf(id); }

namespace {

TMat3 Translation(float x, float y) {
    TMat3 m;
    m.m[2] = TVec3(x, y, 1.0f);
    return m;
}

}  // namespace

void KDial::Init(TWindowStyle& style) {
    TWindow::Init(style);
    mCenterX = style.GetInt("center_x", -1337);
    mCenterY = style.GetInt("center_y", -1337);
    mNeedleRegX = style.GetInt("needle_regx", -1337);
    mNeedleRegY = style.GetInt("needle_regy", -1337);
    mMinRot = static_cast<float>(style.GetNumber("minrot", KDIAL_DEFAULT_MINROT));
    mMaxRot = static_cast<float>(style.GetNumber("maxrot", KDIAL_DEFAULT_MAXROT));
    mNeedle = StyleTexture(style, "needle");
    mOverlay = StyleTexture(style, "overlay");
    if (mNeedle) {
        // Pictures are drawn centred on their position.
        mNeedleRegX -= static_cast<int32_t>(mNeedle->GetWidth() / 2);
        // For a needle 100 high, a registration y of 90 becomes 40, its distance below the middle.
        mNeedleRegY -= static_cast<int32_t>(mNeedle->GetHeight() / 2);
    }
    SetPos(static_cast<float>(style.GetNumber("startpos", 0.0)));
}

void KDial::PostChildrenInit(TWindowStyle& style) { TWindow::PostChildrenInit(style); }

void KDial::SetPos(float position) {
    // The minimum may exceed the maximum, which turns the needle the other way: 3 and 1 with
    // position 0.25 give 2.5.
    mAngle = mMinRot + (mMaxRot - mMinRot) * Clamp01(position);
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->InvalidateScreen();
    }
}

float KDial::GetPos() {
    const float range = mMaxRot - mMinRot;
    return range != 0.0f ? (mAngle - mMinRot) / range : 0.0f;
}

void KDial::SetAlpha(float alpha) { mAlpha = Clamp01(alpha); }

float KDial::NormalAngle(float angle) {
    const float turn = 6.2831855f;
    // The range test also keeps the loops finite, since a large enough float does not change when
    // one turn is subtracted.
    if (!(angle == angle) || angle > 1e6f || angle < -1e6f) {
        return 0.0f;  // no whole number of turns brings these back
    }
    // The comparison is strict, so exactly one full turn is kept as it is; 7 becomes about 0.717.
    while (angle > turn) {
        angle -= turn;
    }
    while (angle < 0.0f) {
        angle += turn;
    }
    return angle;
}

TMat3 KDial::NeedleMatrix() const {
    TMat3 rotation;
    rotation.Rotate(NormalAngle(mAngle));
    // TMat3 holds its translation in the third row, so the factors apply from left to right:
    // registration point to the origin, turn, then move to the centre. Another order would turn
    // the needle about a different point.
    return Translation(static_cast<float>(-mNeedleRegX), static_cast<float>(-mNeedleRegY)) * rotation *
           Translation(static_cast<float>(mCenterX), static_cast<float>(mCenterY));
}

void KDial::PostDraw() {
    TWindow::PostDraw();
    if (!mNeedle && !mOverlay) {
        return;
    }
    TBegin2d twoD;
    if (mNeedle) {
        TDrawSpec spec;
        spec.mMatrix = NeedleMatrix();
        spec.mAlpha = mAlpha;
        mNeedle->DrawSprite(spec);
    }
    if (mOverlay) {
        mOverlay->DrawSprite(
            TDrawSpec(TVec2(static_cast<float>(mCenterX), static_cast<float>(mCenterY)), 1.0f, 1.0f, 0));
    }
}
