#ifndef GK_CORE_BASE_VEC_H
#define GK_CORE_BASE_VEC_H

// All three vector types.
#include "core/base/vec2.h"
#include "core/base/vec3.h"
#include "core/base/vec4.h"

#endif  // GK_CORE_BASE_VEC_H
