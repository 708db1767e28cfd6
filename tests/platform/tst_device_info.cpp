/*
 * Checks how a device identity is read and what takes the place of values that cannot be read. The
 * Linux cases lay out a small file tree in a temporary directory and pass its path to
 * LinuxDeviceInfo as the root, so the result depends on the table row and not on the machine. Two
 * more cases cover a source that reports nothing and the real machine, where only non-empty fields
 * can be expected.
 */
#include "platform/DeviceInfo.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// QFile::open does not create directories, so the parents are made first. The file is closed when
// the function returns, so its content is on disk before anything reads it.
void writeFile(const QString &root, const QString &relative, const QByteArray &content)
{
    const QString path = root + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Its query fails each time, so identity() has to fall back and log the error text.
class NoDeviceInfo : public DeviceInfo
{
public:
    std::optional<DeviceIdentity> query(QString *error) const override
    {
        *error = QStringLiteral("no system information");
        return std::nullopt;
    }
};

} // namespace

class TestDeviceInfo : public QObject
{
    Q_OBJECT

private slots:
    void linuxValues_data()
    {
        QTest::addColumn<QByteArray>("machineId");
        QTest::addColumn<QByteArray>("dbusMachineId");
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<QString>("expectedId");
        QTest::addColumn<QString>("expectedModel");

        QTest::newRow("all present") << QByteArray("0123abcd\n") << QByteArray() << QByteArray("LENOVO\n")
                                     << QByteArray("20XW0026GE\n") << "0123abcd"
                                     << "LENOVO 20XW0026GE";
        // The product already starts with the vendor, so the vendor is not put in front again: no
        // "Dell Inc. Dell Inc. XPS 13".
        QTest::newRow("vendor already in product")
            << QByteArray("id1") << QByteArray() << QByteArray("Dell Inc.") << QByteArray("Dell Inc. XPS 13") << "id1"
            << "Dell Inc. XPS 13";
        QTest::newRow("D-Bus machine id as second source")
            << QByteArray() << QByteArray("dbus42\n") << QByteArray() << QByteArray("Standard PC (Q35)") << "dbus42"
            << "Standard PC (Q35)";
        // The placeholder counts as no model, and the vendor alone does not make one: the result
        // is "unknown", not "ASUS".
        QTest::newRow("no machine id, placeholder model") << QByteArray() << QByteArray() << QByteArray("ASUS")
                                                          << QByteArray("System Product Name") << "unknown_linux"
                                                          << "unknown";
        QTest::newRow("no DMI at all") << QByteArray("abc") << QByteArray() << QByteArray() << QByteArray() << "abc"
                                       << "unknown";
    }
    void linuxValues()
    {
        QFETCH(QByteArray, machineId);
        QFETCH(QByteArray, dbusMachineId);
        QFETCH(QByteArray, vendor);
        QFETCH(QByteArray, product);
        QFETCH(QString, expectedId);
        QFETCH(QString, expectedModel);

        QTemporaryDir root;
        // A default-constructed QByteArray is null, so such a row leaves the file out instead of
        // writing an empty one.
        if (!machineId.isNull())
            writeFile(root.path(), QStringLiteral("etc/machine-id"), machineId);
        if (!dbusMachineId.isNull())
            writeFile(root.path(), QStringLiteral("var/lib/dbus/machine-id"), dbusMachineId);
        if (!vendor.isNull())
            writeFile(root.path(), QStringLiteral("sys/class/dmi/id/sys_vendor"), vendor);
        if (!product.isNull())
            writeFile(root.path(), QStringLiteral("sys/class/dmi/id/product_name"), product);

        const LinuxDeviceInfo info(root.path(), QStringLiteral("studio-pc"));
        const DeviceIdentity identity = info.identity();
        QCOMPARE(identity.androidid, expectedId);
        QCOMPARE(identity.type, QStringLiteral("Linux"));
        QCOMPARE(identity.name, QStringLiteral("studio-pc"));
        QCOMPARE(identity.model, expectedModel);
    }

    void unreadablePlatformGivesUnknownEverywhere()
    {
        // Has to come before the call that logs; the test also fails if this warning never
        // appears.
        QTest::ignoreMessage(QtWarningMsg, "Failed to get device info: no system information");
        const DeviceIdentity identity = NoDeviceInfo().identity();
        const QString unknown = QStringLiteral("unknown");
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(identity, (DeviceIdentity { unknown, unknown, unknown, unknown }));
    }

    void thisMachineAnswers()
    {
        // The real machine: whatever it reports, every field is filled.
        const DeviceIdentity identity = DeviceInfo::forThisPlatform()->identity();
        QVERIFY(!identity.androidid.isEmpty());
        QVERIFY(!identity.type.isEmpty());
        QVERIFY(!identity.name.isEmpty());
        QVERIFY(!identity.model.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDeviceInfo)
#include "tst_device_info.moc"
