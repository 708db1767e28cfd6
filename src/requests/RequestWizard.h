#pragma once

#include <QDate>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <functional>
#include <memory>

class MovieRequestController;
class CurrentUser;

// The four steps of a new movie request (kind, name, year, language), their checks, and the
// sending once the user agrees to the conditions. The screen draws the steps and the dialogs
// this announces; every rule lives here.
//
// next(): step 0 needs a kind, and a series is refused (seriesRefused); step 1 needs a name
// that is not blank; step 2 needs a year, and a whole number from the current year on asks
// first (yearNotice; continueAfterYearNotice() goes on); step 3 needs a language, then asks
// for the conditions (conditionsRequested). agree() sends the trimmed texts; the outcome
// arrives as finished(success, message).
class RequestWizard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(QString kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(QString name MEMBER m_name NOTIFY fieldsChanged)
    Q_PROPERTY(QString year MEMBER m_year NOTIFY fieldsChanged)
    Q_PROPERTY(QString language MEMBER m_language NOTIFY fieldsChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)

public:
    using Today = std::function<QDate()>;

    static inline const QString kChooseKind = QStringLiteral("တစ်ခုခု ရွေးချယ်ပေးပါ");
    static inline const QString kNameMissing = QStringLiteral("Movie Name ရေးပေးပါ");
    static inline const QString kYearMissing = QStringLiteral("ခုနှစ် ရေးပေးပါ");
    static inline const QString kLanguageMissing = QStringLiteral("ထုတ်တဲ့နိုင်ငံရေးပေးပါ");
    static inline const QString kSignInFirst = QStringLiteral("Please login first");

    explicit RequestWizard(QObject *parent = nullptr);
    // `sender` may be null when nothing is ever sent (the checks alone).
    RequestWizard(const CurrentUser &user, MovieRequestController *sender, Today today, QObject *parent = nullptr);
    ~RequestWizard() override;

    int currentStep() const { return m_step; }
    static constexpr int stepCount() { return 4; }
    QString kind() const { return m_kind; }
    bool sending() const;

    Q_INVOKABLE void selectKind(const QString &kind);
    Q_INVOKABLE void next();
    // One step back; false on the first step (the screen leaves).
    Q_INVOKABLE bool back();
    Q_INVOKABLE void continueAfterYearNotice();
    Q_INVOKABLE void agree();

signals:
    void currentStepChanged();
    void kindChanged();
    void fieldsChanged();
    void sendingChanged();
    void problem(const QString &message);
    void seriesRefused();
    void yearNotice();
    void conditionsRequested();
    void finished(bool success, const QString &message);

private:
    void advance();
    void submit();

    const CurrentUser &m_user;
    std::unique_ptr<MovieRequestController> m_ownSender;
    MovieRequestController *m_sender = nullptr;
    Today m_today;
    int m_step = 0;
    QString m_kind;
    QString m_name, m_year, m_language;
};
