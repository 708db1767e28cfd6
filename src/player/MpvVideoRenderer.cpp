/*
 * Connects mpv's OpenGL render API to a Qt Quick framebuffer object. The first render() creates
 * the render context and emits ready; from then on mpv's update callback requests redraws, and
 * each render() draws into the current framebuffer.
 */
#include "player/MpvVideoRenderer.h"

#include "base/Logging.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <mpv/render_gl.h>

namespace {

// Looks names up in the context current on the calling thread, so mpv's render context has to be
// created while Qt's context is current, as it is inside render().
void *getProcAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

} // namespace

MpvVideoRenderer::MpvVideoRenderer(Mpv::SharedHandle handle)
    : m_handle(std::move(handle))
    , m_signals(std::make_unique<MpvRenderSignals>())
{ }

MpvVideoRenderer::~MpvVideoRenderer()
{
    if (m_context) {
        // The callback holds a raw pointer to m_signals, which is destroyed after this body, so it
        // is detached first.
        mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
        mpv_render_context_free(m_context);
    }
    // Only now may the handle be destroyed (if this was its last reference).
    m_handle.reset();
}

QOpenGLFramebufferObject *MpvVideoRenderer::createFramebufferObject(const QSize &size)
{
    QOpenGLFramebufferObjectFormat format;
    // mpv draws a flat picture and needs no depth or stencil buffer.
    format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
    return new QOpenGLFramebufferObject(size, format);
}

bool MpvVideoRenderer::createRenderContext()
{
    if (!m_handle)
        return false;
    mpv_opengl_init_params glInit { &getProcAddress, nullptr };
    const char *api = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        { MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api) },
        { MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit },
        { MPV_RENDER_PARAM_INVALID, nullptr },
    };
    if (const int rc = mpv_render_context_create(&m_context, m_handle.get(), params); rc < 0) {
        qCWarning(lcPlayer) << "mpv render context failed:" << mpv_error_string(rc);
        m_context = nullptr;
        return false;
    }
    mpv_render_context_set_update_callback(m_context, &MpvVideoRenderer::onUpdate, m_signals.get());
    emit m_signals->ready();
    return true;
}

void MpvVideoRenderer::onUpdate(void *context)
{
    // mpv thread: only ask the item (on the GUI thread) to schedule a redraw.
    emit static_cast<MpvRenderSignals *>(context)->redrawRequested();
}

void MpvVideoRenderer::render()
{
    // A failed creation is remembered, so it is tried and logged once rather than on every frame.
    if (!m_context && !m_failed && !createRenderContext())
        m_failed = true;
    if (!m_context)
        return;
    QOpenGLFramebufferObject *target = framebufferObject();
    mpv_opengl_fbo fbo { static_cast<int>(target->handle()), target->width(), target->height(), 0 };
    int flipY = 0;
    mpv_render_param params[] = {
        { MPV_RENDER_PARAM_OPENGL_FBO, &fbo },
        { MPV_RENDER_PARAM_FLIP_Y, &flipY },
        { MPV_RENDER_PARAM_INVALID, nullptr },
    };
    // render() can also run without a new frame, for example after a resize. The picture is drawn
    // then too, as the framebuffer may be new, but frameRendered is emitted only when mpv flagged
    // a frame.
    const bool hadFrame = mpv_render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME;
    mpv_render_context_render(m_context, params);
    if (hadFrame)
        emit m_signals->frameRendered();
}
