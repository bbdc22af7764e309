// VConveyor: a curved belt past the customer tables. A chocolate put on it
// (hand 2 first, never a bucket) rides an arc of a circle from the start
// angle toward greater angles; each table zone it passes offers it once to
// the seated customer as a free treat, unless a lower-numbered table holds a
// waiting customer with less patience; a decayed chocolate leaves at the
// next zone; one that reaches the end falls into the disposal "station15".
// Angles are atan2(centre.y - p.y, p.x - centre.x), counterclockwise on the
// screen. Definition keys: "arcCenter", "arcStart", "arcEnd" ({x, y}),
// "arcVelocity", "stations" (name, {x, y}, name, {x, y}, ...), then the
// station keys. A belt whose end angle is not above its start angle, or
// with a zero start or end radius, is refused at load: it takes nothing.
// Shown only with the upgrade "kConveyor1". Main thread only.
#ifndef GK_GAME_MACHINES_VCONVEYOR_H
#define GK_GAME_MACHINES_VCONVEYOR_H

#include <list>
#include <map>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "core/base/vec2.h"
#include "game/machines/vstation.h"

class VObject;

class VConveyor : public VStation {
public:
    // Closer than this to the item ahead, an item moves kSlowdown less per
    // update.
    static const float kSpacing;
    static const float kSlowdown;

    struct VConveyorObject {
        VConveyorObject(float a, str s, boost::shared_ptr<VObject> o) : angle(a), station(s), object(o) {}
        VConveyorObject(const VConveyorObject& other) = default;
        VConveyorObject& operator=(const VConveyorObject& other) = default;
        float angle;
        str station;  // the last zone the item was offered at
        boost::shared_ptr<VObject> object;
    };
    typedef std::map<str, std::pair<float, float>> ZoneMap;  // name -> (radius, angle)

    static boost::shared_ptr<VStation> Create(int number);
    explicit VConveyor(int number);

    void Init() override;
    void OnClick() override;
    void Update(bool paused) override;
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;
    bool OnResume() override;
    void OnArrival(boost::shared_ptr<VShopPlayer> player, boost::shared_ptr<ZonePoint> point) override;

    // Puts the object on the belt at start angle + offset (nothing for an
    // empty pointer or a refused belt).
    void AddItemToBelt(boost::shared_ptr<VObject> object, float offset);
    void UpdateBeltItems();
    // The nearest zone ahead of and behind the angle (empty: none).
    void GetStationZones(float angle, str& ahead, str& behind) const;
    float CalculateRadius(const VConveyorObject& item, const str& ahead, const str& behind) const;
    void ActivateDisposal();

    TVec2 GetCentre() const { return mCentre; }
    float GetStartAngle() const { return mStartAngle; }
    float GetEndAngle() const { return mEndAngle; }
    float GetStartRadius() const { return mStartRadius; }
    float GetEndRadius() const { return mEndRadius; }
    float GetVelocity() const { return mVelocity; }
    bool IsValid() const { return mValid; }
    const ZoneMap& GetZones() const { return mZones; }
    const std::list<VConveyorObject>& GetItems() const { return mItems; }

private:
    TVec2 mCentre;
    float mStartAngle;
    float mEndAngle;
    float mStartRadius;
    float mEndRadius;
    float mVelocity;
    ZoneMap mZones;
    std::list<VConveyorObject> mItems;
    bool mValid;
};

#endif  // GK_GAME_MACHINES_VCONVEYOR_H
