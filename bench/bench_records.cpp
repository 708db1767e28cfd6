// Prints how long the client takes to read a page of 1,000 movies from its JSON text and to
// decipher 10,000 stream links. Run: build/bench/bench_records
#include "config/DeploymentSettings.h"
#include "data/models/TitleRecords.h"
#include "util/Encrypter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// Builds the page in memory, with ids from 1 and available_hq alternating between 0 and 1. Each
// record carries a 600-character review, an empty string and a null, so the reader meets those
// cases too.
QByteArray moviePageJson(int count)
{
    QJsonArray data;
    for (int i = 0; i < count; ++i) {
        data.append(QJsonObject { { "id", i + 1 }, { "movietitle", QStringLiteral("Movie number %1").arg(i) },
            { "movieyear", "2024" }, { "image", QStringLiteral("https://img.example/posters/%1.jpg").arg(i) },
            { "language", "English" }, { "imdb", "7.4" }, { "recommand", "" },
            { "moviegenres", "Action, Adventure, Sci-Fi" }, { "quality", "4K" },
            { "review", QString(600, QLatin1Char('r')) }, { "viewcount", 123456 }, { "downloadcount", 789 },
            { "filesize", "2.1 GB" }, { "audio", "AAC 5.1" }, { "oscar_reason", QJsonValue() },
            { "available_hq", i % 2 }, { "hq_name", "1080p" } });
    }
    return QJsonDocument(
        QJsonObject { { "current_page", 1 }, { "data", data }, { "last_page", 40 }, { "total", 40000 } })
        .toJson(QJsonDocument::Compact);
}

// An envelope made with OpenSSL directly (the benchmark measures deciphering, not this).
QString envelopeOf(const QByteArray &plain, const QByteArray &key)
{
    // The IV is one AES block, new for each envelope, and travels inside it because deciphering
    // needs the same one.
    unsigned char iv[16];
    RAND_bytes(iv, sizeof iv);
    // CBC padding adds 1 to 16 bytes, so this is always enough. A 52-byte link text becomes 64
    // bytes: 48 from the update call and 16 from the final one, in a buffer of 68.
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int n = 0, m = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // OpenSSL is given no key length here and reads 32 bytes for AES-256, so the key must hold at
    // least that many.
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()), iv);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &n,
        reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + n, &m);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(n + m);
    const QJsonObject envelope { { "iv", QString::fromLatin1(QByteArray(reinterpret_cast<char *>(iv), 16).toBase64()) },
        { "value", QString::fromLatin1(out.toBase64()) }, { "mac", "" } };
    // The whole JSON object is encoded in Base64 again, around the iv and value that already are.
    return QString::fromLatin1(QJsonDocument(envelope).toJson(QJsonDocument::Compact).toBase64());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const DeploymentSettings settings = DeploymentSettings::loadFrom({});

    // Built before the timer starts, so only parsing and record making are measured.
    const QByteArray page = moviePageJson(1000);
    constexpr int pageRounds = 20;
    QElapsedTimer timer;
    timer.start();
    // Adds up the records of all rounds for the check at the end: 20 rounds of 1,000 make 20,000.
    qint64 movies = 0;
    for (int i = 0; i < pageRounds; ++i) {
        const QJsonDocument doc = QJsonDocument::fromJson(page);
        movies += MovieResponse::fromJson(doc.object()).data.size();
    }
    const double pageMs = timer.nsecsElapsed() / 1e6 / pageRounds;
    out << "read a page of 1,000 movies (" << page.size() / 1024
        << " KiB of JSON, parse + records): " << QString::number(pageMs, 'f', 2) << " ms per page (mean of "
        << pageRounds << ", " << movies << " movies)\n";

    QStringList links;
    // Counting from 100000 keeps the number at six digits for all 10,000 links, so each URL is 44
    // bytes long, as the s:44 prefix states.
    for (int i = 0; i < 10000; ++i)
        links.append(
            envelopeOf("s:44:\"https://cdn.example/stream/" + QByteArray::number(100000 + i) + "/index.m3u8\";",
                settings.decryptKey));
    // Restarted only after the links are made, so enciphering them is not counted.
    timer.restart();
    int ok = 0;
    for (const QString &link : std::as_const(links))
        ok += Encrypter::decryptWithKey(link, settings.decryptKey).ok() ? 1 : 0;
    const double linksMs = timer.nsecsElapsed() / 1e6;
    // Milliseconds times 1,000 over 10,000 links gives microseconds per link: 250 ms in total
    // would be 25 us each.
    out << "decipher 10,000 links: " << QString::number(linksMs, 'f', 1) << " ms in total, "
        << QString::number(linksMs * 1000 / 10000, 'f', 2) << " us per link (" << ok << " deciphered)\n";
    // Exits with 0 only if every link was deciphered and every round gave its 1,000 records, so a
    // run that skipped work fails instead of looking fast.
    return ok == links.size() && movies == 1000 * pageRounds ? 0 : 1;
}
