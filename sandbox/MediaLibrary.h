#pragma once

#include <QString>

// The sample media every stream and download link points at, made once with ffmpeg:
// a short H.264/AAC MP4 with two audio and two subtitle tracks, an HLS rendition of it, and optionally a
// large download file stream-copied from the clip (no re-encoding).
class MediaLibrary
{
public:
    explicit MediaLibrary(QString dataDir);

    // Makes whatever is missing; prints progress to stderr. False when ffmpeg failed.
    bool prepare(int largeDownloadMiB);
    bool isReady() const;

    QString clipPath() const;
    // The clip four times over (96 s): long enough for a position saved in whole minutes.
    QString longClipPath() const;
    QString hlsDir() const;
    QString largePath() const; // empty when no large file was made

private:
    bool makeClip();
    bool makeLongClip();
    bool makeHls();
    bool makeLarge(int mib);

    QString m_mediaDir;
};
