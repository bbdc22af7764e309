/*
 * Connects a window to its sprite scene: window events and drawing go to the manager, while the
 * window animation calls OnTaskAnimate to update it and a separate invalidator task causes the
 * redraws. The manager's clock comes from the enclosing modal window and is looked up again when
 * the parent changes and once the children are built. Start also needs that modal window, because
 * its task list holds the invalidator.
 */
#include "game/scene/vspritewindow.h"

#include "core/platform/clock.h"
#include "core/ui/modalwindow.h"
#include "core/ui/windowanim.h"
#include "core/ui/windowmanager.h"
#include "game/scene/vsprite.h"
#include "game/scene/vspritemanager.h"
#include "kit/util/rscreeninvalidator.h"

TWindow* VSpriteWindowDynamicCreate() { return new VSpriteWindow; }

VSpriteWindow::VSpriteWindow() : mManager(VSpriteManager::Create()) {
    // SetName forwards to the manager, which therefore has to exist before the constructor body
    // runs.
    SetName("sprite_window");
    SetFlags(GetFlags() & ~static_cast<unsigned>(kWindowOpaque));
}

VSpriteWindow::~VSpriteWindow() {
    if (mManager) {
        // GetManager hands out shared pointers, so the manager may outlive the window; the scene
        // is emptied here rather than left to the manager's destructor.
        mManager->RemoveAllObjects();
    }
    DropInvalidator();
    mManager.reset();
}

TWindowClassId VSpriteWindow::ClassId() { return FactoryId(&VSpriteWindowDynamicCreate); }

const char* VSpriteWindow::GetTypeName() { return "VSpriteWindow"; }

bool VSpriteWindow::IsKindOf(TWindowClassId id) { return id == ClassId() || RWindow::IsKindOf(id); }

bool VSpriteWindow::OnNewParent() {
    if (mManager) {
        TModalWindow* modal = FindParentModal();
        mManager->SetClock(modal ? modal->GetClock() : nullptr);
    }
    return RWindow::OnNewParent();
}

void VSpriteWindow::PostChildrenInit(TWindowStyle& style) {
    RWindow::PostChildrenInit(style);
    if (mManager) {
        // The definition may have renamed the window: GetParentWindow looks
        // for the manager's window name.
        mManager->SetWindowName(GetName());
        TModalWindow* modal = FindParentModal();
        mManager->SetClock(modal ? modal->GetClock() : nullptr);
    }
    Start();
    if (TWindowManager* windows = TWindowManager::GetInstance()) {
        TWindow* previous = windows->GetFocusWindow();
        windows->SetFocusWindow(this);
        OnSetFocus(previous);
    }
}

void VSpriteWindow::Draw() {
    RWindow::Draw();
    if (mManager) {
        mManager->Draw();
    }
}

bool VSpriteWindow::OnTaskAnimate() {
    UpdateObjects();
    return true;
}

bool VSpriteWindow::OnMouseDown(const TPoint& point) { return mManager && mManager->OnMouseDown(point); }

bool VSpriteWindow::OnMouseUp(const TPoint& point) { return mManager && mManager->OnMouseUp(point); }

bool VSpriteWindow::OnMouseMove(const TPoint& point) { return mManager && mManager->OnMouseMove(point); }

bool VSpriteWindow::OnKeyDown(char key, unsigned modifiers) {
    if (mManager) {
        // The manager's answer is dropped on purpose, so a debug key still reaches the window
        // system.
        mManager->OnKeyDown(key, modifiers);
    }
    return false;
}

void VSpriteWindow::OnKillFocus(TWindow*) {}

void VSpriteWindow::SetName(str name) {
    if (mManager) {
        mManager->SetWindowName(name);
    }
    TWindow::SetName(name);
}

void VSpriteWindow::Reset() {
    if (mManager) {
        mManager->Reset();
    }
}

void VSpriteWindow::DropInvalidator() {
    if (!mInvalidator) {
        return;  // none, or its modal window's task list has deleted it
    }
    // Still alive, so the modal window whose list holds it is alive too.
    if (mInvalidatorOwner && mInvalidatorOwner->OrphanTask(mInvalidator)) {
        delete mInvalidator;
    } else {
        mInvalidator->SetOwnerSlot(nullptr);
    }
    mInvalidator = nullptr;
    mInvalidatorOwner = nullptr;
}

void VSpriteWindow::Start() {
    TModalWindow* modal = FindParentModal();
    if (!modal) {
        return;
    }
    // There is room to track one invalidator; starting again without this would leave the earlier
    // task in its list with nothing here pointing to it.
    DropInvalidator();
    mInvalidator = new RScreenInvalidator;
    // The slot lets the task null mInvalidator when its list deletes it, so DropInvalidator never
    // touches a dead task.
    mInvalidator->SetOwnerSlot(&mInvalidator);
    mInvalidatorOwner = modal;
    modal->AdoptTask(mInvalidator);
    StartWindowAnimation(16, true, true, true);
    if (TWindowAnim* anim = GetWindowAnim()) {
        anim->RunOnDraw(true);
    }
}

void VSpriteWindow::AddObject(boost::shared_ptr<VSprite> sprite) {
    if (sprite && mManager) {
        mManager->AddObject(sprite);
    }
}

void VSpriteWindow::RemoveObject(boost::shared_ptr<VSprite> sprite) {
    if (mManager) {
        mManager->RemoveObject(sprite);
    }
}

void VSpriteWindow::RemoveAllObjects() {
    if (mManager) {
        mManager->RemoveAllObjects();
    }
}

boost::shared_ptr<VSprite> VSpriteWindow::FindSpriteByName(str name) {
    return mManager ? mManager->FindSpriteByName(name) : boost::shared_ptr<VSprite>();
}

void VSpriteWindow::UpdateObjects() {
    if (mManager) {
        mManager->UpdateObjects();
    }
}

TDrawSpec* VSpriteWindow::GetDrawSpec() { return mManager ? mManager->GetDrawSpec() : nullptr; }

uint32_t VSpriteWindow::GetElapsed() { return mManager ? mManager->GetElapsed() : 0; }
