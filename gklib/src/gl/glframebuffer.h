// TGLFramebuffer: one off-screen framebuffer object of the OpenGL back end.
// Its colour buffer is either a renderbuffer of its own (with a depth
// renderbuffer where 3-D drawing may need one: render targets, the
// off-screen display of full screen, the kept last frame), or a texture
// attached for a while (drawing straight into a texture surface).
//
// It holds only OpenGL names: nothing is made before Allocate or
// AttachTexture, and nothing is deleted but by Release, which needs the
// context current. What is bound afterwards is the caller's business: each
// call that binds says so.
#ifndef GK_GL_GLFRAMEBUFFER_H
#define GK_GL_GLFRAMEBUFFER_H

class TGLFramebuffer {
public:
    TGLFramebuffer() = default;
    TGLFramebuffer(const TGLFramebuffer&) = delete;
    TGLFramebuffer& operator=(const TGLFramebuffer&) = delete;

    // (Re)allocates the renderbuffers at the size and leaves the
    // framebuffer bound (GL_FRAMEBUFFER). True when it is complete; width
    // and height are 0 otherwise.
    bool Allocate(int width, int height, bool withDepth);
    // Attaches the texture as the colour buffer, leaves the framebuffer
    // bound and makes it the draw and read buffer. False, with nothing
    // attached and the framebuffer still bound, when it is not complete.
    bool AttachTexture(unsigned texture);
    // Takes the attached texture off; the framebuffer must be bound.
    void DetachTexture();
    // Deletes what was made; the object can be used again.
    void Release();

    // 0 until something was made.
    unsigned Name() const { return mFbo; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Allocated and complete at exactly this size.
    bool HasSize(int width, int height) const { return mFbo && mWidth == width && mHeight == height; }

private:
    unsigned mFbo = 0;
    unsigned mColour = 0;
    unsigned mDepth = 0;
    int mWidth = 0;
    int mHeight = 0;
};

#endif  // GK_GL_GLFRAMEBUFFER_H
