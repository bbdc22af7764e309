/*
 * Brings the game up, feeds it platform events one at a time and takes it down again. Main owns
 * the asset map that holds the dialog textures, so they stay loaded until it returns. Start-up
 * builds the singletons that event handling later looks up through their GetInstance calls, and
 * nearly all of those lookups tolerate null. The settings object carries the inside-game and
 * quitting flags that decide whether an event opens a dialog.
 */
#include "game/app/gamemain.h"

#include <cstring>

#include "core/asset/assetmap.h"
#include "core/base/event.h"
#include "core/files/stringtable.h"
#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "game/app/tsettings.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/app/windowtypes.h"
#include "game/levels/vlevelmanager.h"
#include "game/progress/vupgrademanager.h"
#include "kit/transition/rtransitionmanager.h"
#include "kit/util/rutil.h"

namespace {

const char* const kMainLoopScript = "scripts/mainloop.lua";
const char* const kQuitVerifyScript = "scripts/quitverify.lua";
const char* const kPauseStatement = "DoModal( 'scripts/pause.lua' );";

// Kept loaded for the whole run: every dialog uses them.
const char* kDialogTextures[] = {"ui/buttons/oval_lt_blue_up", "ui/buttons/oval_lt_blue_down",
                                 "ui/backgrounds/split9_dialog_small", nullptr};

// Null when there is no window manager, so callers have to test the result before running
// anything.
TWindowScript* WindowScript() {
    TWindowManager* manager = TWindowManager::GetInstance();
    return manager ? manager->GetScript() : nullptr;
}

void RunWindowScript(const char* file) {
    if (TWindowScript* script = WindowScript()) {
        script->RunScript(str(file));
    }
}

// The flag is cleared before the dialog is asked for, so a second deactivation or Escape that
// arrives while paused does not start another pause dialog.
void PauseLevel(TSettings* settings) {
    settings->InsideGame(false);
    RUtil::DoLuaString(str(kPauseStatement));
}

}  // namespace

// Matches a whole space-separated word. In "--windowedx --windowed" the first hit fails because
// 'x' follows it, and the search resumes one character further on and accepts the second. Null
// arguments count as no switch.
bool HasWindowedSwitch(const char* arguments) {
    if (!arguments) {
        return false;
    }
    static const char kSwitch[] = "--windowed";
    const std::size_t length = sizeof(kSwitch) - 1;
    for (const char* at = std::strstr(arguments, kSwitch); at; at = std::strstr(at + 1, kSwitch)) {
        // The start-of-text test comes first, so at[-1] is never read before the beginning of the
        // string.
        const bool starts = at == arguments || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

// The calls are order-dependent: the add-value and add-timer lines sit between the begin and end
// of the session block they belong to, and the same nesting holds for the elapsed blocks below.
void InitializeGameState() {
    TGameState* state = TGameState::GetInstance();
    state->SetState(str("SessionTime"), 1);
    state->SetState(str("begin-session"), str("SessionData"));
    state->SetState(str("add-value"), TPlatform::GetConfig(str(TPlatform::kGameVersion), str()));
    for (const char* timer : {"SessionTime", "StoryModePlayTime", "MainMenuScreenTime", "MetaMapScreenTime",
                              "HelpScreenTime", "UpgradeScreenTime", "SweetRewardsScreenTime"}) {
        state->SetState(str("add-timer"), str(timer));
    }
    state->SetState(str("end-session"), str("SessionData"));
    // Each pass declares one block, for example "begin-elapsed(15)" to "end-elapsed(15)", both
    // carrying the name "Progress-15".
    for (int minutes : {15, 30, 45, 59}) {
        const str progress = str::getFormatted("Progress-%d", minutes);
        state->SetState(str::getFormatted("begin-elapsed(%d)", minutes), progress);
        state->SetState(str("add-state"), str("LatestLevelStory"));
        state->SetState(str("add-timer"), str("StoryModePlayTime"));
        state->SetState(str::getFormatted("end-elapsed(%d)", minutes), progress);
    }
}

void GameStartUp(TAssetMap* textures, const char* arguments) {
    TPlatform* platform = TPlatform::GetInstance();
    TPlatform::SetConfig(str(TPlatform::kGameName), str("sugarloafexpedition"));
    TPlatform::SetConfig(str(TPlatform::kVsyncWindowedMode), str("1"));
    InitializeGameState();
    if (TRenderer* renderer = TRenderer::GetInstance()) {
        renderer->SetOption(str("new_subtractive"), str("1"));
        renderer->SetOption(str("new_render_blend"), str("1"));
        renderer->SetOption(str("texture_rectangle"), str("1"));
    }
    TSettings* settings = TSettings::CreateSettings();
    // Has to precede InitGameToSettings, which chooses between window and full screen from this
    // flag.
    settings->ForceWindowed(HasWindowedSwitch(arguments));
    settings->InitGameToSettings();
    // The title is looked up after InitGameToSettings because that call loads the string table for
    // the language.
    if (platform && platform->GetStringTable()) {
        platform->SetWindowTitle(
            platform->GetStringTable()->GetString(str("app_title"), str(), str(), str(), str(), str()));
    }
    RTransitionManager::CreateTransitionManager();
    VSoundManager::CreateSoundManager();
    if (platform) {
        platform->SetCursor(TTexture::GetSimple(str("cursor/chocolate_cursor_2")), TPoint(0, 0), false);
    }
    RegisterWindowTypes(TWindowManager::GetInstance());
    // Runs last among the set-up steps, when the Lua functions published by the settings and the
    // registered window types are there for the script to use.
    RunWindowScript(kMainLoopScript);
    if (textures) {
        textures->AddAssets(kDialogTextures);
    }
}

bool GameHandleEvent(TEvent* event) {
    if (event->type == TEvent::kQuit) {
        return false;
    }
    TSettings* settings = TSettings::GetInstance();
    // The request is not swallowed here: after the dialog script it still goes on to the
    // transition and window managers.
    if (event->type == TEvent::kQuitRequest && !(settings && settings->AreQuitting())) {
        RunWindowScript(kQuitVerifyScript);
    }
    if (event->type == TEvent::kActivate && event->code != 1 && settings && settings->AreInsideGame()) {
        PauseLevel(settings);
    }
    if (event->type == TEvent::kKeyDown && event->code == TEvent::kEscape && settings &&
        settings->AreInsideGame()) {
        PauseLevel(settings);
    }
    if (event->type == TEvent::kFullscreenChanged && settings) {
        settings->UpdateFullScreen();
    }
    RTransitionManager* transitions = RTransitionManager::GetInstance();
    if (transitions && transitions->HandleEvent(event)) {
        return true;
    }
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->HandleEvent(event);
    }
    return true;
}

// The settings go first, while the window manager can still be asked for the script state that
// their Lua functions are withdrawn from.
void GameTeardown() {
    TSettings::DeleteSettings();
    RTransitionManager::DeleteTransitionManager();
    VSoundManager::DeleteSoundManager();
    VLevelManager::DestroyInstance();
    VValueManager::DestroyInstance();
    VUpgradeManager::DestroyInstance();
}

void Main(TPlatform* platform, const char* arguments) {
    TAssetMap textures;
    GameStartUp(&textures, arguments);
    TEvent event;
    // The loop ends when GameHandleEvent answers false, which it does for the quit event alone, so
    // teardown follows that event directly.
    do {
        platform->GetEvent(&event);
    } while (GameHandleEvent(&event));
    GameTeardown();
}
