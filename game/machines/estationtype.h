// eStationType: the kind of a station or of a machine. VMachine::Create and
// VStation::Create pick their classes by it; any value outside 0-12 gives
// the plain class on both sides.
#ifndef GK_GAME_MACHINES_ESTATIONTYPE_H
#define GK_GAME_MACHINES_ESTATIONTYPE_H

enum eStationType {
    kStationNone = 0,
    kStationCustomerTable = 1,
    kStationMixer = 2,
    kStationIngredient = 3,
    kStationPress = 4,
    kStationTopping = 5,
    kStationSauce = 6,
    kStationInfuser = 7,
    kStationDrink = 8,
    kStationDisposal = 9,
    kStationDelivery = 10,
    kStationDisplay = 11,
    kStationConveyor = 12
};

#endif  // GK_GAME_MACHINES_ESTATIONTYPE_H
