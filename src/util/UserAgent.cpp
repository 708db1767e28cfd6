/*
 * Assembles the User-Agent from its inputs alone, falling back to the bare value before any
 * partial text is built.
 */
#include "util/UserAgent.h"

#include "util/Encrypter.h"

QString UserAgent::build(Platform platform, const Inputs &inputs)
{
    if (inputs.version.isEmpty())
        return kBareValue;
    QString email = inputs.guestEmail;
    QString plan = QStringLiteral("Guest");
    if (inputs.user) {
        const DecryptResult deciphered = Encrypter::decryptWithKey(inputs.user->encipheredPlan, inputs.decryptKey);
        if (!deciphered)
            return kBareValue;
        email = inputs.user->email;
        plan = deciphered.value();
    }
    const QString word = platform == Platform::Service ? QStringLiteral("Mac") : QStringLiteral("MAC");
    // One arg call fills the four places together, so a "%1" inside the e-mail or plan stays plain
    // text.
    return QStringLiteral("Zentri Movie/%1 (%2) User/%3 Plan/%4").arg(inputs.version, word, email, plan);
}
