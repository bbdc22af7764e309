#include "core/ui/luamessagewrapper.h"

#include "core/script/lpcd.h"
#include "core/script/luacompat.h"

namespace {

// Reads the message of the box on the stack top without popping it.
TMessage* MessageOnTop(lua_State* L) {
    if (lua_gettop(L) < 1) {
        return nullptr;
    }
    return LPCD::Get(LPCD::TypeWrapper<TMessage*>(), L, lua_gettop(L));
}

int TypeOf(TMessage* m) { return m ? m->GetType() : TMessage::kGeneric; }
str NameOf(TMessage* m) { return m ? m->GetName() : str(); }
TWindow* TargetOf(TMessage* m) { return m ? m->GetTarget() : nullptr; }

}  // namespace

// The base is built from the message still on the stack; the anchor then
// takes it off (members are built after the base).
TLuaMessageWrapper::TLuaMessageWrapper(lua_State* state)
    : TMessage(TypeOf(MessageOnTop(state)), NameOf(MessageOnTop(state)), TargetOf(MessageOnTop(state))),
      mAnchor(state) {}

TLuaMessageWrapper::~TLuaMessageWrapper() = default;

TMessageClassId TLuaMessageWrapper::ClassId() {
    return reinterpret_cast<TMessageClassId>(&TLuaMessageWrapper::ClassId);
}

const char* TLuaMessageWrapper::GetTypeName() { return "TLuaMessageWrapper"; }

bool TLuaMessageWrapper::IsKindOf(TMessageClassId id) { return id == ClassId() || TMessage::IsKindOf(id); }

TMessage* TLuaMessageWrapper::GetLuaMessage() {
    lua_State* L = mAnchor.GetState();
    if (!L || !gkLuaIsOpenUniverse(gkLuaMainState(L))) {
        return nullptr;
    }
    lua_checkstack(L, 1);
    mAnchor.Push();
    TMessage* message = MessageOnTop(L);
    lua_pop(L, 1);
    return message;
}

lua_State* TLuaMessageWrapper::PushLuaMessage() {
    mAnchor.Push();
    return mAnchor.GetState();
}

TMessage* TLuaMessageWrapper::Inner(TMessage* message) {
    if (!message || !message->IsKindOf(ClassId())) {
        return message;
    }
    TMessage* inner = static_cast<TLuaMessageWrapper*>(message)->GetLuaMessage();
    return inner ? inner : message;
}
