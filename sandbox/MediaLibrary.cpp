/*
 * Runs ffmpeg as a child process to build sample media in one folder, and hands out the paths of
 * the results. prepare() makes only what is missing, and the clip has to come first because the
 * long clip, the HLS folder and the large file are all copied from its streams. Each of these is
 * written under a temporary name and renamed when ffmpeg has succeeded, so a file under its final
 * name counts as finished. The folder itself is the only record of progress, and a later run picks
 * up where a failed one stopped.
 */
#include "MediaLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {

// Blocks the calling thread until ffmpeg ends. The -y option lets it overwrite a temporary file
// left by an interrupted run instead of asking a question nobody would answer.
bool runFfmpeg(const QStringList &args)
{
    QProcess p;
    // With stderr merged into stdout, the single readAll() below picks up ffmpeg's error text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("ffmpeg"),
        QStringList {
            QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y") }
            + args);
    if (!p.waitForStarted()) {
        std::fprintf(
            stderr, "zentri-sandbox: ffmpeg could not be started (is it installed? scripts/setup.sh installs it)\n");
        return false;
    }
    // -1 means no time limit; the default of 30 seconds could give up on a slow encode while it is
    // still running.
    p.waitForFinished(-1);
    // The exit code only means something after a normal exit, so a crash is tested for first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "zentri-sandbox: ffmpeg failed:\n%s\n", p.readAll().constData());
        return false;
    }
    return true;
}

// SRT text, written to disk byte for byte as UTF-8. The cues end at 23 s, inside the 24 s clip.
const char kSubtitles[] = "1\n00:00:01,000 --> 00:00:05,000\nမင်္ဂလာပါ — welcome to Zentri Movie.\n\n"
                          "2\n00:00:06,000 --> 00:00:11,000\nThis clip is made by the local sandbox.\n\n"
                          "3\n00:00:12,000 --> 00:00:17,000\nSeek, pause and resume to try the player.\n\n"
                          "4\n00:00:18,000 --> 00:00:23,000\nThe end.\n";
// The second subtitle track, so the player's track choices can be tried.
const char kEnglishSubtitles[] = "1\n00:00:01,000 --> 00:00:05,000\nWelcome to Zentri Movie (English track).\n\n"
                                 "2\n00:00:06,000 --> 00:00:23,000\nSecond subtitle track.\n";

} // namespace

// Only works out the folder path; the folder is created by prepare().
MediaLibrary::MediaLibrary(QString dataDir)
    // A new folder name when the clips change, so a data folder made before makes them anew.
    : m_mediaDir(std::move(dataDir) + QStringLiteral("/media-2"))
{ }

QString MediaLibrary::clipPath() const
{
    return m_mediaDir + QStringLiteral("/clip.mp4");
}

QString MediaLibrary::longClipPath() const
{
    return m_mediaDir + QStringLiteral("/long.mp4");
}

QString MediaLibrary::hlsDir() const
{
    return m_mediaDir + QStringLiteral("/hls");
}

// Finds the large file by its name pattern, so the size need not be remembered between runs. The
// temporary name large.tmp.mp4 does not match the pattern, which keeps a half-written file from
// being returned.
QString MediaLibrary::largePath() const
{
    const QStringList found = QDir(m_mediaDir).entryList({ QStringLiteral("large-*MiB.mp4") }, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : m_mediaDir + QLatin1Char('/') + found.first();
}

// Does not look at the large file, since that one is optional.
bool MediaLibrary::isReady() const
{
    return QFileInfo::exists(clipPath()) && QFileInfo::exists(longClipPath())
        && QFileInfo::exists(hlsDir() + QStringLiteral("/index.m3u8"));
}

// Stops at the first step that fails and keeps what was already made.
bool MediaLibrary::prepare(int largeDownloadMiB)
{
    QDir().mkpath(m_mediaDir);
    if (!QFileInfo::exists(clipPath()) && !makeClip())
        return false;
    if (!QFileInfo::exists(longClipPath()) && !makeLongClip())
        return false;
    if (!QFileInfo::exists(hlsDir() + QStringLiteral("/index.m3u8")) && !makeHls())
        return false;
    // With 0 or less nothing is made, and a large file from an earlier run stays where it is.
    if (largeDownloadMiB > 0) {
        const QString wanted = m_mediaDir + QStringLiteral("/large-%1MiB.mp4").arg(largeDownloadMiB);
        if (!QFileInfo::exists(wanted)) {
            // The file that largePath() finds is removed before the new size is made. Names sort
            // as text, so after a change from 100 to 20 large-100MiB.mp4 would still come before
            // large-20MiB.mp4 and be returned.
            const QString old = largePath();
            if (!old.isEmpty())
                QFile::remove(old);
            if (!makeLarge(largeDownloadMiB))
                return false;
        }
    }
    return true;
}

// Writes the two subtitle files, then feeds ffmpeg five inputs: 0 is the picture, 1 and 2 the
// tones, 3 and 4 the subtitles. The -map options and the language tags depend on that order, so
// moving an input means changing both. The key frame distance is given in frames: 48 at 24 frames
// a second is 2 s.
bool MediaLibrary::makeClip()
{
    std::fprintf(stderr, "zentri-sandbox: making the sample clip with ffmpeg (once)...\n");
    const QString srt = m_mediaDir + QStringLiteral("/subtitles.srt");
    QFile f(srt);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(kSubtitles);
    f.close();
    const QString englishSrt = m_mediaDir + QStringLiteral("/subtitles-en.srt");
    QFile english(englishSrt);
    if (!english.open(QIODevice::WriteOnly))
        return false;
    english.write(kEnglishSubtitles);
    english.close();
    // The temporary name keeps the .mp4 ending because ffmpeg chooses the container from it.
    const QString tmp = m_mediaDir + QStringLiteral("/clip.tmp.mp4");
    // 24 s, 640x360, 2 s key frames (so that HLS can cut 6 s segments), small bit rates; two
    // audio tracks (Burmese 440 Hz, English 660 Hz) and two subtitle tracks, Burmese first.
    const bool ok = runFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=size=640x360:rate=24:duration=24"), QStringLiteral("-f"), QStringLiteral("lavfi"),
        QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=44100:duration=24"), QStringLiteral("-f"),
        QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("sine=frequency=660:sample_rate=44100:duration=24"), QStringLiteral("-i"), srt,
        QStringLiteral("-i"), englishSrt, QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"),
        QStringLiteral("1:a"), QStringLiteral("-map"), QStringLiteral("2:a"), QStringLiteral("-map"),
        QStringLiteral("3:s"), QStringLiteral("-map"), QStringLiteral("4:s"), QStringLiteral("-c:v"),
        QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-crf"),
        QStringLiteral("32"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-g"),
        QStringLiteral("48"), QStringLiteral("-keyint_min"), QStringLiteral("48"), QStringLiteral("-c:a"),
        QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k"), QStringLiteral("-c:s"),
        QStringLiteral("mov_text"), QStringLiteral("-metadata:s:a:0"), QStringLiteral("language=mya"),
        QStringLiteral("-metadata:s:a:1"), QStringLiteral("language=eng"), QStringLiteral("-metadata:s:s:0"),
        QStringLiteral("language=mya"), QStringLiteral("-metadata:s:s:1"), QStringLiteral("language=eng"),
        QStringLiteral("-movflags"), QStringLiteral("+faststart"), tmp });
    if (!ok)
        return false;
    // QFile::rename() does not replace an existing file, so the old one has to go first.
    QFile::remove(clipPath());
    return QFile::rename(tmp, clipPath());
}

// -stream_loop counts the extra plays, so 3 gives four in all: 4 x 24 s = 96 s. -map 0 keeps every
// track; without it ffmpeg would pick just one audio and one subtitle track.
bool MediaLibrary::makeLongClip()
{
    const QString tmp = m_mediaDir + QStringLiteral("/long.tmp.mp4");
    // Copied, not encoded again: a second or so.
    const bool ok = runFfmpeg({ QStringLiteral("-stream_loop"), QStringLiteral("3"), QStringLiteral("-i"), clipPath(),
        QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-c"), QStringLiteral("copy"),
        QStringLiteral("-movflags"), QStringLiteral("+faststart"), tmp });
    if (!ok)
        return false;
    QFile::remove(longClipPath());
    return QFile::rename(tmp, longClipPath());
}

// Takes the video and both audio tracks but no subtitles. As the streams are copied, a segment can
// only start at a key frame; 6 s is a multiple of the 2 s key frame distance, so the 24 s clip
// divides into four segments.
bool MediaLibrary::makeHls()
{
    std::fprintf(stderr, "zentri-sandbox: making the HLS rendition...\n");
    const QString tmpDir = m_mediaDir + QStringLiteral("/hls.tmp");
    // Clears segments of an interrupted run, which would otherwise be moved into the final folder
    // with the new ones.
    QDir(tmpDir).removeRecursively();
    QDir().mkpath(tmpDir);
    const bool ok = runFfmpeg({ QStringLiteral("-i"), clipPath(), QStringLiteral("-map"), QStringLiteral("0:v"),
        QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-c"), QStringLiteral("copy"),
        QStringLiteral("-f"), QStringLiteral("hls"), QStringLiteral("-hls_time"), QStringLiteral("6"),
        QStringLiteral("-hls_playlist_type"), QStringLiteral("vod"), QStringLiteral("-hls_segment_filename"),
        tmpDir + QStringLiteral("/seg%03d.ts"), tmpDir + QStringLiteral("/index.m3u8") });
    if (!ok)
        return false;
    QDir(hlsDir()).removeRecursively();
    return QDir().rename(tmpDir, hlsDir());
}

// Repeats the clip until it is long enough and lets -fs end the output at about the wanted size.
bool MediaLibrary::makeLarge(int mib)
{
    std::fprintf(stderr, "zentri-sandbox: making a %d MiB download file (stream copy)...\n", mib);
    const qint64 clipSize = QFileInfo(clipPath()).size();
    // Widened before multiplying, as 2048 MiB is already too much for a 32-bit int.
    const qint64 wanted = qint64(mib) * 1024 * 1024;
    // Rounded up: for a clip of 1,000,000 bytes and 1 MiB (1,048,576 bytes) this gives 2. These
    // are extra plays, so the input is three clips long and does not run out before the limit. An
    // empty clip gives 1 and avoids a division by zero.
    const qint64 loops = clipSize > 0 ? (wanted + clipSize - 1) / clipSize : 1;
    const QString target = m_mediaDir + QStringLiteral("/large-%1MiB.mp4").arg(mib);
    const QString tmp = m_mediaDir + QStringLiteral("/large.tmp.mp4");
    const bool ok
        = runFfmpeg({ QStringLiteral("-stream_loop"), QString::number(std::max<qint64>(0, loops)), QStringLiteral("-i"),
            clipPath(), QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"), QStringLiteral("0:a"),
            QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-fs"), QString::number(wanted), tmp });
    if (!ok)
        return false;
    // Nothing is removed here because prepare() calls this only when the target does not exist.
    return QFile::rename(tmp, target);
}
