/*
 * Gives customers neutral defaults: state 0, no patience, and every treat refused.
 */
#include "game/machines/vshopcustomer.h"

VShopCustomer::~VShopCustomer() {}

int VShopCustomer::GetCustomerState() { return 0; }

float VShopCustomer::GetPatience() { return 0.0f; }

bool VShopCustomer::ComplimentaryService(boost::shared_ptr<VObject>) { return false; }
