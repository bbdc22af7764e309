/*
 * Defines the virtual destructor through which the store deletes its handlers.
 */
#include "core/platform/gamestatehandler.h"

TGameStateHandler::~TGameStateHandler() = default;
