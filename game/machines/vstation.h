// VStation: a place in the shop the player walks to: a customer table, a
// group of machines, the display case, the disposal or the conveyor belt.
// It owns its machines and, on a customer table, the seated customer. A
// click on it or on one of its machines queues the clicked machine and
// sends the player to the nearest of its player points; on arrival the
// machines take or hand over what the player carries, the seated customer
// is served, the tutorials hear of it and the player turns to the point's
// facing. While one of its machines works the station is on hold and
// arrivals only turn the player. The hold is never timed: it ends through
// Reset (a machine's Unlock).
//
// Definition keys: "stationID", "stationType" (default depth), "machines"
// (machine key -> definition, each with its own "stationType"),
// "playerPoint" (a point name, or a list of point names each followed by a
// facing), "custPoint", "money" {x, y} (depth 0); then the common object
// keys. Its picture is the asset "tabletop" in "default", "upgrade1" or
// "upgrade2". Main thread only.
#ifndef GK_GAME_MACHINES_VSTATION_H
#define GK_GAME_MACHINES_VSTATION_H

#include <list>
#include <map>
#include <set>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "core/base/vec2.h"
#include "game/machines/estationtype.h"
#include "game/machines/vshopplayer.h"
#include "game/machines/vsuspendable.h"

class VMachine;
class VShopCustomer;
class ZonePoint;

class VStation : public VSuspendable {
public:
    typedef std::map<str, boost::shared_ptr<VMachine>> MachineMap;
    // Kept in the order the definition lists them, so that of two equally
    // distant points the one listed first wins.
    typedef std::vector<boost::shared_ptr<ZonePoint>> PointList;

    // The class of the kind with its hover glow (0.18 on customer tables,
    // display cases, disposals and conveyor belts; the later kinds stay
    // plain stations until their classes exist).
    static boost::shared_ptr<VStation> Create(int number, eStationType type);

    // Named "station%02i" by the number, type "station", clickable.
    VStation(int number, eStationType type);
    ~VStation() override;

    void Init() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnClick() override;
    // Never timed: straight to VSprite::Update.
    void Update(bool paused) override;
    void SetManager(boost::shared_ptr<VSpriteManager> manager) override;
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;

    // --- VStation's own slots, in order ---
    // The primary machine is the only unlocked one (none with two or more);
    // every machine learns its station.
    virtual void UpdateAvailable();
    virtual bool AttachCustomer(boost::shared_ptr<VShopCustomer> customer);
    virtual boost::shared_ptr<VShopCustomer> DetachCustomer();
    // Queues the machine and raises the station's own click.
    virtual void OnMachineClick(str machineName);
    // The player has reached one of the station's points (empty: none).
    virtual void OnArrival(boost::shared_ptr<VShopPlayer> player, boost::shared_ptr<ZonePoint> point);

    int GetNumber() const { return mNumber; }
    int GetNumAvailable() const { return mNumAvailable; }
    eStationType GetStationType() const { return mType; }
    const MachineMap& GetMachines() const { return mMachines; }
    boost::shared_ptr<VMachine> GetMachine(const str& name) const;
    boost::shared_ptr<VMachine> GetPrimaryMachine() const { return mPrimaryMachine; }
    boost::shared_ptr<VShopCustomer> GetCustomer() const { return mCustomer; }
    const std::list<str>& GetClickedMachines() const { return mClickedMachines; }
    TVec2 GetMoneyPoint() const { return mMoneyPoint; }
    const std::map<str, eFacing>& GetPointFacing() const { return mPointFacing; }
    const PointList& GetPlayerPoints() const { return mPlayerPoints; }
    boost::shared_ptr<ZonePoint> GetCustPoint() const { return mCustPoint; }

protected:
    int mNumber;
    int mNumAvailable;
    eStationType mType;
    MachineMap mMachines;
    boost::shared_ptr<VMachine> mPrimaryMachine;
    boost::shared_ptr<VShopCustomer> mCustomer;
    std::list<str> mClickedMachines;
    TVec2 mMoneyPoint;
    std::map<str, eFacing> mPointFacing;
    PointList mPlayerPoints;
    boost::shared_ptr<ZonePoint> mCustPoint;
};

#endif  // GK_GAME_MACHINES_VSTATION_H
