/*
 * Tests stBcdDateTime, the eight-byte packed-BCD clock. fromBcd and toBcd convert single values,
 * toDateTime turns device bytes into a QDateTime, and fromDateTime goes the other way. A nibble
 * above 9 makes its field read as 0, and a date or time that QDateTime cannot hold makes the whole
 * result invalid, while an out-of-range weekday is ignored. The same bytes at offset 44 of
 * stRadarBoardParam must decode identically.
 */
#include "vzRadarScanner/stbcddatetime.h"
#include "vzRadarScanner/stradarboardparam.h"

#include <QDateTime>
#include <QtTest>
#include <cstring>

// The packed-BCD clock of the radar block: decoding device bytes (bad digits
// included) and encoding the PC's time.
class tst_radarboardparam : public QObject
{
    Q_OBJECT
private slots:
    void bcdValues_data();
    void bcdValues();
    void encode();
    void deviceTime_data();
    void deviceTime();
    void fromDateTime();
};

void tst_radarboardparam::bcdValues_data()
{
    // Each nibble of stored holds one decimal digit, so 0x2024 decodes to 2024.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("decoded");
    QTest::newRow("year") << 0x2024 << 2024;
    QTest::newRow("seconds") << 0x59 << 59;
    QTest::newRow("zero") << 0x00 << 0;
    QTest::newRow("largest") << 0x9999 << 9999;
    // One nibble above 9 makes the whole value 0, not just that digit; 0x20F4 also gives 0.
    QTest::newRow("low digit above 9") << 0x1A << 0;
    QTest::newRow("high digit above 9") << 0xA1 << 0;
    QTest::newRow("year with a bad digit") << 0x20F4 << 0;
    QTest::newRow("all ones") << 0xFFFF << 0;
}

void tst_radarboardparam::bcdValues()
{
    QFETCH(int, stored);
    QFETCH(int, decoded);
    QCOMPARE(stBcdDateTime::fromBcd(quint16(stored)), decoded);
}

void tst_radarboardparam::encode()
{
    QCOMPARE(stBcdDateTime::toBcd(2024), quint16(0x2024));
    QCOMPARE(stBcdDateTime::toBcd(59), quint16(0x59));
    QCOMPARE(stBcdDateTime::toBcd(7), quint16(0x07));
    QCOMPARE(stBcdDateTime::toBcd(0), quint16(0));
    // Negative values encode as 0, and values above 9999 keep their last four digits: 12345
    // becomes 0x2345.
    QCOMPARE(stBcdDateTime::toBcd(-3), quint16(0));
    QCOMPARE(stBcdDateTime::toBcd(12345), quint16(0x2345));
    // Encoding then decoding returns every value from 0 to 9999 unchanged.
    for (int value = 0; value <= 9999; ++value)
        QCOMPARE(stBcdDateTime::fromBcd(stBcdDateTime::toBcd(value)), value);
}

void tst_radarboardparam::deviceTime_data()
{
    // The eight bytes as a device sends them: year (little-endian), month,
    // day, weekday, hour, minute, second.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QDateTime>("expected"); // invalid: no date and time
    const QDateTime none;
    // The year's two bytes come low byte first, so 24 20 reads as 0x2024.
    QTest::newRow("plain") << QByteArray::fromHex("2420031505134559")
                           << QDateTime(QDate(2024, 3, 15), QTime(13, 45, 59), Qt::LocalTime);
    QTest::newRow("weekday ignored") << QByteArray::fromHex("99191231ff235959")
                                     << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::LocalTime);
    QTest::newRow("midnight") << QByteArray::fromHex("2420010101000000")
                              << QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0), Qt::LocalTime);
    // All zero gives month 0 and day 0, which no date has.
    QTest::newRow("all zero") << QByteArray(8, '\0') << none;
    QTest::newRow("month 13") << QByteArray::fromHex("2420131501134559") << none;
    // 0x1A decodes to 0, and month 0 is invalid.
    QTest::newRow("month nibble 0x1A") << QByteArray::fromHex("24201a1501134559") << none;
    QTest::newRow("30 February") << QByteArray::fromHex("2420023001134559") << none;
    QTest::newRow("hour 24") << QByteArray::fromHex("2420031501244559") << none;
    // The bad minute decodes to 0, which is a valid minute, so only that field changes.
    QTest::newRow("minute nibble 0x5A reads as 0") << QByteArray::fromHex("2420031501135a59")
                                                   << QDateTime(QDate(2024, 3, 15), QTime(13, 0, 59), Qt::LocalTime);
    QTest::newRow("second 60") << QByteArray::fromHex("2420031501134560") << none;
    // The year's low byte 0x2a has a nibble above 9, so the year reads as 0 and the date is
    // invalid.
    QTest::newRow("year nibble") << QByteArray::fromHex("2a20031501134559") << none;
}

void tst_radarboardparam::deviceTime()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QDateTime, expected);
    stBcdDateTime time;
    // The struct must be exactly eight bytes for the raw copy to match the device's layout.
    QCOMPARE(bytes.size(), int(sizeof(time)));
    std::memcpy(&time, bytes.constData(), sizeof(time));
    const QDateTime got = time.toDateTime();
    QCOMPARE(got.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(got, expected);
        // Seconds are whole, with no milliseconds.
        QCOMPARE(got.time().msec(), 0);
    }

    // Inside the block the clock sits at byte 44.
    QByteArray block(RADARBOARDPARAM_SIZE, '\0');
    block.replace(44, 8, bytes);
    stRadarBoardParam param;
    std::memcpy(&param, block.constData(), sizeof(param));
    QCOMPARE(param.radarTime.toDateTime(), got);
}

void tst_radarboardparam::fromDateTime()
{
    // 17 March 2024 is a Sunday: weekday 7.
    const QDateTime when(QDate(2024, 3, 17), QTime(23, 59, 7, 500), Qt::LocalTime);
    const stBcdDateTime bcd = stBcdDateTime::fromDateTime(when);
    // 23:59:07.500 encodes as year 0x2024 low byte first, then month 03, day 17, weekday 07, and
    // 23, 59 and 07; the half second is dropped.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&bcd), sizeof(bcd)), QByteArray::fromHex("2420031707235907"));
    // Decoding therefore gives the input time minus its 500 ms.
    QCOMPARE(bcd.toDateTime(), when.addMSecs(-500));

    const stBcdDateTime monday = stBcdDateTime::fromDateTime(when.addDays(1));
    // Monday is weekday 1.
    QCOMPARE(monday.weekday, quint8(1));

    // An invalid QDateTime encodes as eight zero bytes.
    const stBcdDateTime none = stBcdDateTime::fromDateTime(QDateTime());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&none), sizeof(none)), QByteArray(8, '\0'));
}

QTEST_MAIN(tst_radarboardparam)
#include "tst_radarboardparam.moc"
