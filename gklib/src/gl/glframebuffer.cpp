// Builds a framebuffer from renderbuffers of its own or from a borrowed texture, and reports
// whether GL accepts it. Names are generated on first use and kept, so a later Allocate gives the
// same renderbuffers new storage. The recorded size doubles as the success mark: a failed Allocate
// sets it to 0, so HasSize is false for a real size and the caller tries again.
#define GL_GLEXT_PROTOTYPES 1
#include "gl/glframebuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>

bool TGLFramebuffer::Allocate(int width, int height, bool withDepth) {
    if (!mFbo) {
        glGenFramebuffers(1, &mFbo);
    }
    if (!mColour) {
        glGenRenderbuffers(1, &mColour);
        if (withDepth) {
            glGenRenderbuffers(1, &mDepth);
        }
    }
    glBindRenderbuffer(GL_RENDERBUFFER, mColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    if (withDepth) {
        glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColour);
    if (withDepth) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    mWidth = complete ? width : 0;
    mHeight = complete ? height : 0;
    return complete;
}

// Leaves the recorded size alone, so Width and Height say nothing about the texture.
bool TGLFramebuffer::AttachTexture(unsigned texture) {
    if (!mFbo) {
        glGenFramebuffers(1, &mFbo);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        DetachTexture();
        return false;
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

void TGLFramebuffer::DetachTexture() {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

void TGLFramebuffer::Release() {
    if (mFbo) {
        glDeleteFramebuffers(1, &mFbo);
    }
    if (mColour) {
        glDeleteRenderbuffers(1, &mColour);
    }
    if (mDepth) {
        glDeleteRenderbuffers(1, &mDepth);
    }
    // Zeroed names make a second Release do nothing and let Allocate generate new ones.
    mFbo = mColour = mDepth = 0;
    mWidth = mHeight = 0;
}
