#include "app/vzipvalidator.h"

#include <QtTest>

class tst_ipvalidator : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
};

void tst_ipvalidator::rules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ipv4");
    QTest::addColumn<bool>("ipv6");
    QTest::addColumn<bool>("any");

    QTest::newRow("dotted") << "192.168.1.1" << true << false << true;
    QTest::newRow("two dots in a row") << "192.168..1.1" << true << false << true;
    QTest::newRow("leading zero") << "192.168.01.1" << false << false << false;
    QTest::newRow("single zero") << "0.0.0.0" << true << false << true;
    QTest::newRow("256") << "192.168.1.256" << false << false << false;
    QTest::newRow("three parts") << "192.168.1" << false << false << false;
    QTest::newRow("four digits") << "1921.1.1.1" << false << false << false;
    QTest::newRow("sign") << "+1.1.1.1" << false << false << false;
    QTest::newRow("empty") << "" << false << true << true;
    QTest::newRow("two colons") << "::" << false << true << true;
    QTest::newRow("fe80::1") << "fe80::1" << false << true << true;
    QTest::newRow("full") << "2001:0db8:85a3:0000:0000:8a2e:0370:7334" << false << true << true;
    QTest::newRow("five hex digits") << "fe80::12345" << false << false << false;
    QTest::newRow("not hex") << "g::1" << false << false << false;
    QTest::newRow("space") << "fe80:: 1" << false << false << false;
}

void tst_ipvalidator::rules()
{
    QFETCH(QString, text);
    QFETCH(bool, ipv4);
    QFETCH(bool, ipv6);
    QFETCH(bool, any);
    QCOMPARE(VzIpValidator::isValidIpv4(text), ipv4);
    QCOMPARE(VzIpValidator::isValidIpv6(text), ipv6);
    QCOMPARE(VzIpValidator::isValidIp(text), any);
}

QTEST_MAIN(tst_ipvalidator)
#include "tst_ipvalidator.moc"
