#pragma once

#include "data/models/TitleRecords.h"
#include "state/RequestController.h"
#include "util/RequestHandle.h"

#include <QVariantList>

class ApiService;

// The hub's announcement banners (getTutorials). The first list that arrives is kept for the
// rest of the run, so reopening the hub shows it at once without a request. A failure is not
// kept: the next TutorialBanners (the next opening of the hub) or retry() asks again.
// Declare one inside the screen: `TutorialBanners { id: banners }`; it starts loading when
// created unless the list is already known.
class TutorialBanners : public RequestController
{
    Q_OBJECT
    QML_ELEMENT
    // One map per banner, in the service's order: id, images (picture URL), title, link, and
    // opensInBrowser (true only for an http or https link).
    Q_PROPERTY(QVariantList banners READ banners NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // True once a list is known (loaded now or earlier in this run).
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY stateChanged)

public:
    explicit TutorialBanners(QObject *parent = nullptr);
    TutorialBanners(ApiService &api, QObject *parent);

    QVariantList banners() const;
    int count() const;
    bool hasAnswer() const;

    // Asks again after a failure; does nothing while loading or once the list is known.
    Q_INVOKABLE void retry();
    // Asks again even when the list is known (the user asked for fresh content); the list
    // kept so far stays until the answer replaces it.
    Q_INVOKABLE void reload();

    // Forgets the list kept for this run (tests start each case from nothing).
    static void forgetKeptList();

private:
    void load();

    ApiService &m_api;
    RequestHandle m_fetch;
};
