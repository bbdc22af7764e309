#include "game/machines/vshopcustomer.h"

VShopCustomer::~VShopCustomer() {}
