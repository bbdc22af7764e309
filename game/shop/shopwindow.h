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
// While it runs the screen is also the shop floor of the stations and
// machines (ShopWindowFloor, installed as VShopFloor).
//
// Not yet part of the program, and therefore not loaded: plot items,
// tutorials and quests.
#ifndef GK_GAME_SHOP_SHOPWINDOW_H
#define GK_GAME_SHOP_SHOPWINDOW_H

#include <cstdint>
#include <list>
#include <map>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "core/base/vec2.h"
#include "core/script/lpcd.h"
#include "game/machines/vchocolatelayer.h"
#include "game/scene/vspritewindow.h"

class RActiveTextLayer;
class RTimer;
class SFLevel;
class TLuaTable;
class VBackground;
class VChocolate;
class VChocolateVendor;
class VCustomer;
class VCustomerVendor;
class VStation;
class VLuaStyle;
class VPlayer;
class VShopHud;
class ShopWindowFloor;
class ZonePoint;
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

    // --- customers and arrivals (shopwindowcustomers.cpp) ---
    // Arrivals at free tables (scripted, or endless at random), the
    // customers' updates and the removal of those that are done; nothing
    // while the scene is soft-paused.
    void UpdateCustomers();
    // A free customer table: the named one (empty when it is taken), or for
    // an empty or unknown name, or a station that is no customer table, a
    // random free one of "station01".."station06"; empty when none.
    boost::shared_ptr<VStation> GetAvailableCustomerStation(str name);
    // The station loaded under the name as passed; empty when none.
    boost::shared_ptr<VStation> GetStationByName(str name) const;
    // The first station in name order whose player points hold the point;
    // empty for an empty point or when none does.
    boost::shared_ptr<VStation> GetStationByZonePoint(boost::shared_ptr<ZonePoint> point) const;
    // This screen's shop floor (installed while it is the running screen).
    boost::shared_ptr<ShopWindowFloor> GetFloor() const { return mFloor; }
    // The shop as the pre-level window's backdrop: without its customers.
    void RenderPrelevel();
    boost::shared_ptr<VCustomerVendor> GetCustomerVendor() const { return mCustomerVendor; }
    const std::list<boost::shared_ptr<VCustomer>>& GetActiveCustomers() const { return mActiveCustomers; }
    const std::list<boost::shared_ptr<VCustomer>>& GetScheduledCustomers() const {
        return mScheduledCustomers;
    }
    const std::map<str, boost::shared_ptr<VStation>>& GetStations() const { return mStations; }
    unsigned GetEndTimeMs() const { return mEndTimeMs; }

    // --- payments and combos (shopwindowpayments.cpp) ---
    // A customer's money was collected (or, without a customer, a
    // zeppelin order delivered): price and tip to the level total, the
    // payment text at the position, the goal announcement, a payment combo.
    void OrderComplete(float price, TVec2 const& position, boost::shared_ptr<VCustomer> customer);
    // Kind 1 menu handed over, 2 item served, 4 money collected: a repeat of
    // the previous kind earns the kind's bonus per repeat.
    void AddCombo(int kind);
    // The pre-level window has closed: the plot step may follow; the
    // stations refresh their machines and the background its pieces.
    void UpgradeComplete();
    // Which of the player's two chocolates a machine works on: at the
    // customer tables "station01".."station06" in that order, the first
    // seated customer whose current order (a chocolate) matches a, then b,
    // below the layer and with the option there; else a, or b without a.
    boost::shared_ptr<VChocolate> FindOrderWithLayer(boost::shared_ptr<VChocolate> a,
                                                     boost::shared_ptr<VChocolate> b, eChocolateLayer layer,
                                                     int option);
    int GetComboType() const { return mComboType; }
    int GetComboCount() const { return mComboCount; }
    int GetGoalState() const { return mGoalState; }
    bool IsUpgradeComplete() const { return mUpgradeComplete; }

private:
    friend class ShopWindowFloor;

    // Story mode: the goal or mastery text once each, at the new total.
    void AnnounceGoal(float levelTotal);
    // The level's scripted customers, in file order (story mode).
    void ScheduleCustomers();
    // The end mark of a story level (no customers left, or the clock run
    // out with the shop empty) and of an endless one (too many lost).
    void MarkLevelEnd();

    boost::shared_ptr<VCustomerVendor> mCustomerVendor;
    std::list<boost::shared_ptr<VCustomer>> mActiveCustomers;
    std::list<boost::shared_ptr<VCustomer>> mScheduledCustomers;
    std::map<str, boost::shared_ptr<VStation>> mStations;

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
    boost::shared_ptr<ShopWindowFloor> mFloor;
};

#endif  // GK_GAME_SHOP_SHOPWINDOW_H
