// ShopWindow: the gameplay screen, the sprite window in which a level is
// played. Window scripts make it as "ShopWindow" with the children
// "shop_hud" (VShopHud, whose timer is the level clock) and "quest_window",
// and a sibling "text_window" (RActiveTextLayer, the floating texts) that
// the screen puts just in front of itself.
//
// The screen holds the six location styles ("location_<name>" of its
// style), the "tutorials" and "posse" tables, the walk graph, the level
// object and the objects of the location loaded into its scene. The Lua
// function "LevelSetup" loads the level manager's current level into it;
// the screen then stands in a one-second count-down (clock stopped, scene
// soft-paused and locked) and runs the level on its 16 ms window
// animation.
//
// At most one runs at a time: the newest one built is GetInstance(), and
// every static accessor works on it (empty results without one). A screen
// destroyed after a newer one was made (the window system destroys closed
// windows later) leaves the newer one's instance, flag and Lua functions
// alone.
//
// While it runs, the screen answers the machines' questions about upgrades
// (VShopServices) through the upgrade manager.
//
// Not yet part of the program, and therefore not loaded: stations and
// their machines (the "stations" table; the walk graph's "middle_center"
// is still disabled), the customers, plot items, tutorials and quests.
#ifndef GK_GAME_SHOP_SHOPWINDOW_H
#define GK_GAME_SHOP_SHOPWINDOW_H

#include <cstdint>
#include <map>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "core/script/lpcd.h"
#include "game/scene/vspritewindow.h"

class RActiveTextLayer;
class RTimer;
class SFLevel;
class TLuaTable;
class VBackground;
class VChocolateVendor;
class VLuaStyle;
class VPlayer;
class VShopHud;
class VSpriteManager;
class VUpgradeManager;
class VValueManager;
class ZoneController;

// The factory: a new ShopWindow.
TWindow* ShopWindowDynamicCreate();

class ShopWindow : public VSpriteWindow, public TLuaPublisher {
public:
    // The six locations in the order their styles are read.
    static const char* const kLocations[6];
    static const unsigned CHOC_VENDOR_UPDATE_INTERVAL = 250;
    static int PLAY_COUNTER;

    // Empty tutorial and posse styles; "LevelSetup", "ReadyForPrelevel"
    // and "DoDebug" published in the window script; the default focus of
    // the top modal window.
    ShopWindow();
    // Unless a newer screen runs: the game-loaded flag cleared, the
    // instance null, the Lua functions withdrawn. Then the assets released
    // and the game sounds purged.
    ~ShopWindow() override;

    static TWindowClassId ClassId();
    // "ShopWindow".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // VSpriteWindow's; this is the running screen; the location, tutorial
    // and posse styles; the HUD, its timer and the parent's text layer
    // (set just in front of this window).
    void PostChildrenInit(TWindowStyle& style) override;
    // Count-down and release, the pre-level step, the HUD, the scene.
    // Always true.
    bool OnTaskAnimate() override;
    // "++TotalClicks", then the scene's hit test.
    bool OnMouseDown(const TPoint& point) override;
    // Control+C opens the console (ShopConsole); other keys go on to the
    // scene.
    bool OnKeyDown(char key, unsigned int modifiers) override;
    // The scene, then the walk graph's debug overlay.
    void Draw() override;

    // The Lua side of the end of the level, the metrics and the console
    // ("DoCommand", "DoCheatGame", "GetEndlevelText", "DoMetrics"); see
    // ShopConsole, ShopLevelEnd and ShopMetrics.
    void DoCommand(str line);
    str DoCheat(int code, str argument);
    str GetEndlevelText(int passed);
    void DoMetrics(int failed, bool mastered);

    // Once per window, from the first LevelSetup: the walk graph of
    // "zones/zones.xml", the upgrade manager and the tuning values.
    void OneTimeInit();
    // Loads the level manager's current level (Lua "LevelSetup").
    void LevelSetup();
    // Asks for the pre-level step (Lua "ReadyForPrelevel").
    void ReadyForPrelevel();
    // Reads the walk graph again (Lua "DoDebug"); nothing before
    // OneTimeInit.
    void Debug();

    // The loaders of a location's objects, each given the location's style
    // (empty: nothing more than the emptying).
    void LoadChocolates(boost::shared_ptr<VLuaStyle> style);
    void LoadStations(boost::shared_ptr<VLuaStyle> style);
    void LoadCharacters(boost::shared_ptr<VLuaStyle> style);
    void LoadBackground(boost::shared_ptr<VLuaStyle> style);
    void LoadPlotItems(boost::shared_ptr<VLuaStyle> style);

    // The style of a location; empty for a name not held.
    boost::shared_ptr<VLuaStyle> GetLocationStyle(str name) const;
    // With a table: the location's style adopts it (no base style); with
    // none nothing changes.
    void SetLocationStyle(str name, TLuaTable* table);
    // Whether the shop's centre table "station16" exists and shows.
    bool HasCenterTable() const;

    // --- the running screen's state; empty without a screen ---
    static ShopWindow* GetInstance() { return mInstance; }
    static boost::shared_ptr<VSpriteManager> GetSpriteManager();
    static boost::shared_ptr<ZoneController> GetZoneController();
    static boost::shared_ptr<VPlayer> GetPlayer();
    static boost::shared_ptr<VChocolateVendor> GetChocolateVendor();
    static RTimer* GetTimer();
    static bool IsEndlessMode();
    // The level object wants its pre-level screen.
    static bool NeedPrelevel();
    static void WaitOnZeppelin(bool wait);
    // An end mark, or (story) the clock has run its time.
    static bool LevelIsComplete();

    boost::shared_ptr<SFLevel> GetLevelObject() const { return mLevelObject; }
    boost::shared_ptr<VBackground> GetBackground() const { return mBackground; }
    boost::shared_ptr<VLuaStyle> GetTutorialStyle() const { return mTutorialStyle; }
    boost::shared_ptr<VLuaStyle> GetPosseStyle() const { return mPosseStyle; }
    VShopHud* GetHud() const { return mHud; }
    RActiveTextLayer* GetTextLayer() const { return mTextLayer; }
    int GetCountdownMs() const { return mCountdownMs; }
    bool IsCountdownActive() const { return mCountdownActive; }
    bool IsOneTimeInitDone() const { return mOneTimeInitDone; }
    bool IsReadyForPrelevel() const { return mReadyForPrelevel; }
    unsigned GetNextArrivalMs() const { return mNextArrivalMs; }
    unsigned GetLastEndlessCheckMs() const { return mLastEndlessCheckMs; }

private:
    static ShopWindow* mInstance;

    int mCountdownMs = 0;
    bool mCountdownActive = false;
    bool mOneTimeInitDone = false;
    boost::shared_ptr<SFLevel> mLevelObject;
    std::map<str, boost::shared_ptr<VLuaStyle>> mLocationStyles;
    boost::shared_ptr<VLuaStyle> mTutorialStyle;
    boost::shared_ptr<VLuaStyle> mPosseStyle;
    boost::shared_ptr<VPlayer> mPlayer;
    boost::shared_ptr<VBackground> mBackground;
    boost::shared_ptr<VUpgradeManager> mUpgradeManager;
    boost::shared_ptr<VChocolateVendor> mChocolateVendor;
    boost::shared_ptr<ZoneController> mZoneController;
    boost::shared_ptr<VValueManager> mValueManager;
    VShopHud* mHud = nullptr;
    RTimer* mTimer = nullptr;
    RActiveTextLayer* mTextLayer = nullptr;
    int mComboType = 0;
    int mComboCount = 0;
    bool mEndless = false;
    unsigned mNextArrivalMs = 0;
    unsigned mLastEndlessCheckMs = 0;
    unsigned mEndTimeMs = 0;
    bool mWaitOnZeppelin = false;
    int mGoalState = 0;
    bool mUpgradeComplete = false;
    bool mReadyForPrelevel = false;
    lua_State* mScriptState = nullptr;
};

#endif  // GK_GAME_SHOP_SHOPWINDOW_H
