/*
 * Keeps the shop's display in step with the running level. PostChildrenInit looks up the child
 * windows once, LevelInit sets their starting values, and UpdateHud then carries the current
 * totals into them. Story mode shows progress toward goal and mastery with a countdown; endless
 * mode counts time up and shows angry customers against their limit. A layout may lack a widget,
 * so pointers are tested before use.
 */
#include "game/shop/vshophud.h"

#include <cmath>

#include "core/files/stringtable.h"
#include "core/platform/clock.h"
#include "core/platform/platform.h"
#include "core/ui/text.h"
#include "game/app/tsettings.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/vlevel.h"
#include "game/levels/vlevelmanager.h"
#include "game/menus/blayeredwindow.h"
#include "game/scene/vspritemanager.h"
#include "game/shop/shopwindow.h"
#include "kit/gauge/kdial.h"
#include "kit/gauge/ksweepdial.h"
#include "kit/text/rtimer.h"

namespace {

bool EndlessSettings() {
    TSettings* settings = TSettings::GetInstance();
    // Without settings this reads as story mode.
    return settings && settings->GetCurrentGameMode() != TSettings::kStoryMode;
}

// A share held within 0..1; anything that is not a number reads as full.
float Share(float part, float whole) {
    // Written as a negation so that a NaN whole is caught along with 0 and negative ones, before
    // the division.
    if (!(whole > 0.0f)) {
        return 1.0f;
    }
    const float share = part / whole;
    if (std::isnan(share)) {
        return 1.0f;
    }
    return share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
}

// The child of that name at any depth, as T; null when missing or of
// another class.
template <class T>
T* Child(TWindow* window, const char* name) {
    TWindow* child = window->GetChildWindow(str(name), -1);
    return child ? child->GetCast<T>() : nullptr;
}

}  // namespace

TWindow* VShopHudDynamicCreate() { return new VShopHud; }

VShopHud::VShopHud() = default;

VShopHud::~VShopHud() = default;

// The id is derived from the factory function; IsKindOf compares against it before asking the base
// class.
TWindowClassId VShopHud::ClassId() { return FactoryId(&VShopHudDynamicCreate); }

const char* VShopHud::GetTypeName() { return "VShopHud"; }

bool VShopHud::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

void VShopHud::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    mProgressGauge = Child<BLayeredWindow>(this, "progress_gauge");
    mPowerDial = Child<KDial>(this, "dialPower");
    mGameTimer = Child<RTimer>(this, "game_timer");
    mTimerSweep = Child<KSweepDial>(this, "timer_sweep");
    mGoalScore = Child<TText>(this, "goal_score");
    mMasteryScore = Child<TText>(this, "mastery_score");
    mAngerScore = Child<TText>(this, "anger_score");
    mLevelName = Child<TText>(this, "level_name");

    if (EndlessSettings()) {
        if (mProgressGauge) {
            // Layer 2 stays for the whole endless game, since UpdateHud switches between 0 and 1
            // in story mode alone.
            mProgressGauge->SetCurrentLayer(2);
        }
        if (mLevelName) {
            mLevelName->SetFlags(0);
        }
        if (mGameTimer) {
            const TRect& r = mGameTimer->GetRect();
            mGameTimer->SetWindowPos(r.left, r.top - 10);
        }
    }
}

void VShopHud::LevelInit() {
    const bool endless = EndlessSettings();
    VLevelManager* levels = VLevelManager::GetInstance().get();
    if (mGameTimer) {
        mGameTimer->Reset();
        mGameTimer->mCountingUp = endless;
        // Zero stands for no limit: in endless mode, or without a level object, UpdateHud then
        // leaves the sweep full.
        mLevelDuration = 0;
        boost::shared_ptr<VLevel> level = levels->GetLevelObject();
        if (!endless && level) {
            // 2 minutes and 30 seconds give 2 * 60000 + 30 * 1000 = 150000 ms.
            mLevelDuration = level->mMinutes * 60000 + level->mSeconds * 1000;
            mGameTimer->mStartTime = mLevelDuration;
        }
        // Done after the start time is set, so the text can show the new level's time.
        mGameTimer->SetText();
    }
    if (mTimerSweep) {
        mTimerSweep->SetPos(1.0f);
    }
    if (mPowerDial) {
        mPowerDial->SetPos(0.0f);
    }
    if (!endless) {
        if (mGoalScore) {
            mGoalScore->SetText(str().getFormatted("$%i", levels->GetCurrentGoal()));
        }
        if (mMasteryScore) {
            mMasteryScore->SetText(str().getFormatted("$%i", levels->GetCurrentMasteryGoal()));
        }
        if (TWindow* extension = GetChildWindow(str("extension"), -1)) {
            extension->SetFlags(0);
        }
    } else if (mAngerScore) {
        // The fallback 5 has to match the one in UpdateHud, or the shown limit would change on the
        // first update.
        const int limit = VValueManager::GetInstance()->GetInt(str("angry_customer_limit"), 5);
        mAngerScore->SetText(str().getFormatted("0/%i", limit));
    }
    if (mLevelName) {
        TPlatform* platform = TPlatform::GetInstance();
        TStringTable* table = platform ? platform->GetStringTable() : nullptr;
        const str abbreviation =
            table ? table->GetString(str("level_abbreviation"), str(), str(), str(), str(), str()) : str();
        mLevelName->SetText(str().getFormatted("%s  %i", abbreviation.c_str(), levels->GetCurrentLevel()));
    }
}

void VShopHud::UpdateHud() {
    boost::shared_ptr<VSpriteManager> scene = ShopWindow::GetSpriteManager();
    const bool paused = scene && scene->IsSoftPaused();
    // No tutorial runs in this build of the shop floor yet.
    const bool tutorial = false;
    if (mGameTimer) {
        if (!paused && !tutorial) {
            // The clock is stamped just on the change from stopped to running, so the time spent
            // paused does not lie between the last tick and now.
            if (!mGameTimer->mRunning) {
                mGameTimer->mRunning = true;
                TClock* clock = mGameTimer->GetTimerClock();
                mGameTimer->mLastTickTime = clock ? clock->GetTime() : 0;
            }
        } else {
            mGameTimer->mRunning = false;
        }
    }
    const bool endless = ShopWindow::IsEndlessMode();
    if (mTimerSweep && mGameTimer) {
        float position = 1.0f;
        if (!endless && mLevelDuration > 0) {
            // 30000 ms gone of 120000 leave 1 - 0.25 = 0.75 of the sweep.
            position =
                1.0f - Share(static_cast<float>(mGameTimer->mElapsed), static_cast<float>(mLevelDuration));
        }
        if (position != mTimerSweep->GetPos()) {
            mTimerSweep->SetPos(position);
        }
    }
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    if (!endless) {
        VLevelManager* levels = VLevelManager::GetInstance().get();
        const float goal = static_cast<float>(levels->GetCurrentGoal());
        const float mastery = static_cast<float>(levels->GetCurrentMasteryGoal());
        const float total = values->GetReal(str("current_level_total"), 0.0f);
        if (mProgressGauge) {
            mProgressGauge->SetCurrentLayer(total >= goal ? 1 : 0);
        }
        if (mPowerDial) {
            // The dial fills twice: first toward the goal, then from goal to mastery. With goal
            // 200 and mastery 300, a total of 150 gives 0.75 and 250 gives 50 / 100 = 0.5. If
            // mastery is not above the goal, Share returns 1 once the goal is reached.
            mPowerDial->SetPos(total < goal ? Share(total, goal) : Share(total - goal, mastery - goal));
        }
    } else {
        const float angry = values->GetReal(str("angry_this_level"), 0.0f);
        const float limit = values->GetReal(str("angry_customer_limit"), 5.0f);
        if (mPowerDial) {
            // Two angry customers of five fill 0.4 of the dial; a limit of 0 fills it.
            mPowerDial->SetPos(Share(angry, limit));
        }
        if (mAngerScore) {
            mAngerScore->SetText(
                str().getFormatted("%i/%i", static_cast<int>(angry), static_cast<int>(limit)));
        }
    }
}
