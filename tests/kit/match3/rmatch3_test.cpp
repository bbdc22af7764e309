// The match-3 board: neighbours, lines a kind or a swap would make,
// selection and swaps, matches, gravity, refills and cascades on a fixed
// seed, the move search, and the set-ups it refuses.
#include "kit/match3/rmatch3.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/random.h"
#include "core/ui/windowmanager.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/dbgcapture.h"
#include "kit/match3/rmatch3piece.h"

namespace {

// A board that notes what it tells the game.
class TBoard : public RMatch3 {
public:
    RMatch3Piece* CreatePiece() override { return new RMatch3Piece; }
    void OnNoMovesFound() override { events.push_back("no moves"); }
    void OnInvalidMove() override { events.push_back("invalid"); }
    // Writes the cells in the order the match lists them, so the tests' expected strings fix that
    // order as well as the cells.
    void OnMatch(RMatch3Match* match) override {
        std::string cells;
        for (RMatch3Slot* s : match->GetSlots())
            cells += "(" + std::to_string(s->x) + "," + std::to_string(s->y) + ")";
        events.push_back("match " + cells);
    }
    void OnAtRest() override { events.push_back("rest"); }
    std::vector<std::string> events;
};

class RMatch3Test : public ::testing::Test {
protected:
    // The fixed seed makes the kinds drawn by refills the same on each run. The board is handed to
    // the dialog as a child, and the tests keep only plain pointers to both.
    void SetUp() override {
        env.ui.Platform().GetRandom().Seed(7);
        modal = env.PushDialog();
        board = new TBoard;
        modal->AdoptChild(board, true);
    }
    // The grid from rows of kind digits ('.' leaves a cell empty), each
    // piece placed at once.
    void Lay(const std::vector<std::string>& rows, unsigned kinds = 4) {
        // Setting the grid also drops the pieces of an earlier one, which lets a test lay several
        // boards in turn; an occupied cell would refuse the new piece.
        board->SetGrid(unsigned(rows[0].size()), unsigned(rows.size()), 10, 10);
        board->SetKindCount(kinds);
        for (unsigned y = 0; y < rows.size(); ++y)
            for (unsigned x = 0; x < rows[y].size(); ++x) {
                if (rows[y][x] == '.') continue;
                // The piece comes with a drawn kind, which the next line overwrites, so lines may
                // be laid on purpose. A failed ASSERT leaves only this helper, not the test that
                // called it.
                ASSERT_TRUE(board->AddPieceToSlot(x, y, false, -1));
                board->GetPiece(x, y)->SetKind(rows[y][x] - '0');
            }
    }
    // The grid as rows of kind digits ('.' for an empty cell).
    std::vector<std::string> Kinds() {
        // GetKind is negative for an empty cell, so the dot put here stays.
        std::vector<std::string> rows(board->GetRows(), std::string(board->GetColumns(), '.'));
        for (unsigned y = 0; y < board->GetRows(); ++y)
            for (unsigned x = 0; x < board->GetColumns(); ++x) {
                const int k = board->GetKind(x, y);
                if (k >= 0) rows[y][x] = char('0' + k);
            }
        return rows;
    }
    // Frames until every glide has ended (at most `frames` of 16 ms).
    void Settle(int frames = 200) {
        // The frame limit keeps an endless cascade from hanging the test: 200 frames are 3.2
        // seconds of the board's time. Reaching it is no failure here, so tests that need a still
        // board check ArePiecesMoving themselves.
        for (int i = 0; i < frames && board->ArePiecesMoving(); ++i) {
            env.ui.Advance(16);
            env.ui.Send(TEvent::kIdle);
        }
        env.ui.Advance(16);
        env.ui.Send(TEvent::kIdle);  // the board's tick deletes removed pieces
    }
    // Calls the piece's handler directly, with a point inside its 10 by 10 cell, so no hit test
    // takes part. The cell must hold a piece.
    void Click(unsigned x, unsigned y) { board->GetPiece(x, y)->OnMouseUp(TPoint(1, 1)); }
    // Counts the matches and frees them, since GetMatches leaves them to its caller. The list's
    // pointers are dead afterwards, so anything wanted from a match must be read before or come
    // back through sizes.
    int Matches(const std::list<RMatch3Match*>& list, std::vector<size_t>* sizes = nullptr) {
        for (RMatch3Match* m : list) {
            if (sizes) sizes->push_back(m->Size());
            delete m;
        }
        return int(list.size());
    }
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
    TBoard* board = nullptr;
};

TEST_F(RMatch3Test, NeighboursAndTheLinesAKindWouldMake) {
    Lay({"0120", "0331", "2110", "3323"});
    // These slots are not the board's own objects: AreAdjacent has to go by their coordinates.
    RMatch3Slot a(1, 1), up(1, 0), down(1, 2), right(2, 1), left(0, 1), diagonal(2, 2), far(3, 1);
    EXPECT_TRUE(board->AreAdjacent(&a, &up));
    EXPECT_TRUE(board->AreAdjacent(&a, &down));
    EXPECT_TRUE(board->AreAdjacent(&a, &right));
    EXPECT_TRUE(board->AreAdjacent(&a, &left));
    EXPECT_FALSE(board->AreAdjacent(&a, &diagonal));
    EXPECT_FALSE(board->AreAdjacent(&a, &far));
    EXPECT_FALSE(board->AreAdjacent(&a, nullptr));
    // At the edges nothing wraps round: the row or column before 0 is no
    // neighbour, nor is the one after the last.
    RMatch3Slot corner(0, 0), wrappedUp(0, UINT_MAX), wrappedLeft(UINT_MAX, 0), last(3, 3), pastLast(4, 3);
    // In unsigned arithmetic UINT_MAX + 1 is 0, so a bare test for a difference of one would
    // accept the first two pairs. Slot (4,3) really is one step from (3,3), and only the grid's
    // width of 4 rules it out.
    EXPECT_FALSE(board->AreAdjacent(&corner, &wrappedUp));
    EXPECT_FALSE(board->AreAdjacent(&corner, &wrappedLeft));
    EXPECT_FALSE(board->AreAdjacent(&last, &pastLast));

    const struct {
        int kind;
        unsigned x, y;
        bool lines;
        const char* why;
    } cases[] = {
        {0, 0, 1, false, "up is 0, down is 2 and there is no row above"},
        {3, 0, 1, true, "right and right-right are 3"},
        {3, 1, 2, true, "up and down are 3"},
        {3, 2, 3, true, "left and left-left are 3"},
        {1, 3, 2, true, "left and left-left are 1"},
        {1, 3, 0, false, "down is 1, down-down is 0"},
        {0, 0, 0, false, "in the corner nothing wraps round"},
        {2, 3, 3, false, "no 2 around"},
    };
    for (const auto& c : cases) {
        RMatch3Slot slot(c.x, c.y);
        // The kind is tried as if it stood in the cell; what the cell holds now does not count.
        // Cell (3,2) holds 0, yet kind 1 lines up there with the 1s at (1,2) and (2,2).
        EXPECT_EQ(board->CreatesMatch3(c.kind, &slot), c.lines)
            << c.kind << " at " << c.x << "," << c.y << ": " << c.why;
    }
}

TEST_F(RMatch3Test, SelectionSwapsAndInvalidMoves) {
    Lay({"0120", "1001", "2323"});
    Click(3, 2);
    ASSERT_TRUE(board->GetSelected());
    EXPECT_TRUE(board->GetPiece(3, 2)->IsSelected());
    Click(0, 0);  // not adjacent: the selection moves
    EXPECT_TRUE(board->events.empty());
    EXPECT_FALSE(board->GetPiece(3, 2)->IsSelected());
    EXPECT_EQ(*board->GetSelected(), RMatch3Slot(0, 0));
    // Swapped, column 0 would read 1, 1, 2 and column 1 would read 0, 0, 3, so no three are alike
    // and the pieces stay where they are.
    Click(1, 0);  // adjacent, but the swap makes no line
    EXPECT_EQ(board->events, std::vector<std::string>({"invalid"}));
    EXPECT_EQ(*board->GetSelected(), RMatch3Slot(1, 0)) << "the selection moved to it";
    Click(1, 0);  // the selected piece again: deselected
    EXPECT_EQ(board->GetSelected(), nullptr);
    EXPECT_FALSE(board->GetPiece(1, 0)->IsSelected());

    // (0,0) down to (0,1) makes row 1 "0001".
    Click(0, 0);
    RMatch3Piece* moving = board->GetPiece(0, 0);
    RMatch3Piece* other = board->GetPiece(0, 1);
    // The grid changes on the click itself, while the pieces still have to glide to their new
    // places. The line is reported and removed only after that, during Settle.
    Click(0, 1);
    EXPECT_EQ(board->GetSelected(), nullptr) << "deselected after the swap";
    EXPECT_FALSE(moving->IsSelected());
    EXPECT_EQ(board->GetPiece(0, 1), moving) << "the pieces exchanged cells";
    EXPECT_EQ(board->GetPiece(0, 0), other);
    EXPECT_EQ(*moving->GetSlot(), RMatch3Slot(0, 1));
    EXPECT_TRUE(board->ArePiecesMoving());
    Click(2, 2);
    EXPECT_EQ(board->GetSelected(), nullptr) << "releases are ignored while pieces move";
    // Drops the earlier "invalid", so that the first event left is the match.
    board->events.clear();
    Settle();
    ASSERT_FALSE(board->events.empty());
    EXPECT_EQ(board->events[0], "match (0,1)(1,1)(2,1)");
    EXPECT_EQ(board->GetDoomedCount(), 0u) << "removed pieces are gone by the next tick";
    // This holds whatever the refill draws: row 1 becomes 1, 1, 2, 1 above the 2, 3, 2, 3 of the
    // bottom row, so new pieces in row 0 cannot complete a line that takes this one away.
    EXPECT_EQ(board->GetPiece(0, 1), other) << "the piece above fell into the emptied row";
}

TEST_F(RMatch3Test, APieceShowsItsStateInItsBackgroundColour) {
    // The four colours are static members shared by all pieces, so the old values are kept and put
    // back before the final comparison.
    const TColor kept[4] = {RMatch3Piece::MATCH3PIECE_UPCOLOR, RMatch3Piece::MATCH3PIECE_DOWNCOLOR,
                            RMatch3Piece::MATCH3PIECE_OVERCOLOR, RMatch3Piece::MATCH3PIECE_OVERDOWNCOLOR};
    // Each state gets its own red value, so one float is enough to tell which colour was shown.
    const TColor up(0.1f, 0, 0, 1), down(0.2f, 0, 0, 1), over(0.3f, 0, 0, 1), overDown(0.4f, 0, 0, 1);
    RMatch3Piece::MATCH3PIECE_UPCOLOR = up;
    RMatch3Piece::MATCH3PIECE_DOWNCOLOR = down;
    RMatch3Piece::MATCH3PIECE_OVERCOLOR = over;
    RMatch3Piece::MATCH3PIECE_OVERDOWNCOLOR = overDown;
    Lay({"012", "120"});
    RMatch3Piece* piece = board->GetPiece(1, 0);
    TWindowManager* manager = TWindowManager::GetInstance();
    std::vector<float> shown;  // the red component of each colour shown
    EXPECT_TRUE(piece->OnMouseMove(TPoint(1, 1)));
    EXPECT_TRUE(manager->IsMouseListener(piece)) << "the hovered piece holds the mouse";
    shown.push_back(piece->GetBgColor().r);
    // The release shows the plain selected colour, 0.2, although the piece still holds the mouse;
    // the hovered variant, 0.4, appears with the next mouse move.
    Click(1, 0);  // selected
    shown.push_back(piece->GetBgColor().r);
    piece->OnMouseMove(TPoint(2, 2));
    shown.push_back(piece->GetBgColor().r);
    EXPECT_TRUE(piece->OnMouseLeave());
    EXPECT_FALSE(manager->IsMouseListener(piece));
    shown.push_back(piece->GetBgColor().r);
    Click(1, 0);  // deselected
    shown.push_back(piece->GetBgColor().r);
    piece->OnMouseLeave();
    shown.push_back(piece->GetBgColor().r);
    RMatch3Piece::MATCH3PIECE_UPCOLOR = kept[0];
    RMatch3Piece::MATCH3PIECE_DOWNCOLOR = kept[1];
    RMatch3Piece::MATCH3PIECE_OVERCOLOR = kept[2];
    RMatch3Piece::MATCH3PIECE_OVERDOWNCOLOR = kept[3];
    EXPECT_EQ(shown, std::vector<float>({over.r, down.r, overDown.r, down.r, up.r, up.r}));
}

TEST_F(RMatch3Test, RunsOfFiveAndCrossingLines) {
    Lay({"11111", "02340", "02300", "20031"});
    std::vector<size_t> sizes;
    // Five in a row are one match of size 5, not three overlapping matches of three.
    EXPECT_EQ(Matches(board->GetMatches(RMatch3Match::kHorizontal), &sizes), 1);
    EXPECT_EQ(sizes, std::vector<size_t>({5}));

    // An L: three across the bottom, three up the left column, sharing the
    // corner.
    Lay({"1023", "1230", "1110"});
    // Horizontal matches come before vertical ones, and slots run from left to right and from top
    // to bottom. That puts the shared corner (0,2) first in one match and last in the other.
    std::list<RMatch3Match*> all = board->GetMatches();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.front()->GetType(), RMatch3Match::kHorizontal);
    EXPECT_EQ(all.back()->GetType(), RMatch3Match::kVertical);
    EXPECT_EQ(*all.front()->GetSlots().front(), RMatch3Slot(0, 2)) << "the corner is in both";
    EXPECT_EQ(*all.back()->GetSlots().back(), RMatch3Slot(0, 2));
    // Called only to free the matches, after the last look at their slots.
    Matches(all);

    // A run at a row's end is closed there; the next row starts afresh.
    Lay({"0111", "1123"});
    // Read straight on, the 1s closing row 0 and those opening row 1 would form a run of five. A
    // run ended only by a different kind would also miss one that reaches the edge.
    EXPECT_EQ(Matches(board->GetMatches(RMatch3Match::kHorizontal)), 1);
}

TEST_F(RMatch3Test, AMatchInTheBottomRowLetsThePiecesAboveFall) {
    Lay({"0123", "2301", "1113"}, 50);  // many kinds: the refill makes no new line
    RMatch3Piece* above = board->GetPiece(1, 1);
    // The grid is final as soon as this returns, with the new pieces in their cells; only the
    // rectangles lag behind. That is why the cells can be checked before Settle and the resting
    // positions only after it.
    board->ClearMatches();
    EXPECT_EQ(board->events, std::vector<std::string>({"match (0,2)(1,2)(2,2)"}));
    EXPECT_EQ(board->GetPiece(1, 2), above) << "down by one row";
    EXPECT_EQ(above->GetSlot()->y, 2u);
    RMatch3Piece* fresh = board->GetPiece(1, 0);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->GetRect().top, -10) << "a new piece drops in from one row above the top";
    EXPECT_EQ(board->GetKind(3, 2), 3) << "the untouched column stays";
    // Every piece in columns 0 to 2 has a way to go, three per column and so 9, while column 3
    // loses nothing and does not move.
    EXPECT_EQ(board->GetPiecesMoving(), 9) << "two fall and one drops in, in each of three columns";
    Settle();
    EXPECT_EQ(above->GetRect().top, 20);
    EXPECT_EQ(fresh->GetRect().top, 0);
    EXPECT_FALSE(board->ArePiecesMoving());
    // The match is reported at once, but "rest" waits until the pieces have landed, and the look
    // for a possible move follows it.
    EXPECT_EQ(board->events, std::vector<std::string>({"match (0,2)(1,2)(2,2)", "rest", "no moves"}))
        << "fifty kinds leave no move";
}

TEST_F(RMatch3Test, TheMoveSearchFindsTheOnlySwap) {
    // Rows 0-3 hold six kinds, each row a shift of the one above: no two
    // alike within reach. Row 4 lines up three 1s only when (2,4) and (3,4)
    // trade places.
    Lay({"234789", "347892", "478923", "789234", "561011"}, 10);
    // Swapping the 1 at (2,4) with the 0 at (3,4) turns the bottom row 561011 into 560111. The
    // pair names the left cell first.
    const std::pair<RMatch3Slot*, RMatch3Slot*> move = board->FindPossibleMove();
    ASSERT_TRUE(move.first && move.second);
    EXPECT_EQ(*move.first, RMatch3Slot(2, 4));
    EXPECT_EQ(*move.second, RMatch3Slot(3, 4));
    EXPECT_TRUE(board->IsMoveAvailable());

    // Nine different kinds on nine cells: no swap can bring three together.
    Lay({"012", "345", "678"}, 9);
    EXPECT_FALSE(board->IsMoveAvailable());
    // With no line to remove and nothing moving, the board reports its rest within the call, so no
    // frames are needed.
    board->ClearMatches();
    EXPECT_EQ(board->events, std::vector<std::string>({"rest", "no moves"}));
}

TEST_F(RMatch3Test, CascadesOnAFixedSeedEndWithAFullBoardWithoutLines) {
    env.ui.Platform().GetRandom().Seed(1234);
    board->SetGrid(6, 6, 10, 10);
    board->SetKindCount(4);
    board->FillGrid(true);
    EXPECT_EQ(Matches(board->GetMatches()), 0) << "the fill avoids lines";
    const std::vector<std::string> first = Kinds();
    // The board is 6 rows of 10 high, so the top piece starts a full board height above its place.
    EXPECT_EQ(board->GetPiece(0, 0)->GetRect().top, -60) << "the whole column drops in from above";
    Settle();
    ASSERT_FALSE(board->events.empty());
    EXPECT_EQ(board->events[0], "rest");

    // The same seed gives the same board.
    board->SetGrid(6, 6, 10, 10);
    // The first fill used up part of the random sequence, so the seed is set again right before
    // the second one. The kind count of 4 carries over from before SetGrid.
    env.ui.Platform().GetRandom().Seed(1234);
    board->FillGrid(true);
    EXPECT_EQ(Kinds(), first);
    Settle();

    // A forced pair of lines cascades: every line is removed and the board
    // refills until none is left.
    board->events.clear();
    // Changing a kind does not start a search for lines, so both runs can be set up in full before
    // ClearMatches looks at the board.
    for (unsigned x = 0; x < 3; ++x) board->GetPiece(x, 5)->SetKind(0);
    for (unsigned x = 3; x < 6; ++x) board->GetPiece(x, 5)->SetKind(1);
    board->ClearMatches();
    // Each removal brings a refill that may form further lines, hence the higher limit of 1000
    // frames.
    Settle(1000);
    // At least the two forced matches and one closing event; the number of cascades between them
    // is left open.
    ASSERT_GE(board->events.size(), 3u);
    EXPECT_EQ(board->events[0], "match (0,5)(1,5)(2,5)");
    EXPECT_EQ(board->events[1], "match (3,5)(4,5)(5,5)");
    EXPECT_TRUE(board->events.back() == "rest" || board->events.back() == "no moves") << board->events.back();
    EXPECT_FALSE(board->ArePiecesMoving());
    EXPECT_EQ(Matches(board->GetMatches()), 0);
    for (const std::string& row : Kinds()) EXPECT_EQ(row.find('.'), std::string::npos) << "full";
    // 6 * 6 cells: a removed piece that was still a child would raise the count.
    EXPECT_EQ(board->GetChildren().size(), 36u) << "removed pieces left the board";
    EXPECT_EQ(board->GetDoomedCount(), 0u);
}

TEST_F(RMatch3Test, SetUpsThatCannotWorkAreRefused) {
    board->SetGrid(3, 3, 10, 10);
    DbgCapture capture;
    EXPECT_FALSE(board->AddPieceToSlot(0, 0, false, -1)) << "no kinds: nothing to take a remainder of";
    EXPECT_TRUE(capture.contains("without kinds"));
    board->SetKindCount(2);
    // The refusal goes by the number of kinds alone: the board is still empty, so no line could
    // arise in this cell.
    EXPECT_FALSE(board->AddPieceToSlot(0, 0, true, -1)) << "two kinds cannot always avoid lines";
    EXPECT_TRUE(board->AddPieceToSlot(0, 0, false, -1));
    EXPECT_FALSE(board->AddPieceToSlot(0, 0, false, -1)) << "occupied";
    // Columns run from 0 to 2 here.
    EXPECT_FALSE(board->AddPieceToSlot(3, 0, false, -1)) << "outside";

    // A hole whose four sides rule out each of the three kinds: the refill
    // still ends, with the first kind drawn.
    Lay({"..2..", "..2..", "00.11", "..1..", "..1.."}, 3);
    RMatch3Slot hole(2, 2);
    // Kind 0 lines up with the two cells on the left, kind 1 with the two on the right or below,
    // and kind 2 with the two above.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(board->CreatesMatch3(k, &hole)) << k;
    // Forgets what was captured so far, so the messages below can only come from the refill.
    capture.clear();
    board->RestoreGridIntegrity();
    EXPECT_TRUE(capture.contains("MATCH3: Invalid Slot Pos (2,2)"));
    EXPECT_TRUE(capture.contains("every kind lines up at (2,2)"));
    EXPECT_TRUE(board->GetPiece(2, 2));
    for (const std::string& row : Kinds()) EXPECT_EQ(row.find('.'), std::string::npos) << "every hole filled";
}

TEST_F(RMatch3Test, PiecesMadeUnderADialogLandOnTheBoardsClockOnceItIsGone) {
    board->SetGrid(4, 4, 10, 10);
    board->SetKindCount(4);
    // From here the board's own dialog is no longer the top one, so pieces that took their clock
    // from the top window would get the pause dialog's.
    env.PushDialog("pause");
    board->FillGrid(true);  // refilled while the pause dialog is on top
    RMatch3Piece* piece = board->GetPiece(0, 0);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetWindowClock(), modal->GetClock()) << "the clock of the modal window it lives in";
    env.Manager()->PopModal(str("pause"));
    // Popping alone does not delete the dialog; that happens on this event, and the pieces must
    // then glide on a clock that still exists.
    env.ui.Send(TEvent::kIdle);  // the dialog is deleted
    ASSERT_EQ(env.Manager()->GetTopModalWindow(), modal);
    EXPECT_EQ(piece->GetWindowClock(), modal->GetClock());
    Settle();
    EXPECT_FALSE(board->ArePiecesMoving()) << "the pieces landed";
    EXPECT_EQ(piece->GetRect().top, 0);
}

}  // namespace
