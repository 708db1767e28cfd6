#include "util/FieldValidators.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &emailPattern()
{
    // Local part: dot-separated runs of characters that are not <>()[]\.,;:@" or white
    // space, or a double-quoted string. Domain: a bracketed IPv4 address, or ASCII labels
    // of letters, digits and hyphens ending in a label of at least two letters.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?:[^<>()\[\]\\.,;:\s@"]+(?:\.[^<>()\[\]\\.,;:\s@"]+)*|".+")@)"
                       R"((?:\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\]|(?:[a-zA-Z0-9-]+\.)+[a-zA-Z]{2,})$)"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

const QString kEmailMessage = QStringLiteral("Email ပုံစံမမှန်ပါ");
const QString kEmailRequiredMessage = QStringLiteral("ကျေးဇူးပြု၍ Email ဖြည့်ပါ");

// An empty field is a missing address, not a malformed one.
QString emailError(const QString &checked, const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return kEmailRequiredMessage;
    return FieldValidators::isEmail(checked) ? QString() : kEmailMessage;
}

} // namespace

bool FieldValidators::isEmail(const QString &text)
{
    return emailPattern().match(text).hasMatch();
}

QString FieldValidators::loginEmailError(const QString &text)
{
    return emailError(text.trimmed(), text);
}

QString FieldValidators::registerEmailError(const QString &text)
{
    return emailError(text, text);
}

QString FieldValidators::passwordError(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("ကျေးဇူးပြု၍ Password ဖြည့်ပါ");
    if (text.contains(QLatin1Char(' ')))
        return QStringLiteral("Password တွင် space မပါရပါ");
    return {};
}

QString FieldValidators::nameError(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("ကျေးဇူးပြု၍ အမည်ဖြည့်ပါ") : QString();
}

QString FieldValidators::confirmationError(const QString &confirmation, const QString &password)
{
    return confirmation == password ? QString() : QStringLiteral("Password များ တူညီမှုမရှိပါ");
}
