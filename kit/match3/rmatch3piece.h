// RMatch3Piece: one piece of a match-3 board, a bounce window that glides
// to its cell (333 ms) and shows the picture of its kind centred on a
// background colour that follows its selection and hover state. A release
// selects or deselects it through its board, except while pieces move.
//
// The four state colours are class-wide and (0, 0, 0, 0) until the game
// sets them.
#ifndef GK_KIT_MATCH3_RMATCH3PIECE_H
#define GK_KIT_MATCH3_RMATCH3PIECE_H

#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "kit/match3/rmatch3slot.h"
#include "kit/window/rbouncewindow.h"

class RMatch3;
class TTexture;

// The factory: a new RMatch3Piece.
TWindow* RMatch3PieceDynamicCreate();

class RMatch3Piece : public RBounceWindow {
public:
    static TColor MATCH3PIECE_UPCOLOR;        // idle
    static TColor MATCH3PIECE_DOWNCOLOR;      // selected
    static TColor MATCH3PIECE_OVERCOLOR;      // hovered
    static TColor MATCH3PIECE_OVERDOWNCOLOR;  // hovered while selected

    // No board, no picture, kind -1, not selected, slot (0, 0), 333 ms
    // glides.
    RMatch3Piece();
    // Gives up the mouse when it holds it.
    ~RMatch3Piece() override;

    static TWindowClassId ClassId();
    // "RMatch3Piece".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // The background colour, then the picture centred at scale 1.
    void Draw() override;
    // Nothing (false) while the board's pieces move; otherwise an
    // unselected piece asks its board to select its slot (true), a selected
    // one to deselect it (the board's answer).
    bool OnMouseUp(const TPoint& point) override;
    // Captures the mouse and shows the hover colour; true.
    bool OnMouseMove(const TPoint& point) override;
    // Releases the mouse and shows the plain colour; true.
    bool OnMouseLeave() override;
    // A glide starts: the board counts one more moving piece.
    void OnSetTarget() override;
    // A glide ends: the board counts one fewer (and may clear matches).
    void OnReachedTarget() override;

    // Moves the piece to its cell (x x piece width, y x piece height):
    // without animation at once; with it, from dropRows rows above the cell
    // when dropRows > 0, gliding (the animation started when it has none).
    virtual void RefreshPosition(int dropRows, bool animate);
    virtual void HandleSelect();
    virtual void HandleDeselect();
    virtual void HandleOver();
    virtual void HandleLeave();

    // The board while it lives (a handle: see HOLDING A WINDOW in
    // core/ui/window.h); null once it is deleted or let go of the piece.
    RMatch3* GetBoard() const;
    void SetBoard(RMatch3* board);
    int GetKind() const { return mKind; }
    // The kind and its picture from the board (none for a kind the board
    // has no picture for).
    void SetKind(int kind);
    boost::shared_ptr<TTexture> GetPicture() const { return mPicture; }
    bool IsSelected() const { return mSelected; }
    void SetSelected(bool selected) { mSelected = selected; }
    RMatch3Slot* GetSlot() { return &mSlot; }
    void SetSlot(const RMatch3Slot& slot) { mSlot = slot; }
    // Whether the board counts this piece as moving.
    bool IsCounted() const { return mCounted; }
    void Uncount() { mCounted = false; }

private:
    TWindowRef mBoard;
    boost::shared_ptr<TTexture> mPicture;
    int mKind = -1;
    bool mSelected = false;
    RMatch3Slot mSlot;
    bool mCounted = false;
    bool mHoldsMouse = false;
};

#endif  // GK_KIT_MATCH3_RMATCH3PIECE_H
