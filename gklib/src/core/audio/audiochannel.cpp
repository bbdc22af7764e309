/*
 * Lets an owner destroy any back end's channel through this interface.
 */
#include "core/audio/audiochannel.h"

TAudioChannel::~TAudioChannel() = default;
