/*
 * Publishes native window functions to Lua and carries messages between the window manager and the
 * Lua screen flow, which runs as a coroutine. A definition table becomes a window that is adopted
 * by the current window, initialised and pushed on the window stack, so windows created next
 * become its children until it is popped. HandleGetMessage suspends the flow and sets mWaiting;
 * OnMessage and InjectFunction resume a waiting flow with a message and a command, clearing the
 * flag first. The destructor collects the messages Lua holds before it withdraws the functions.
 */
#include "core/ui/windowscript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/base/debug.h"
#include "core/base/rect.h"
#include "core/base/urect.h"
#include "core/files/stringtable.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/script/lpcd.h"
#include "core/script/luacompat.h"
#include "core/script/luafunction.h"
#include "core/script/luatable.h"
#include "core/ui/button.h"
#include "core/ui/flashhost.h"
#include "core/ui/image.h"
#include "core/ui/layeredwindow.h"
#include "core/ui/luamessagewrapper.h"
#include "core/ui/message.h"
#include "core/ui/modalwindow.h"
#include "core/ui/screen.h"
#include "core/ui/screeninitlibrary.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/textedit.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowstyle.h"

namespace {

// Pops the stack top into the global `name` without running a metamethod of
// the globals table (a strict-globals guard must not raise here).
void SetRawGlobal(lua_State* L, const char* name) {
    // The value is on top at entry. The name is slipped in below it because lua_rawset expects
    // key, then value, and pops both, which leaves the stack one lower than before.
    lua_checkstack(L, 2);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

// Null when there is no platform or it has no manager yet, so callers test the result.
TWindowManager* Manager() { return TWindowManager::GetInstance(); }

TModalWindow* TopModal() {
    TWindowManager* manager = Manager();
    return manager ? manager->GetTopModalWindow() : nullptr;
}

// True when `w` is `root` or lies inside it.
bool IsInside(const TWindow* w, const TWindow* root) {
    // A window counts as inside itself, and a null window is inside nothing. Callers rely on both:
    // cleared handles need no test of their own.
    for (; w; w = w->GetParent()) {
        if (w == root) {
            return true;
        }
    }
    return false;
}

// A table entry read like an unsigned integer: clamped to 0..4294967295,
// NaN and missing entries 0.
uint32_t UnsignedEntry(TLuaTable* table, int index) {
    const double value = table ? table->GetNumber(index, 0) : 0;
    // Written as a negated comparison so that NaN, for which every comparison is false, ends here
    // together with zero and negative values.
    if (!(value > 0)) {
        return 0;
    }
    // Converting a double beyond the target's range is undefined in C++, so large values are
    // clamped before the cast. An entry of 3.7 passes both tests and becomes 3.
    if (value >= 4294967295.0) {
        return 4294967295u;
    }
    return static_cast<uint32_t>(value);
}

// The library's _FlowTraceback (a thread; none: the calling one): the call
// stack of the thread as "stack traceback:" and one line per level,
// innermost first. A coroutine that died of an error keeps its frames, so
// this shows where it was raised.
int FlowTraceback(lua_State* L) {
    // Frames are read from the given thread, but the text is pushed on L, the stack of the caller.
    lua_State* thread = lua_type(L, 1) == LUA_TTHREAD ? lua_tothread(L, 1) : L;
    std::string text = "stack traceback:";
    lua_Debug frame;
    // On its own thread the traceback starts below this function.
    const int first = thread == L ? 1 : 0;
    // The limit moves with the first level, so 40 levels are listed in both cases: 1 to 40 on the
    // calling thread, 0 to 39 on another.
    const int kMaxLevels = 40 + first;
    int level = first;
    for (; level < kMaxLevels && lua_getstack(thread, level, &frame); ++level) {
        if (!lua_getinfo(thread, "Sln", &frame)) {
            continue;
        }
        text += "\n\t";
        text += frame.short_src;
        // Lua reports -1 as the current line where it has no line information, as in native
        // functions; such frames show the source alone.
        if (frame.currentline > 0) {
            text += ":" + std::to_string(frame.currentline);
        }
        if (frame.name) {
            text += std::string(": in function '") + frame.name + "'";
        } else if (frame.what && std::string(frame.what) == "main") {
            text += ": in main chunk";
        } else if (frame.what && std::string(frame.what) == "C") {
            text += ": in a native function";
        } else {
            text += ": in function <" + std::string(frame.short_src) + ":" +
                    std::to_string(frame.linedefined) + ">";
        }
    }
    // Reaching the limit does not prove that frames were left out: with exactly 40 levels
    // lua_getstack fails here and no dots are added.
    if (level == kMaxLevels && lua_getstack(thread, level, &frame)) {
        text += "\n\t...";
    }
    lua_checkstack(L, 1);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

}  // namespace

// --- the published functions --------------------------------------------------------
// The native window functions, in the order they are published. Each entry
// binds one global to this script; Withdraw takes back the same names.

namespace {

// One published global. The macros below fill the second field with lambdas that capture nothing,
// which convert to plain function pointers, so the script has to be passed in at the call.
struct TPublished {
    const char* name;
    void (*publish)(lua_State* L, const char* name, TWindowScript* script);
};

// For methods with ordinary parameters: LPCD::Publish gets the method pointer and deals with the
// Lua arguments and the result by its type.
#define GK_METHOD(luaName, method)                                   \
    TPublished {                                                     \
        luaName, [](lua_State* L, const char* n, TWindowScript* s) { \
            LPCD::Publish(L, n, s, &TWindowScript::method);          \
        }                                                            \
    }
// For methods that take the lua_State themselves, read their arguments from its stack and return
// the number of results they pushed.
#define GK_STATE_METHOD(luaName, method)                             \
    TPublished {                                                     \
        luaName, [](lua_State* L, const char* n, TWindowScript* s) { \
            LPCD::PublishFunctor(L, n, s, &TWindowScript::method);   \
        }                                                            \
    }
// For static and free functions, which need no script object; the script argument is ignored.
#define GK_FUNCTION(luaName, function)                                                              \
    TPublished {                                                                                    \
        luaName, [](lua_State* L, const char* n, TWindowScript*) { LPCD::Publish(L, n, function); } \
    }

// The Lua names often differ from the method names (RealSetFocus is SetFocus, EnableWindow changes
// visibility), so look a function up here before renaming or removing a method.
const TPublished kPublished[] = {
    GK_METHOD("PostCreate", PostChildCreate),
    GK_METHOD("GetLabel", GetLabel),
    GK_METHOD("_RegisterHotkey", RegisterHotkey),
    GK_METHOD("SetLabel", SetLabel),
    GK_METHOD("TagHotKey", TagHotKey),
    GK_METHOD("_SetBitmap", SetBitmap),
    GK_METHOD("SetPosition", SetPosition),
    GK_STATE_METHOD("SetCommand", SetCommand),
    GK_STATE_METHOD("StripKeyFromLabel", StripKeyFromLabel),
    GK_METHOD("SetWindowName", SetWindowName),
    GK_METHOD("FillRect", FillRect),
    GK_FUNCTION("GetTimer", &TPlatform::Timer),
    GK_FUNCTION("GetConfig", &TPlatform::GetConfig),
    GK_FUNCTION("IsEnabled", &TPlatform::IsEnabled),
    GK_METHOD("DoSelectLayer", SelectLayer),
    GK_METHOD("EnableWindow", EnableWindow),
    GK_METHOD("GetButtonToggleState", GetButtonToggleState),
    GK_METHOD("SetButtonToggleState", SetButtonToggleState),
    GK_METHOD("PopWindow", PopWindow),
    GK_METHOD("RealSetFocus", SetFocus),
    GK_METHOD("StringToClipboard", StringToClipboard),
    GK_METHOD("UpdateWindow", UpdateWindow),
    GK_METHOD("PushModal", PushModal),
    GK_METHOD("ClearModalChildren", ClearModalChildren),
    GK_METHOD("GetWindowDepth", GetWindowDepth),
    GK_METHOD("DoPopModal", DoPopModal),
    GK_STATE_METHOD("HandleGetMessage", HandleGetMessage),
    GK_STATE_METHOD("GenericCreate", CreateCustomWindow),
    GK_FUNCTION("CreateNamedMessage", &CreateNamedMessage),
    GK_METHOD("CreateCloseMessage", CreateCloseMessage),
    GK_STATE_METHOD("PostMessage", PostWindowMessage),
    GK_STATE_METHOD("PostMessageToParent", PostWindowMessageToParent),
    GK_METHOD("_GetString", LookupString),
    GK_METHOD("StartMovie", StartMovie),
    GK_METHOD("IsMoviePlaying", IsMoviePlaying),
    GK_METHOD("StopMovie", StopMovie),
    GK_METHOD("ImageLoaded", ImageLoaded),
    GK_METHOD("DestroyWindow", DestroyWindow),
    GK_METHOD("DoFitToChildren", FitToChildren),
    GK_METHOD("_GetWindowStackDepth", GetWindowStackDepth),
    GK_METHOD("_RestoreWindowStack", RestoreWindowStack),
};

#undef GK_METHOD
#undef GK_STATE_METHOD
#undef GK_FUNCTION

}  // namespace

// --- construction -------------------------------------------------------------------

TWindowScript::TWindowScript(lua_State* state) : TScript(state) {
    // Without a Lua state the object stays empty: nothing is published and no window type is
    // known.
    lua_State* L = GetState();
    if (!L) {
        return;
    }
    Publish();
    // The constructors generated here mention the Lua functions Creating and DoWindow, but Lua
    // looks these globals up when a constructor runs, so the types can be registered before the
    // library chunk is executed.
    AddWindowType("Slider", TSlider::ClassId());
    AddWindowType("Bitmap", TImage::ClassId());
    AddWindowType("Button", TButton::ClassId());
    AddWindowType("Text", TText::ClassId());
    AddWindowType("TextEdit", TTextEdit::ClassId());
    AddWindowType("Window", TWindow::ClassId());
    gkInstallMessageMetatable(L);
    lua_checkstack(L, 1);
    lua_pushcfunction(L, FlowTraceback);
    SetRawGlobal(L, "_FlowTraceback");
    gkLuaDoBuffer(L, gkScreenInitLibrary, gkScreenInitLibrary_size, kScreenInitChunkName);
}

TWindowScript::~TWindowScript() {
    // The movie goes first, while the script and its Lua state are still whole.
    StopMovie();
    // Every message Lua still holds is deleted now, while the classes its
    // collector calls into are all still there.
    if (GetState()) {
        lua_gc(GetState(), LUA_GCCOLLECT, 0);
        Withdraw();
    }
    mWindowTypes.clear();
    mWindowStack.clear();
}

void TWindowScript::Publish() {
    for (const TPublished& entry : kPublished) {
        entry.publish(GetState(), entry.name, this);
    }
}

void TWindowScript::Withdraw() {
    for (const TPublished& entry : kPublished) {
        LPCD::WithdrawOwn(GetState(), entry.name, this);
    }
}

// --- window types -------------------------------------------------------------------

void TWindowScript::AddWindowType(str name, TWindowClassId classId) {
    // The name is pasted into Lua text, so it must be a plain Lua identifier. For "Text" this
    // defines a function Text that calls Creating('Text', table), sets table.typename to 'Text'
    // and returns a function; the window is requested through DoWindow when that inner function is
    // called.
    const char* n = name.c_str();
    DoLuaString(
        str::getFormatted("function %s( table )\tCreating( '%s', table );\ttable.typename='%s';\n\treturn "
                          "function() DoWindow( table ) end end;",
                          n, n, n));
    // CreateCustomWindow finds the class again through the typename stored in the table.
    // Registering a name a second time replaces its class.
    mWindowTypes[name] = classId;
}

TWindowClassId TWindowScript::GetWindowType(str name) const {
    auto it = mWindowTypes.find(name);
    // 0 stands for an unknown name; CreateCustomWindow tests for it before it creates anything.
    return it == mWindowTypes.end() ? 0 : it->second;
}

// --- the Lua window stack -------------------------------------------------------------

void TWindowScript::PushWindow(TWindow* window) { mWindowStack.push_back(TWindowRef(window)); }

// Starts a fresh stack with the given window as its bottom entry; null leaves the stack empty, and
// then no window is current.
void TWindowScript::NewModalWindow(TWindow* window) {
    mWindowStack.clear();
    if (window) {
        mWindowStack.push_back(TWindowRef(window));
    }
}

void TWindowScript::PopWindow() {
    // The bottom entry stays, so a surplus pop from Lua cannot take away the window that the
    // others are built in.
    if (mWindowStack.size() > 1) {
        mWindowStack.pop_back();
    }
}

TWindow* TWindowScript::GetCurrentWindow() const {
    // A deleted window has left the stack: its entry reads null and the
    // window below it is current.
    for (auto it = mWindowStack.rbegin(); it != mWindowStack.rend(); ++it) {
        if (TWindow* window = it->Get()) {
            return window;
        }
    }
    // Reached with an empty stack and also when every entry's window has been deleted.
    return nullptr;
}

std::vector<TWindow*> TWindowScript::GetWindowStack() const {
    // Bottom first. Entries of deleted windows are left out, so the result can be shorter than
    // GetWindowStackDepth says.
    std::vector<TWindow*> live;
    for (const TWindowRef& entry : mWindowStack) {
        if (TWindow* window = entry.Get()) {
            live.push_back(window);
        }
    }
    return live;
}

// Counts entries whose window is gone as well, because RestoreWindowStack cuts by position: with
// three entries, one of them cleared, this is 3 while GetWindowStack returns two windows.
int TWindowScript::GetWindowStackDepth() const { return static_cast<int>(mWindowStack.size()); }

void TWindowScript::RestoreWindowStack(int depth) {
    // Can only shorten the stack. A negative depth, or one at or above the present size, changes
    // nothing; 0 empties it. The sign is tested before the cast, which would turn -1 into a huge
    // number.
    if (depth >= 0 && static_cast<size_t>(depth) < mWindowStack.size()) {
        mWindowStack.resize(static_cast<size_t>(depth));
    }
}

bool TWindowScript::EnableStringTable(bool enable) {
    // The previous setting is returned so that a caller can switch the lookup for a while and then
    // put it back.
    const bool previous = mUseStringTable;
    mUseStringTable = enable;
    return previous;
}

// --- creating windows ---------------------------------------------------------------

int TWindowScript::CreateCustomWindow(lua_State* L) {
    // The definition is the last argument. Nothing is returned to Lua on any path; failures show
    // in the debug output or not at all.
    if (lua_gettop(L) == 0) {
        return 0;
    }
    lua_checkstack(L, 1);
    // A copy is handed to the TLuaTable, so the definition is still on top of the stack when
    // InitWindow reads it a second time.
    lua_pushvalue(L, -1);
    TLuaTable definition(L);
    str typeName;
    {
        // This style serves the typename lookup alone and ends with the block; InitWindow makes
        // its own over the same table.
        TWindowStyle style(&definition);
        typeName = style.GetString("typename", str());
    }
    const TWindowClassId id = GetWindowType(typeName);
    if (id == 0) {
        WriteDbg("GenericCreate: no window type '%s'", typeName.c_str());
        return 0;
    }
    TWindow* window = TWindow::CreateFromId(id);
    if (!window) {
        WriteDbg("GenericCreate: no window type '%s'", typeName.c_str());
        return 0;
    }
    // On success the new window belongs to its parent and stays the current window until it is
    // popped. On failure it is still ours, and is unlinked from a parent, if it has one, before
    // the delete.
    if (!InitWindow(window, L)) {
        // Nobody took it: it would be lost otherwise.
        if (TWindow* parent = window->GetParent()) {
            parent->OrphanChild(window);
        }
        delete window;
    }
    return 0;
}

bool TWindowScript::InitWindow(TWindow* window, lua_State* L) {
    // A null state means the script's own; CreateCustomWindow passes the calling one, which may be
    // the coroutine with the definition on its stack.
    if (!L) {
        L = GetState();
    }
    TWindow* current = GetCurrentWindow();
    // Adoption comes before Init, so the window already has its parent while it reads its style.
    // False tells the caller that the window is still the caller's to delete.
    if (!window || !L || !current || !current->AdoptChild(window, true)) {
        return false;
    }
    lua_checkstack(L, 2);
    if (lua_gettop(L) > 0) {
        lua_pushvalue(L, -1);
    } else {
        // With nothing on the stack the definition is nil, so the calls below still find one value
        // to work on.
        lua_pushnil(L);
    }
    TLuaTable definition(L);
    {
        TWindowStyle style(&definition);
        window->Init(style);
    }
    // Pushed after Init, so the window becomes the parent of what Lua creates next, and
    // PostChildCreate finds it as current once those children have been popped.
    PushWindow(window);
    // The globals are set directly rather than by running Lua text: text run
    // while the coroutine waits would be handed to the coroutine as a
    // command instead of running now.
    lua_pushnumber(L, static_cast<double>(window->GetWindowWidth()));
    lua_setglobal(L, "gDialogWidth");
    lua_pushnumber(L, static_cast<double>(window->GetWindowHeight()));
    lua_setglobal(L, "gDialogHeight");
    return true;
}

void TWindowScript::PostChildCreate(TLuaTable* definition, str) {
    // Works on whatever is current, so the children have to be popped before this runs and the
    // window itself afterwards.
    TWindow* current = GetCurrentWindow();
    if (!current || !definition) {
        return;
    }
    TWindowStyle style(definition);
    current->PostChildrenInit(style);
}

// --- messages ---------------------------------------------------------------------

void TWindowScript::PushMessage(TMessage* message) {
    // Takes the message over and leaves exactly one value on the script's own stack, whichever
    // branch runs; OnMessage counts on that for the number of values it resumes with.
    lua_State* L = GetState();
    lua_checkstack(L, 1);
    if (!message) {
        // A command can arrive without a message. The flow still gets a message object in the
        // first place, so the command stays the second value.
        LPCD::Push(L, CreateNamedMessage(TMessage::kCommandOnly, str()));
        return;
    }
    if (message->IsKindOf(TLuaMessageWrapper::ClassId())) {
        // Lua gets the object that was posted; once it is on the stack the
        // wrapper's anchor is no longer needed to keep it alive.
        TLuaMessageWrapper* wrapper = static_cast<TLuaMessageWrapper*>(message);
        // The wrapper may have been made on the coroutine's stack, in which case the value lands
        // there and has to be moved. When both are the same stack it is already in place.
        lua_State* from = wrapper->PushLuaMessage();
        if (from != L) {
            lua_xmove(from, L, 1);
        }
        delete wrapper;
        return;
    }
    LPCD::Push(L, message);
}

bool TWindowScript::OnMessage(TMessage* message, TLuaFunction* command) {
    lua_State* L = GetState();
    if (!L) {
        // The message is ours on every path, so it is deleted here too. The result is true when
        // the message reached the flow or the queue, false when it was dropped.
        delete message;
        return false;
    }
    if (CoroutineActive()) {
        // The flow is suspended in HandleGetMessage, so it gets the message at once as the result
        // of that call. A button click with a command resumes with two values, message then
        // command; a plain message with one.
        if (mWaiting) {
            PushMessage(message);
            int count = 1;
            if (command) {
                command->Push();
                ++count;
            }
            // The flow leaves its wait; it sets the flag again when it next
            // waits there.
            mWaiting = false;
            Resume(count);
            return true;
        }
        // Nobody waits for the message: it is dropped (a wrapper with it;
        // the Lua message it carried stays Lua's).
        delete message;
        // Dropping the message does not drop the command: a button pressed while the flow is busy
        // elsewhere still does its work, called directly on the script's own state.
        if (command) {
            lua_checkstack(L, 1);
            command->Push();
            if (lua_isfunction(L, -1)) {
                gkLuaCall(L, 0, 1);  // leaves the result or the error value
            }
            // One value is on top in each case: the result, the error value, or the command itself
            // when it was no function. A single pop restores the stack.
            lua_pop(L, 1);
        }
        return false;
    }
    // No flow is running, so message and command are kept in Lua's two queues. Each travels
    // through a temporary global, because the inserting text cannot see the native stack, and the
    // global is cleared so that it holds no further reference.
    PushMessage(message);
    SetRawGlobal(L, "gMessageToQueue");
    DoLuaString("table.insert(gMessageQueue,gMessageToQueue); gMessageToQueue=nil;");
    if (command) {
        command->Push();
        SetRawGlobal(L, "gMessageCommand");
        DoLuaString("table.insert(gCommandQueue,gMessageCommand); gMessageCommand=nil;");
    }
    return true;
}

int TWindowScript::HandleGetMessage(lua_State* L) {
    // Lua cannot suspend its main thread, so a call from outside a coroutine is turned into a Lua
    // error with a clear text.
    if (!gkLuaCanYield(L)) {
        return luaL_error(L, "HandleGetMessage: cannot wait outside the screen flow");
    }
    // With one argument the wait also ends by itself once the delay is over (see Animate);
    // otherwise the script is paused until a message, an injected function or a close request
    // resumes it.
    if (lua_gettop(L) == 1) {
        SetDelay(LPCD::Get(LPCD::TypeWrapper<unsigned int>(), L, 1), true, true, false);
    } else {
        Pause();
    }
    // Set before the yield, since nothing after lua_yield runs: it has to be the return expression
    // of a native function. From here on OnMessage and InjectFunction may resume the flow.
    mWaiting = true;
    // The arguments are cleared so that the value of gYieldResult is the one thing handed to
    // whoever resumed the flow.
    lua_settop(L, 0);
    gkLuaGetGlobal(L, "gYieldResult");
    return lua_yield(L, 1);
}

bool TWindowScript::InjectFunction() {
    // The function to run is on top of the script's stack at entry and is taken off on both paths.
    // False tells the caller that it was not run here.
    lua_State* L = GetState();
    if (!mWaiting) {
        // Suspended elsewhere (Yield, DoTransition): resumed there the call
        // would be taken for what that yield waits for and lost. The caller
        // runs it at once instead.
        lua_pop(L, 1);
        return false;
    }
    mWaiting = false;
    lua_checkstack(L, 1);
    // A nil goes below the function, so the flow receives the same pair as from OnMessage, a
    // message place and then a command, here without a message.
    lua_pushnil(L);
    lua_insert(L, -2);
    // Once resumed, the flow has the statement: whatever comes of it (the
    // flow reports its own errors), it must not be run a second time.
    Resume(2);
    return true;
}

void TWindowScript::CloseRequested() {
    // A close request has an effect here only while a movie host exists.
    if (!mMovieHost) {
        return;
    }
    StopMovie();
    if (CoroutineActive()) {
        // The flow is resumed with no values wherever it is suspended, not just in
        // HandleGetMessage, so the flag must not outlive this resume.
        mWaiting = false;
        Resume(0);
    }
}

bool TWindowScript::Animate() {
    // A wait whose delay is over: the flow leaves it (or, suspended
    // elsewhere, was not in it).
    mWaiting = false;
    // The flag is cleared before this call because the flow may run inside it and wait again,
    // which sets the flag anew; clearing it afterwards would lose that wait.
    return TScript::Animate();
}

TMessage* TWindowScript::CreateCloseMessage() {
    // The window is named by its id text; without a current window the text is empty.
    TWindow* current = GetCurrentWindow();
    return new TMessage(TMessage::kCloseWindow, current ? current->GetIdText() : str(), nullptr);
}

int TWindowScript::PostFromLua(lua_State* L, bool toParent) {
    // The type is tested first, so LPCD::Get is not asked about other kinds of values. Anything
    // that is not a message object is ignored without an error.
    if (lua_type(L, 1) != LUA_TUSERDATA || !LPCD::Get(LPCD::TypeWrapper<TMessage*>(), L, 1)) {
        return 0;
    }
    lua_checkstack(L, 1);
    // The wrapper is built from a copy on top of the stack, so the argument itself stays where it
    // was. It is the Lua object that travels through the native queue, and PushMessage unpacks it
    // again on arrival.
    lua_pushvalue(L, 1);
    TLuaMessageWrapper* wrapper = new TLuaMessageWrapper(L);
    TWindowManager* manager = Manager();
    if (!manager) {
        delete wrapper;
        return 0;
    }
    if (toParent) {
        TModalWindow* top = manager->GetTopModalWindow();
        // The target is the parent of the top modal window, so the message passes that window by.
        // Without one it stays untargeted.
        wrapper->SetTarget(top ? top->GetParent() : nullptr);
    }
    // From here the manager owns the wrapper; the early return above had to delete it because
    // nobody had taken it.
    manager->PostWindowMessage(wrapper);
    return 0;
}

int TWindowScript::PostWindowMessage(lua_State* L) { return PostFromLua(L, false); }

int TWindowScript::PostWindowMessageToParent(lua_State* L) { return PostFromLua(L, true); }

// --- window functions ---------------------------------------------------------------

TWindow* TWindowScript::FindInModalChain(str name) const {
    // Starts at the top modal window and widens to its ancestors, so the match nearest the top
    // wins over one of the same name further down.
    for (TWindow* w = TopModal(); w; w = w->GetParent()) {
        if (TWindow* found = w->GetChildWindow(name, -1)) {
            return found;
        }
    }
    return nullptr;
}

str TWindowScript::GetLabel(str name) {
    // Searches from the top modal window only. Failures come back as text: a missing "score" gives
    // "score_is_not_found", a window of another kind gives the longer text below, and an empty
    // stack gives an empty one.
    TModalWindow* top = TopModal();
    if (!top) {
        return str();
    }
    TWindow* w = top->GetChildWindow(name, -1);
    if (!w) {
        return name + "_is_not_found";
    }
    if (TText* text = w->GetCast<TText>()) {
        return text->GetText();
    }
    if (TButton* button = w->GetCast<TButton>()) {
        return button->GetLabel();
    }
    return name + "_is_not_a_TText_window_or_TButton";
}

void TWindowScript::SetLabel(str name, str label) {
    // The same search as GetLabel, but a missing window or one of another kind is passed over
    // silently.
    TModalWindow* top = TopModal();
    TWindow* w = top ? top->GetChildWindow(name, -1) : nullptr;
    if (!w) {
        return;
    }
    if (TText* text = w->GetCast<TText>()) {
        text->SetText(label);
    } else if (TButton* button = w->GetCast<TButton>()) {
        button->SetLabel(label);
    }
}

int TWindowScript::SetCommand(lua_State* L) {
    const int top = lua_gettop(L);
    if (top < 1) {
        return 0;
    }
    // The name is the first argument and the command the last one, so values between them are
    // ignored.
    const str name = gkLuaToStr(L, 1);
    TModalWindow* modal = TopModal();
    TWindow* w = modal ? modal->GetChildWindow(name, -1) : nullptr;
    TButton* button = w ? w->GetCast<TButton>() : nullptr;
    if (!button) {
        // Only a button keeps a command: nothing is anchored for anything
        // else (it would never be released).
        return 0;
    }
    lua_checkstack(L, 1);
    // The TLuaFunction is made from the value on top, hence the copy of the last argument. It is
    // wrapped in an action that the button keeps.
    lua_pushvalue(L, top);
    button->SetCommand(new TButton::LuaAction(new TLuaFunction(L)));
    return 0;
}

void TWindowScript::RegisterHotkey(str hotkey, str buttonName) {
    TModalWindow* top = TopModal();
    // An empty hotkey is what StripKeyFromLabel returns for a label without a marked letter, so
    // such a pair can be passed on unchecked.
    if (top && hotkey.length() > 0) {
        top->AddHotkey(hotkey, buttonName);
    }
}

str TWindowScript::TagHotKey(str hotkey, str label, str) {
    const unsigned n = hotkey.length();
    if (n == 0) {
        return label;
    }
    // Only the last character of the hotkey counts, so "@q" and "q" mean the same. The casts to
    // unsigned char matter: tolower is undefined for negative values, which plain char gives for
    // bytes above 127.
    const int key = std::tolower(static_cast<unsigned char>(hotkey[n - 1]));
    const std::string text(label.c_str(), label.length());
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (std::tolower(static_cast<unsigned char>(text[p])) == key) {
            // The first match is wrapped in underline tags and keeps its own case: "@q" with
            // "Quit" marks the capital Q. A label without the letter comes back unchanged.
            const std::string tagged = text.substr(0, p) + "<u>" + text[p] + "</u>" + text.substr(p + 1);
            return str(tagged.data(), tagged.size());
        }
    }
    return label;
}

int TWindowScript::StripKeyFromLabel(lua_State* L) {
    const int top = lua_gettop(L);
    std::string label;
    if (top > 0) {
        const str text = gkLuaToStr(L, top);
        label.assign(text.c_str(), text.length());
    }
    std::string hotkey;
    // The first ampersand marks the hotkey: "&Play" becomes "Play" with hotkey "@P". Later
    // ampersands stay in the label.
    const std::size_t amp = label.find('&');
    if (amp != std::string::npos) {
        // A byte of 0x80 or more would be one part of a multi-byte character, so it makes no
        // hotkey, and neither does an ampersand at the end: "Fire&" gives "Fire" and an empty
        // hotkey. The ampersand is removed in both cases.
        if (amp + 1 < label.size() && static_cast<unsigned char>(label[amp + 1]) < 0x80) {
            hotkey = std::string("@") + label[amp + 1];
        }
        label.erase(amp, 1);
    }
    lua_checkstack(L, 2);
    lua_pushlstring(L, label.data(), label.size());
    lua_pushlstring(L, hotkey.data(), hotkey.size());
    // Two results in every case, the label and then the hotkey, so Lua can assign both without
    // testing for nil.
    return 2;
}

void TWindowScript::SetBitmap(str name, str image, float scale) {
    TModalWindow* top = TopModal();
    TWindow* w = top ? top->GetChildWindow(name, -1) : nullptr;
    // The texture is requested only after an image of that name was found; other windows are left
    // alone.
    if (TImage* picture = w ? w->GetCast<TImage>() : nullptr) {
        picture->SetTexture(TTexture::Get(image), scale);
    }
}

void TWindowScript::SelectLayer(int layer) {
    // Works on the current window of the Lua stack, not on the top modal window, and does nothing
    // unless that is a layered window.
    TWindow* current = GetCurrentWindow();
    if (TLayeredWindow* layered = current ? current->GetCast<TLayeredWindow>() : nullptr) {
        layered->SetCurrentLayer(layer);
    }
}

bool TWindowScript::ImageLoaded(str name) {
    TModalWindow* top = TopModal();
    TWindow* w = top ? top->GetChildWindow(name, -1) : nullptr;
    TImage* picture = w ? w->GetCast<TImage>() : nullptr;
    // False covers three cases alike: no such window, a window that is no image, and an image
    // without a texture.
    return picture && picture->GetTexture();
}

void TWindowScript::SetPosition(str name, int x, int y) {
    TModalWindow* top = TopModal();
    TWindow* w = top ? top->GetChildWindow(name, -1) : nullptr;
    if (!w) {
        return;
    }
    // FixSize gets the addresses of the position and the size and can rewrite them. These are
    // local copies and only x and y are applied, so the window keeps its size.
    int width = static_cast<int>(w->GetWindowWidth());
    int height = static_cast<int>(w->GetWindowHeight());
    unsigned parentWidth = 0;
    unsigned parentHeight = 0;
    if (TWindow* parent = w->GetParent()) {
        parentWidth = parent->GetWindowWidth();
        parentHeight = parent->GetWindowHeight();
    }
    const bool hasParent = w->GetParent() != nullptr;
    // A window without a parent passes null instead of a parent size of 0, so FixSize can tell the
    // two apart.
    TWindow::FixSize(&x, &width, hasParent ? &parentWidth : nullptr, false, false, false);
    TWindow::FixSize(&y, &height, hasParent ? &parentHeight : nullptr, false, false, false);
    w->SetWindowPos(x, y);
}

void TWindowScript::SetWindowName(str name) {
    if (TWindow* current = GetCurrentWindow()) {
        current->SetName(name);
    }
}

void TWindowScript::FillRect(TLuaTable* rectangle, TLuaTable* colour) {
    TWindowManager* manager = Manager();
    TScreen* screen = manager ? manager->GetScreen() : nullptr;
    if (!screen) {
        return;
    }
    // The entries are left, top, right and bottom; a missing table or entry counts as 0.
    TURect r(UnsignedEntry(rectangle, 1), UnsignedEntry(rectangle, 2), UnsignedEntry(rectangle, 3),
             UnsignedEntry(rectangle, 4));
    r.Check();
    // Clipped to the root screen: the clip rectangle never reaches outside it.
    const TRect& s = screen->GetRect();
    // Negative edges are raised to 0 before the cast, since -1 would become 4294967295 and spoil
    // the comparisons below.
    const uint32_t sl = static_cast<uint32_t>(std::max(0, s.left));
    const uint32_t st = static_cast<uint32_t>(std::max(0, s.top));
    const uint32_t sr = static_cast<uint32_t>(std::max(0, s.right));
    const uint32_t sb = static_cast<uint32_t>(std::max(0, s.bottom));
    // The intersection of both rectangles: 10, 20, 900, 700 on an 800 by 600 screen at the origin
    // becomes 10, 20, 800, 600. When they do not meet, right ends up at or left of left, or bottom
    // at or above top, and nothing is drawn.
    TURect clip(std::max(r.left, sl), std::max(r.top, st), std::min(r.right, sr), std::min(r.bottom, sb));
    if (clip.right <= clip.left || clip.bottom <= clip.top) {
        return;
    }
    TColor c;
    // Missing components read as 0, the fourth included; without a table the default TColor is
    // used.
    if (colour) {
        c = TColor(static_cast<float>(colour->GetNumber(1, 0)), static_cast<float>(colour->GetNumber(2, 0)),
                   static_cast<float>(colour->GetNumber(3, 0)), static_cast<float>(colour->GetNumber(4, 0)));
    }
    TRenderer* renderer = TRenderer::GetInstance();
    // The clip is pushed for this one fill and has to be popped again, or later drawing would stay
    // confined to it.
    renderer->PushClippingRectangle(clip);
    renderer->FillRect(clip, c);
    renderer->PopClippingRectangle();
}

bool TWindowScript::EnableWindow(str name, bool on) {
    // Searches the dialogs below the top one too, unlike SetLabel. False means that no window of
    // that name was found.
    TWindow* w = FindInModalChain(name);
    if (!w) {
        return false;
    }
    const uint32_t flags = w->GetFlags();
    // It is the visible bit that is switched; the other flags keep their values.
    w->SetFlags(on ? (flags | TWindow::kWindowVisible)
                   : (flags & ~static_cast<uint32_t>(TWindow::kWindowVisible)));
    if (!on) {
        if (TButton* button = w->GetCast<TButton>()) {
            // A button hidden under the pointer lets its hover state go.
            button->OnMouseLeave();
        }
    }
    // Requests a new drawing even when the flag already had the wanted value.
    if (TWindowManager* manager = Manager()) {
        manager->InvalidateScreen();
    }
    return true;
}

bool TWindowScript::GetButtonToggleState(str name) {
    for (TWindow* w = TopModal(); w; w = w->GetParent()) {
        TWindow* found = w->GetChildWindow(name, -1);
        // A window of that name that is no button does not end the search; it goes on with the
        // parent. False therefore means either off or not found.
        if (TButton* button = found ? found->GetCast<TButton>() : nullptr) {
            return button->IsOn();
        }
    }
    return false;
}

namespace {

// The window of that name in the modal window's own part of the tree: the
// modal windows stacked on it (its modal children) are not searched.
TWindow* FindInOwnPart(TWindow* window, const str& name) {
    // An empty name would otherwise match the first window that has no name.
    if (name.length() == 0) {
        return nullptr;
    }
    if (window->GetName() == name) {
        return window;
    }
    // Depth first in child order, so the first match of the name is returned whatever kind of
    // window it is; the caller tests for a button.
    for (TWindow* child : window->GetChildren()) {
        if (child->GetFlags() & TWindow::kWindowModal) {
            continue;
        }
        if (TWindow* found = FindInOwnPart(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void TWindowScript::SetButtonToggleState(str name, bool on) {
    // Each dialog's own button: searching an ancestor's whole subtree would
    // find the top modal's button again.
    for (TWindow* w = TopModal(); w; w = w->GetParent()) {
        // Windows in the chain without the modal flag are skipped as starting points, since the
        // search from the dialog around them covers them already. All dialogs are visited, so a
        // "music" button in two stacked dialogs changes in both.
        if (!(w->GetFlags() & TWindow::kWindowModal)) {
            continue;
        }
        TWindow* found = FindInOwnPart(w, name);
        if (TButton* button = found ? found->GetCast<TButton>() : nullptr) {
            button->SetOn(on);
        }
    }
}

void TWindowScript::SetFocus(str name) {
    TWindowManager* manager = Manager();
    if (!manager) {
        return;
    }
    TWindow* current = GetCurrentWindow();
    // An unknown name, or no current window, moves the focus to null: no window has it then, and
    // untargeted messages that no listener takes go to the top modal window.
    manager->MoveFocus(current ? current->GetChildWindow(name, -1) : nullptr);
}

bool TWindowScript::StringToClipboard(str text) {
    TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->StringToClipboard(text);
}

void TWindowScript::UpdateWindow() {
    // Marks the screen dirty and returns; the drawing itself happens later, when the manager's
    // throttle allows it.
    if (TWindowManager* manager = Manager()) {
        manager->InvalidateScreen();
    }
}

str TWindowScript::PushModal(str name) {
    TWindowManager* manager = Manager();
    if (!manager) {
        return str();
    }
    TModalWindow* modal = new TModalWindow;
    // Named before the push, because the push already moves the focus and so can run handlers that
    // look at the window. Afterwards the window is on the manager's stack and is not deleted here.
    modal->SetName(name);
    manager->PushModal(modal);
    return modal->GetIdText();
}

void TWindowScript::ClearModalChildren() {
    TModalWindow* top = TopModal();
    if (!top) {
        return;
    }
    // The window itself survives; its tasks, children, position and size are reset so that it can
    // be filled again.
    top->DestroyTasks();
    // The children are queued for deletion: the window stack must not go on
    // pointing into them. (The modal stack cannot: every modal window on it
    // is the top one or an ancestor of it.)
    mWindowStack.erase(std::remove_if(mWindowStack.begin(), mWindowStack.end(),
                                      [top](const TWindowRef& entry) {
                                          TWindow* w = entry.Get();
                                          // The entry of the top window stays, so it can still be
                                          // current, and cleared entries stay because null is
                                          // inside nothing. This has to run before the children
                                          // are destroyed, while the parent links IsInside follows
                                          // are intact.
                                          return w != top && IsInside(w, top);
                                      }),
                       mWindowStack.end());
    top->DestroyAllChildren();
    top->SetWindowPos(0, 0);
    top->SetWindowSize(0, 0);
}

int TWindowScript::GetWindowDepth() {
    int depth = 0;
    // Counts each window on the way up from the top modal one, modal or not: a dialog whose parent
    // is the root screen gives 2. It is unrelated to the depth of the Lua window stack.
    for (TWindow* w = TopModal(); w; w = w->GetParent()) {
        ++depth;
    }
    return depth;
}

void TWindowScript::DoPopModal(str nameOrId) {
    if (TWindowManager* manager = Manager()) {
        manager->PopModal(nameOrId);
    }
}

str TWindowScript::LookupString(str id, str p1, str p2, str p3, str p4, str p5) {
    // A leading '#' marks literal text that needs no lookup: "#Hello" gives "Hello". The
    // parameters are not used then.
    if (id.length() > 0 && id[0] == '#') {
        return id.substr(1);
    }
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    // Without a platform or a string table the result is empty, not the id.
    return table ? table->GetString(id, p1, p2, p3, p4, p5) : str();
}

bool TWindowScript::HoldsStackEntry(TWindow* window) const {
    // True when an entry of either stack is the window or lies inside it. Having such an entry as
    // an ancestor does not count, so a child of the current window can still be destroyed.
    for (const TWindowRef& entry : mWindowStack) {
        if (IsInside(entry.Get(), window)) {
            return true;
        }
    }
    if (TWindowManager* manager = Manager()) {
        for (TModalWindow* modal : manager->GetModalStack()) {
            if (IsInside(modal, window)) {
                return true;
            }
        }
    }
    return false;
}

void TWindowScript::DestroyWindow(str name) {
    // The name is looked up below the current window, so windows elsewhere cannot be reached.
    TWindow* current = GetCurrentWindow();
    TWindow* w = current ? current->GetChildWindow(name, -1) : nullptr;
    if (!w) {
        return;
    }
    // Destroying it would pull a window out from under the code that is filling it, or a dialog
    // off the modal stack without a pop, so the request is refused and logged.
    if (HoldsStackEntry(w)) {
        WriteDbg("DestroyWindow: '%s' is in use by the window stack or the modal stack", name.c_str());
        return;
    }
    // SafeDestroyWindow expects an orphaned window, so the parent lets go first. Deletion then
    // waits for the next event, which matters when this call comes from a handler of that very
    // window.
    if (TWindow* parent = w->GetParent()) {
        parent->OrphanChild(w);
    }
    if (TWindowManager* manager = Manager()) {
        manager->SafeDestroyWindow(w);
    } else {
        delete w;
    }
}

void TWindowScript::FitToChildren() {
    if (TWindow* current = GetCurrentWindow()) {
        current->FitToChildren();
    }
}

// --- movies ---------------------------------------------------------------------------

bool TWindowScript::StartMovie(str name, bool translate, bool allowInput) {
    if (name.length() == 0) {
        return false;
    }
    // The old movie ends before the new one is tried, so a failed start leaves none playing. An
    // empty name returns earlier and does not disturb a running movie.
    StopMovie();
    TFlashHost* host = new TFlashHost(name.c_str());
    if (!host->Start(false, translate, allowInput)) {
        delete host;
        return false;
    }
    // Stored only after a successful start, so a host in mMovieHost has been started, and
    // StopMovie is what deletes it.
    mMovieHost = host;
    return true;
}

// Can be false while a host still exists: one whose movie has ended is kept until StopMovie.
bool TWindowScript::IsMoviePlaying() { return mMovieHost && mMovieHost->IsPlaying(); }

void TWindowScript::StopMovie() {
    TFlashHost* host = mMovieHost;
    if (!host) {
        return;
    }
    // Cleared before Stop, so a call that comes back here or to CloseRequested meanwhile finds no
    // host and the host is not deleted twice.
    mMovieHost = nullptr;
    host->Stop();
    delete host;
}
