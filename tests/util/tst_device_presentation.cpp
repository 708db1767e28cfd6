/*
 * Checks by table how raw device names, models and types become titles, detail lines, icons and
 * pictures, and how raw date texts become two display formats. Qt Test runs each test slot once
 * for every row added by the slot of the same name ending in _data. Columns are fetched by name,
 * so name and type must agree in both slots. The class has no fields, so rows do not depend on one
 * another or on their order.
 */
#include "util/BindDateFormat.h"
#include "util/DeviceModelNames.h"
#include "util/DevicePresentation.h"

#include <QtTest>

class TestDevicePresentation : public QObject
{
    Q_OBJECT

private slots:
    void modelNames_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::newRow("iPhone X Global") << "iPhone10,3"
                                         << "iPhone X Global";
        QTest::newRow("SE 2nd Gen") << "iPhone12,8"
                                    << "iPhone SE 2nd Gen";
        // The number in the identifier is not the one in the name: iPhone14,2 is a 13 Pro and
        // iPhone14,5 a 13, so the whole identifier has to match.
        QTest::newRow("13 Pro") << "iPhone14,2"
                                << "iPhone 13 Pro";
        QTest::newRow("13") << "iPhone14,5"
                            << "iPhone 13";
        QTest::newRow("16e") << "iPhone17,5"
                             << "iPhone 16e";
        QTest::newRow("iPad new revision") << "iPad2,4"
                                           << "2nd Gen iPad New Revision";
        // iPad2,4 and iPad2,5 are neighbours but belong to different product lines, so the part
        // before the comma is not enough to go by.
        QTest::newRow("iPad mini") << "iPad2,5"
                                   << "iPad mini";
        QTest::newRow("iPad Air") << "iPad4,1"
                                  << "iPad Air (WiFi)";
        QTest::newRow("last key") << "iPad16,6"
                                  << "iPad Pro 13 inch 7th Gen (WiFi+Cellular)";
        // An identifier without an entry comes back as given, not as an empty text.
        QTest::newRow("unknown identifier unchanged") << "iPhone99,1"
                                                      << "iPhone99,1";
        QTest::newRow("a Mac unchanged") << "MacBookPro18,3"
                                         << "MacBookPro18,3";
        QTest::newRow("case matters") << "iphone14,5"
                                      << "iphone14,5";
    }
    void modelNames()
    {
        QFETCH(QString, model);
        QFETCH(QString, name);
        QCOMPARE(getDeviceModelName(model), name);
        // Pins the size of the name table: adding or removing a model means changing this number
        // too.
        QCOMPARE(deviceModelNameCount(), 138);
    }

    void naming_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("model");
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("icon");

        // The name "unknown" counts as no name, so the title comes from the model. The details
        // then hold just the type and do not repeat the model.
        QTest::newRow("unknown name, iPhone model")
            << QVariant("unknown") << QVariant("iPhone14,5") << QVariant("iOS") << "iPhone 13"
            << "iOS"
            << "smartphone";
        // This type holds the word Android as well as TV, and the TV icon has to win.
        QTest::newRow("Android TV: tv before phone")
            << QVariant("Living room") << QVariant("SHIELD") << QVariant("Android TV") << "Living room"
            << "SHIELD | Android TV"
            << "tv";
        // A given name is kept as the title, which leaves model and type for the details, joined
        // by " | ".
        QTest::newRow("Mac with name") << QVariant("Mg's MacBook") << QVariant("MacBookPro18,3") << QVariant("Mac")
                                       << "Mg's MacBook"
                                       << "MacBookPro18,3 | Mac"
                                       << "computer";
        // "Unknown" is recognised in any case and with blanks around it. With name and model both
        // gone the title falls back to the type, shown as "Windows" for the raw "Window", and the
        // details stay empty instead of repeating it.
        QTest::newRow("unknown model dropped")
            << QVariant("UNKNOWN") << QVariant(" Unknown ") << QVariant("Window") << "Windows"
            << ""
            << "computer";
        // An invalid QVariant gives an empty text, so this row reaches the last fallback for the
        // title and the icon.
        QTest::newRow("nothing known") << QVariant() << QVariant() << QVariant() << "Unknown device"
                                       << ""
                                       << "devices";
        // A name of blanks counts as none, and the model is trimmed before the lookup, or "
        // iPad13,18 " would not be found.
        QTest::newRow("blanks trimmed") << QVariant("  ") << QVariant(" iPad13,18 ") << QVariant(" Tablet ")
                                        << "iPad 10th Gen"
                                        << "Tablet"
                                        << "tablet_mac";
        // Model and type read the same, so the details show the text once, not "Phone | Phone".
        QTest::newRow("type equal to model")
            << QVariant("Phone A") << QVariant("Phone") << QVariant("Phone") << "Phone A"
            << "Phone"
            << "smartphone";
        // The type is shown under a friendlier name, and gets the TV icon although the raw text
        // does not contain "TV".
        QTest::newRow("Tizen") << QVariant("Samsung") << QVariant("UA55") << QVariant("Tizen") << "Samsung"
                               << "UA55 | Samsung TV"
                               << "tv";
        // Without a model the type stands alone, with no separator before it.
        QTest::newRow("web") << QVariant("Browser") << QVariant() << QVariant("Web") << "Browser"
                             << "Web browser"
                             << "computer";
        QTest::newRow("Windows named, not the raw type")
            << QVariant("Office") << QVariant("HP 840") << QVariant("Window") << "Office"
            << "HP 840 | Windows"
            << "computer";
        // Linux gets the same general icon as a device of no known type.
        QTest::newRow("Linux computer") << QVariant("desk") << QVariant("LENOVO 20XW") << QVariant("Linux") << "desk"
                                        << "LENOVO 20XW | Linux"
                                        << "devices";
    }
    void naming()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, model);
        QFETCH(QVariant, type);
        QFETCH(QString, title);
        QFETCH(QString, details);
        QFETCH(QString, icon);
        // A missing text counts as empty.
        QCOMPARE(DevicePresentation::deviceTitle(name.toString(), model.toString(), type.toString()), title);
        QCOMPARE(DevicePresentation::deviceDetails(name.toString(), model.toString(), type.toString()), details);
        // Takes the type first and then the model, unlike the two calls above. All are QStrings,
        // so swapped arguments would still compile.
        QCOMPARE(DevicePresentation::deviceIcon(type.toString(), model.toString()), icon);
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("Mac") << "Mac"
                             << "mac.png";
        QTest::newRow("Window") << "Window"
                                << "window.png";
        QTest::newRow("Phone") << "Phone"
                               << "phone.png";
        QTest::newRow("iOS") << "iOS"
                             << "ios.png";
        QTest::newRow("tvOS") << "tvOS"
                              << "tvOS.png";
        // TV has a picture of its own; tv.png is the fallback for a type that matches nothing.
        QTest::newRow("TV") << "TV"
                            << "tv_device.png";
        QTest::newRow("Tablet") << "Tablet"
                                << "tablet.png";
        QTest::newRow("Tizen") << "Tizen"
                               << "tizen.png";
        QTest::newRow("Web") << "Web"
                             << "lg.png";
        QTest::newRow("NextGen Tv") << "NextGen Tv"
                                    << "nextgen_tv.png";
        // "mac" does not match "Mac" and gets the fallback picture.
        QTest::newRow("case-sensitive") << "mac"
                                        << "tv.png";
        QTest::newRow("none") << ""
                              << "tv.png";
    }
    void pictures()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        const QString url = DevicePresentation::getDeviceImage(type);
        QCOMPARE(url, QStringLiteral("qrc:/assets/images/") + file);
        // QFile opens resources as ":/...", not "qrc:/...", so the first three letters are cut
        // off.
        QVERIFY2(QFile::exists(url.mid(3)), qPrintable(url)); // the picture ships in the binary
    }

    // The two formats differ in more than the length of the month: formatDate also reads
    // day-month-year texts, while formatBindDate reads ISO forms and returns those texts as they
    // came.
    void dates_data()
    {
        QTest::addColumn<QString>("bind");
        QTest::addColumn<QString>("profile"); // formatDate
        QTest::addColumn<QString>("dialog"); // formatBindDate

        QTest::newRow("ISO date") << "2025-03-05"
                                  << "5 Mar 2025"
                                  << "5 March 2025";
        QTest::newRow("ISO date-time") << "2025-12-01T10:20:30"
                                       << "1 Dec 2025"
                                       << "1 December 2025";
        // A time without an offset keeps its written day, even one second before midnight.
        QTest::newRow("ISO with blank") << "2025-07-31 23:59:59"
                                        << "31 Jul 2025"
                                        << "31 July 2025";
        // 23:30 at five hours behind UTC is 04:30 UTC on the next day, so 5 March becomes 6 March.
        QTest::newRow("ISO with offset counts in UTC") << "2025-03-05T23:30:00-05:00"
                                                       << "6 Mar 2025"
                                                       << "6 March 2025";
        QTest::newRow("ISO Z with milliseconds") << "2024-02-29T08:00:00.250Z"
                                                 << "29 Feb 2024"
                                                 << "29 February 2024";
        // The day comes first: 05-03 is 5 March, not 3 May. formatBindDate keeps the whole text,
        // time included.
        QTest::newRow("day-month-year with time") << "05-03-2025 14:22"
                                                  << "5 Mar 2025"
                                                  << "05-03-2025 14:22";
        // formatDate accepts single digits and outer blanks; formatBindDate returns even the
        // blanks untouched.
        QTest::newRow("day-month-year padded") << "  5-3-2025  "
                                               << "5 Mar 2025"
                                               << "  5-3-2025  ";
        // The day must not roll over to 3 March: a date that does not exist is shown as written.
        QTest::newRow("impossible date") << "31-02-2025"
                                         << "31-02-2025"
                                         << "31-02-2025";
        QTest::newRow("words") << "yesterday"
                               << "yesterday"
                               << "yesterday";
        // An empty text stays empty; no placeholder takes its place.
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void dates()
    {
        QFETCH(QString, bind);
        QFETCH(QString, profile);
        QFETCH(QString, dialog);
        QCOMPARE(BindDateFormat::formatDate(bind), profile);
        QCOMPARE(BindDateFormat::formatBindDate(bind), dialog);
    }
};

// These functions need no window system, so the test runs on a plain QCoreApplication and works
// without a display.
QTEST_GUILESS_MAIN(TestDevicePresentation)
#include "tst_device_presentation.moc"
