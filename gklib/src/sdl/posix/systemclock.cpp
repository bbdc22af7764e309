// The platform timer's source: CLOCK_MONOTONIC, which no change of the time
// of day moves.
#include <time.h>

#include "core/platform/platform.h"

namespace {

class TSystemTimeSource : public TTimeSource {
public:
    uint64_t Milliseconds() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    }
};

}  // namespace

TTimeSource& gkSystemTimeSource() {
    static TSystemTimeSource source;
    return source;
}
