#pragma once

#include "player/MpvPlayer.h"

#include <QQuickFramebufferObject>

// The video surface: draws the frames of its own MpvPlayer through mpv's OpenGL render
// API into a framebuffer object. Needs the OpenGL scene graph (set before the first
// window). Redraws only when mpv reports a new frame, so a paused picture costs nothing.
class MpvVideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MpvPlayer *player READ player CONSTANT)
    Q_PROPERTY(FitMode fitMode READ fitMode WRITE setFitMode NOTIFY fitModeChanged)
    Q_PROPERTY(int framesRendered READ framesRendered NOTIFY framesRenderedChanged)
    // Height at the bottom of the item that subtitles stay above (the shown control bar).
    Q_PROPERTY(qreal subtitleInset READ subtitleInset WRITE setSubtitleInset NOTIFY subtitleInsetChanged)

public:
    enum class FitMode { Contain, Fill };
    Q_ENUM(FitMode)

    explicit MpvVideoItem(QQuickItem *parent = nullptr);

    MpvPlayer *player() const { return m_player; }
    FitMode fitMode() const { return m_fitMode; }
    void setFitMode(FitMode mode);
    int framesRendered() const { return m_framesRendered; }
    qreal subtitleInset() const { return m_subtitleInset; }
    void setSubtitleInset(qreal inset);

    Renderer *createRenderer() const override;

signals:
    void fitModeChanged();
    void framesRenderedChanged();
    void subtitleInsetChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void onRendererReady();
    void onFrameRendered();
    void placeSubtitles();

    MpvPlayer *m_player;
    FitMode m_fitMode = FitMode::Contain;
    int m_framesRendered = 0;
    qreal m_subtitleInset = 0;
};
