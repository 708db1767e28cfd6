#pragma once

#include <QGuiApplication>

// The application object. Every event and queued call is delivered through notify(); an
// exception that escapes one is reported as an uncaught error and the program goes on.
class ReportingApplication : public QGuiApplication
{
public:
    ReportingApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
