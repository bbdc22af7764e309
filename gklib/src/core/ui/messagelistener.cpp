/*
 * Supplies the listener interface's virtual destructor, which has no work.
 */
#include "core/ui/messagelistener.h"

TMessageListener::~TMessageListener() = default;
