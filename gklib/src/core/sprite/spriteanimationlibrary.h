// The sprite animation library (spriteanimation.lua), built into the
// program as Lua 5.1 text. TAnimatedSprite runs it first in every sprite's
// Lua state, under the chunk name kSpriteAnimationChunkName.
#ifndef GK_CORE_SPRITE_SPRITEANIMATIONLIBRARY_H
#define GK_CORE_SPRITE_SPRITEANIMATIONLIBRARY_H

// The text, NUL-terminated, and its length without the NUL.
extern const char gkSpriteAnimationLibrary[];
extern const unsigned long gkSpriteAnimationLibrary_size;

constexpr const char* kSpriteAnimationChunkName = "ganimationscript";

#endif  // GK_CORE_SPRITE_SPRITEANIMATIONLIBRARY_H
