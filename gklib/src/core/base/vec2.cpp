/*
 * Out-of-line parts of the 2-D vector; the TVec3 conversion sits here because it needs the
 * complete type.
 */
#include "core/base/vec2.h"

#include <cmath>

#include "core/base/vec3.h"

TVec2::TVec2(const TVec3& v) : x(v.x), y(v.y) {}

float TVec2::Length() const { return std::sqrt(x * x + y * y); }

TVec2& TVec2::Normalize() {
    float length = Length();
    if (length != 0) {
        x /= length;
        y /= length;
    }
    return *this;
}
