/*
 * The sink is a plain function with a context pointer, so the constructor passes `this` and
 * collect casts it back to reach mLines.
 */
#include "gklib/support/dbgcapture.h"

#include "core/base/debug.h"

DbgCapture::DbgCapture() { SetDbgSink(&DbgCapture::collect, this); }

DbgCapture::~DbgCapture() { SetDbgSink(nullptr, nullptr); }

bool DbgCapture::contains(const std::string& part) const {
    for (const std::string& line : mLines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

void DbgCapture::collect(void* context, const char* line) {
    static_cast<DbgCapture*>(context)->mLines.push_back(line);
}
