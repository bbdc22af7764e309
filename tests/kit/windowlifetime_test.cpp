// A seeded random mix of what screen scripts and the kit do to windows:
// windows made and destroyed, dialogs pushed, popped and cleared, messages
// posted, kept by the flow and posted again, buttons pressed whose commands
// fail, replace themselves or tear their dialog down, definitions that fail
// half-way, cross-fades, a match-3 board refilled under a dialog, clicks and
// keys, and frames. Run in the sanitizer build with freed Lua memory
// poisoned, nothing may read freed memory, and the screen flow must still
// answer at every check. The seed is in every failure message; GK_LIFETIME_SEED
// runs one seed of your choice.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/platform/tasklist.h"
#include "core/ui/button.h"
#include "gklib/core/ui/scriptenv.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luapoison.h"
#include "kit/match3/rmatch3.h"
#include "kit/match3/rmatch3piece.h"
#include "kit/transition/rtransitionmanager.h"

GK_POISON_LUA_MEMORY();

namespace {

class TChaosBoard : public RMatch3 {
public:
    RMatch3Piece* CreatePiece() override { return new RMatch3Piece; }
};

// What a button may do when pressed (Lua functions); each counts its run.
const char* const kCommands[] = {
    "function() gRan = gRan + 1 end",
    "function() gRan = gRan + 1; error('command failed') end",
    "function() gRan = gRan + 1; SetCommand(GetButtonName(), function() gRan = gRan + 1 end) end",
    "function() gRan = gRan + 1; ClearModalChildren() end",
    "function() gRan = gRan + 1; DestroyWindow(GetButtonName()) end",
    "function() gRan = gRan + 1; PushModal('d1') end",
    "function() gRan = gRan + 1; CloseWindow() end",
    "function() gRan = gRan + 1; Pause(5) end",
    "function() gRan = gRan + 1; DoTransition(1005) end",
    "function() gRan = gRan + 1; Window{ name = 'w9', function() error('half') end }() end",
};

// The screen flow: every message is counted and the last few are kept.
const char kFlow[] =
    "return function()\n"
    "  while true do\n"
    "    local m = WaitForMessage()\n"
    "    if m then\n"
    "      if m.type == 2001 then gPings = gPings + 1 end\n"
    "      table.insert(gKept, m)\n"
    "      if table.getn(gKept) > 6 then table.remove(gKept, 1) end\n"
    "    end\n"
    "  end\n"
    "end";

class TChaos {
public:
    explicit TChaos(unsigned seed) : mRandom(seed) {
        RTransitionManager::CreateTransitionManager();
        EXPECT_EQ(s.Run("gRan = 0 gPings = 0 gKept = {}"), "");
        s.Script()->DoLuaString(kFlow);
        EXPECT_TRUE(s.Script()->IsWaiting());
    }
    ~TChaos() { RTransitionManager::DeleteTransitionManager(); }
    TChaos(const TChaos&) = delete;
    TChaos& operator=(const TChaos&) = delete;

    void Step() {
        switch (Pick(20)) {
            case 0:
            case 1:
                Statement(Format("Window{ name = 'w%d', x = %d, y = %d, w = %d, h = %d }()", Pick(6),
                                 Pick(700), Pick(500), 1 + Pick(200), 1 + Pick(200)));
                break;
            case 2:
                Statement(Format(
                    "Button{ name = 'b%d', type = %d, close = %s, x = %d, y = %d, w = 40, h = 40, "
                    "command = %s }()",
                    Pick(4), Pick(3), Pick(4) == 0 ? "true" : "false", Pick(700), Pick(500), Command()));
                break;
            case 3:
                Statement(Format("DestroyWindow('%s')", Name()));
                break;
            case 4:
                if (s.Manager()->GetModalStack().size() < 6) {
                    Statement(Format("PushModal('d%d')", Pick(3)));
                }
                break;
            case 5: {
                const char* names[] = {"d0", "d1", "d2", "pause"};
                Statement(Format("DoPopModal('%s')", names[Pick(4)]));
                break;
            }
            case 6:
                PostTargeted();
                break;
            case 7:
                Statement(Format("if gKept[%d] then PostMessage(gKept[%d]) end", 1 + Pick(6), 1 + Pick(6)));
                break;
            case 8:
            case 9:
                Press();
                break;
            case 10:
                Statement(Format("SetCommand('b%d', %s)", Pick(4), Command()));
                break;
            case 11:
                if (RTransitionManager* m = RTransitionManager::GetInstance()) {
                    m->DoTransition(
                        Pick(2) == 0 ? RTransitionManager::kCrossFadeIn : RTransitionManager::kCrossFadeOut,
                        str());
                }
                break;
            case 12:
                RefillUnderDialog();
                break;
            case 13:
            case 14:
                Frame(1 + Pick(40));
                break;
            case 15: {
                const int x = Pick(800);
                const int y = Pick(600);
                s.Ui().Send(TEvent::kMouseDown, x, y);
                s.Ui().Send(TEvent::kMouseUp, x, y);
                break;
            }
            case 16:
                s.Ui().Send(TEvent::kChar, 0, 0, Pick(2) == 0 ? 13 : 27);
                break;
            case 17:
                Statement(Pick(2) == 0 ? "ClearModalChildren()" : "error('statement failed')");
                break;
            case 18:
                Statement(Format("SetFocus('%s') SetButtonToggleState('b%d', %s)", Name(), Pick(4),
                                 Pick(2) == 0 ? "true" : "false"));
                break;
            case 19:
                Statement(
                    Format("pcall(Window{ name = 'w%d', Window{ name = 'w%d' }, function() error('half') end "
                           "})",
                           Pick(6), Pick(6)));
                break;
        }
    }

    // Frames until no transition runs or waits and the flow waits for
    // messages (a message that comes while it waits for a transition is
    // dropped by design), then an untargeted message: the flow must count
    // it within a second of frames.
    bool FlowAnswers() {
        for (int i = 0; i < 5000 && (RTransitionManager::GetInstance()->IsBusy() || !s.Script()->IsWaiting());
             ++i) {
            Frame(16);
        }
        const std::string before = s.Eval("gPings");
        s.Post(2001, "ping");
        s.Manager()->DispatchMessages();
        for (int i = 0; i < 60; ++i) {
            if (s.Eval("gPings") != before) {
                return true;
            }
            Frame(16);
        }
        return false;
    }

    TScriptEnv& Env() { return s; }

    // What a failure report shows of the flow and the windows.
    std::string State() {
        std::string text = "flow waiting " + std::to_string(s.Script()->IsWaiting()) + ", suspended " +
                           std::to_string(s.Script()->CoroutineActive()) + ", transition running " +
                           std::to_string(RTransitionManager::GetInstance()->IsBusy()) + ", modal stack";
        for (TModalWindow* m : s.Manager()->GetModalStack()) {
            text += std::string(" '") + m->GetName().c_str() + "'";
        }
        TWindow* focus = s.Manager()->GetFocusWindow();
        text += std::string(", focus '") + (focus ? focus->GetName().c_str() : "(none)") + "'";
        text += ", queued " + s.Eval("table.getn(gMessageQueue)") + " messages " +
                s.Eval("table.getn(gCommandQueue)") + " commands";
        return text;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRandom); }
    template <typename... Args>
    static std::string Format(const char* format, Args... args) {
        return str::getFormatted(format, args...).c_str();
    }
    const char* Command() {
        return kCommands[Pick(static_cast<int>(sizeof kCommands / sizeof kCommands[0]))];
    }
    const char* Name() {
        static const char* const names[] = {"w0", "w1", "w2", "w3", "w4", "w5",
                                            "b0", "b1", "b2", "b3", "",   "w9"};
        return names[Pick(12)];
    }
    // A statement native code runs in the flow (injected while it waits).
    void Statement(const std::string& code) { s.Script()->DoLuaString(code.c_str()); }
    TWindow* FindInTop(const char* name) {
        TModalWindow* top = s.Manager()->GetTopModalWindow();
        return top ? top->GetChildWindow(name, -1) : nullptr;
    }
    void PostTargeted() {
        TWindow* target = FindInTop(Name());
        s.Post(2000 + Pick(3) * 10, "chaos", target);
    }
    void Press() {
        TWindow* w = FindInTop(Format("b%d", Pick(4)).c_str());
        if (TButton* button = w ? w->GetCast<TButton>() : nullptr) {
            if (Pick(2) == 0) {
                button->Press();
            } else {
                button->DoCommand();
            }
        }
    }
    // The board lives in the root screen (made again when something took
    // it); a pause dialog goes over it and pieces are taken and refilled.
    void RefillUnderDialog() {
        TChaosBoard* board = static_cast<TChaosBoard*>(mBoard.Get());
        if (!board || board->GetParent() != s.Screen()) {
            board = new TChaosBoard;
            s.Screen()->AdoptChild(board, true);
            board->SetGrid(5, 5, 10, 10);
            board->SetKindCount(4);
            mBoard = TWindowRef(board);
        }
        Statement("PushModal('pause')");
        for (int i = Pick(4); i > 0; --i) {
            RMatch3Slot slot(static_cast<unsigned>(Pick(5)), static_cast<unsigned>(Pick(5)));
            board = static_cast<TChaosBoard*>(mBoard.Get());
            if (board) {
                board->RemovePiece(&slot);
            }
        }
        if ((board = static_cast<TChaosBoard*>(mBoard.Get()))) {
            board->FillGrid(Pick(2) == 0);
        }
    }
    void Frame(int ms) {
        s.Ui().Advance(static_cast<uint64_t>(ms));
        s.Ui().Platform().GetTaskList()->DoAll(TTask::kEventPass);
        s.Manager()->InvalidateScreen();
        s.Ui().Send(TEvent::kIdle);
    }

    TCountingHost host;  // frames open, so overlays are drawn and timed
    TScriptEnv s;
    std::mt19937 mRandom;
    TWindowRef mBoard;
};

// The last lines the run wrote.
std::string Tail(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i) {
        text += lines[i] + "\n";
    }
    return text;
}

std::vector<unsigned> Seeds() {
    if (const char* chosen = std::getenv("GK_LIFETIME_SEED")) {
        return {static_cast<unsigned>(std::strtoul(chosen, nullptr, 10))};
    }
    return {1, 2, 3};
}

TEST(WindowLifetimeChaos, ASeededMixOfScriptOperationsKeepsTheFlowAnswering) {
    const int kSteps = 1200;
    for (unsigned seed : Seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (GK_LIFETIME_SEED=" + std::to_string(seed) +
                     " runs it alone)");
        DbgCapture quiet;  // the failing commands write their errors
        TChaos chaos(seed);
        for (int step = 1; step <= kSteps; ++step) {
            chaos.Step();
            if (step % 200 == 0) {
                ASSERT_TRUE(chaos.FlowAnswers())
                    << "seed " << seed << ": no answer after step " << step << "\n"
                    << chaos.State() << "\nlog tail:\n"
                    << Tail(quiet.lines());
                ASSERT_LT(std::stoi(chaos.Env().Eval("table.getn(gMessageQueue)")), 50)
                    << "seed " << seed << ": messages pile up after step " << step;
            }
        }
        EXPECT_GT(std::stoi(chaos.Env().Eval("gRan")), 0) << "seed " << seed << ": some command ran";
    }
}

}  // namespace
