/*
 * Answers each block with an empty pointer, ignoring samples and format.
 */
#include "core/audio/silentaudiooutput.h"

boost::shared_ptr<TAudioOutput::Buffer> TSilentAudioOutput::MakeBuffer(const void*, int, int, int) {
    return boost::shared_ptr<Buffer>();
}
