/*
 * Pins the numeric event codes, key codes and modifier bits, and the byte layout of the event
 * record. Code that stores or copies events as raw integers depends on both, so renumbering an
 * enumerator or moving a field must fail here.
 */
#include "core/base/event.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace {

TEST(Event, CodesAndConstants) {
    struct Code {
        TEvent::EEventCode code;
        int value;
    };
    // The values 2 and 16 are missing from the sequence, so a code cannot be found by counting
    // enumerators.
    const Code codes[] = {
        {TEvent::kIdle, 1},
        {TEvent::kQuitRequest, 3},
        {TEvent::kQuit, 4},
        {TEvent::kMouseDown, 5},
        {TEvent::kExtendedMouse, 6},
        {TEvent::kMouseUp, 7},
        {TEvent::kMouseMove, 8},
        {TEvent::kMouseLeave, 9},
        {TEvent::kMouseHover, 10},
        {TEvent::kKeyDown, 11},
        {TEvent::kKeyUp, 12},
        {TEvent::kChar, 13},
        {TEvent::kUnicodeChar, 14},
        {TEvent::kRedraw, 15},
        {TEvent::kReleaseRenderTarget, 17},
        {TEvent::kActivate, 18},
        {TEvent::kFullscreenChanged, 19},
    };
    for (const Code& c : codes) EXPECT_EQ(static_cast<int>(c.code), c.value);
    EXPECT_EQ(TEvent::kEnter, 13);
    EXPECT_EQ(TEvent::kEscape, 27);
    EXPECT_EQ(TEvent::kLeft, 28);
    EXPECT_EQ(TEvent::kRight, 29);
    EXPECT_EQ(TEvent::kUp, 30);
    EXPECT_EQ(TEvent::kDown, 31);
    EXPECT_EQ(TEvent::kDelete, 127);
    EXPECT_EQ(TEvent::kPaste, 0);
    // Three separate bits that together fill the low three, so modifiers can be combined with OR.
    EXPECT_EQ(TEvent::kShift | TEvent::kControl | TEvent::kOption, 7u);
}

TEST(Event, PlainRecordOfFiveFields) {
    static_assert(std::is_trivially_copyable<TEvent>::value, "events are copied as plain bytes");
    static_assert(std::is_standard_layout<TEvent>::value, "fields in declaration order");
    TEvent e(TEvent::kKeyDown, 'A', 10, 20, TEvent::kShift);
    // Five 32-bit values, 20 bytes, in the order type, code, x, y, modifiers; the two assertions
    // above are what make this memcpy valid.
    int32_t raw[5];
    std::memcpy(raw, &e, sizeof raw);
    EXPECT_EQ(raw[0], 11);
    EXPECT_EQ(raw[1], 'A');
    EXPECT_EQ(raw[2], 10);
    EXPECT_EQ(raw[3], 20);
    EXPECT_EQ(raw[4], 1);

    TEvent idle;
    EXPECT_EQ(idle.type, TEvent::kIdle);
    EXPECT_EQ(idle.code, 0);
    EXPECT_EQ(idle.x, 0);
    EXPECT_EQ(idle.y, 0);
    EXPECT_EQ(idle.modifiers, 0u);
}

}  // namespace
