/*
 * Owns a framebuffer with colour and depth renderbuffers, for drawing without a window. Create
 * leaves the window bound whether it succeeds or not, so Bind has to follow before drawing or
 * reading pixels. The GL context must still be current when the object is destroyed.
 */
#include "app/render/OffscreenTarget.h"

#include "engine/core/Log.h"

namespace app {

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    GLuint renderbuffers[] = {_color, _depth};
    glDeleteRenderbuffers(2, renderbuffers);
}

bool OffscreenTarget::Create(int width, int height) {
    _width = width;
    _height = height;
    glGenFramebuffers(1, &_framebuffer);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    // The check looks at the framebuffer bound now, so it has to come before BindWindow switches
    // away.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    BindWindow();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::Error("offscreen target ", width, "x", height, " is incomplete (status ", status, ")");
        return false;
    }
    return true;
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void OffscreenTarget::BindWindow() {
    // Name 0 is the default framebuffer, the window's own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace app
