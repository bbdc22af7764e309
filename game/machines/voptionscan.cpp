/*
 * Holds the scan settings of five machines; option 2 of the mixer, for example, is looked up as
 * "kMixer2" and its quality as "kMixerQ2".
 */
#include "game/machines/voptionscan.h"

const VOptionScan VOptionScan::kMixer = {"kMixer%i", "kMixerQ%i", kTanks, kActiveButtons};
const VOptionScan VOptionScan::kIngredient = {"kIngredient%i", "kIngredientQ%i", kIngredientTops,
                                              kInitEveryButton};
const VOptionScan VOptionScan::kPress = {"kPress%i", nullptr, kNoVisuals, kEveryButton};
const VOptionScan VOptionScan::kInfuser = {"kInfusion%i", "kInfusionQ%i", kNoVisuals, kActiveButtons};
const VOptionScan VOptionScan::kTopping = {"kTopping%i", "kToppingQ%i", kNoVisuals, kActiveButtons};
