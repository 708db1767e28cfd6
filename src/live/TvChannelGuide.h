#pragma once

#include "data/models/LibraryRecords.h"
#include "live/TvChannelSections.h"
#include "platform/SignedInApi.h"
#include "state/RequestController.h"
#include "util/RequestHandle.h"

#include <QVariantList>

class ApiService;
class Preferences;

// The TV screen's state: the channel list (fetched when created and on reload()), the
// recently opened channels, the search text, and the rows they make. A row is
// { name, title, channels }; a channel is the record under the service's JSON keys.
class TvChannelGuide : public RequestController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int channelCount READ channelCount NOTIFY rowsChanged)
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY rowsChanged)
    // The failure as the screen words it.
    Q_PROPERTY(QString failureText READ failureText NOTIFY stateChanged)

public:
    static inline const QString kNoTokenText = QStringLiteral("Login ပြန်ဝင်ပေးပါ။");
    static inline const QString kFailureFallback = QStringLiteral("TV Channel များ ရယူ၍မရသေးပါ။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။");

    explicit TvChannelGuide(QObject *parent = nullptr);
    TvChannelGuide(ApiService &api, TokenStore &tokens, Preferences &preferences, QObject *parent);

    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);
    QVariantList rows() const { return m_rows; }
    int channelCount() const { return int(m_channels.size()); }
    bool hasAnswer() const { return m_hasAnswer; }
    QString failureText() const;
    const QList<qint64> &recentIds() const { return m_recents.ids(); }

    Q_INVOKABLE void reload();
    // Puts the channel first among the recent ones; the rows follow at once.
    Q_INVOKABLE void addRecent(qint64 id);
    Q_INVOKABLE void removeRecent(qint64 id);

signals:
    void rowsChanged();

private:
    void rebuildRows();

    SignedInApi m_signedIn;
    RecentTvChannels m_recents;
    QList<TvChannel> m_channels;
    QString m_searchQuery;
    QVariantList m_rows;
    bool m_hasAnswer = false;
    RequestHandle m_fetch;
};
