#pragma once

#include <QByteArray>
#include <QObject>
#include <QQmlEngine>
#include <QString>

class SnackbarBus;

// Deciphers a stream link at the moment the user picks the player. A link that does not
// decipher shows the screen's failure snackbar (`failureTitle`, `failurePrefix` + the
// friendly text) and yields "", so the caller simply stops.
class StreamLinkDecipher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString failureTitle MEMBER m_failureTitle NOTIFY failureTextChanged)
    Q_PROPERTY(QString failurePrefix MEMBER m_failurePrefix NOTIFY failureTextChanged)

public:
    explicit StreamLinkDecipher(QObject *parent = nullptr);
    StreamLinkDecipher(QByteArray key, QByteArray velaKey, SnackbarBus &snackbars, QObject *parent);

    // Live links, TV links and their labels.
    Q_INVOKABLE QString decrypt(const QString &enciphered);
    // Football replays and highlights.
    Q_INVOKABLE QString decryptVela(const QString &enciphered);

signals:
    void failureTextChanged();

private:
    QString decipher(const QString &enciphered, const QByteArray &key);

    QByteArray m_key;
    QByteArray m_velaKey;
    SnackbarBus &m_snackbars;
    QString m_failureTitle = QStringLiteral("Error");
    QString m_failurePrefix = QStringLiteral("An error occurred: ");
};
