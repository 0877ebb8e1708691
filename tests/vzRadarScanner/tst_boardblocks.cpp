#include "vzRadarScanner/stmaintenanceboardparam.h"
#include "vzRadarScanner/stvortaboardparam.h"
#include "vzRadarScanner/vzboardblock.h"

#include <QTextCodec>
#include <QtTest>
#include <cstring>

// The texts of the control-unit and maintenance board blocks: read up to the
// first NUL and never past the field, written cut on a character boundary
// with the field's tail kept.
class tst_boardblocks : public QObject
{
    Q_OBJECT
private slots:
    void readText_data();
    void readText();
    void writeText_data();
    void writeText();
    void lightBoardVersion();
    void simSerial_data();
    void simSerial();
    void seal_data();
    void seal();
};

namespace {

QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

} // namespace

void tst_boardblocks::readText_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the 40 bytes of the field
    QTest::addColumn<QString>("text");
    QTest::newRow("zero-terminated, tail ignored")
        << (QByteArray("ntp.example\0garbage", 19) + QByteArray(21, 'x')) << "ntp.example";
    QTest::newRow("40 bytes without a NUL") << QByteArray(40, 'a') << QString(40, 'a');
    QTest::newRow("GBK") << (gbk(QStringLiteral("平台一号")) + QByteArray(32, '\0')) << QStringLiteral("平台一号");
    QTest::newRow("empty") << QByteArray(40, '\0') << QString();
}

void tst_boardblocks::readText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(bytes.size(), VORTA_TEXT_SIZE);
    // The block's next field follows at once: it must not leak into the text.
    stVortaBoardParam block;
    std::memset(&block, 'Z', sizeof(block));
    std::memcpy(block.platformMainAddress, bytes.constData(), VORTA_TEXT_SIZE);
    QCOMPARE(stVortaBoardParam::readText(block.platformMainAddress), text);
}

void tst_boardblocks::writeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored"); // bytes from the start of the field, NUL included
    const QString longText = QString(60, 'w');
    QTest::newRow("60 characters: 39 bytes and a NUL") << longText << (longText.left(39).toLatin1() + '\0');
    QTest::newRow("short: the tail after its NUL is kept") << "abc" << QByteArray("abc\0", 4);
    // 20 Chinese characters are 40 GBK bytes: 19 of them fit before the NUL.
    const QString chinese = QString(20, QChar(0x5E73)); // 平
    QTest::newRow("cut between characters") << chinese << (gbk(chinese.left(19)) + '\0');
    QTest::newRow("one byte then two-byte characters")
        << (QStringLiteral("a") + chinese) << (gbk(QStringLiteral("a") + chinese.left(19)) + '\0');
    QTest::newRow("empty") << QString() << QByteArray(1, '\0');
}

void tst_boardblocks::writeText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    stVortaBoardParam block;
    std::memset(&block, 0x5A, sizeof(block));
    const QByteArray before(reinterpret_cast<const char *>(&block), sizeof(block));
    stVortaBoardParam::writeText(block.ntpServerAddress, text);

    QByteArray expected = before;
    expected.replace(136, stored.size(), stored);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&block), sizeof(block)).toHex(' '), expected.toHex(' '));
    QVERIFY(stored.size() <= VORTA_TEXT_SIZE);
    QCOMPARE(stVortaBoardParam::readText(block.ntpServerAddress), QTextCodec::codecForName("GBK")->toUnicode(stored.chopped(1)));
}

void tst_boardblocks::lightBoardVersion()
{
    stVortaBoardParam block {};
    const quint8 version[8] = {0x00, 0x01, 0x0A, 0x10, 0xFF, 0x7F, 0x09, 0xAB};
    std::memcpy(block.lightBoardVersion, version, 8);
    QCOMPARE(block.lightBoardVersionText(), QStringLiteral("0.1.a.10.ff.7f.9.ab"));
}

void tst_boardblocks::simSerial_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the 63 bytes from offset 28
    QTest::addColumn<QString>("text");
    QTest::newRow("zero-terminated") << (QByteArray("89860012345678901234", 20) + QByteArray(43, '\0'))
                                     << "89860012345678901234";
    QTest::newRow("no NUL up to byte 90") << QByteArray(63, '7') << QString(63, '7');
    QTest::newRow("UTF-8") << (QStringLiteral("卡1").toUtf8() + QByteArray(59, '\0')) << QStringLiteral("卡1");
}

void tst_boardblocks::simSerial()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(bytes.size(), MAINTENANCE_SIM_SERIAL_SIZE);
    stMaintenanceBoardParam block;
    std::memset(&block, 'C', sizeof(block)); // the checksum byte 91 is no text
    std::memcpy(block.simSerial, bytes.constData(), size_t(bytes.size()));
    QCOMPARE(block.simSerialText(), text);
}

// Sealing sets the command byte and the checksum of the block's kind and
// nothing else; the check of a read block follows the same rule.
void tst_boardblocks::seal_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("checksumAt");
    QTest::addColumn<int>("summed");
    QTest::newRow("radar") << int(BOARD_RADAR) << 92 << 91 << 88;
    QTest::newRow("control unit") << int(BOARD_VORTA) << 324 << 320 << 320;
    QTest::newRow("maintenance") << int(BOARD_MAINTENANCE) << 92 << 91 << 88;
}

void tst_boardblocks::seal()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    QFETCH(int, checksumAt);
    QFETCH(int, summed);
    const VzBoardBlock::Rule *rule = VzBoardBlock::rule(BoardKind(kind));
    QVERIFY(rule);
    QCOMPARE(rule->size, size);
    QCOMPARE(int(rule->getCmd), 0x01);

    QByteArray block(size, '\0');
    for (int i = 0; i < size; ++i)
        block[i] = char(i * 7 + 3);
    const QByteArray before = block;
    VzBoardBlock::seal(BoardKind(kind), block.data(), 0x21);

    quint32 sum = 0;
    for (int i = 0; i < summed; ++i)
        sum += quint8(block.at(i));
    QCOMPARE(quint8(block.at(4)), quint8(0x21));
    QCOMPARE(quint8(block.at(checksumAt)), quint8(sum));
    for (int i = 0; i < size; ++i) {
        if (i != 4 && i != checksumAt)
            QCOMPARE(block.at(i), before.at(i));
    }
    QVERIFY(VzBoardBlock::checksumHolds(*rule, block.constData()));
    if (summed < checksumAt) { // bytes between the sum and the checksum are not covered
        block[summed] = char(block.at(summed) + 1);
        QVERIFY(VzBoardBlock::checksumHolds(*rule, block.constData()));
    }
    block[5] = char(block.at(5) + 1);
    QVERIFY(!VzBoardBlock::checksumHolds(*rule, block.constData()));
}

QTEST_MAIN(tst_boardblocks)
#include "tst_boardblocks.moc"
