// The gameplay screen's customers: the level's scripted customers, their
// arrival at free tables (and endless mode's random arrivals), their
// updates and removal, and the end mark of the level.
#include <algorithm>
#include <vector>

#include "core/platform/gamestate.h"
#include "core/platform/platform.h"
#include "game/app/vsoundmanager.h"
#include "game/app/vvaluemanager.h"
#include "game/customers/vcustomer.h"
#include "game/customers/vcustomervendor.h"
#include "game/levels/sflevel.h"
#include "game/machines/estationtype.h"
#include "game/machines/vstation.h"
#include "game/scene/vspritemanager.h"
#include "game/shop/shopwindow.h"
#include "game/shop/vcustomerdata.h"
#include "kit/text/rtimer.h"

// A null record, or one whose type gets no customer from the vendor, is skipped, so it neither
// arrives nor holds up the end of the level. The queue is appended to and not emptied here.
void ShopWindow::ScheduleCustomers() {
    if (mEndless || !mLevelObject || !mCustomerVendor) {
        return;
    }
    for (const boost::shared_ptr<VCustomerData>& record : mLevelObject->mCustomers) {
        if (!record) {
            continue;
        }
        if (boost::shared_ptr<VCustomer> customer = mCustomerVendor->GetCustomer(record->mType)) {
            // The record stays with the customer because UpdateCustomers later reads the wanted
            // station and the arrival range from it.
            customer->SetCustomerData(record);
            mScheduledCustomers.push_back(customer);
        }
    }
}

boost::shared_ptr<VStation> ShopWindow::GetStationByName(str name) const {
    auto it = mStations.find(name);
    return it == mStations.end() ? boost::shared_ptr<VStation>() : it->second;
}

boost::shared_ptr<VStation> ShopWindow::GetAvailableCustomerStation(str name) {
    boost::shared_ptr<VStation> station;
    if (name.length() > 0) {
        station = GetStationByName(name);
        // A named station that is no customer table could never seat the
        // customer: it counts as unknown.
        if (station && station->GetStationType() != kStationCustomerTable) {
            station.reset();
        }
    }
    // Reached without a usable name. The two-digit format yields the keys "station01" to
    // "station06", and only unoccupied tables are collected. If just station02 and station05 are
    // free, the draw is Rand() % 2 and either may be chosen. The empty check also keeps the modulo
    // from dividing by zero.
    if (!station) {
        std::vector<boost::shared_ptr<VStation>> free;
        for (int n = 1; n <= 6; ++n) {
            boost::shared_ptr<VStation> table = GetStationByName(str::getFormatted("station%02i", n));
            if (table && table->GetStationType() == kStationCustomerTable && !table->GetCustomer()) {
                free.push_back(table);
            }
        }
        if (!free.empty()) {
            station = free[TPlatform::GetInstance()->Rand() % static_cast<uint32_t>(free.size())];
        }
    }
    // Only a named table can still be occupied here, since the random choice took free ones.
    // Returning empty instead of another table makes a scripted customer wait for its own.
    if (station && station->GetCustomer()) {
        return boost::shared_ptr<VStation>();
    }
    return station;
}

void ShopWindow::UpdateCustomers() {
    if (mManager && mManager->IsSoftPaused()) {
        return;
    }
    const bool running = mTimer && mTimer->mRunning;
    // Scripted arrivals stop once the elapsed time reaches the start time. Customers still queued
    // then stay in the list, and MarkLevelEnd no longer waits for them.
    if (running && static_cast<int64_t>(mTimer->mElapsed) < static_cast<int64_t>(mTimer->mStartTime)) {
        const float percent = mTimer->PercentElapsed();
        for (auto it = mScheduledCustomers.begin(); it != mScheduledCustomers.end();) {
            boost::shared_ptr<VCustomer> customer = *it;
            if (!customer) {
                it = mScheduledCustomers.erase(it);
                continue;
            }
            boost::shared_ptr<VCustomerData> record = customer->GetCustomerData();
            boost::shared_ptr<VStation> station =
                GetAvailableCustomerStation(record ? record->mStation : str());
            // A customer with no free table, or outside its range, keeps its place and is tried
            // again on the next update. It does not block those behind it. The iterator advances
            // by hand only here, as erase already returns the next position.
            if (!station || !record || !record->InRange(percent)) {
                ++it;
                continue;
            }
            AddObject(customer);
            mActiveCustomers.push_back(customer);
            customer->SetActive(station, 100);
            if (VSoundManager* sounds = VSoundManager::GetInstance()) {
                sounds->PlaySFX(str("audio/sfx/customer_arrives.ogg"), false);
            }
            it = mScheduledCustomers.erase(it);
            if (TGameState* state = TGameState::GetInstance()) {
                state->SetState(str("++TotalCustomers"), 1);
            }
        }
    }
    // The arrival time starts at 0, so the first random customer is due at once. A new wait is set
    // below even when no table was free, so a missed arrival is dropped and not retried on the
    // next tick.
    if (mTimer && mEndless && mNextArrivalMs <= mTimer->mElapsed) {
        const uint32_t elapsed = mTimer->mElapsed;
        boost::shared_ptr<VStation> station = GetAvailableCustomerStation(str());
        if (mCustomerVendor && station) {
            if (boost::shared_ptr<VCustomer> customer = mCustomerVendor->GetRandomCustomer()) {
                AddObject(customer);
                mActiveCustomers.push_back(customer);
                customer->SetActive(station, 100);
            }
        }
        VValueManager* values = VValueManager::GetInstance().get();
        values->GetReal("customer_delay_modifier", 0);  // a missing value: no speed-up
        // The integer division passes whole seconds: 12999 ms counts as 12.
        const float modifier =
            values->GetProduct("customer_delay_modifier", static_cast<float>(elapsed / 1000), true);
        const int64_t delay = values->GetUint("customer_delay", 10000);
        const int64_t variance = values->GetUint("customer_delay_variance", 500);
        const uint32_t r = TPlatform::GetInstance()->Rand();
        // No variance means no spread; the wait is signed and clamped at 0,
        // so a delay below half the variance is no wrap-around.
        const int64_t base = (variance > 0 ? static_cast<int64_t>(r % static_cast<uint32_t>(variance)) : 0) +
                             delay - variance / 2;
        // With the defaults 10000 and 500 and r = 1234, base is 234 + 10000 - 250 = 9984, and a
        // modifier of 0.25 leaves a wait of 7488 ms. A modifier of 1 or more brings a positive
        // base down to no wait.
        const float wait = std::max(0.0f, static_cast<float>(base) * (1.0f - modifier));
        mNextArrivalMs = elapsed + static_cast<uint32_t>(wait);
    }
    const bool paused = mManager && mManager->IsSoftPaused();
    // The loop walks a copy because finished customers are removed from mActiveCustomers inside
    // it, which would invalidate the iterator. The copied pointers also keep each customer alive
    // until the pass is over.
    const std::list<boost::shared_ptr<VCustomer>> customers = mActiveCustomers;
    for (const boost::shared_ptr<VCustomer>& customer : customers) {
        customer->Update(paused);
        if (customer->ShouldDelete()) {
            // GetAvailableCustomerStation passes over a table while its GetCustomer is set, so the
            // table has to let go of the customer.
            if (boost::shared_ptr<VStation> station = customer->GetStation()) {
                station->DetachCustomer();
            }
            RemoveObject(customer);
            mActiveCustomers.remove(customer);
        }
    }
}

void ShopWindow::MarkLevelEnd() {
    if (!mTimer) {
        return;
    }
    const uint32_t elapsed = mTimer->mElapsed;
    if (!mEndless) {
        // An end time of 0 means not marked yet, so a mark once set is not moved. With a start
        // time of 180000 and 180500 elapsed, one seated customer still holds the mark back, while
        // queued ones do not. Before that time both lists must be empty.
        if (mEndTimeMs == 0 && !mWaitOnZeppelin &&
            ((static_cast<int64_t>(elapsed) >= static_cast<int64_t>(mTimer->mStartTime) &&
              mActiveCustomers.empty()) ||
             (mActiveCustomers.empty() && mScheduledCustomers.empty()))) {
            mEndTimeMs = elapsed;
        }
    } else if (mValueManager &&
               mValueManager->GetUint("angry_this_level", 0) >=
                   mValueManager->GetUint("angry_customer_limit", 5) &&
               mEndTimeMs == 0) {
        // With the default limit the fifth angry customer sets the mark. Seated customers and a
        // zeppelin wait do not delay it as they do in story mode.
        mEndTimeMs = elapsed;
    }
    // More than 2000 ms after the mark the tick ends the level
    // (OnTaskAnimate).
}

// Customers are only hidden for the one draw and stay in the scene. Afterwards all active ones are
// made visible, whatever their state was before.
void ShopWindow::RenderPrelevel() {
    for (const boost::shared_ptr<VCustomer>& customer : mActiveCustomers) {
        customer->SetVisible(false);
    }
    Draw();
    for (const boost::shared_ptr<VCustomer>& customer : mActiveCustomers) {
        customer->SetVisible(true);
    }
}
