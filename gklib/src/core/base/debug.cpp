#include "core/base/debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

TDbgSink gSink = nullptr;
void* gSinkContext = nullptr;

}  // namespace

void WriteDbg(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    char* text = nullptr;
    int n = vasprintf(&text, format, args);
    va_end(args);
    if (n < 0) return;  // no memory (text is undefined then)
    if (gSink) {
        gSink(gSinkContext, text);
    } else {
        // One write of text and line end, so lines of several writers do not
        // interleave mid-line.
        std::fprintf(stderr, "%s\n", text);
        std::fflush(stderr);
    }
    std::free(text);
}

void ResetDbg(const char*) {}

unsigned int gkGetTotalAllocated() { return 0; }

unsigned int gkGetMaxAllocated() { return 0; }

void SetDbgSink(TDbgSink sink, void* context) {
    gSink = sink;
    gSinkContext = sink ? context : nullptr;
}
