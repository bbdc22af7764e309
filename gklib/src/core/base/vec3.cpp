/*
 * Holds the conversion that drops w, which needs the complete TVec4.
 */
#include "core/base/vec3.h"

#include "core/base/vec4.h"

TVec3::TVec3(const TVec4& v) : x(v.x), y(v.y), z(v.z) {}
