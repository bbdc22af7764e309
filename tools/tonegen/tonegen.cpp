// tonegen OUT [RATE [CHANNELS [SECONDS [FREQUENCY [PAGEBYTES [KEEPBYTES]]]]]]
// Writes a sine tone of peak 0.5 as an Ogg Vorbis file. KEEPBYTES, when
// given, cuts the file after that many bytes (a damaged file).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gklib/support/oggtone.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 8) {
        std::fprintf(stderr,
                     "usage: tonegen OUT [RATE [CHANNELS [SECONDS [FREQUENCY [PAGEBYTES [KEEPBYTES]]]]]]\n");
        return 2;
    }
    ToneSpec spec;
    if (argc > 2) spec.rate = std::atoi(argv[2]);
    if (argc > 3) spec.channels = std::atoi(argv[3]);
    if (argc > 4) spec.seconds = std::atof(argv[4]);
    if (argc > 5) spec.frequency = std::atof(argv[5]);
    if (argc > 6) spec.pageBytes = std::atoi(argv[6]);
    if (spec.rate < 1000 || spec.rate > 192000 || spec.channels < 1 || spec.channels > 8 ||
        spec.seconds < 0.0 || spec.seconds > 600.0 || spec.pageBytes < 1) {
        std::fprintf(stderr, "tonegen: value out of range\n");
        return 2;
    }
    std::string bytes = EncodeOggTone(spec);
    if (bytes.empty()) {
        std::fprintf(stderr, "tonegen: the encoder refused these settings\n");
        return 1;
    }
    if (argc > 7) {
        long keep = std::atol(argv[7]);
        if (keep >= 0 && static_cast<size_t>(keep) < bytes.size()) bytes.resize(static_cast<size_t>(keep));
    }
    if (!WriteFileBytes(argv[1], bytes)) {
        std::fprintf(stderr, "tonegen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
