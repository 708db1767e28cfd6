#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Resolves the Authorization header for the player's service calls: the token a caller
// set explicitly, otherwise the signed-in user's stored token. `done` gets "Bearer " +
// token, or an empty text when nobody is signed in; it runs only while `context` lives.
void withPlayerAuthorization(const QString &explicitToken, QObject *context,
                             std::function<void(const QString &authorization)> done);
