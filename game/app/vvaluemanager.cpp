/*
 * Keeps a table of shared values by name and puts number conversions and arithmetic on top of it.
 * Most reads and writes go through Obtain, which makes a missing value, while the bounds queries
 * use FindValue and leave the table as it is. Construction ties the manager to the window script,
 * if there is one, and then fills the table. Loading replaces the table as a whole, so a value
 * pointer kept from before no longer belongs to it.
 */
#include "game/app/vvaluemanager.h"

#include <cfloat>
#include <cmath>

#include "core/base/saturate.h"
#include "core/files/xmlnode.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"

boost::shared_ptr<VValueManager> VValueManager::mInstance;

const char* const VValueManager::kValuesFile = "values.xml";

namespace {

// The Lua globals of the manager, published and withdrawn together.
const char* const kLuaGlobals[] = {"GetManagedInt", "GetManagedUint", "GetManagedReal", "SetManagedValue"};

float ClampTo(float number, const boost::shared_ptr<VValue>& value) {
    if (!value) {
        return number;
    }
    if (number > value->GetMax()) {
        number = value->GetMax();
    }
    if (number < value->GetMin()) {
        number = value->GetMin();
    }
    return number;
}

}  // namespace

VValueManager::VValueManager() {
    TWindowManager* manager = TWindowManager::GetInstance();
    // Without a window manager or script the state stays null: no globals are published, but the
    // values still load.
    if (TWindowScript* script = manager ? manager->GetScript() : nullptr) {
        mScriptState = script->GetState();
    }
    if (mScriptState) {
        LPCD::Publish(mScriptState, kLuaGlobals[0], this, &VValueManager::GetInt);
        LPCD::Publish(mScriptState, kLuaGlobals[1], this, &VValueManager::GetUint);
        LPCD::Publish(mScriptState, kLuaGlobals[2], this, &VValueManager::GetReal);
        LPCD::Publish(mScriptState, kLuaGlobals[3], this, &VValueManager::SetValue);
    }
    LoadValues(str(kValuesFile));
}

VValueManager::~VValueManager() {
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    // The state is compared with the script's present one, because the remembered pointer may
    // belong to a script that has since been replaced or closed.
    if (mScriptState && script && script->GetState() == mScriptState) {
        for (const char* name : kLuaGlobals) {
            LPCD::WithdrawOwn(mScriptState, name, this);
        }
    }
}

boost::shared_ptr<VValueManager> VValueManager::GetInstance() {
    if (!mInstance) {
        // mInstance is set only after the constructor returns. Loading must therefore not resolve
        // a value through GetInstance, or a second manager would be made inside the first.
        mInstance.reset(new VValueManager);
    }
    return mInstance;
}

void VValueManager::DestroyInstance() { mInstance.reset(); }

VValueManager* VValueManager::Peek() { return mInstance.get(); }

boost::shared_ptr<VValue> VValueManager::FindValue(str name) {
    auto it = mValues.find(name);
    return it == mValues.end() ? boost::shared_ptr<VValue>() : it->second;
}

boost::shared_ptr<VValue> VValueManager::Obtain(str name, float number) {
    // The lookup inserts an empty slot for a new name, which is filled at once. The caller's
    // number counts only then; an existing value ignores it.
    boost::shared_ptr<VValue>& slot = mValues[name];
    if (!slot) {
        slot = VValue::Create(name, number);
    }
    return slot;
}

float VValueManager::GetReal(str name, float defaultValue) { return Obtain(name, defaultValue)->GetValue(); }

int VValueManager::GetInt(str name, int defaultValue) {
    // Floor goes down, not toward zero: -2.5 reads as -3, whereas storing the same number in the
    // preferences gives -2.
    return gkSaturateToInt(std::floor(GetReal(name, static_cast<float>(defaultValue))));
}

unsigned VValueManager::GetUint(str name, unsigned defaultValue) {
    float number = std::floor(GetReal(name, static_cast<float>(defaultValue)));
    if (!(number > 0.0f)) {
        return 0;  // negative, 0 or NaN
    }
    // The bound is 2^32 itself, since 4294967295 has no exact float. The largest float below it is
    // 4294967040, which the cast can hold.
    if (number >= 4294967296.0f) {
        return 4294967295u;
    }
    return static_cast<unsigned>(number);
}

float VValueManager::GetSum(str name, float addend, bool clamp) {
    // The read makes a missing value with 0, so the clamp below finds one with the widest bounds.
    float sum = GetReal(name, 0.0f) + addend;
    return clamp ? ClampTo(sum, FindValue(name)) : sum;
}

float VValueManager::GetProduct(str name, float factor, bool clamp) {
    // A missing value is made with 1 and stays in the table, so later reads of that name give 1
    // whatever default they pass. Callers that want 0 must read it with 0 first.
    float product = GetReal(name, 1.0f) * factor;
    return clamp ? ClampTo(product, FindValue(name)) : product;
}

float VValueManager::GetMin(str name) {
    boost::shared_ptr<VValue> value = FindValue(name);
    return value ? value->GetMin() : -FLT_MAX;
}

float VValueManager::GetMax(str name) {
    boost::shared_ptr<VValue> value = FindValue(name);
    return value ? value->GetMax() : FLT_MAX;
}

void VValueManager::SetValue(str name, float number, bool save) {
    // A value made here also takes the number as its default; an existing one clamps it to its own
    // bounds.
    Obtain(name, number)->SetValue(number, save);
}

float VValueManager::AddToValue(str name, float amount, float defaultValue, bool save) {
    return Obtain(name, defaultValue)->AddToValue(amount, save);
}

float VValueManager::SubtractFromValue(str name, float amount, float defaultValue, bool save) {
    return Obtain(name, defaultValue)->SubtractFromValue(amount, save);
}

void VValueManager::LoadValues(str fileName) {
    mValues.clear();
    TXmlNode root;
    root.ParseFile(fileName.c_str());
    if (!root.HasChildren()) {
        return;
    }
    root.ResetChildren();
    str topName;
    TXmlNode* top = nullptr;
    while (root.GetNextChild(&topName, &top)) {
        if (topName != str("values")) {
            continue;
        }
        top->ResetChildren();
        str childName;
        TXmlNode* child = nullptr;
        while (top->GetNextChild(&childName, &child)) {
            if (childName != str("value")) {
                continue;
            }
            str name = child->GetAttribute("name");
            if (name.length() == 0) {
                continue;
            }
            boost::shared_ptr<VValue> value = VValue::Create(name, 0.0f);
            value->LoadFromNode(child);
            // Assignment, not insertion, lets a later element of the same name win.
            mValues[name] = value;
        }
    }
}

void VValueManager::Reload() { GetInstance()->LoadValues(str(kValuesFile)); }

void VValueManager::SaveValues() {
    for (const auto& entry : mValues) {
        entry.second->SaveToPrefs();
    }
}
