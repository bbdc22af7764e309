/*
 * Makes a request that has already failed when its constructor returns; polling changes nothing.
 */
#include "core/hiscore/nullhttpdata.h"

TNullHttpData::TNullHttpData(const char* url, const char* outputFile, const char* arguments, bool post)
    : THttpData(url, outputFile, arguments, post) {
    SetStatus(kFailed);
}

int TNullHttpData::Poll() { return GetStatus(); }
