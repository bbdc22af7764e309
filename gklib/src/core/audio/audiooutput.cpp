/*
 * Chooses the back end for new outputs, falling back to the silent one.
 */
#include "core/audio/audiooutput.h"

#include "core/audio/silentaudiooutput.h"

namespace {

TAudioOutput::Opener gOpener = nullptr;

}  // namespace

TAudioOutput::Buffer::~Buffer() = default;

TAudioOutput::~TAudioOutput() = default;

TAudioOutput* TAudioOutput::Open() {
    TAudioOutput* out = gOpener ? gOpener() : nullptr;
    return out ? out : OpenSilent();
}

// Affects later Open calls only; outputs already open are untouched.
void TAudioOutput::SetOpener(Opener opener) { gOpener = opener; }

TAudioOutput* TAudioOutput::OpenSilent() { return new TSilentAudioOutput(); }
