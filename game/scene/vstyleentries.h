// ForEachStyleEntry: visits the table entries of a style's own table in
// table order, as (lower-cased key, entry style enclosed by the style); the
// entries that are not tables are skipped. The machines and stations read
// their "selections" and "machines" tables with it, the background its
// pieces.
#ifndef GK_GAME_SCENE_VSTYLEENTRIES_H
#define GK_GAME_SCENE_VSTYLEENTRIES_H

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "core/script/luaobjectwrapper.h"
#include "core/script/luatable.h"
#include "game/scene/vluastyle.h"

template <class Visit>
void ForEachStyleEntry(boost::shared_ptr<VLuaStyle> style, Visit visit) {
    if (!style || !style->Exists()) {
        return;
    }
    TLuaObjectWrapper* key = nullptr;
    while (TLuaObjectWrapper* value = style->GetNext(&key)) {
        if (!value->IsTable()) {
            delete value;
            continue;
        }
        str name = key->AsString();
        name.downcase();
        value->Push();
        TLuaTable* table = new TLuaTable(value->GetState());
        delete value;
        visit(name, VLuaStyle::Adopt(table, style));
    }
    delete key;
}

#endif  // GK_GAME_SCENE_VSTYLEENTRIES_H
