/*
 * Carries out typed console lines and numbered cheats against the running gameplay screen. A
 * Control+C key press moves a console window into the screen's modal window, and a line then
 * passes through Split, a lookup in the command table with its argument check, and one branch that
 * acts on the shop, the tuning values, the upgrades or a named sprite. Nothing is kept here
 * between calls: the state belongs to the screen, the managers and the scene, and is looked up
 * afresh. The level-ending cheats first adjust the values that the judgement reads and then call
 * DoEndLevel, so that order must stay.
 */
#include "game/shop/shopconsole.h"

#include <algorithm>
#include <string>

#include "core/base/event.h"
#include "core/ui/modalwindow.h"
#include "core/ui/window.h"
#include "core/ui/windowmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/vlevelmanager.h"
#include "game/machines/vchocolatelayer.h"
#include "game/progress/vupgrademanager.h"
#include "game/progress/vupgradespider.h"
#include "game/scene/vsprite.h"
#include "game/scene/vspritemanager.h"
#include "game/shop/shoplevelend.h"
#include "game/shop/shopwindow.h"
#include "kit/text/rtimer.h"
#include "kit/util/rutil.h"

namespace {

struct Command {
    const char* name;
    size_t arguments;  // at least
};

// The argument counts are what keep the indexing in DoCommand within bounds: a branch may read
// a[0] to a[arguments - 1] without a check and must test the size for anything beyond. A new
// command needs a row here and a branch there. Names are lower case because the typed word is
// lowered before the comparison.
const Command kCommands[] = {{"closeconsole", 0}, {"choctint", 1},   {"setvalue", 2},   {"setpos", 3},
                             {"setlayer", 2},     {"setvisible", 2}, {"getupgrade", 2}, {"setdelay", 2},
                             {"setscale", 3},     {"addminutes", 1}};

// Gives an empty pointer both without a running screen and for a name the scene lacks, so callers
// need one test.
boost::shared_ptr<VSprite> Sprite(str name) {
    boost::shared_ptr<VSpriteManager> scene = ShopWindow::GetSpriteManager();
    return scene ? scene->FindSpriteByName(name) : boost::shared_ptr<VSprite>();
}

void CloseConsole() {
    ShopWindow* shop = ShopWindow::GetInstance();
    TModalWindow* modal = shop ? shop->FindParentModal() : nullptr;
    TWindow* console = modal ? modal->GetChildWindow(str("console_window"), 1) : nullptr;
    // A result equal to the modal itself must not pass, or the whole enclosing window would be
    // destroyed instead of the console.
    if (!console || console == modal) {
        return;
    }
    // The console leaves its parent first, so the modal window no longer holds it when it is
    // destroyed.
    modal->OrphanChild(console);
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->SafeDestroyWindow(console);
    } else {
        delete console;
    }
}

void AddMinutes(float minutes) {
    RTimer* timer = ShopWindow::GetTimer();
    if (!timer) {
        return;
    }
    // Winding back stops at the start of the level.
    const double elapsed = static_cast<double>(timer->mElapsed) + static_cast<double>(minutes) * 60000.0;
    // The sum is made in double because a float cannot hold large millisecond counts exactly, and
    // it is clamped because converting a negative or too large double to uint32_t is undefined.
    // With 30000 ms elapsed, 1.5 minutes gives 120000, while -1 gives -30000 and so 0.
    if (elapsed <= 0.0) {
        timer->mElapsed = 0;
    } else if (elapsed >= 4294967295.0) {
        timer->mElapsed = 4294967295u;
    } else {
        timer->mElapsed = static_cast<uint32_t>(elapsed);
    }
}

}  // namespace

// Control+C counts as handled even when no console can be opened, so the screen does not pass the
// key on to its base class.
bool ShopConsole::OnKeyDown(TWindow* shop, char key, unsigned modifiers) {
    if ((key != 'c' && key != 'C') || (modifiers & TEvent::kControl) == 0) {
        return false;
    }
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager || !shop) {
        return true;
    }
    // The script needs a window to build into; this holder lives just until the end of the call.
    TWindow* holder = new TWindow;
    // Window files live in the assets folder, as ReadFile reads them.
    manager->RunScript(holder, "assets/scripts/console.lua");
    TWindow* console = holder->GetChildWindow(str("console_window"), -1);
    TModalWindow* modal = shop->FindParentModal();
    if (modal && console && console != holder) {
        // The console must leave the holder's tree before the modal window adopts it, since the
        // holder is deleted below. If there is no modal window, the console stays where it is.
        if (TWindow* parent = console->GetParent()) {
            parent->OrphanChild(console);
        }
        modal->AdoptChild(console, true);
    }
    delete holder;
    return true;
}

// Cuts at spaces by remembering where the current word starts. "setpos  a" gives "setpos" and "a":
// the second space finds an empty stretch and just moves the start on.
std::vector<str> ShopConsole::Split(str line) {
    std::vector<str> words;
    const char* text = line.c_str();
    const size_t length = line.length();
    size_t start = 0;
    // The loop runs one step past the last character, so the end of the line closes the last word
    // as a space would.
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || text[i] == ' ') {
            if (i > start) {
                words.push_back(line.substr(static_cast<int>(start), static_cast<int>(i - start)));
            } else if (words.empty() && i == 0 && length > 0) {
                // A leading space: the command word is the empty text
                // before it, which names no command.
                words.push_back(str());
            }
            start = i + 1;
        }
    }
    return words;
}

void ShopConsole::DoCommand(str line) {
    if (line.length() == 0) {
        return;
    }
    std::vector<str> words = Split(line);
    if (words.empty()) {
        return;
    }
    str command = words[0];
    command.downcase();
    // Split returned at least one word, so begin() + 1 is valid, and a line with a bare command
    // gives an empty argument list.
    const std::vector<str> a(words.begin() + 1, words.end());
    const Command* found = nullptr;
    for (const Command& c : kCommands) {
        if (command == str(c.name)) {
            found = &c;
        }
    }
    if (!found || a.size() < found->arguments) {
        return;
    }
    const std::string name = found->name;
    if (name == "closeconsole") {
        CloseConsole();
    } else if (name == "choctint") {
        // Colour parts left out stay at 1.0: "choctint x 0.5" sets red to 0.5 and leaves green and
        // blue full.
        const int layer = static_cast<int>(VChocolateLayer::GetTypeFromString(a[0]));
        TColor tint(1.0f, 1.0f, 1.0f, 1.0f);
        if (a.size() > 1) tint.r = a[1].to_float();
        if (a.size() > 2) tint.g = a[2].to_float();
        if (a.size() > 3) tint.b = a[3].to_float();
        VChocolateLayer::mChocTint[layer] = tint;
    } else if (name == "setvalue") {
        VValueManager::GetInstance()->SetValue(a[0], a[1].to_float(), false);
    } else if (name == "getupgrade") {
        VUpgradeManager::GetInstance()->EnableUpgrade(a[0], a[1], true, boost::shared_ptr<VUpgradeSpider>());
    } else if (name == "addminutes") {
        AddMinutes(a[0].to_float());
    } else {
        // The remaining commands all take a sprite name as their first argument, so the lookup and
        // its failure are handled once here.
        boost::shared_ptr<VSprite> sprite = Sprite(a[0]);
        if (!sprite) {
            return;
        }
        if (name == "setpos") {
            sprite->SetPosition(TVec2(a[1].to_float(), a[2].to_float()));
            sprite->AttachToAnchor(str());
        } else if (name == "setlayer") {
            // A sprite with a parent and one without have their layer set through different calls.
            if (sprite->GetParent()) {
                sprite->SetLayer(a[1].to_int());
            } else {
                sprite->SetSpriteLayer(a[1].to_int());
            }
        } else if (name == "setvisible") {
            sprite->SetVisible(a[1].to_int() != 0);
        } else if (name == "setdelay") {
            sprite->SetDelay(static_cast<unsigned>(a[1].to_int()), true);
        } else if (name == "setscale") {
            sprite->SetScale(a[1].to_float(), a[2].to_float());
        }
    }
}

str ShopConsole::DoCheat(int code, str argument) {
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    boost::shared_ptr<VLevelManager> levels = VLevelManager::GetInstance();
    const bool endless = ShopWindow::IsEndlessMode();
    const int total = values->GetInt(str("current_level_total"), 0);
    switch (code) {
        case 0:
            if (endless) {
                values->AddToValue(str("angry_this_level"), 10.0f, 0.0f, false);
                values->SetValue(str("served_this_level"), 5.0f, false);
            } else {
                // The total is capped one below the goal: with a goal of 500, 620 becomes 499,
                // while 300 stays 300.
                const int goal = levels->GetCurrentGoal();
                values->SetValue(str("current_level_total"), static_cast<float>(std::min(total, goal - 1)),
                                 false);
            }
            ShopLevelEnd::DoEndLevel();
            return str();
        case 1: {
            // The total is held below mastery and then raised to the goal if needed. With goal 500
            // and mastery 800, 900 becomes 799 and 200 becomes 500. The goal is applied last, so
            // it wins if the two limits cross.
            const int goal = levels->GetCurrentGoal();
            const int mastery = levels->GetCurrentMasteryGoal();
            values->SetValue(str("current_level_total"),
                             static_cast<float>(std::max(goal, std::min(total, mastery - 1))), false);
            ShopLevelEnd::DoEndLevel();
            return str();
        }
        case 2: {
            const int mastery = levels->GetCurrentMasteryGoal();
            values->SetValue(str("current_level_total"), static_cast<float>(std::max(mastery, total)), false);
            ShopLevelEnd::DoEndLevel();
            return str();
        }
        case 3: {
            const int n = argument.to_int();
            if (n > 0) {
                values->AddToValue(str("current_level_total"), static_cast<float>(n), 0.0f, true);
                if (!endless) {
                    // The level manager's score and "current_worth" rise together, because
                    // LevelSetup later fills the purse from that score.
                    levels->UpdateCurrentScore(levels->GetCurrentScore() + static_cast<unsigned>(n));
                    values->AddToValue(str("current_worth"), static_cast<float>(n), 0.0f, true);
                    values->AddToValue(str("total_worth"), static_cast<float>(n), 0.0f, true);
                }
            }
            return str().getFormatted("Added %i to current and lifetime total", n);
        }
        case 4: {
            const int n = argument.to_int();
            if (n < 1 || n > VLevelManager::kNumLevels) {
                return str("Invalid Level");
            }
            // The level number is set before the loading dialog is requested, as LevelSetup takes
            // its level from the level manager.
            levels->SetCurrentLevel(n);
            RUtil::DoLuaString(str("DoModal('scripts/loading.lua');"));
            return str();
        }
        case 5: {
            const int n = argument.to_int();
            if (n < 1 || n > VLevelManager::kNumLevels) {
                return str("Invalid Level");
            }
            levels->SetHighestComplete(n, true);
            return str().getFormatted("Set highest level complete to %i", n);
        }
        default:
            return str("Invalid Cheat");
    }
}
