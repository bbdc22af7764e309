/*
 * Forwards playback calls to the owned TFlashHostData and lets the window manager draw again on
 * stopping.
 */
#include "core/ui/flashhost.h"

#include "core/ui/flashhostdata.h"
#include "core/ui/windowmanager.h"

bool gbFlashPlaying = false;

// mMovieName is declared before mData, so it is ready when the data object receives its
// characters; a null name becomes empty.
TFlashHost::TFlashHost(const char* movieName)
    : mMovieName(movieName ? movieName : ""), mData(new TFlashHostData(mMovieName.c_str())) {}

TFlashHost::~TFlashHost() { delete mData; }

bool TFlashHost::Start(bool loop, bool translate, bool allowInput) {
    return mData->Start(loop, translate, allowInput);
}

bool TFlashHost::IsPlaying() { return mData->IsPlaying(); }

void TFlashHost::Stop() {
    if (!mData->IsValid()) {
        return;
    }
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->SetDrawingDisabled(false);
    }
}
