// VValue: one named tuning number. It has a current number and the default
// it was read or made with, bounds, a flag saying whether the current
// player's preferences keep it, and modifiers that add shares of the
// current number while their conditions hold.
//
// Reading resolves the modifiers from the last to the first and clamps the
// result to the bounds; writing with SetValue clamps the current number,
// AddToValue and SubtractFromValue do not (every read clamps). Values live
// in boost::shared_ptr, made by Create only. Main thread only.
#ifndef GK_GAME_APP_VVALUE_H
#define GK_GAME_APP_VVALUE_H

#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "game/app/vmodifier.h"

class TXmlNode;

class VValue : public boost::enable_shared_from_this<VValue> {
public:
    // Whether an upgrade (name, category) or a plot item (name) is active.
    typedef bool (*UpgradeTest)(const str& name, const str& category);
    typedef bool (*PlotTest)(const str& name);

    // A value with `number` as current and default, not saved, no
    // modifiers and the widest finite bounds.
    static boost::shared_ptr<VValue> Create(str name, float number);
    ~VValue();
    VValue(const VValue&) = delete;
    VValue& operator=(const VValue&) = delete;

    // The resolved number: current plus current x amount for every
    // applying modifier (walked last to first; a by-value modifier first
    // takes the other value's resolved number as its amount), clamped to
    // max, then to min. A value met again while its own by-value chain is
    // being resolved reads 0 there, so a cycle in the data ends.
    float GetValue();
    // current = number clamped to the bounds; saved to the player's
    // preferences when `save` is set.
    void SetValue(float number, bool save);
    // current += amount (or -=), unclamped; saved when `save` is set; the
    // new current.
    float AddToValue(float amount, bool save);
    float SubtractFromValue(float amount, bool save);

    float GetMin() const { return mMin; }
    float GetMax() const { return mMax; }
    void AddModifier(float amount, VModifier::eModifierType kind, str name, str category);

    // Clears the modifiers; with a node reads "saved" (exactly "true"),
    // "value" (current and default), "max" and "min" when given, one
    // modifier per "modify" child in order, then LoadFromPrefs.
    void LoadFromNode(TXmlNode* node);
    // Only for a saved value, with the settings' preference store and a
    // current player: current = the stored integer (the default, truncated
    // toward zero, when none is stored).
    void LoadFromPrefs();
    // Under the same conditions: the current number truncated toward zero
    // (saturated to the integer range) into the player's section, saved at
    // once.
    void SaveToPrefs();

    // The answers the upgrade and plot modifiers ask for. Without an
    // upgrade test the upgrade manager's IsActive answers (no manager: not
    // active); without a plot test no plot item is active. Null restores
    // that.
    static void SetConditionTests(UpgradeTest upgrade, PlotTest plot);

    str mName;
    bool mSaved = false;
    float mDefault;
    float mCurrent;
    float mMin;
    float mMax;
    std::vector<VModifier> mModifiers;

private:
    VValue(str name, float number);
    // Clamps to max, then to min.
    float Clamp(float number) const;

    // True while GetValue walks this value's modifiers.
    bool mResolving = false;
};

#endif  // GK_GAME_APP_VVALUE_H
