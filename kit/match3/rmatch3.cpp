/*
 * Keeps the pieces in mGrid[x][y], row 0 at the top, and runs the cascade of a match-3 board. A
 * swap or refill sets pieces gliding, and mPiecesMoving counts those under way. When the count
 * returns to 0, ClearMatches collects the lines, removes their pieces, compacts the columns and
 * refills them, which starts new glides, until a pass finds no line. Removed pieces wait in
 * mDoomed for the next tick. SetGrid and the kinds must be set before FillGrid, since without
 * kinds no piece is created.
 */
#include "kit/match3/rmatch3.h"

#include "core/base/debug.h"
#include "core/platform/platform.h"
#include "kit/match3/rmatch3piece.h"

RMatch3::RMatch3() {}

RMatch3::~RMatch3() {
    // Doomed pieces were orphaned in RemovePiece, so they are no longer children and have to be
    // deleted here.
    DeleteDoomed();
    for (std::vector<RMatch3Piece*>& column : mGrid) {
        for (RMatch3Piece* piece : column) {
            if (piece) {
                piece->SetBoard(nullptr);  // the children go after this body
            }
        }
    }
}

TWindowClassId RMatch3::ClassId() { return ClassIdOf(&RMatch3::ClassId); }

const char* RMatch3::GetTypeName() { return "RMatch3"; }

bool RMatch3::IsKindOf(TWindowClassId id) { return id == ClassId() || RWindow::IsKindOf(id); }

bool RMatch3::OnTaskAnimate() {
    DeleteDoomed();
    return RWindow::OnTaskAnimate();
}

void RMatch3::DeleteDoomed() {
    std::vector<RMatch3Piece*> doomed;
    // The swap empties mDoomed before any destructor runs, so a piece doomed meanwhile lands in
    // the member list and not in the one being walked.
    doomed.swap(mDoomed);
    for (RMatch3Piece* piece : doomed) {
        delete piece;
    }
}

void RMatch3::SetGrid(unsigned columns, unsigned rows, int pieceWidth, int pieceHeight) {
    // Clears the old grid while mColumns and mRows still hold its size; RemovePiece checks its
    // range against them.
    for (unsigned x = 0; x < mColumns; ++x) {
        for (unsigned y = 0; y < mRows; ++y) {
            RMatch3Slot slot(x, y);
            RemovePiece(&slot);
        }
    }
    mColumns = columns;
    mRows = rows;
    mPieceWidth = pieceWidth;
    mPieceHeight = pieceHeight;
    mGrid.assign(columns, std::vector<RMatch3Piece*>(rows, nullptr));
    mHasSelection = false;
    // Removed pieces are deleted on the board's ticks.
    if (!mWindowAnim) {
        StartWindowAnimation(16, true, true, false);
    }
    // A negative product is held at 0 before the cast, which would otherwise turn it into a huge
    // unsigned size. 8 columns of 40 pixels give a width of 320.
    const int w = static_cast<int>(columns) * pieceWidth;
    const int h = static_cast<int>(rows) * pieceHeight;
    SetWindowSize(static_cast<unsigned>(w > 0 ? w : 0), static_cast<unsigned>(h > 0 ? h : 0));
}

void RMatch3::SetKinds(const std::vector<boost::shared_ptr<TTexture>>& pictures) {
    mKindTextures = pictures;
    mKindCount = static_cast<unsigned>(pictures.size());
}

void RMatch3::SetKindCount(unsigned count) {
    // Dropping the pictures makes GetKindTexture return an empty pointer for every kind.
    mKindTextures.clear();
    mKindCount = count;
}

boost::shared_ptr<TTexture> RMatch3::GetKindTexture(int kind) const {
    if (kind < 0 || static_cast<size_t>(kind) >= mKindTextures.size()) {
        return boost::shared_ptr<TTexture>();
    }
    return mKindTextures[static_cast<size_t>(kind)];
}

RMatch3Piece* RMatch3::GetPiece(unsigned x, unsigned y) const { return Inside(x, y) ? mGrid[x][y] : nullptr; }

int RMatch3::GetKind(unsigned x, unsigned y) const {
    RMatch3Piece* piece = GetPiece(x, y);
    return piece ? piece->GetKind() : -1;
}

bool RMatch3::KindAt(unsigned x, unsigned y, int dx, int dy, int kind) const {
    // Checks the left and top edges before adding: x = 1 with dx = -2 stops here, as 1 < 2. The
    // right and bottom edges are left to GetPiece, which returns null outside the grid.
    if ((dx < 0 && x < static_cast<unsigned>(-dx)) || (dy < 0 && y < static_cast<unsigned>(-dy))) {
        return false;
    }
    const unsigned nx = static_cast<unsigned>(static_cast<int>(x) + dx);
    const unsigned ny = static_cast<unsigned>(static_cast<int>(y) + dy);
    RMatch3Piece* piece = GetPiece(nx, ny);
    return piece && piece->GetKind() == kind;
}

// --- the grid -----------------------------------------------------------------------

void RMatch3::FillGrid(bool avoidMatches) {
    for (unsigned x = 0; x < mColumns; ++x) {
        int lowestEmpty = -1;
        // Tests the unsigned row before lowering it, so the loop ends after row 0 without
        // wrapping.
        for (unsigned row = mRows; row-- > 0;) {
            if (mGrid[x][row]) {
                continue;
            }
            if (lowestEmpty < 0) {
                lowestEmpty = static_cast<int>(row);
            }
            // The whole column shares one drop distance, so its new pieces keep their spacing.
            // With rows 0 to 2 empty, lowestEmpty is 2 and each piece drops 3 rows: the one for
            // row 2 starts at row -1, the one for row 0 at row -3.
            AddPieceToSlot(x, row, avoidMatches, lowestEmpty + 1);
        }
    }
}

// Guards the redraw loop in AddPieceToSlot, which could not end if every kind made a line at this
// cell.
bool RMatch3::SomeKindAvoidsLines(RMatch3Slot* slot) {
    for (unsigned kind = 0; kind < mKindCount; ++kind) {
        if (!CreatesMatch3(static_cast<int>(kind), slot)) {
            return true;
        }
    }
    return false;
}

bool RMatch3::AddPieceToSlot(unsigned x, unsigned y, bool avoidMatches, int dropRows) {
    if (!Inside(x, y) || mGrid[x][y]) {
        WriteDbg("MATCH3: no piece can go to (%u,%u)", x, y);
        return false;
    }
    if (mKindCount == 0) {
        WriteDbg("MATCH3: a board without kinds gets no piece at (%u,%u)", x, y);
        return false;
    }
    if (avoidMatches && mKindCount < 3) {
        // Two kinds cannot always be kept out of lines: drawing again could
        // go on for ever.
        WriteDbg("MATCH3: %u kinds cannot avoid lines; no piece at (%u,%u)", mKindCount, x, y);
        return false;
    }
    RMatch3Piece* piece = CreatePiece();
    if (!piece) {
        return false;
    }
    AdoptChild(piece, true);
    mGrid[x][y] = piece;
    piece->SetWindowSize(static_cast<unsigned>(mPieceWidth > 0 ? mPieceWidth : 0),
                         static_cast<unsigned>(mPieceHeight > 0 ? mPieceHeight : 0));
    piece->SetBoard(this);
    piece->SetSlot(RMatch3Slot(x, y));
    // A dropRows of -1 places the piece at once; 0 or more animates it.
    piece->RefreshPosition(dropRows, dropRows >= 0);

    RMatch3Slot* slot = piece->GetSlot();
    TPlatform* platform = TPlatform::GetInstance();
    // The modulo needs mKindCount above 0, which the early return above ensures.
    auto draw = [&]() { return static_cast<int>((platform ? platform->Rand() : 0u) % mKindCount); };
    int kind = draw();
    if (avoidMatches) {
        // Neighbours on all four sides can rule out four kinds: with none
        // left the first draw stands rather than drawing for ever.
        if (SomeKindAvoidsLines(slot)) {
            while (CreatesMatch3(kind, slot)) {
                kind = draw();
            }
        } else {
            WriteDbg("MATCH3: every kind lines up at (%u,%u)", x, y);
        }
    }
    piece->SetKind(kind);
    return true;
}

void RMatch3::RemovePiece(RMatch3Slot* slot) {
    // An empty cell is a normal case: a horizontal and a vertical line can share a cell, and the
    // second removal finds it already cleared.
    if (!slot || !Inside(slot->x, slot->y) || !mGrid[slot->x][slot->y]) {
        return;
    }
    RMatch3Piece* piece = mGrid[slot->x][slot->y];
    mGrid[slot->x][slot->y] = nullptr;
    if (mHasSelection && mSelected == *slot) {
        mHasSelection = false;
    }
    // Lowers the count directly and not through DecrementPiecesMoving, which would start
    // ClearMatches in the middle of a removal on reaching 0.
    if (piece->IsCounted()) {
        piece->Uncount();
        if (mPiecesMoving > 0) {
            --mPiecesMoving;
        }
    }
    piece->SetBoard(nullptr);
    OrphanChild(piece);
    // The piece may be running one of its own operations (a glide that just
    // ended cleared these matches): it goes at the next tick.
    mDoomed.push_back(piece);
}

void RMatch3::CompressGrid() {
    for (unsigned x = 0; x < mColumns; ++x) {
        // Holds the lowest empty row met so far, or -1 while the column has no gap.
        int empty = -1;
        for (unsigned row = mRows; row-- > 0;) {
            RMatch3Piece* piece = mGrid[x][row];
            if (!piece) {
                if (empty < 0) {
                    empty = static_cast<int>(row);
                }
                continue;
            }
            if (empty < 0) {
                continue;
            }
            const unsigned target = static_cast<unsigned>(empty);
            mGrid[x][target] = piece;
            mGrid[x][row] = nullptr;
            if (mHasSelection && mSelected == RMatch3Slot(x, row)) {
                mSelected = RMatch3Slot(x, target);
            }
            piece->SetSlot(RMatch3Slot(x, target));
            piece->RefreshPosition(0, true);
            // Every cell between the old row and the target is empty, so the next gap is one row
            // higher. With pieces in rows 0, 1 and 4, the piece in row 1 goes to 3 and the one in
            // row 0 to 2.
            --empty;
        }
    }
}

void RMatch3::RestoreGridIntegrity() {
    for (unsigned x = 0; x < mColumns; ++x) {
        for (unsigned y = 0; y < mRows; ++y) {
            if (!mGrid[x][y]) {
                WriteDbg("MATCH3: Invalid Slot Pos (%d,%d)", static_cast<int>(x), static_cast<int>(y));
                // With fewer than three kinds AddPieceToSlot refuses to avoid lines, so the cell
                // stays empty; scans of the grid must still cope with null pieces.
                AddPieceToSlot(x, y, true, -1);
            }
        }
    }
}

void RMatch3::SwapPieces(RMatch3Slot* a, RMatch3Slot* b) {
    if (!a || !b || *a == *b) {
        return;
    }
    // Works on copies, because a and b may point at the pieces' own slots, which SetSlot changes
    // below.
    const RMatch3Slot sa = *a;
    const RMatch3Slot sb = *b;
    RMatch3Piece* pa = GetPiece(sa.x, sa.y);
    RMatch3Piece* pb = GetPiece(sb.x, sb.y);
    if (!pa || !pb) {
        return;
    }
    mGrid[sa.x][sa.y] = pb;
    mGrid[sb.x][sb.y] = pa;
    pa->SetSlot(sb);
    pb->SetSlot(sa);
    // mSelected holds a cell and not a piece, so it has to be moved along by hand.
    if (mHasSelection) {
        if (mSelected == sa) {
            mSelected = sb;
        } else if (mSelected == sb) {
            mSelected = sa;
        }
    }
    pa->RefreshPosition(0, true);
    pb->RefreshPosition(0, true);
}

bool RMatch3::AreAdjacent(RMatch3Slot* a, RMatch3Slot* b) const {
    if (!a || !b) {
        return false;
    }
    if (a->x == b->x) {
        // The edge tests come before the subtraction, since y - 1 at row 0 would wrap to the
        // largest unsigned value. A cell is not adjacent to itself.
        return (a->y > 0 && b->y == a->y - 1) || (a->y + 1 < mRows && b->y == a->y + 1);
    }
    if (a->y == b->y) {
        return (a->x + 1 < mColumns && b->x == a->x + 1) || (a->x > 0 && b->x == a->x - 1);
    }
    return false;
}

// Covers the cell as the middle of a line (both neighbours match) and as either end (the next two
// cells one way match). Only neighbours are read, never the cell's own piece, so it also works for
// a piece whose kind is not yet set.
bool RMatch3::CreatesMatch3(int kind, RMatch3Slot* slot) {
    if (!slot) {
        return false;
    }
    const unsigned x = slot->x;
    const unsigned y = slot->y;
    const bool up = KindAt(x, y, 0, -1, kind);
    const bool down = KindAt(x, y, 0, 1, kind);
    const bool right = KindAt(x, y, 1, 0, kind);
    const bool left = KindAt(x, y, -1, 0, kind);
    return (up && down) || (right && left) || (up && KindAt(x, y, 0, -2, kind)) ||
           (down && KindAt(x, y, 0, 2, kind)) || (right && KindAt(x, y, 2, 0, kind)) ||
           (left && KindAt(x, y, -2, 0, kind));
}

bool RMatch3::CreatesMatch3(RMatch3Slot* a, RMatch3Slot* b) {
    if (!a || !b) {
        return false;
    }
    RMatch3Piece* pa = GetPiece(a->x, a->y);
    RMatch3Piece* pb = GetPiece(b->x, b->y);
    if (!pa || !pb) {
        return false;
    }
    // Only the kinds are switched for the test; the pictures stay.
    const int ka = pa->GetKind();
    const int kb = pb->GetKind();
    // Blanks the moving piece so it can't count as its own neighbour. With kinds 1, 2, 1 in a row,
    // swapping the first two gives 2, 1, 1 and no line; unblanked, kind 1 tested in the middle
    // would still see itself on the left.
    pa->SetKind(-1);
    bool lines = CreatesMatch3(ka, b);
    pa->SetKind(ka);
    // The second piece is tested only when the first makes no line; either one is enough for a
    // valid swap.
    if (!lines) {
        pb->SetKind(-1);
        lines = CreatesMatch3(kb, a);
        pb->SetKind(kb);
    }
    return lines;
}

// --- selection ------------------------------------------------------------------------

bool RMatch3::CanSelect(RMatch3Slot* slot) {
    // With no selection every slot passes, and so does the selected cell itself. Any other cell
    // must be next to the selection and line up three when swapped with it.
    if (!mHasSelection || (slot && *slot == mSelected)) {
        return true;
    }
    RMatch3Slot selected = mSelected;
    return AreAdjacent(slot, &selected) && CreatesMatch3(slot, &selected);
}

void RMatch3::SelectSlot(RMatch3Slot* slot) {
    RMatch3Piece* piece = slot ? GetPiece(slot->x, slot->y) : nullptr;
    if (!piece) {
        return;
    }
    // Overwrites the old selection without telling its piece, so AttemptSelection calls
    // AttemptDeselection before choosing another cell.
    mSelected = *slot;
    mHasSelection = true;
    piece->SetSelected(true);
    piece->HandleSelect();
}

bool RMatch3::AttemptDeselection(RMatch3Slot* slot) {
    if (!slot || !mHasSelection || !(*slot == mSelected)) {
        return false;
    }
    // Cleared before the piece is told, so HandleDeselect runs with the board already reporting no
    // selection.
    mHasSelection = false;
    if (RMatch3Piece* piece = GetPiece(slot->x, slot->y)) {
        piece->SetSelected(false);
        piece->HandleDeselect();
    }
    return true;
}

void RMatch3::AttemptSelection(RMatch3Slot* slot) {
    if (!slot) {
        return;
    }
    // Copied because slot may be a piece's own slot, which changes once the pieces swap.
    const RMatch3Slot target = *slot;
    if (!CanSelect(slot)) {
        RMatch3Slot selected = mSelected;
        if (AreAdjacent(slot, &selected)) {
            OnInvalidMove();
        }
        AttemptDeselection(&selected);
        RMatch3Slot cell = target;
        SelectSlot(&cell);
        return;
    }
    // Either a valid swap or a release on the selected cell itself. In the second case SwapPieces
    // returns at once for equal slots, and what remains is a plain deselection.
    if (mHasSelection) {
        RMatch3Slot selected = mSelected;
        RMatch3Slot cell = target;
        SwapPieces(&selected, &cell);
        // The swap has moved mSelected to the target cell, so it is read again: AttemptDeselection
        // refuses a slot that is not the current selection. From (2,3) to (3,3), this is (3,3).
        RMatch3Slot moved = mSelected;
        AttemptDeselection(&moved);
        return;
    }
    RMatch3Slot cell = target;
    SelectSlot(&cell);
}

// --- matches ---------------------------------------------------------------------------

std::list<RMatch3Match*> RMatch3::GetMatches(RMatch3Match::EMatchType type) {
    // The matches are allocated here and belong to the caller; DeleteMatches frees them.
    std::list<RMatch3Match*> result;
    const bool horizontal = type == RMatch3Match::kHorizontal;
    const unsigned lines = horizontal ? mRows : mColumns;
    const unsigned length = horizontal ? mColumns : mRows;
    RMatch3Match* pending = nullptr;
    auto close = [&]() {
        if (pending) {
            result.push_back(pending);
            pending = nullptr;
        }
    };
    for (unsigned line = 0; line < lines; ++line) {
        // Ends a line still open at the edge or at an empty cell of the previous row or column, so
        // that it can't run on into this one.
        close();
        int run = 1;
        int previous = -1;
        for (unsigned i = 0; i < length; ++i) {
            const unsigned x = horizontal ? i : line;
            const unsigned y = horizontal ? line : i;
            RMatch3Piece* piece = mGrid[x][y];
            if (!piece) {
                WriteDbg("MATCH3: Breaking Loop, Invalid Slot Pos (%d,%d)", static_cast<int>(x),
                         static_cast<int>(y));
                break;
            }
            const int kind = piece->GetKind();
            if (kind == previous) {
                ++run;
                // The match is created at the third equal piece and takes in the two before it.
                // For kinds 4, 1, 1, 1, 1, 2 the run reaches 3 at index 3 and adds 1, 2 and 3;
                // index 4 is appended, and index 5 closes a match of four.
                if (run == 3) {
                    pending = new RMatch3Match(type);
                    for (unsigned back = 2; back > 0; --back) {
                        pending->Add(horizontal ? x - back : x, horizontal ? y : y - back);
                    }
                    pending->Add(x, y);
                } else if (run > 3 && pending) {
                    pending->Add(x, y);
                }
            } else {
                close();
                run = 1;
            }
            previous = kind;
        }
    }
    close();
    return result;
}

std::list<RMatch3Match*> RMatch3::GetMatches() {
    // Filling gaps first matters because the scan abandons a row or column at its first empty
    // cell.
    RestoreGridIntegrity();
    std::list<RMatch3Match*> matches = GetMatches(RMatch3Match::kHorizontal);
    // An L or a cross yields two matches that share a cell; they are not merged.
    matches.splice(matches.end(), GetMatches(RMatch3Match::kVertical));
    return matches;
}

void RMatch3::DeleteMatches(std::list<RMatch3Match*> matches) {
    for (RMatch3Match* match : matches) {
        for (RMatch3Slot* slot : match->GetSlots()) {
            RemovePiece(slot);
        }
        // The game is told after the cells are emptied, once for each line, while the match still
        // holds its slots.
        OnMatch(match);
        delete match;
    }
}

void RMatch3::ClearMatches() {
    std::list<RMatch3Match*> matches = GetMatches();
    if (!matches.empty()) {
        DeleteMatches(matches);
        // Compacting comes before refilling, so the gaps have risen to the top of each column and
        // new pieces don't land beneath old ones.
        CompressGrid();
        // New pieces may form lines by chance; the pass after they land finds them, which carries
        // the cascade on.
        FillGrid(false);
        return;
    }
    OnAtRest();
    // Checked after OnAtRest, so any change the game makes to the grid there is taken into
    // account.
    if (!IsMoveAvailable()) {
        OnNoMovesFound();
    }
}

std::pair<RMatch3Slot*, RMatch3Slot*> RMatch3::FindPossibleMove() {
    const int offsets[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    for (unsigned x = 0; x < mColumns; ++x) {
        for (unsigned y = 0; y < mRows; ++y) {
            RMatch3Piece* piece = mGrid[x][y];
            if (!piece) {
                continue;
            }
            for (const auto& o : offsets) {
                // Skips offsets that would go below 0; GetPiece rejects those past the right or
                // bottom edge.
                if ((o[0] < 0 && x == 0) || (o[1] < 0 && y == 0)) {
                    continue;
                }
                const unsigned nx = static_cast<unsigned>(static_cast<int>(x) + o[0]);
                const unsigned ny = static_cast<unsigned>(static_cast<int>(y) + o[1]);
                RMatch3Piece* other = GetPiece(nx, ny);
                if (other && CreatesMatch3(piece->GetSlot(), other->GetSlot())) {
                    // These point into the pieces themselves, so they last no longer than the
                    // pieces and follow later SetSlot calls.
                    return std::make_pair(piece->GetSlot(), other->GetSlot());
                }
            }
        }
    }
    return std::make_pair(static_cast<RMatch3Slot*>(nullptr), static_cast<RMatch3Slot*>(nullptr));
}

bool RMatch3::IsMoveAvailable() {
    const std::pair<RMatch3Slot*, RMatch3Slot*> move = FindPossibleMove();
    return move.first && move.second;
}

void RMatch3::IncrementPiecesMoving() { ++mPiecesMoving; }

void RMatch3::DecrementPiecesMoving() {
    // Extra calls at 0 are ignored, so the count can't go negative and ClearMatches isn't started
    // again.
    if (mPiecesMoving <= 0) {
        return;
    }
    // Only the last piece to finish triggers the pass: with three gliding, the count goes 2, 1, 0
    // and the lines are looked for once, on a settled grid.
    if (--mPiecesMoving == 0) {
        ClearMatches();
    }
}
