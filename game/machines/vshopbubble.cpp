/*
 * Defines the empty virtual destructor of the otherwise abstract bubble interface.
 */
#include "game/machines/vshopbubble.h"

VShopBubble::~VShopBubble() {}
