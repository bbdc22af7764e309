/*
 * Draws one piece of the board and passes its mouse releases and glides on to that board. A
 * release only asks for a change of selection; the Handle methods merely recolour the background.
 * mCounted keeps the piece in the board's count of moving pieces at most once at a time, however
 * often its target changes. The board has to be set before the kind, because the picture is
 * fetched from it at that moment.
 */
#include "kit/match3/rmatch3piece.h"

#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/windowmanager.h"
#include "kit/match3/rmatch3.h"

TWindow* RMatch3PieceDynamicCreate() { return new RMatch3Piece; }

TColor RMatch3Piece::MATCH3PIECE_UPCOLOR(0.0f, 0.0f, 0.0f, 0.0f);
TColor RMatch3Piece::MATCH3PIECE_DOWNCOLOR(0.0f, 0.0f, 0.0f, 0.0f);
TColor RMatch3Piece::MATCH3PIECE_OVERCOLOR(0.0f, 0.0f, 0.0f, 0.0f);
TColor RMatch3Piece::MATCH3PIECE_OVERDOWNCOLOR(0.0f, 0.0f, 0.0f, 0.0f);

RMatch3Piece::RMatch3Piece() { mBounceLength = 333; }

RMatch3Piece::~RMatch3Piece() {
    // A piece deleted while hovered has had no OnMouseLeave to unregister it, so that is done
    // here.
    if (mHoldsMouse) {
        if (TWindowManager* manager = TWindowManager::GetInstance()) {
            manager->RemoveMouseListener(this);
        }
    }
}

TWindowClassId RMatch3Piece::ClassId() { return FactoryId(&RMatch3PieceDynamicCreate); }

const char* RMatch3Piece::GetTypeName() { return "RMatch3Piece"; }

bool RMatch3Piece::IsKindOf(TWindowClassId id) { return id == ClassId() || RBounceWindow::IsKindOf(id); }

// Only SetBoard fills the handle, always with a board.
RMatch3* RMatch3Piece::GetBoard() const { return static_cast<RMatch3*>(mBoard.Get()); }

void RMatch3Piece::SetBoard(RMatch3* board) { mBoard = TWindowRef(board); }

void RMatch3Piece::SetKind(int kind) {
    mKind = kind;
    RMatch3* board = GetBoard();
    // Without a board the kind is still stored but the picture is emptied, and a later SetBoard
    // does not fetch it.
    mPicture = board ? board->GetKindTexture(kind) : boost::shared_ptr<TTexture>();
}

void RMatch3Piece::Draw() {
    RWindow::Draw();
    if (!mPicture) {
        return;
    }
    TBegin2d twoD;
    // Converting before dividing keeps half pixels: a window 45 wide puts the centre at 22.5.
    mPicture->DrawSprite(static_cast<float>(GetWindowWidth()) / 2.0f,
                         static_cast<float>(GetWindowHeight()) / 2.0f, 1.0f, 1.0f, 0.0f, 0);
}

bool RMatch3Piece::OnMouseUp(const TPoint&) {
    RMatch3* board = GetBoard();
    if (!board || board->ArePiecesMoving()) {
        return false;
    }
    if (!mSelected) {
        // The answer is true whether or not the board takes the selection; mSelected is not
        // touched here.
        board->AttemptSelection(&mSlot);
        return true;
    }
    return board->AttemptDeselection(&mSlot);
}

bool RMatch3Piece::OnMouseMove(const TPoint&) {
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->AddMouseListener(this);
        // Set only once a manager has been given the registration, so the destructor knows there
        // is one to undo.
        mHoldsMouse = true;
    }
    HandleOver();
    return true;
}

bool RMatch3Piece::OnMouseLeave() {
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->RemoveMouseListener(this);
    }
    mHoldsMouse = false;
    HandleLeave();
    return true;
}

void RMatch3Piece::OnSetTarget() {
    RBounceWindow::OnSetTarget();
    RMatch3* board = GetBoard();
    // A new target in mid-glide arrives with mCounted already set and adds nothing to the board's
    // count.
    if (board && !mCounted) {
        mCounted = true;
        board->IncrementPiecesMoving();
    }
}

void RMatch3Piece::OnReachedTarget() {
    RBounceWindow::OnReachedTarget();
    RMatch3* board = GetBoard();
    if (board && mCounted) {
        // Cleared before the board is told, so that a glide started from within that call is
        // counted afresh.
        mCounted = false;
        // May clear matches, which may remove this very piece: the board
        // defers deleting it.
        board->DecrementPiecesMoving();
    }
}

void RMatch3Piece::RefreshPosition(int dropRows, bool animate) {
    RMatch3* board = GetBoard();
    const int pw = board ? board->GetPieceWidth() : 0;
    const int ph = board ? board->GetPieceHeight() : 0;
    const TPoint cell(static_cast<int>(mSlot.x) * pw, static_cast<int>(mSlot.y) * ph);
    if (!animate) {
        // Snapping cuts a running glide short, so its end is reported here; otherwise the board
        // would go on counting this piece as moving.
        if (mMoving) {
            OnReachedTarget();
        }
        SetWindowPos(cell.x, cell.y);
        mTargetPos = cell;
        mT = 1.0f;  // no glide is left to run
        return;
    }
    if (dropRows > 0) {
        // With rows 40 high, a piece for row 2 dropping 3 rows starts at 80 - 120 = -40, one row
        // above the board.
        SetWindowPos(cell.x, cell.y - dropRows * ph);
    }
    if (!mWindowAnim) {
        StartWindowAnimation(16, true, true, false);
    }
    // An unchanged target is not set again, so a refresh in mid-glide does not restart it.
    if (cell != mTargetPos) {
        SetTargetPos(cell);
    }
}

void RMatch3Piece::HandleSelect() { SetBgColor(MATCH3PIECE_DOWNCOLOR); }

void RMatch3Piece::HandleDeselect() { SetBgColor(MATCH3PIECE_UPCOLOR); }

void RMatch3Piece::HandleOver() { SetBgColor(mSelected ? MATCH3PIECE_OVERDOWNCOLOR : MATCH3PIECE_OVERCOLOR); }

void RMatch3Piece::HandleLeave() { SetBgColor(mSelected ? MATCH3PIECE_DOWNCOLOR : MATCH3PIECE_UPCOLOR); }
