#ifndef GK_CORE_VEC_H
#define GK_CORE_VEC_H

// All three vector types.
#include "core/vec2.h"
#include "core/vec3.h"
#include "core/vec4.h"

#endif  // GK_CORE_VEC_H
