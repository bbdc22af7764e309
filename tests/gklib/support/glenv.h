// GLTestEnv: an 800 x 600 game window with its OpenGL context, the renderer
// with its display set as the platform sets it (with the calibrated glyph
// rasteriser), and an asset registry, for
// tests that draw and read the pixels back. One at a time.
#ifndef GK_TESTS_GKLIB_SUPPORT_GLENV_H
#define GK_TESTS_GKLIB_SUPPORT_GLENV_H

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/color.h"

class TAssetManager;
class TGkMiniVecDraw;
class TGLWindow;
class TRenderer;

class GLTestEnv {
public:
    explicit GLTestEnv(unsigned width = 800, unsigned height = 600);
    ~GLTestEnv();
    GLTestEnv(const GLTestEnv&) = delete;
    GLTestEnv& operator=(const GLTestEnv&) = delete;

    // False when no window could be opened (the test then fails).
    bool Ready() const { return mWindow != nullptr; }
    TRenderer* Renderer() const { return mRenderer; }
    TGLWindow* Window() const { return mWindow; }

    // Opens a frame and fills the whole screen with an opaque colour.
    void BeginFrame(uint32_t rgb = 0x000000);
    // Ends it without swapping, so the back buffer can still be read.
    void EndFrame();

    // Pixels of the current drawing surface (0xAARRGGBB), top row first.
    uint32_t Pixel(int x, int y) const;
    std::vector<uint32_t> Pixels(int left, int top, int width, int height) const;
    // The first OpenGL error raised since the last call (0: none).
    unsigned GLError() const;

private:
    TGLWindow* mWindow = nullptr;
    TRenderer* mRenderer = nullptr;
    TAssetManager* mAssets = nullptr;
    TGkMiniVecDraw* mGlyphs = nullptr;
};

// Colour channel helpers for expectations with a tolerance.
inline int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
inline int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
inline int Blue(uint32_t p) { return static_cast<int>(p & 0xFF); }
inline int Alpha(uint32_t p) { return static_cast<int>(p >> 24); }
// True when every channel of the two colours differs by at most tolerance.
bool Near(uint32_t actual, uint32_t expected, int tolerance);
// "0xAARRGGBB", for messages.
std::string Hex(uint32_t p);

#endif  // GK_TESTS_GKLIB_SUPPORT_GLENV_H
