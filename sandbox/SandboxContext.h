#pragma once

#include "AccountStore.h"
#include "ArtStudio.h"
#include "Catalogue.h"
#include "ErrorReportInbox.h"
#include "FaultInjector.h"
#include "FieldCipher.h"
#include "MediaLibrary.h"
#include "MysteryBoxLedger.h"
#include "SandboxSettings.h"

#include <QMutex>
#include <QString>

// The update record answered to the client; the admin path can change it at run time.
struct UpdateRecord
{
    QString version;
    int show = 1;
    int force = 0;
};

// Everything the three servers share. Built once before they start; the parts that change
// at run time lock themselves (accounts, faults, pictures) or are guarded here (update).
struct SandboxContext
{
    SandboxContext(const SandboxSettings &s, const QString &dataDir, bool ephemeral)
        : settings(s)
        , catalogue(s.seed, s.catalogueMovies)
        , accounts(ephemeral ? QString() : dataDir + QStringLiteral("/accounts.json"), s.demoEmail, s.demoPassword)
        , media(dataDir)
        , cipher(s.decryptKey)
        , velaCipher(s.velaKey)
        , playlistCipher(s.playlistKey)
        , mysteryBox(ephemeral ? QString() : dataDir + QStringLiteral("/mystery_box.json"))
    {
        update.version = s.macVersion;
        update.show = s.macShow;
        update.force = s.macForce;
    }

    UpdateRecord updateRecord() const
    {
        QMutexLocker lock(&updateMutex);
        return update;
    }
    void setUpdateRecord(const UpdateRecord &u)
    {
        QMutexLocker lock(&updateMutex);
        update = u;
    }

    const SandboxSettings settings;
    const Catalogue catalogue;
    AccountStore accounts;
    ArtStudio art;
    MediaLibrary media;
    FaultInjector faults;
    ErrorReportInbox errorReports;
    const FieldCipher cipher;
    const FieldCipher velaCipher;
    const FieldCipher playlistCipher;
    MysteryBoxLedger mysteryBox;
    Origins origins; // set once the ports are bound, before any request is served
    bool logRequests = false;

private:
    mutable QMutex updateMutex;
    UpdateRecord update;
};
