/*
 * Empty default reactions, so a tutorial listener overrides only what it needs.
 */
#include "game/progress/vtutoriallistener.h"

VTutorialListener::~VTutorialListener() = default;

void VTutorialListener::OnArrival(boost::shared_ptr<VSprite>) {}

void VTutorialListener::OnResume(bool, boost::shared_ptr<VSprite>) {}
