// The customer's life-cycle states and moods, shared by the customer, its
// thought bubble and the gameplay screen.
#ifndef GK_GAME_CUSTOMERS_CUSTOMERTYPES_H
#define GK_GAME_CUSTOMERS_CUSTOMERTYPES_H

enum eCustomerState : int {
    kInactive = 0,
    kWaitingForMenu = 1,
    kReadingMenu = 2,
    kWaitingForOrder = 3,
    kServed = 4,
    kAngry = 5,
    kMoneyOnTable = 6,
    kGone = 7
};

// 0 before the first mood update; the mood follows the patience above 80,
// 60, 40, 20 and 0.
enum eCustomerMood : int {
    kNoMood = 0,
    kHappy = 1,
    kContent = 2,
    kNeutral = 3,
    kAnnoyed = 4,
    kAngryMood = 5
};

#endif  // GK_GAME_CUSTOMERS_CUSTOMERTYPES_H
