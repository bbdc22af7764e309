/*
 * Keeps two process-wide values for the drawing back ends: the factory that makes them and a
 * surface generation counter. Constructing a handler and rebuilding a display both raise the
 * counter, so a cache of textures compares its remembered number with the current one. Mouse and
 * full-screen queries go to the installed display host and fall back to (0, 0) and false.
 */
#include "core/render/displayhandler.h"

#include "core/render/displayhost.h"

namespace {

TDisplayHandler::Factory gFactory = nullptr;
unsigned gSurfaceGeneration = 1;

}  // namespace

void TDisplayHandler::SetFactory(Factory factory) { gFactory = factory; }

TDisplayHandler::Factory TDisplayHandler::GetFactory() { return gFactory; }

TDisplayHandler* TDisplayHandler::Create() { return gFactory ? gFactory() : nullptr; }

// A new back end counts as a rebuild: the generation goes from 1 to 2 with the first handler.
TDisplayHandler::TDisplayHandler() { SurfacesRebuilt(); }

TDisplayHandler::~TDisplayHandler() = default;

unsigned TDisplayHandler::GetSurfaceGeneration() { return gSurfaceGeneration; }

void TDisplayHandler::SurfacesRebuilt() { ++gSurfaceGeneration; }

bool TDisplayHandler::IsFullscreen() {
    TDisplayHost* host = TDisplayHost::GetInstance();
    return host && host->IsFullscreen();
}

TPoint TDisplayHandler::GetMouse() {
    TPoint p;
    if (TDisplayHost* host = TDisplayHost::GetInstance()) {
        int x = 0, y = 0;
        host->GetMouse(&x, &y);
        p = TPoint(x, y);
    }
    return p;
}

void TDisplayHandler::ReportDisplay(unsigned w, unsigned h, unsigned* width, unsigned* height,
                                    bool* fullscreen) {
    if (width) {
        *width = w;
    }
    if (height) {
        *height = h;
    }
    if (fullscreen) {
        *fullscreen = IsFullscreen();
    }
}
