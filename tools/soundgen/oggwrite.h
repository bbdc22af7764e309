#ifndef GK_TOOLS_SOUNDGEN_OGGWRITE_H
#define GK_TOOLS_SOUNDGEN_OGGWRITE_H

#include <string>
#include <vector>

// Encodes interleaved float samples (-1..1) as Ogg Vorbis at the given
// quality (-0.1..1). The stream's last granule position is the exact sample
// count, so a decoder yields exactly frames = samples.size() / channels
// frames and a loop stays seamless. Empty on an encoder failure.
std::string EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality);

#endif  // GK_TOOLS_SOUNDGEN_OGGWRITE_H
