// VValueManager: the game's tuning numbers by name. Rules never hard-code
// their numbers; they ask for a value by name with a default. The values
// come from "values.xml" (plain XML or ZXML):
//
//   <values>
//     <value name="walkspeed" value="120" min="60" max="240" saved="false">
//       <modify value="0.25" upgrade="kSpeed1" category="gameplay"/>
//       <modify value="0.1" plot="kTailwind"/>
//       <modify value="0" byval="walkspeed_bonus"/>
//       <modify value="0.05"/>
//     </value>
//   </values>
//
// Every top-level "values" element is read; a later "value" of a name
// replaces an earlier one; a "value" without a name is skipped. A name the
// file does not hold is made on first use with the caller's default (no
// modifiers, not saved, widest bounds), so the same store keeps the game's
// named counters. Saved values are stored per player, as integers under
// their own names, in the settings' preference store.
//
// The one instance lives in a static boost::shared_ptr, made by the first
// GetInstance and dropped by DestroyInstance. It publishes GetManagedInt,
// GetManagedUint, GetManagedReal and SetManagedValue in the window script
// while it exists. Main thread only.
#ifndef GK_GAME_APP_VVALUEMANAGER_H
#define GK_GAME_APP_VVALUEMANAGER_H

#include <map>

#include <boost/shared_ptr.hpp>
#include <lua.hpp>

#include "core/base/str.h"
#include "core/script/lpcd.h"
#include "game/app/vvalue.h"

class VValueManager : public TLuaPublisher {
public:
    // Publishes the Lua globals, then LoadValues("values.xml").
    VValueManager();
    // Withdraws the Lua globals it still holds.
    ~VValueManager() override;

    // The instance, made on first use.
    static boost::shared_ptr<VValueManager> GetInstance();
    // Drops the static reference (the manager goes with the last one).
    static void DestroyInstance();
    // The instance when there is one; never makes one.
    static VValueManager* Peek();

    // The resolved number (the value made with the default when missing).
    float GetReal(str name, float defaultValue);
    // Rounded down; outside the int range saturated; NaN reads 0.
    int GetInt(str name, int defaultValue);
    // Rounded down; negatives 0; 2^32 and more 4294967295; NaN reads 0.
    unsigned GetUint(str name, unsigned defaultValue);
    // GetReal(name, 0) + addend, and GetReal(name, 1) x factor; with clamp
    // the outcome is clamped to the value's bounds.
    float GetSum(str name, float addend, bool clamp);
    float GetProduct(str name, float factor, bool clamp);
    // The bounds; a missing value is not made (widest finite bounds).
    float GetMin(str name);
    float GetMax(str name);

    // Forward to the value, made with `number` (SetValue) or the default
    // when missing; a value made here is not saved, so `save` writes nothing.
    void SetValue(str name, float number, bool save);
    float AddToValue(str name, float amount, float defaultValue, bool save);
    float SubtractFromValue(str name, float amount, float defaultValue, bool save);

    // Empties the table and reads the file; an unreadable or empty file
    // leaves it empty.
    void LoadValues(str fileName);
    // GetInstance (making it when needed), then LoadValues("values.xml"):
    // values made on demand and unsaved changes go, saved values come back
    // from the current player's section.
    static void Reload();
    // SaveToPrefs on every value in name order.
    void SaveValues();

    // The value of that name; empty when there is none (nothing is made).
    boost::shared_ptr<VValue> FindValue(str name);
    const std::map<str, boost::shared_ptr<VValue>>& GetValues() const { return mValues; }

    static const char* const kValuesFile;

private:
    VValueManager(const VValueManager&) = delete;
    VValueManager& operator=(const VValueManager&) = delete;

    // The value of that name, made with `number` when missing.
    boost::shared_ptr<VValue> Obtain(str name, float number);

    static boost::shared_ptr<VValueManager> mInstance;

    std::map<str, boost::shared_ptr<VValue>> mValues;
    // The window script state the globals went into (null: none).
    lua_State* mScriptState = nullptr;
};

#endif  // GK_GAME_APP_VVALUEMANAGER_H
