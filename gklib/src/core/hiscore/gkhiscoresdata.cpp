/*
 * Creates the HTTP client and cipher the manager's state owns, and releases them at the end.
 */
#include "core/hiscore/gkhiscoresdata.h"

#include "core/base/encrypt.h"
#include "core/hiscore/simplehttp.h"

TGkHiscoresData::TGkHiscoresData(const str& key, bool saveFile)
    : keyText(key), http(new TSimpleHttp), defaultError(""), cipher(new TEncrypt(key)), save(saveFile) {}

TGkHiscoresData::~TGkHiscoresData() {
    delete cipher;
    // Map values are owning raw pointers; the in-flight pointers only borrow, so they are not
    // deleted.
    for (auto& table : localTables) delete table.second;
    for (auto& list : medals) delete list.second;
    for (auto& user : rememberedUsers) delete user.second;
    delete http;
}
