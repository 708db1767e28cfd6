/*
 * Ties a player to the Qt Quick scene graph. The item is the QObject parent of its player and
 * passes the player's handle to each renderer it creates. Signals from the renderer come back
 * queued, to schedule redraws, report that video output is ready and count frames, while fit mode
 * and subtitle inset go from the item to the player.
 */
#include "player/MpvVideoItem.h"

#include "player/MpvVideoRenderer.h"

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    , m_player(new MpvPlayer(MpvPlayer::Output::Video, this))
{ }

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    // Runs on the render thread while the GUI thread waits for the scene graph sync.
    auto *renderer = new MpvVideoRenderer(m_player->handle());
    // createRenderer() is const, but the slots connected below change the item.
    auto *self = const_cast<MpvVideoItem *>(this);
    connect(
        renderer->signalsObject(), &MpvRenderSignals::redrawRequested, self, &QQuickItem::update, Qt::QueuedConnection);
    connect(renderer->signalsObject(), &MpvRenderSignals::ready, self, &MpvVideoItem::onRendererReady,
        Qt::QueuedConnection);
    connect(renderer->signalsObject(), &MpvRenderSignals::frameRendered, self, &MpvVideoItem::onFrameRendered,
        Qt::QueuedConnection);
    return renderer;
}

void MpvVideoItem::onRendererReady()
{
    m_player->setVideoOutputReady(true);
}

void MpvVideoItem::onFrameRendered()
{
    ++m_framesRendered;
    emit framesRenderedChanged();
}

void MpvVideoItem::setFitMode(FitMode mode)
{
    if (mode == m_fitMode)
        return;
    m_fitMode = mode;
    m_player->setStretch(mode == FitMode::Fill);
    emit fitModeChanged();
}

void MpvVideoItem::setSubtitleInset(qreal inset)
{
    if (inset == m_subtitleInset)
        return;
    m_subtitleInset = inset;
    placeSubtitles();
    emit subtitleInsetChanged();
}

void MpvVideoItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickFramebufferObject::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        placeSubtitles();
}

void MpvVideoItem::placeSubtitles()
{
    // Turns item units into a share of the height: an inset of 90 in an item 900 high gives 0.1.
    // An item without height gives 0 instead of a division by zero.
    m_player->setSubtitleBottomInset(height() > 0 ? m_subtitleInset / height() : 0);
}
