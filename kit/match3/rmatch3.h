// RMatch3: the abstract match-3 board: a grid of pieces of several kinds
// in which the player swaps two neighbouring pieces to line up three or
// more of one kind in a row or a column. Lined-up pieces are removed, the
// pieces above fall, new pieces drop in from above, and the cascade goes on
// until no line is left; the board tells the game about matches, invalid
// moves, rest and deadlock through its virtual operations.
//
// A game derives from it, supplies CreatePiece, sets the grid up
// (SetGrid, SetKinds or SetKindCount) and fills it (FillGrid). Pieces are
// child windows of the board; a removed piece is deleted at the board's
// next animation tick (or with the board), never inside one of its own
// running operations. The board needs a modal window for its pieces'
// glides.
#ifndef GK_KIT_MATCH3_RMATCH3_H
#define GK_KIT_MATCH3_RMATCH3_H

#include <list>
#include <utility>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "kit/match3/rmatch3match.h"
#include "kit/match3/rmatch3move.h"
#include "kit/match3/rmatch3slot.h"
#include "kit/window/rwindow.h"

class RMatch3Piece;
class TTexture;

class RMatch3 : public RWindow {
public:
    // No grid, no kinds, nothing selected, nothing moving.
    RMatch3();
    // Deletes the removed pieces still waiting.
    ~RMatch3() override;

    static TWindowClassId ClassId();
    // "RMatch3".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // Deletes the pieces removed since the last tick, then RWindow's tick.
    bool OnTaskAnimate() override;

    // --- the game's side ---------------------------------------------------
    // A new piece (the board adopts and sets it up).
    virtual RMatch3Piece* CreatePiece() = 0;
    virtual void OnNoMovesFound() {}
    virtual void OnInvalidMove() {}
    // The match is deleted after the call.
    virtual void OnMatch(RMatch3Match* match) { (void)match; }
    virtual void OnAtRest() {}
    // Not called by the board; for games that want them.
    virtual void OnGridInitialization() {}
    virtual void OnHintRetrieved(RMatch3Move move) { (void)move; }

    // --- set-up ----------------------------------------------------------------
    // An empty grid of columns x rows cells of w x h pixels (pieces already
    // there are removed); the board's size follows; the board's animation
    // is started when it has none.
    void SetGrid(unsigned columns, unsigned rows, int pieceWidth, int pieceHeight);
    // One picture per kind; the kind count is their number.
    void SetKinds(const std::vector<boost::shared_ptr<TTexture>>& pictures);
    // Kinds without pictures.
    void SetKindCount(unsigned count);

    // --- the grid ----------------------------------------------------------------
    // Every empty cell gets a piece, column by column from the left and from
    // the bottom row up, dropping in from (lowest empty row + 1) rows above.
    void FillGrid(bool avoidMatches);
    // A new piece in the cell, placed (dropRows < 0) or dropping from
    // dropRows rows above; its kind drawn from the platform's generator,
    // redrawn while it would line up three when asked to avoid that. False
    // (nothing added, with a log line) for a cell outside the grid, an
    // occupied one, no kinds, or fewer than three kinds with avoidance.
    bool AddPieceToSlot(unsigned x, unsigned y, bool avoidMatches, int dropRows);
    // Takes the cell's piece off the board (deleted later); nothing for an
    // empty cell.
    void RemovePiece(RMatch3Slot* slot);
    // Lets the pieces of every column fall onto the empty cells below them.
    void CompressGrid();
    // Every empty cell gets a piece placed at once (without lines) and the
    // log line "MATCH3: Invalid Slot Pos (%d,%d)".
    void RestoreGridIntegrity();
    // The two pieces exchange cells and glide there; a selection moves with
    // its piece.
    void SwapPieces(RMatch3Slot* a, RMatch3Slot* b);
    // Cells side by side in a row or a column (never diagonal); false for
    // a null slot.
    bool AreAdjacent(RMatch3Slot* a, RMatch3Slot* b) const;
    // Whether a piece of this kind in the cell would complete a line of
    // three with its neighbours.
    bool CreatesMatch3(int kind, RMatch3Slot* slot);
    // Whether swapping the two cells' pieces would line up three.
    bool CreatesMatch3(RMatch3Slot* a, RMatch3Slot* b);

    // --- selection ---------------------------------------------------------------
    bool CanSelect(RMatch3Slot* slot);
    void SelectSlot(RMatch3Slot* slot);
    // A release on an unselected piece: swaps with the selection when that
    // makes a line, otherwise moves the selection there (an adjacent cell
    // that makes no line is an invalid move first).
    void AttemptSelection(RMatch3Slot* slot);
    // Clears the selection when it is this cell; true then.
    bool AttemptDeselection(RMatch3Slot* slot);

    // --- matches -----------------------------------------------------------------
    // The lines of three or more of one kind, in scan order (rows top to
    // bottom for horizontal ones, columns left to right for vertical ones).
    std::list<RMatch3Match*> GetMatches(RMatch3Match::EMatchType type);
    // RestoreGridIntegrity, then the horizontal and the vertical lines.
    std::list<RMatch3Match*> GetMatches();
    // Removes each line's pieces, tells the game, deletes the lines.
    void DeleteMatches(std::list<RMatch3Match*> matches);
    // At rest: lines are removed and the board refilled (the cascade goes
    // on when the new pieces land); without lines the board is at rest, and
    // without a possible move also deadlocked.
    void ClearMatches();
    // The first swap that would line up three (cells column by column from
    // the left, top to bottom; neighbours above, below, right, left); two
    // nulls when there is none.
    std::pair<RMatch3Slot*, RMatch3Slot*> FindPossibleMove();
    bool IsMoveAvailable();

    bool ArePiecesMoving() const { return mPiecesMoving != 0; }
    void IncrementPiecesMoving();
    // From 1 to 0: ClearMatches.
    void DecrementPiecesMoving();
    int GetPiecesMoving() const { return mPiecesMoving; }

    // --- access --------------------------------------------------------------------
    unsigned GetColumns() const { return mColumns; }
    unsigned GetRows() const { return mRows; }
    int GetPieceWidth() const { return mPieceWidth; }
    int GetPieceHeight() const { return mPieceHeight; }
    unsigned GetKindCount() const { return mKindCount; }
    boost::shared_ptr<TTexture> GetKindTexture(int kind) const;
    // The cell's piece; null for an empty cell or one outside the grid.
    RMatch3Piece* GetPiece(unsigned x, unsigned y) const;
    // The cell's kind; -1 for an empty cell or one outside the grid.
    int GetKind(unsigned x, unsigned y) const;
    // The selected cell, null when none.
    const RMatch3Slot* GetSelected() const { return mHasSelection ? &mSelected : nullptr; }
    // Removed pieces not yet deleted.
    size_t GetDoomedCount() const { return mDoomed.size(); }

private:
    bool Inside(unsigned x, unsigned y) const { return x < mColumns && y < mRows; }
    // The neighbour at (x + dx, y + dy) is inside the grid and of the kind;
    // the range is checked before anything is subtracted.
    bool KindAt(unsigned x, unsigned y, int dx, int dy, int kind) const;
    // Whether a kind exists that lines up nothing at the cell.
    bool SomeKindAvoidsLines(RMatch3Slot* slot);
    void DeleteDoomed();

    int mPiecesMoving = 0;
    unsigned mColumns = 0;
    unsigned mRows = 0;
    int mPieceWidth = 0;
    int mPieceHeight = 0;
    unsigned mKindCount = 0;
    std::vector<boost::shared_ptr<TTexture>> mKindTextures;
    std::vector<std::vector<RMatch3Piece*>> mGrid;
    RMatch3Slot mSelected;
    bool mHasSelection = false;
    std::vector<RMatch3Piece*> mDoomed;
};

#endif  // GK_KIT_MATCH3_RMATCH3_H
