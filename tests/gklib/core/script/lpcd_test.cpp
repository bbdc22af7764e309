/*
 * Publishes C++ methods and free functions as Lua globals and checks how arguments are converted,
 * how results come back and what a call does once its object is gone. Most tests bind methods of a
 * recording receiver, run Lua text and then compare what the receiver stored. Bindings are counted
 * per object: destroying the object makes closures that a script has kept raise a Lua error, and
 * closing the state drops the count to zero. Object and state may therefore end in either order,
 * and both orders are tested.
 */
#include "core/script/lpcd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/script/luatable.h"
#include "core/script/script.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luaeval.h"
#include "gklib/support/luapoison.h"

GK_POISON_LUA_MEMORY();

namespace {

// Records what the bound methods receive.
class TReceiver : public TLuaPublisher {
public:
    // Values other than 0 and 1, so that a result of 7 shows the enumerator's value reaching Lua
    // rather than its position or a truth value.
    enum EMode { kFirst = 3, kSecond = 7 };

    void TakeInt(int v) { ints.push_back(v); }
    void TakeUnsigned(unsigned int v) { unsigneds.push_back(v); }
    void TakeFloat(float v) { floats.push_back(v); }
    void TakeBool(bool v) { bools.push_back(v); }
    void TakeStr(str v) { strs.push_back(v.c_str()); }
    void TakeTwo(str a, int b) {
        strs.push_back(a.c_str());
        ints.push_back(b);
    }
    // Copies the text out during the call and does not store the wrapper pointer, which is only
    // good until the call returns.
    void TakeTable(TLuaTable* t, str key) { tableValue = t->GetString(key.c_str(), "missing").c_str(); }
    void TakeMessage(TMessage* m) { message = m; }
    int Sum(double a, double b) { return static_cast<int>(a + b); }
    str Echo(str text) const { return text + str("!"); }
    bool IsOn() { return true; }
    // The largest 32-bit unsigned value, which would show up as -1 if the result passed through a
    // signed int.
    unsigned int Big() { return 4294967295u; }
    float Half() { return 0.5f; }
    EMode Mode() { return kSecond; }
    // Lua sees a shared pointer as a boolean: true if it holds an object, false if it is empty.
    boost::shared_ptr<int> Thing(bool some) {
        return some ? boost::shared_ptr<int>(new int(1)) : boost::shared_ptr<int>();
    }
    // Works on the Lua stack directly. The top is read before anything is pushed, so it counts the
    // arguments, and the return value tells Lua how many pushed values are results.
    int Stack(lua_State* L) {
        lua_pushinteger(L, lua_gettop(L));
        lua_pushstring(L, "two");
        return 2;
    }
    virtual str Name() { return "receiver"; }

    std::vector<int> ints;
    std::vector<unsigned int> unsigneds;
    std::vector<float> floats;
    std::vector<bool> bools;
    std::vector<std::string> strs;
    std::string tableValue;
    TMessage* message = nullptr;
};

class TSpecialReceiver : public TReceiver {
public:
    str Name() override { return "special"; }
};

// A plain object that does not derive from TLuaPublisher releases itself.
class TPlain {
public:
    // Has to run before the storage goes, so that a closure still held by a script raises an error
    // instead of calling through a dead pointer.
    ~TPlain() { LPCD::ReleaseObject(this); }
    int Value() { return 42; }
};

int gFreeCalls = 0;
// Sums the lengths, so one counter shows both that the calls arrived and what text they carried.
void FreeFunction(str text) { gFreeCalls += static_cast<int>(text.length()); }
unsigned int FreeAdd(unsigned int a, unsigned int b) { return a + b; }

class Lpcd : public ::testing::Test {
protected:
    void SetUp() override { L = script.GetState(); }

    std::string Run(const char* code) { return LuaRun(L, code); }
    // Asks for exactly one result: further values are dropped and a missing one becomes nil, which
    // reads as 0. The pop leaves the stack level for the next call.
    double Number(const char* expression) {
        std::string code = std::string("return ") + expression;
        luaL_loadstring(L, code.c_str());
        lua_pcall(L, 0, 1, 0);
        double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }
    // The text is copied before the pop, since Lua's pointer is only good while the value is on
    // the stack.
    std::string TypeOf(const char* expression) {
        std::string code = std::string("return type(") + expression + ")";
        luaL_loadstring(L, code.c_str());
        lua_pcall(L, 0, 1, 0);
        std::string value = lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }

    // Members are destroyed in reverse order, so the receiver goes first and releases its bindings
    // while the state is still open.
    TScript script;
    lua_State* L = nullptr;
    TReceiver receiver;
};

TEST_F(Lpcd, IntArgumentsTruncateAndClamp) {
    LPCD::Publish(L, "TakeInt", &receiver, &TReceiver::TakeInt);
    // Fractions are cut toward zero (-2.9 gives -2), text that is no number and a missing argument
    // give 0, and so does NaN. Values out of range are pinned: 2147483648 is one too many and
    // becomes 2147483647.
    ASSERT_EQ(Run("TakeInt(2.9) TakeInt(-2.9) TakeInt('7') TakeInt('x') TakeInt() "
                  "TakeInt(1e300) TakeInt(-1e300) TakeInt(0/0) TakeInt(2147483648)"),
              "");
    EXPECT_EQ(receiver.ints, (std::vector<int>{2, -2, 7, 0, 0, 2147483647, -2147483647 - 1, 0, 2147483647}));
}

TEST_F(Lpcd, UnsignedFloatAndBoolArguments) {
    LPCD::Publish(L, "TakeUnsigned", &receiver, &TReceiver::TakeUnsigned);
    LPCD::Publish(L, "TakeFloat", &receiver, &TReceiver::TakeFloat);
    LPCD::Publish(L, "TakeBool", &receiver, &TReceiver::TakeBool);
    // Negative numbers become 0 for an unsigned parameter instead of wrapping round. Floats out of
    // range turn into an infinity of the same sign. Booleans follow Lua's own rule, by which 0 and
    // '' are true.
    ASSERT_EQ(Run("TakeUnsigned(-1) TakeUnsigned(5e12) TakeUnsigned(7.8) TakeUnsigned(0/0) "
                  "TakeFloat(0.25) TakeFloat(1e300) TakeFloat(-1e300) "
                  "TakeBool(0) TakeBool('') TakeBool(nil) TakeBool(false) TakeBool()"),
              "");
    EXPECT_EQ(receiver.unsigneds, (std::vector<unsigned int>{0, 4294967295u, 7, 0}));
    ASSERT_EQ(receiver.floats.size(), 3u);
    EXPECT_EQ(receiver.floats[0], 0.25f);
    EXPECT_TRUE(std::isinf(receiver.floats[1]) && receiver.floats[1] > 0);
    EXPECT_TRUE(std::isinf(receiver.floats[2]) && receiver.floats[2] < 0);
    EXPECT_EQ(receiver.bools, (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(Lpcd, StrArgumentsAndDeclarationOrder) {
    LPCD::Publish(L, "TakeStr", &receiver, &TReceiver::TakeStr);
    LPCD::Publish(L, "TakeTwo", &receiver, &TReceiver::TakeTwo);
    // C++ leaves open the order in which a call's arguments are evaluated, so TakeTwo checks that
    // each parameter is tied to its place in the Lua call. The surplus third argument is ignored.
    ASSERT_EQ(Run("TakeStr() TakeStr(12) TakeStr({}) TakeStr('abc') TakeTwo('x', 5, 'extra')"), "");
    EXPECT_EQ(receiver.strs, (std::vector<std::string>{"", "12", "", "abc", "x"}));
    EXPECT_EQ(receiver.ints, (std::vector<int>{5}));
}

TEST_F(Lpcd, TableArgumentStaysValidForTheCallAndIsDeferred) {
    LPCD::Publish(L, "TakeTable", &receiver, &TReceiver::TakeTable);
    ASSERT_EQ(Run("TakeTable({ k = 'v' }, 'k')"), "");
    EXPECT_EQ(receiver.tableValue, "v");
    // A value that is not a table is wrapped all the same and reads as empty.
    ASSERT_EQ(Run("TakeTable(5, 'k')"), "");
    EXPECT_EQ(receiver.tableValue, "missing");
}

TEST_F(Lpcd, MessageArguments) {
    LPCD::Publish(L, "TakeMessage", &receiver, &TReceiver::TakeMessage);
    int marker = 0;
    // Any address will do here, since the test compares the pointer and never reads a message
    // through it.
    lua_pushlightuserdata(L, &marker);
    lua_setglobal(L, "light");
    ASSERT_EQ(Run("TakeMessage(light)"), "");
    EXPECT_EQ(static_cast<void*>(receiver.message), &marker);
    // Another kind of userdata (a bound function's binding) is no message.
    ASSERT_EQ(Run("TakeMessage(newproxy())"), "");
    EXPECT_EQ(receiver.message, nullptr);
    // The first call sets the pointer again, so that the null afterwards must come from the nil
    // argument and not from the check before.
    ASSERT_EQ(Run("TakeMessage(light) TakeMessage(nil)"), "");
    EXPECT_EQ(receiver.message, nullptr);
}

TEST_F(Lpcd, ResultConversions) {
    LPCD::Publish(L, "Sum", &receiver, &TReceiver::Sum);
    LPCD::Publish(L, "Echo", &receiver, &TReceiver::Echo);
    LPCD::Publish(L, "IsOn", &receiver, &TReceiver::IsOn);
    LPCD::Publish(L, "Big", &receiver, &TReceiver::Big);
    LPCD::Publish(L, "Half", &receiver, &TReceiver::Half);
    LPCD::Publish(L, "Mode", &receiver, &TReceiver::Mode);
    LPCD::Publish(L, "Thing", &receiver, &TReceiver::Thing);
    LPCD::Publish(L, "Add", &FreeAdd);
    // The sum 5.5 is cut to 5 by the cast in Sum, before the result reaches Lua.
    EXPECT_EQ(Number("Sum(2, 3.5)"), 5);
    ASSERT_EQ(Run("assert(Echo('hi') == 'hi!')"), "");
    ASSERT_EQ(Run("assert(IsOn() == true)"), "");
    EXPECT_EQ(Number("Big()"), 4294967295.0);
    EXPECT_EQ(Number("Half()"), 0.5);
    EXPECT_EQ(Number("Mode()"), 7);
    ASSERT_EQ(Run("assert(Thing(true) == true and Thing(false) == false)"), "");
    EXPECT_EQ(Number("Add(2, 3)"), 5);
    EXPECT_EQ(Number("select('#', Sum(1, 1))"), 1);
}

TEST_F(Lpcd, FreeFunctionsAndStateForm) {
    LPCD::Publish(L, "Free", &FreeFunction);
    LPCD::PublishFunctor(L, "Stack", &receiver, &TReceiver::Stack);
    gFreeCalls = 0;
    // The nil arrives as an empty text, so the counter ends at 3 + 0.
    ASSERT_EQ(Run("Free('abc') Free(nil)"), "");
    EXPECT_EQ(gFreeCalls, 3);
    ASSERT_EQ(Run("local n, t = Stack(1, 2, 3) assert(n == 3 and t == 'two')"), "");
}

TEST_F(Lpcd, VirtualMethodsResolveThroughTheObjectsClass) {
    TSpecialReceiver special;
    TReceiver* asBase = &special;
    // The method is named through the base class, yet a call through a pointer to a virtual method
    // picks the override of the object's real class.
    LPCD::Publish(L, "Name", asBase, &TReceiver::Name);
    ASSERT_EQ(Run("assert(Name() == 'special')"), "");
}

TEST_F(Lpcd, FurtherUpvaluesFollowTheBinding) {
    lua_pushstring(L, "up");
    // The binding takes upvalue 1, so the text pushed beforehand becomes upvalue 2. For a C
    // function lua_getupvalue returns an empty name and pushes the value, which is why two items
    // are popped below.
    lua_pushdirectclosure(L, &receiver, &TReceiver::IsOn, 1);
    EXPECT_STREQ(lua_getupvalue(L, -1, 2), "");
    EXPECT_STREQ(lua_tostring(L, -1), "up");
    lua_pop(L, 2);
}

TEST_F(Lpcd, ALaterPublisherWinsAndItsWithdrawalRemovesTheName) {
    TSpecialReceiver second;
    LPCD::Publish(L, "Name", static_cast<TReceiver*>(&receiver), &TReceiver::Name);
    LPCD::Publish(L, "Name", static_cast<TReceiver*>(&second), &TReceiver::Name);
    ASSERT_EQ(Run("assert(Name() == 'special')"), "");
    // The second Publish replaced the global, so withdrawing it leaves nil and does not bring the
    // first binding back.
    LPCD::Withdraw(L, "Name");
    EXPECT_EQ(TypeOf("Name"), "nil");
}

// The retained-closure case: a script keeps a bound function after its
// object is gone. The call must fail as a Lua error and touch no freed memory
// (the sanitizer build checks the latter).
TEST_F(Lpcd, RetainedBindingOfADestroyedObjectRaisesObjectDestroyed) {
    TReceiver* doomed = new TReceiver;
    LPCD::Publish(L, "TakeInt", doomed, &TReceiver::TakeInt);
    LPCD::PublishFunctor(L, "Stack", doomed, &TReceiver::Stack);
    ASSERT_EQ(Run("kept = TakeInt; keptStack = Stack; button = { command = TakeInt } TakeInt(1)"), "");
    // Counts bindings, not references: `kept` and `button.command` share the one closure made for
    // TakeInt, and Stack has the other.
    EXPECT_EQ(LPCD::CountBindings(static_cast<TLuaPublisher*>(doomed)), 2);
    LPCD::Withdraw(L, "TakeInt");
    LPCD::Withdraw(L, "Stack");
    delete doomed;

    EXPECT_NE(Run("kept(2)").find("object destroyed"), std::string::npos);
    EXPECT_NE(Run("button.command(3)").find("object destroyed"), std::string::npos);
    EXPECT_NE(Run("keptStack()").find("object destroyed"), std::string::npos);

    // Through the host, the error goes to _ALERT and the program goes on.
    DbgCapture capture;
    script.DoLuaString("kept(4)");
    EXPECT_TRUE(capture.contains("Lua error: "));
    EXPECT_TRUE(capture.contains("object destroyed"));
}

TEST_F(Lpcd, APlainObjectReleasesItsBindingsItself) {
    TPlain* plain = new TPlain;
    LPCD::Publish(L, "Value", plain, &TPlain::Value);
    EXPECT_EQ(Number("Value()"), 42);
    ASSERT_EQ(Run("kept = Value"), "");
    delete plain;
    EXPECT_NE(Run("kept()").find("object destroyed"), std::string::npos);
}

TEST(LpcdBindings, CollectedBindingsLeaveTheIndex) {
    // Declared outside the block so that it outlives the state, the reverse of the order in the
    // fixture.
    TReceiver receiver;
    {
        TScript script;
        LPCD::Publish(script.GetState(), "IsOn", &receiver, &TReceiver::IsOn);
        LPCD::Publish(script.GetState(), "Big", &receiver, &TReceiver::Big);
        EXPECT_EQ(LPCD::CountBindings(static_cast<TLuaPublisher*>(&receiver)), 2);
    }
    // The state is closed: its bindings are gone, and releasing the object
    // later touches nothing of it.
    EXPECT_EQ(LPCD::CountBindings(static_cast<TLuaPublisher*>(&receiver)), 0);
}

}  // namespace
