/*
 * Pins down the messages FieldValidators gives for the email, password, confirmation and name
 * fields, where an empty string means the input is accepted. The email rows run through both the
 * login and the registration check, which differ in how they treat surrounding blanks. The texts
 * are compared word for word, so a changed message in the validators has to be changed here too.
 */
#include "util/FieldValidators.h"

#include <QtTest>

class TestFieldValidators : public QObject
{
    Q_OBJECT

private slots:
    void emailRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("login"); // accepted on the login screen (trimmed)
        QTest::addColumn<bool>("registration"); // accepted on the registration screen (as typed)

        QTest::newRow("plain") << "mg.mg@example.com" << true << true;
        // The one row where the two screens disagree: login drops the blanks before checking,
        // registration checks the text as typed and refuses it.
        QTest::newRow("surrounding blanks") << "  mg@example.com \t" << true << false;
        QTest::newRow("no at sign") << "mg.example.com" << false << false;
        QTest::newRow("two at signs") << "a@b@example.com" << false << false;
        // A blank or a second "@" in the local part is refused here but accepted further down,
        // where the local part stands in quotes.
        QTest::newRow("blank inside local part") << "mg mg@example.com" << false << false;
        QTest::newRow("leading dot") << ".mg@example.com" << false << false;
        QTest::newRow("double dot") << "mg..mg@example.com" << false << false;
        QTest::newRow("trailing dot in local part") << "mg.@example.com" << false << false;
        QTest::newRow("comma") << "m,g@example.com" << false << false;
        QTest::newRow("bracket") << "m[g@example.com" << false << false;
        QTest::newRow("plus and hyphen") << "mg+movies-1@example.com" << true << true;
        // Letters outside ASCII are accepted before the "@" but not in the domain; see "non-ASCII
        // domain".
        QTest::newRow("non-ASCII local part") << "မောင်@example.com" << true << true;
        QTest::newRow("quoted local part") << "\"mg mg\"@example.com" << true << true;
        QTest::newRow("quoted with at sign") << "\"a@b\"@example.com" << true << true;
        // Quotes must hold at least one character.
        QTest::newRow("empty quotes") << "\"\"@example.com" << false << false;
        QTest::newRow("bracketed IPv4") << "mg@[192.168.1.20]" << true << true;
        // A bare address is refused like a host name whose final label is not made of letters:
        // here that label is "20". The same digits pass in brackets.
        QTest::newRow("IPv4 without brackets") << "mg@192.168.1.20" << false << false;
        // Each part of a bracketed address has at most three digits, and "1921" has four.
        QTest::newRow("IPv4 four digits") << "mg@[1921.168.1.20]" << false << false;
        QTest::newRow("IPv4 three parts") << "mg@[192.168.1]" << false << false;
        // The final label needs two letters or more: "c" fails, "mm" passes, and "c0m" fails for
        // its digit.
        QTest::newRow("one-letter final label") << "mg@example.c" << false << false;
        QTest::newRow("two-letter final label") << "mg@example.mm" << true << true;
        QTest::newRow("digit in final label") << "mg@example.c0m" << false << false;
        QTest::newRow("no dot in domain") << "mg@localhost" << false << false;
        QTest::newRow("hyphenated subdomains") << "mg@mail-1.my-host.co.uk" << true << true;
        QTest::newRow("non-ASCII domain") << "mg@ဥပမာ.com" << false << false;
        QTest::newRow("underscore in domain") << "mg@my_host.com" << false << false;
        // Trimming cannot rescue this one, since the extra text is not blank; the whole input must
        // be the address.
        QTest::newRow("text after address") << "mg@example.com x" << false << false;
    }
    void emailRules()
    {
        QFETCH(QString, text);
        QFETCH(bool, login);
        QFETCH(bool, registration);
        const QString message = QStringLiteral("Email ပုံစံမမှန်ပါ");
        // Every format error gives the same message, so the row name is what tells which rule
        // broke. QCOMPARE returns on a mismatch, so the registration check is not reached when the
        // login check fails.
        QCOMPARE(FieldValidators::loginEmailError(text), login ? QString() : message);
        QCOMPARE(FieldValidators::registerEmailError(text), registration ? QString() : message);
    }

    void emptyEmailIsRequired_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        // Blanks alone count as empty on both screens, even though registration does not trim
        // before its format check. The user is asked to fill in the field instead of being told
        // the format is wrong.
        QTest::newRow("blanks only") << "  \t ";
    }
    void emptyEmailIsRequired()
    {
        QFETCH(QString, text);
        const QString required = QStringLiteral("ကျေးဇူးပြု၍ Email ဖြည့်ပါ");
        QCOMPARE(FieldValidators::loginEmailError(text), required);
        QCOMPARE(FieldValidators::registerEmailError(text), required);
    }

    void passwordAndConfirmation_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("passwordMessage");
        QTest::addColumn<QString>("confirmationMessage");

        const QString empty = QStringLiteral("ကျေးဇူးပြု၍ Password ဖြည့်ပါ");
        const QString space = QStringLiteral("Password တွင် space မပါရပါ");
        const QString differ = QStringLiteral("Password များ တူညီမှုမရှိပါ");
        QTest::newRow("good") << "Secret#1"
                              << "Secret#1" << QString() << QString();
        // Two empty fields are equal, so the confirmation stays silent and only the password field
        // reports the problem.
        QTest::newRow("empty") << ""
                               << "" << empty << QString();
        QTest::newRow("space inside") << "two words"
                                      << "two words" << space << QString();
        QTest::newRow("leading space, never trimmed") << " secret"
                                                      << " secret" << space << QString();
        // A password is not trimmed, so a single space is reported as a space and not as an empty
        // field.
        QTest::newRow("only a space") << " "
                                      << " " << space << QString();
        QTest::newRow("case-only difference") << "Secret"
                                              << "secret" << QString() << differ;
        // The confirmation is only compared, never checked for spaces: "secret " gives the message
        // about a difference.
        QTest::newRow("confirmation with trailing blank") << "secret"
                                                          << "secret " << QString() << differ;
        QTest::newRow("Burmese password") << "လျှို့ဝှက်"
                                          << "လျှို့ဝှက်" << QString() << QString();
    }
    void passwordAndConfirmation()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, passwordMessage);
        QFETCH(QString, confirmationMessage);
        QCOMPARE(FieldValidators::passwordError(password), passwordMessage);
        // The confirmation goes first and the password second.
        QCOMPARE(FieldValidators::confirmationError(confirmation, password), confirmationMessage);
    }

    void nameIsTrimmed()
    {
        const QString message = QStringLiteral("ကျေးဇူးပြု၍ အမည်ဖြည့်ပါ");
        QCOMPARE(FieldValidators::nameError(QString()), message);
        QCOMPARE(FieldValidators::nameError(QStringLiteral(" \t ")), message);
        // Blanks around a real name are no error; the two cases above fail because nothing is left
        // after trimming.
        QCOMPARE(FieldValidators::nameError(QStringLiteral(" မောင်မောင် ")), QString());
    }
};

QTEST_GUILESS_MAIN(TestFieldValidators)
#include "tst_field_validators.moc"
