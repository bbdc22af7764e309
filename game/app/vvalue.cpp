/*
 * Resolves, changes and stores one tuning number. Loading fills the bounds, the flag and the
 * modifiers from XML and then lets the player's preferences replace the current number. Reading
 * works from that current number and asks the installed tests, the upgrade manager or the value
 * manager which shares to add, without storing the sum. Writing changes the current number and, on
 * request, stores it as an integer. The two test pointers are shared by all values.
 */
#include "game/app/vvalue.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "core/files/prefs.h"
#include "core/files/xmlnode.h"
#include "game/app/vvaluemanager.h"
#include "game/progress/vupgrademanager.h"
#include "kit/state/rblock.h"

namespace {

VValue::UpgradeTest gUpgradeTest = nullptr;
VValue::PlotTest gPlotTest = nullptr;

// Truncated toward zero; saturated to the int range, NaN 0.
int TruncateToInt(float number) {
    // Only NaN differs from itself. It must go first, as it would fail both range tests below and
    // reach a cast that is undefined for it.
    if (!(number == number)) {
        return 0;
    }
    // INT_MAX as a float rounds up to 2147483648, so the test has to be >=. The next smaller
    // float, 2147483520, still fits an int.
    if (number >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    if (number <= static_cast<float>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(number);
}

// The settings' store when a player is current (the state blocks are
// handed the same store and read "curuser" the same way); null otherwise.
TPrefs* PlayerPrefs(int* user) {
    // The user index is written before it is tested, so on a null result *user may hold -1 and
    // must not be used.
    TPrefs* prefs = RBlock::GetPrefs();
    if (!prefs) {
        return nullptr;
    }
    *user = RBlock::GetUserIndex();
    return *user == -1 ? nullptr : prefs;
}

// An installed test answers; without one the upgrade manager does (an
// upgrade is active while it is bought or previewed).
bool UpgradeActive(const str& name, const str& category) {
    if (gUpgradeTest) {
        return gUpgradeTest(name, category);
    }
    VUpgradeManager* upgrades = VUpgradeManager::Peek();
    return upgrades && upgrades->IsActive(name, category);
}

}  // namespace

boost::shared_ptr<VValue> VValue::Create(str name, float number) {
    boost::shared_ptr<VValue> value(new VValue(name, number));
    return value->shared_from_this();
}

VValue::VValue(str name, float number)
    : mName(name), mDefault(number), mCurrent(number), mMin(-FLT_MAX), mMax(FLT_MAX) {}

VValue::~VValue() = default;

void VValue::SetConditionTests(UpgradeTest upgrade, PlotTest plot) {
    gUpgradeTest = upgrade;
    gPlotTest = plot;
}

// With crossed bounds the minimum wins, because it is applied last. NaN fails both comparisons and
// passes through.
float VValue::Clamp(float number) const {
    if (number > mMax) {
        number = mMax;
    }
    if (number < mMin) {
        number = mMin;
    }
    return number;
}

float VValue::GetValue() {
    if (mResolving) {
        // Reached again through its own by-value chain: bad data; the
        // revisited value counts as 0 instead of recursing without end.
        return 0.0f;
    }
    // A by-value read may make values in the manager and, through data,
    // reach code that drops this one from the table.
    boost::shared_ptr<VValue> self = shared_from_this();
    mResolving = true;
    float result = mCurrent;
    for (auto it = mModifiers.rbegin(); it != mModifiers.rend(); ++it) {
        VModifier& modifier = *it;
        switch (modifier.mType) {
            case VModifier::kPlot:
                if (!gPlotTest || !gPlotTest(modifier.mName)) {
                    continue;
                }
                break;
            case VModifier::kUpgrade:
                if (!UpgradeActive(modifier.mName, modifier.mCategory)) {
                    continue;
                }
                break;
            case VModifier::kByValue:
                // The fetched number overwrites the amount given in the data. A missing name is
                // made with 0 and so adds nothing.
                modifier.mAmount = VValueManager::GetInstance()->GetReal(modifier.mName, 0.0f);
                break;
            case VModifier::kAlways:
                break;
        }
        // Each share is taken from the current number, not from the running result, so modifiers
        // add up and do not compound: 120 with 0.25 and 0.1 gives 120 + 30 + 12 = 162. A
        // `continue` in the switch skips this line.
        result += mCurrent * modifier.mAmount;
    }
    mResolving = false;
    return Clamp(result);
}

void VValue::SetValue(float number, bool save) {
    mCurrent = Clamp(number);
    if (save) {
        SaveToPrefs();
    }
}

// Returns the raw current number, without modifiers or bounds. With a maximum of 240, 230 + 20
// returns and keeps 250, while an unmodified read gives 240.
float VValue::AddToValue(float amount, bool save) {
    mCurrent += amount;
    if (save) {
        SaveToPrefs();
    }
    return mCurrent;
}

float VValue::SubtractFromValue(float amount, bool save) {
    mCurrent -= amount;
    if (save) {
        SaveToPrefs();
    }
    return mCurrent;
}

void VValue::AddModifier(float amount, VModifier::eModifierType kind, str name, str category) {
    mModifiers.push_back(VModifier(amount, kind, name, category));
}

void VValue::LoadFromNode(TXmlNode* node) {
    mModifiers.clear();
    if (!node) {
        return;
    }
    mSaved = node->GetAttribute("saved") == str("true");
    mCurrent = mDefault = node->GetAttribute("value").to_float();
    str max = node->GetAttribute("max");
    if (max.length() > 0) {
        mMax = max.to_float();
    }
    str min = node->GetAttribute("min");
    if (min.length() > 0) {
        mMin = min.to_float();
    }
    node->ResetChildren();
    str childName;
    TXmlNode* child = nullptr;
    while (node->GetNextChild(&childName, &child)) {
        if (childName != str("modify")) {
            continue;
        }
        float amount = child->GetAttribute("value").to_float();
        str upgrade = child->GetAttribute("upgrade");
        str plot = child->GetAttribute("plot");
        str byValue = child->GetAttribute("byval");
        str category = child->GetAttribute("category");
        // A child that names several conditions gets one modifier: upgrade wins over plot, and
        // plot over byval.
        if (upgrade.length() > 0) {
            AddModifier(amount, VModifier::kUpgrade, upgrade, category);
        } else if (plot.length() > 0) {
            AddModifier(amount, VModifier::kPlot, plot, category);
        } else if (byValue.length() > 0) {
            AddModifier(amount, VModifier::kByValue, byValue, category);
        } else {
            AddModifier(amount, VModifier::kAlways, str(), category);
        }
    }
    // Comes last because it depends on the flag and the default read above.
    LoadFromPrefs();
}

void VValue::LoadFromPrefs() {
    int user = -1;
    TPrefs* prefs = mSaved ? PlayerPrefs(&user) : nullptr;
    if (!prefs) {
        return;
    }
    // A saved value loses its fraction even when nothing is stored yet: a default of 2.7 becomes a
    // current number of 2.
    mCurrent = static_cast<float>(prefs->GetInt(mName, TruncateToInt(mDefault), user));
}

void VValue::SaveToPrefs() {
    int user = -1;
    TPrefs* prefs = mSaved ? PlayerPrefs(&user) : nullptr;
    if (!prefs) {
        return;
    }
    prefs->SetInt(mName, TruncateToInt(mCurrent), user, true);
}
