#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The User-Agent through which every request tells the service who is signed in:
//   "Zentri Movie/<version> (<platform>) User/<e-mail> Plan/<plan>"
// Guests use the guest address and the plan "Guest". When the value cannot be built (no
// version known, the plan does not decipher) the result is "Zentri Movie" alone.
// The service client uses the platform word "Mac"; the built-in players send "MAC".
namespace UserAgent {

enum class Platform { Service, Player };

struct SignedInUser
{
    QString email;
    QString encipheredPlan; // deciphered here with the main key, on every call
};

struct Inputs
{
    QString version; // the application's version, without build number
    QString guestEmail;
    QByteArray decryptKey;
    std::optional<SignedInUser> user;
};

inline const QString kBareValue = QStringLiteral("Zentri Movie");

QString build(Platform platform, const Inputs &inputs);

} // namespace UserAgent
