#pragma once

#include "player/MpvHandle.h"

#include <QObject>
#include <QQuickFramebufferObject>
#include <memory>

struct mpv_render_context;

// Signals of the renderer towards its item. Emitted from the render thread or from mpv's
// own threads; the item connects with queued connections, so a signal that arrives after
// the item is gone is simply dropped.
class MpvRenderSignals : public QObject
{
    Q_OBJECT

signals:
    void redrawRequested();
    void ready();
    void frameRendered();
};

// Lives on the render thread. Creates mpv's render context there on the first frame,
// draws into the item's framebuffer object, and frees the render context before it lets
// go of the mpv handle (libmpv requires that order).
class MpvVideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit MpvVideoRenderer(Mpv::SharedHandle handle);
    ~MpvVideoRenderer() override;

    MpvRenderSignals *signalsObject() const { return m_signals.get(); }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void render() override;

private:
    bool createRenderContext();
    static void onUpdate(void *context);

    Mpv::SharedHandle m_handle;
    std::unique_ptr<MpvRenderSignals> m_signals;
    mpv_render_context *m_context = nullptr;
    bool m_failed = false;
};
