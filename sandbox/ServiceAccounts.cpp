/*
 * Registers the account side of the service API: login, registration, user details, devices,
 * profile picture, plus the update record, error reports and two catalogue lists. Handlers behind
 * postAuthed receive a token that has already been checked and use it to reach the account through
 * read or mutate callbacks. Those callbacks copy what the answer needs into local variables, and
 * the JSON is sent after they return. Most refusals are ordinary JSON answers with a message the
 * client can show, not bare HTTP errors.
 */
#include "HttpHelpers.h"
#include "SandboxContext.h"
#include "ServiceApi.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>

using http::param;
using http::requireInt;
using http::sendError;
using http::sendJson;

namespace {

constexpr int kDeviceLimit = 6;
constexpr qint64 kMaxProfileBytes = 5 * 1024 * 1024;

bool looksLikeEmail(const QString &email)
{
    static const QRegularExpression re(QStringLiteral(R"(^[^@\s]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}$)"));
    return re.match(email).hasMatch();
}
} // namespace

// Builds the user object that login, user details and picture upload share. It reads only its
// argument and the context's origins and cipher, not the account store, so it can be called from
// inside a read or mutate callback. The plan is the one member that is enciphered.
QJsonObject ServiceApi::userJson(const Account &a) const
{
    QString picture;
    // The stored value has three forms: the word "avatar" leads to a picture addressed by user id,
    // any other text is a saved file name, and empty gives an empty URL.
    if (a.profileImage == QLatin1String("avatar"))
        picture = QStringLiteral("%1/images/avatar/%2.png").arg(m_ctx.origins.service, a.userid);
    else if (!a.profileImage.isEmpty())
        picture = QStringLiteral("%1/images/profile/%2").arg(m_ctx.origins.service, a.profileImage);
    return QJsonObject { { QStringLiteral("id"), a.id }, { QStringLiteral("username"), a.username },
        { QStringLiteral("userid"), a.userid }, { QStringLiteral("email"), a.email },
        { QStringLiteral("plan"), m_ctx.cipher.encipher(a.plan) }, { QStringLiteral("profile_image"), picture } };
}

void ServiceApi::installAccount(httplib::Server &s)
{
    post(s, "/login", [this](const httplib::Request &req, httplib::Response &res) {
        // The e-mail is trimmed but the password is taken exactly as sent, so a stray space makes
        // it a different password.
        const QString email = param(req, "email").trimmed();
        const QString password = param(req, "password");
        const std::optional<QString> token = m_ctx.accounts.login(email, password);
        if (!token) {
            // success false with an empty token: the client reads it and shows its own
            // "wrong e-mail or password" text.
            sendJson(res,
                QJsonObject { { QStringLiteral("success"), false }, { QStringLiteral("token"), QString() },
                    { QStringLiteral("user"), QJsonValue(QJsonValue::Null) } });
            return;
        }
        QJsonObject user;
        // login() hands back only a token, so the account is fetched with it in a second step.
        m_ctx.accounts.read(*token, [&](const Account &a) { user = userJson(a); });
        sendJson(res,
            QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("token"), *token },
                { QStringLiteral("user"), user } });
    });

    post(s, "/pro/register", [this](const httplib::Request &req, httplib::Response &res) {
        const QString name = param(req, "name").trimmed();
        const QString email = param(req, "email").trimmed();
        const QString password = param(req, "password");
        // Each check below returns through this helper, so the client sees the first problem only,
        // in the order name, e-mail, password, duplicate.
        const auto refuse = [&](const QString &message) {
            sendJson(res, QJsonObject { { QStringLiteral("success"), false }, { QStringLiteral("message"), message } });
        };
        if (name.isEmpty())
            return refuse(QStringLiteral("Name is required."));
        if (!looksLikeEmail(email))
            return refuse(QStringLiteral("Email ပုံစံမမှန်ပါ"));
        // Both conditions count: "abc12" is too short, and "abc 12" has six characters but is
        // refused for its space.
        if (password.size() < 6 || password.contains(QLatin1Char(' ')))
            return refuse(QStringLiteral("Password must be at least 6 characters without spaces."));
        // The duplicate test is part of the call that creates the account, so no separate look-up
        // is made beforehand. Success brings no token; the client has to log in afterwards.
        if (m_ctx.accounts.registerAccount(name, email, password) == AccountStore::RegisterResult::EmailTaken)
            return refuse(QStringLiteral("ဤ Email ဖြင့် အကောင့်ရှိပြီးသားဖြစ်ပါသည်။"));
        sendJson(res,
            QJsonObject { { QStringLiteral("success"), true },
                { QStringLiteral("message"), QStringLiteral("အကောင့်ဖွင့်ခြင်း အောင်မြင်ပါသည်။ Login ဝင်ပေးပါ။") } });
    });

    postAuthed(s, "/get/userinfo", [this](const httplib::Request &, httplib::Response &res, const QString &token) {
        QJsonObject user;
        m_ctx.accounts.read(token, [&](const Account &a) { user = userJson(a); });
        sendJson(res,
            QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("token"), token },
                { QStringLiteral("user"), user } });
    });

    postAuthed(
        s, "/pro/v2/saveDevice", [this](const httplib::Request &req, httplib::Response &res, const QString &token) {
            const QString androidid = param(req, "androidid").trimmed();
            QString result;
            QString message;
            // The returns inside this callback leave only the callback. Each path sets result and
            // message first, and the one sendJson below reports them.
            m_ctx.accounts.mutate(token, [&](Account &a) {
                // Compared before the device list is touched, so a request naming another user
                // changes nothing.
                if (param(req, "userid") != a.userid) {
                    result = QStringLiteral("error");
                    message = QStringLiteral("This device information does not belong to the signed-in account.");
                    return;
                }
                // Known devices are looked for before the limit is tested. An account that already
                // has six can therefore register one of them again, which refreshes its type, name
                // and model and keeps its id.
                for (SandboxDevice &d : a.devices) {
                    if (d.androidid == androidid) {
                        d.type = param(req, "type");
                        d.name = param(req, "name");
                        d.model = param(req, "model");
                        result = QStringLiteral("ok");
                        message = QStringLiteral("Device already registered.");
                        return;
                    }
                }
                // Six devices are allowed: with five stored the new one is added as the sixth,
                // with six stored it is refused.
                if (a.devices.size() >= kDeviceLimit) {
                    result = QStringLiteral("limit");
                    message = QStringLiteral("Device အရေအတွက် ပြည့်နေပါသည်။ Device တစ်လုံးကို Logout လုပ်ပြီးမှ ပြန်ကြိုးစားပါ။");
                    return;
                }
                // The device takes the current counter value and the counter moves on, so logging
                // a device out does not free its number for the next one.
                a.devices << SandboxDevice { a.nextDeviceId++, param(req, "type"), param(req, "name"),
                    param(req, "model"), androidid };
                result = QStringLiteral("save");
                message = QStringLiteral("Device saved.");
            });
            sendJson(res, QJsonObject { { QStringLiteral("result"), result }, { QStringLiteral("message"), message } });
        });

    postAuthed(s, "/pro/getDevices", [this](const httplib::Request &, httplib::Response &res, const QString &token) {
        QJsonObject out;
        m_ctx.accounts.read(token, [&](const Account &a) {
            QJsonArray devices;
            for (const SandboxDevice &d : a.devices)
                devices.append(QJsonObject { { QStringLiteral("id"), d.id }, { QStringLiteral("type"), d.type },
                    { QStringLiteral("name"), d.name }, { QStringLiteral("model"), d.model },
                    { QStringLiteral("userid"), a.userid }, { QStringLiteral("androidid"), d.androidid } });
            out.insert(QStringLiteral("devices"), devices);
            // "bind" is the time of the last device logout, in local time without an offset. It is
            // left out until a logout has taken place.
            if (a.lastDeviceLogout.isValid())
                out.insert(QStringLiteral("bind"),
                    a.lastDeviceLogout.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        });
        sendJson(res, out);
    });

    postAuthed(
        s, "/pro/logoutDevices", [this](const httplib::Request &req, httplib::Response &res, const QString &token) {
            int id = 0;
            // When the id cannot be read, the handler ends here without adding an answer of its
            // own or touching the account.
            if (!requireInt(req, res, "id", id))
                return;
            bool ok = false;
            QString message;
            m_ctx.accounts.mutate(token, [&](Account &a) {
                // One moment serves both the comparison and the stored time. The limit is 86400
                // seconds: after a logout at 10:00:00, another is refused at 09:59:59 the next day
                // and accepted at 10:00:00.
                const QDateTime now = QDateTime::currentDateTime();
                const auto it = std::find_if(
                    a.devices.begin(), a.devices.end(), [&](const SandboxDevice &d) { return d.id == id; });
                // An unknown id is reported before the waiting time is considered. Neither refusal
                // changes lastDeviceLogout, so a failed attempt does not start the wait again.
                if (it == a.devices.end()) {
                    message = QStringLiteral("Device not found.");
                } else if (a.lastDeviceLogout.isValid() && a.lastDeviceLogout.secsTo(now) < 24 * 3600) {
                    message = QStringLiteral("၂၄ နာရီအတွင်း Device တစ်လုံးသာ Logout ထွက်ခွင့်ရှိပါသည်။ နောက်မှ ပြန်ကြိုးစားပါ။");
                } else {
                    a.devices.erase(it);
                    a.lastDeviceLogout = now;
                    ok = true;
                    message = QStringLiteral("Device ကို Logout လုပ်ပြီးပါပြီ။");
                }
            });
            sendJson(res, QJsonObject { { QStringLiteral("success"), ok }, { QStringLiteral("message"), message } });
        });

    postAuthed(
        s, "/pro/upload/profile", [this](const httplib::Request &req, httplib::Response &res, const QString &token) {
            QString current;
            // Read first because every refusal below sends the present picture back, which lets
            // the client go on showing it.
            m_ctx.accounts.read(token,
                [&](const Account &a) { current = userJson(a).value(QStringLiteral("profile_image")).toString(); });
            const auto refuse = [&](int status, const QString &message) {
                sendJson(res,
                    QJsonObject { { QStringLiteral("success"), false }, { QStringLiteral("message"), message },
                        { QStringLiteral("profile_image"), current } },
                    status);
            };
            if (!req.has_file("profile"))
                return refuse(422, QStringLiteral("The profile field is required."));
            const httplib::MultipartFormData file = req.get_file_value("profile");
            // The limit is 5242880 bytes for the picture alone. The server accepts request bodies
            // up to 8 MiB, so a picture between the two still gets this message, while a larger
            // body is turned away by the library before the handler runs.
            if (static_cast<qint64>(file.content.size()) > kMaxProfileBytes)
                return refuse(422, QStringLiteral("The picture may not be larger than 5 MB."));
            // The client's file name and bytes are never stored as sent: the picture is decoded,
            // re-encoded as PNG and saved under a name of our own.
            QImage image = QImage::fromData(QByteArray::fromStdString(file.content));
            if (image.isNull())
                return refuse(422, QStringLiteral("The file is not a picture."));
            // Only larger pictures are scaled, with their proportions kept: 1024x768 becomes
            // 512x384, and 300x200 stays as it is.
            if (image.width() > 512 || image.height() > 512)
                image = image.scaled(512, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            QString name;
            QJsonObject user;
            // The name needs the user id, which is at hand only inside the callback, so it is
            // built there and carried out for the store call. The user object is made after
            // profileImage is set, so that the answer holds the new URL.
            m_ctx.accounts.mutate(token, [&](Account &a) {
                // The random number is written as eight hex digits padded with zeros, so 171 gives
                // "000000ab". A new name for each upload also changes the URL, so a cached copy of
                // the old picture is not shown in its place.
                name = QStringLiteral("%1-%2.png")
                           .arg(a.userid)
                           .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
                a.profileImage = name;
                user = userJson(a);
            });
            m_ctx.accounts.storeProfilePicture(name, png);
            sendJson(res,
                QJsonObject { { QStringLiteral("success"), true },
                    { QStringLiteral("message"), QStringLiteral("Profile picture updated.") },
                    { QStringLiteral("profile_image"), user.value(QStringLiteral("profile_image")) } });
        });

    get(s, "/v2/get/mac/update", [this](const httplib::Request &, httplib::Response &res) {
        // A copy taken under the lock, so version, force and show belong to the same record even
        // if it is replaced meanwhile.
        const UpdateRecord u = m_ctx.updateRecord();
        // The change log separates entries with the literal four characters \r\n.
        sendJson(res,
            QJsonObject { { QStringLiteral("macversion"), u.version },
                { QStringLiteral("macdl"), m_ctx.origins.service + QStringLiteral("/pages/download") },
                { QStringLiteral("macstatus"),
                    QStringLiteral("Faster start-up\\r\\nDownloads resume after a restart\\r\\n"
                                   "ဘာသာပြန်စာတန်းများ ပိုမိုကောင်းမွန်လာပါပြီ") },
                { QStringLiteral("macforce"), u.force }, { QStringLiteral("macshow"), u.show } });
    });

    // Registered without a token check, so a client that is not signed in can report errors too.
    post(s, "/log-error", [this](const httplib::Request &req, httplib::Response &res) {
        // A body that is not a JSON object yields an empty object, which is still added to the
        // inbox and answered with success.
        const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
        m_ctx.errorReports.add(report);
        // For the console only; the inbox received the full report. The text is cut to 200
        // characters, then line breaks and runs of spaces become single spaces, which keeps each
        // report on one line.
        const QString message = report.value(QStringLiteral("error_message")).toString().left(200).simplified();
        std::fprintf(stderr, "zentri-sandbox: client error report: %s\n", qPrintable(message));
        sendJson(res, QJsonObject { { QStringLiteral("success"), true } });
    });

    get(s, "/v2/new/get/tutorial", [this](const httplib::Request &, httplib::Response &res) {
        sendJson(res, m_ctx.catalogue.tutorialsJson(m_ctx.origins));
    });
    get(s, "/get/collection", [this](const httplib::Request &, httplib::Response &res) {
        sendJson(res, m_ctx.catalogue.editorCollectionsJson(m_ctx.origins));
    });
}
