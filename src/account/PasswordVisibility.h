#pragma once

#include <QObject>
#include <QQmlEngine>

// Whether each password field shows its text. Starts hidden and is remembered for the run,
// so a screen opened again shows its fields as the user left them.
class PasswordVisibility : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loginPasswordVisible MEMBER m_loginPasswordVisible NOTIFY loginPasswordVisibleChanged)
    Q_PROPERTY(bool passwordVisible MEMBER m_passwordVisible NOTIFY passwordVisibleChanged)
    Q_PROPERTY(bool confirmPasswordVisible MEMBER m_confirmPasswordVisible NOTIFY confirmPasswordVisibleChanged)

public:
    using QObject::QObject;

signals:
    void loginPasswordVisibleChanged();
    void passwordVisibleChanged();
    void confirmPasswordVisibleChanged();

private:
    bool m_loginPasswordVisible = false;
    bool m_passwordVisible = false;
    bool m_confirmPasswordVisible = false;
};
