/*
 * Sorts a scrollable's children one at a time; linking a slider changes how later calls decide, so
 * a second slider moves into the interior.
 */
#include "kit/control/rgivetointerior.h"

#include "core/ui/slider.h"
#include "kit/control/rscrollable.h"

bool RGiveToInterior::Process(TWindow* child) {
    if (!child || child == mScrollable->GetInterior() || mScrollable->IsExcepted(child->GetName())) {
        return true;
    }
    if (!mScrollable->GetSlider()) {
        if (TSlider* slider = child->GetCast<TSlider>()) {
            mScrollable->SetSlider(slider);
            return true;
        }
    }
    mScrollable->OrphanChild(child);
    mScrollable->AddToInterior(child);
    return true;
}
