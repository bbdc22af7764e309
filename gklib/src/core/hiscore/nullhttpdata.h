// TNullHttpData: the request of a platform without an HTTP transfer, the
// default of THttpData::Create and the template of a back end. It fails at
// once: its status is kFailed from the start.
#ifndef GK_CORE_HISCORE_NULLHTTPDATA_H
#define GK_CORE_HISCORE_NULLHTTPDATA_H

#include "core/hiscore/httpdata.h"

class TNullHttpData : public THttpData {
public:
    TNullHttpData(const char* url, const char* outputFile, const char* arguments, bool post);

    int Poll() override;
};

#endif  // GK_CORE_HISCORE_NULLHTTPDATA_H
