/*
 * Defines the empty virtual destructor of the otherwise abstract player interface.
 */
#include "game/machines/vshopplayer.h"

VShopPlayer::~VShopPlayer() {}
