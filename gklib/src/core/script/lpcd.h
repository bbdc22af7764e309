// LPCD: native methods and functions published as global Lua functions.
//
// A bound function is a Lua native closure whose first upvalue is a full
// userdata (the binding) holding the target: an object and one of its
// methods (resolved through the object's class at every call, so overrides
// win), a free function, or an object and a method that works on the Lua
// stack itself (`int (Class::*)(lua_State*)`, the state form). Arguments are
// read from the stack in declaration order without any type or count check
// (missing ones read as nil) and at most one result is pushed; the
// conversions are the Get and Push overloads below.
//
// Publishing: push the global's name, push the closure, store it in the
// globals table (LPCD::Publish does all three). Withdrawing: store nil under
// the name (LPCD::Withdraw). A later publisher of a name replaces the
// earlier one.
//
// LIFETIME RULE. Lua may keep a bound function anywhere (a local, a button's
// command in a definition table) and call it after its object is gone. So a
// binding never outlives its object unnoticed: when an object that published
// methods is destroyed, every binding of it, in every state, is marked dead
// (LPCD::ReleaseObject), and calling a dead binding raises the Lua error
// "object destroyed" instead of touching freed memory. Objects get this by
// deriving from TLuaPublisher, whose destructor releases them; an object that
// cannot derive from it calls LPCD::ReleaseObject(this) in its destructor. A
// publisher still withdraws its globals in its destructor, so scripts that
// look a name up find nil rather than a dead binding. Free functions never
// die. Main thread only.
#ifndef GK_CORE_SCRIPT_LPCD_H
#define GK_CORE_SCRIPT_LPCD_H

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include <boost/shared_ptr.hpp>
#include <lua.hpp>

#include "core/base/str.h"
#include "core/script/luacompat.h"
#include "core/script/luatable.h"

class TMessage;

// Base of objects that publish their methods: its destructor marks their
// bindings dead (see the lifetime rule above).
class TLuaPublisher {
public:
    TLuaPublisher() = default;
    // A copy is a new object: the bindings of the original stay the original's.
    TLuaPublisher(const TLuaPublisher&) {}
    TLuaPublisher& operator=(const TLuaPublisher&) { return *this; }
    virtual ~TLuaPublisher();
};

namespace LPCD {

// --- bindings ------------------------------------------------------------------

// The head of every binding userdata.
struct TBinding {
    const void* owner;  // the key its object is released by; null: never dies
    bool alive;
};

// Pushes a new binding userdata of `size` bytes (head included) for `owner`
// and returns its memory, the head already filled in.
void* NewBinding(lua_State* L, std::size_t size, const void* owner);
// Marks every binding of the object dead, in every state.
void ReleaseObject(const void* owner);
// Number of live bindings of an object (for tests).
int CountBindings(const void* owner);
// Raises the Lua error "object destroyed".
int ObjectDestroyed(lua_State* L);

// The key an object's bindings are released by: its TLuaPublisher base when
// it has one, else the object's own address.
template <class Callee>
const void* OwnerKey(Callee* object) {
    if constexpr (std::is_base_of<TLuaPublisher, Callee>::value) {
        return static_cast<const TLuaPublisher*>(object);
    } else {
        return object;
    }
}

template <class Callee, class Func>
struct MemberBinding {
    TBinding head;
    Callee* object;
    Func method;
};

template <class Func>
struct FunctionBinding {
    TBinding head;
    Func function;
};

// --- argument conversions ------------------------------------------------

template <typename T>
struct TypeWrapper {};

inline bool IsAbsent(lua_State* L, int index) { return index > lua_gettop(L) || lua_isnil(L, index); }

// Numbers outside the target's range clamp to it; NaN reads as 0.
inline int Get(TypeWrapper<int>, lua_State* L, int index) {
    double value = index > lua_gettop(L) ? 0 : lua_tonumber(L, index);
    if (!(value == value)) {
        return 0;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

inline unsigned int Get(TypeWrapper<unsigned int>, lua_State* L, int index) {
    double value = index > lua_gettop(L) ? 0 : lua_tonumber(L, index);
    if (!(value > 0)) {
        return 0;  // negative, 0 or NaN
    }
    if (value >= 4294967295.0) {
        return 4294967295u;
    }
    return static_cast<unsigned int>(value);
}

inline double Get(TypeWrapper<double>, lua_State* L, int index) {
    return index > lua_gettop(L) ? 0 : lua_tonumber(L, index);
}

inline float Get(TypeWrapper<float>, lua_State* L, int index) {
    double value = Get(TypeWrapper<double>(), L, index);
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

inline bool Get(TypeWrapper<bool>, lua_State* L, int index) {
    return index <= lua_gettop(L) && lua_toboolean(L, index) != 0;
}

inline str Get(TypeWrapper<str>, lua_State* L, int index) {
    return index > lua_gettop(L) ? str() : gkLuaToStr(L, index);
}

// A new wrapper of the value (no type check), handed to TLuaTable::DeferDelete
// at once: valid for the whole call, deleted at the state's next safe point.
TLuaTable* Get(TypeWrapper<TLuaTable*>, lua_State* L, int index);

// nil gives null; a boxed message its message; a light userdata its pointer;
// anything else (another kind of userdata included) null.
TMessage* Get(TypeWrapper<TMessage*>, lua_State* L, int index);

inline lua_State* Get(TypeWrapper<lua_State*>, lua_State* L, int) { return L; }

// --- result conversions --------------------------------------------------

inline void Push(lua_State* L, int value) { lua_pushnumber(L, value); }
inline void Push(lua_State* L, unsigned int value) { lua_pushnumber(L, value); }
inline void Push(lua_State* L, float value) { lua_pushnumber(L, value); }
inline void Push(lua_State* L, double value) { lua_pushnumber(L, value); }
inline void Push(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
inline void Push(lua_State* L, const str& value) { lua_pushlstring(L, value.c_str(), value.length()); }
inline void Push(lua_State* L, const char* value) {
    if (value) {
        lua_pushstring(L, value);
    } else {
        lua_pushnil(L);
    }
}
template <typename E, typename std::enable_if<std::is_enum<E>::value, int>::type = 0>
inline void Push(lua_State* L, E value) {
    lua_pushnumber(L, static_cast<double>(value));
}
// Lua never holds the object: only whether there was one.
template <typename T>
inline void Push(lua_State* L, const boost::shared_ptr<T>& value) {
    lua_pushboolean(L, value ? 1 : 0);
}
// A boxed message with the message metatable; the Lua collector owns the
// message from then on. A null message gives nil.
void Push(lua_State* L, TMessage* value);

// --- calls -------------------------------------------------------------------

template <typename Arg>
using Plain = typename std::decay<Arg>::type;

template <class Callee, class Class, class R, class... Args, std::size_t... I>
R InvokeMember(Callee* object, R (Class::*method)(Args...), lua_State* L, int index,
               std::index_sequence<I...>) {
    (void)L;
    (void)index;
    return (object->*method)(Get(TypeWrapper<Plain<Args>>(), L, index + static_cast<int>(I))...);
}

template <class Callee, class Class, class R, class... Args, std::size_t... I>
R InvokeMember(Callee* object, R (Class::*method)(Args...) const, lua_State* L, int index,
               std::index_sequence<I...>) {
    (void)L;
    (void)index;
    return (object->*method)(Get(TypeWrapper<Plain<Args>>(), L, index + static_cast<int>(I))...);
}

template <class R, class... Args, std::size_t... I>
R InvokeFunction(R (*function)(Args...), lua_State* L, int index, std::index_sequence<I...>) {
    (void)L;
    (void)index;
    return function(Get(TypeWrapper<Plain<Args>>(), L, index + static_cast<int>(I))...);
}

// Calls a method (non-const or const) with its arguments read from `index`
// on; pushes the result. Returns the number of results (0 for void).
template <typename RT>
struct ReturnSpecialization {
    template <class Callee, class Class, class... Args>
    static int Call(Callee* object, RT (Class::*method)(Args...), lua_State* L, int index) {
        Push(L, InvokeMember(object, method, L, index, std::index_sequence_for<Args...>()));
        return 1;
    }
    template <class Callee, class Class, class... Args>
    static int Call(Callee* object, RT (Class::*method)(Args...) const, lua_State* L, int index) {
        Push(L, InvokeMember(object, method, L, index, std::index_sequence_for<Args...>()));
        return 1;
    }
};

template <>
struct ReturnSpecialization<void> {
    template <class Callee, class Class, class... Args>
    static int Call(Callee* object, void (Class::*method)(Args...), lua_State* L, int index) {
        InvokeMember(object, method, L, index, std::index_sequence_for<Args...>());
        return 0;
    }
    template <class Callee, class Class, class... Args>
    static int Call(Callee* object, void (Class::*method)(Args...) const, lua_State* L, int index) {
        InvokeMember(object, method, L, index, std::index_sequence_for<Args...>());
        return 0;
    }
};

template <class R, class... Args>
int Call(R (*function)(Args...), lua_State* L, int index) {
    if constexpr (std::is_void<R>::value) {
        InvokeFunction(function, L, index, std::index_sequence_for<Args...>());
        return 0;
    } else {
        Push(L, InvokeFunction(function, L, index, std::index_sequence_for<Args...>()));
        return 1;
    }
}

template <typename Method>
struct MethodResult;
template <class Class, class R, class... Args>
struct MethodResult<R (Class::*)(Args...)> {
    typedef R Type;
};
template <class Class, class R, class... Args>
struct MethodResult<R (Class::*)(Args...) const> {
    typedef R Type;
};

// --- dispatchers -------------------------------------------------------------

template <class Callee, class Func>
struct DirectCallMemberDispatcherHelper {
    static int DirectCallMemberDispatcher(lua_State* L) {
        auto* binding = static_cast<MemberBinding<Callee, Func>*>(lua_touserdata(L, lua_upvalueindex(1)));
        if (!binding || !binding->head.alive) {
            return ObjectDestroyed(L);
        }
        return ReturnSpecialization<typename MethodResult<Func>::Type>::Call(binding->object, binding->method,
                                                                             L, 1);
    }
};

template <class Func>
struct DirectCallFunctionDispatchHelper {
    static int DirectCallFunctionDispatcher(lua_State* L) {
        auto* binding = static_cast<FunctionBinding<Func>*>(lua_touserdata(L, lua_upvalueindex(1)));
        return Call(binding->function, L, 1);
    }
};

// The state form: the method gets the calling state and returns the number
// of values it left on the stack for Lua.
template <class Callee>
int lua_StateMemberDispatcher(lua_State* L) {
    typedef int (Callee::*Method)(lua_State*);
    auto* binding = static_cast<MemberBinding<Callee, Method>*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!binding || !binding->head.alive) {
        return ObjectDestroyed(L);
    }
    return (binding->object->*(binding->method))(L);
}

// Moves the binding on the stack top below the `nupvalues` values under it
// and makes the closure.
inline void MakeClosure(lua_State* L, lua_CFunction dispatcher, int nupvalues) {
    lua_insert(L, -(nupvalues + 1));
    lua_pushcclosure(L, dispatcher, nupvalues + 1);
}

}  // namespace LPCD

// Pushes a closure calling `method` on `object`, with the binding as upvalue
// 1 followed by the `nupvalues` values that were on the stack top.
template <class Callee, class Func>
void lua_pushdirectclosure(lua_State* L, Callee* object, Func method, int nupvalues = 0) {
    typedef LPCD::MemberBinding<Callee, Func> Binding;
    lua_checkstack(L, 2);
    void* memory = LPCD::NewBinding(L, sizeof(Binding), LPCD::OwnerKey(object));
    Binding* binding = static_cast<Binding*>(memory);
    binding->object = object;
    binding->method = method;
    LPCD::MakeClosure(L, &LPCD::DirectCallMemberDispatcherHelper<Callee, Func>::DirectCallMemberDispatcher,
                      nupvalues);
}

// The free-function form.
template <class R, class... Args>
void lua_pushdirectclosure(lua_State* L, R (*function)(Args...), int nupvalues = 0) {
    typedef R (*Func)(Args...);
    typedef LPCD::FunctionBinding<Func> Binding;
    lua_checkstack(L, 2);
    Binding* binding = static_cast<Binding*>(LPCD::NewBinding(L, sizeof(Binding), nullptr));
    binding->function = function;
    LPCD::MakeClosure(L, &LPCD::DirectCallFunctionDispatchHelper<Func>::DirectCallFunctionDispatcher,
                      nupvalues);
}

// The state form.
template <class Callee>
void lua_pushfunctorclosure(lua_State* L, Callee* object, int (Callee::*method)(lua_State*),
                            int nupvalues = 0) {
    typedef int (Callee::*Method)(lua_State*);
    typedef LPCD::MemberBinding<Callee, Method> Binding;
    lua_checkstack(L, 2);
    Binding* binding = static_cast<Binding*>(LPCD::NewBinding(L, sizeof(Binding), LPCD::OwnerKey(object)));
    binding->object = object;
    binding->method = method;
    LPCD::MakeClosure(L, &LPCD::lua_StateMemberDispatcher<Callee>, nupvalues);
}

namespace LPCD {

// Stores the closure in the globals table under `name` (raw: no metamethod
// of the globals table runs).
inline void SetGlobal(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

template <class Callee, class Func>
void Publish(lua_State* L, const char* name, Callee* object, Func method) {
    lua_pushdirectclosure(L, object, method, 0);
    SetGlobal(L, name);
}

template <class R, class... Args>
void Publish(lua_State* L, const char* name, R (*function)(Args...)) {
    lua_pushdirectclosure(L, function, 0);
    SetGlobal(L, name);
}

template <class Callee>
void PublishFunctor(lua_State* L, const char* name, Callee* object, int (Callee::*method)(lua_State*)) {
    lua_pushfunctorclosure(L, object, method, 0);
    SetGlobal(L, name);
}

inline void Withdraw(lua_State* L, const char* name) {
    lua_checkstack(L, 1);
    lua_pushnil(L);
    SetGlobal(L, name);
}

// Whether the global `name` is a binding of the object with that owner key
// (dead or alive). Read raw; the stack is left as it was.
bool IsBoundTo(lua_State* L, const char* name, const void* owner);

// Withdraws the global only while it still holds a binding of `object`: a
// later publisher of the name keeps its binding when the earlier object goes
// after it (a window deleted at the next event, say). True when withdrawn.
template <class Callee>
bool WithdrawOwn(lua_State* L, const char* name, Callee* object) {
    if (!IsBoundTo(L, name, OwnerKey(object))) {
        return false;
    }
    Withdraw(L, name);
    return true;
}

}  // namespace LPCD

#endif  // GK_CORE_SCRIPT_LPCD_H
