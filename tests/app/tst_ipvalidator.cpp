/*
 * Table-driven checks of the static helpers of VzIpValidator. rules() sends each text through the
 * IPv4, IPv6 and either-family checks and compares all three answers with its row. ipv6Settings()
 * passes an address, prefix and gateway triple to checkIpv6 and compares the one fault code it
 * returns. The rows pin accepted and refused forms one at a time, and the last settings rows fix
 * which fault is reported when several fields are bad.
 */
#include "app/vzipvalidator.h"

#include <QtTest>

class tst_ipvalidator : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void ipv6Settings_data();
    void ipv6Settings();
};

void tst_ipvalidator::rules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ipv4");
    QTest::addColumn<bool>("ipv6");
    // In every row any is true exactly when ipv4 or ipv6 is, so for these inputs isValidIp answers
    // as the union of the two family checks.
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
    // The rest of this text is well formed, so the only thing refused is the five-digit group.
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
    // The same text goes through all three checks, so a row fails if any one answer differs from
    // its column.
    QCOMPARE(VzIpValidator::isValidIpv4(text), ipv4);
    QCOMPARE(VzIpValidator::isValidIpv6(text), ipv6);
    QCOMPARE(VzIpValidator::isValidIp(text), any);
}

void tst_ipvalidator::ipv6Settings_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("gateway");
    // checkIpv6's result is cast to int and compared with one of the four constants taken below.
    QTest::addColumn<int>("fault");

    // Copied into short locals so the rows stay readable; usable is the result when no field is
    // refused.
    const int usable = VzIpValidator::IPV6_USABLE;
    const int address = VzIpValidator::IPV6_BAD_ADDRESS;
    const int prefix = VzIpValidator::IPV6_BAD_PREFIX;
    const int gateway = VzIpValidator::IPV6_BAD_GATEWAY;

    QTest::newRow("global with link-local gateway") << "2001:db8::5" << "64" << "fe80::1" << usable;
    // Blank address and gateway fields with prefix 0 count as usable.
    QTest::newRow("none") << "" << "0" << "" << usable;
    QTest::newRow("unspecified") << "::" << "128" << "::" << usable;
    QTest::newRow("upper case") << "2001:DB8::A" << "48" << "FE80::1" << usable;
    QTest::newRow("leading zeros in the prefix") << "fe80::1" << "064" << "" << usable;

    QTest::newRow("multicast address") << "ff02::1" << "64" << "" << address;
    QTest::newRow("multicast, upper case") << "FF05::1:3" << "64" << "" << address;
    QTest::newRow("nine groups") << "1:2:3:4:5:6:7:8:9" << "64" << "" << address;
    QTest::newRow("IPv4 text") << "1.2.3.4" << "64" << "" << address;
    QTest::newRow("two gaps") << "1::2::3" << "64" << "" << address;
    QTest::newRow("scope") << "fe80::1%eth0" << "64" << "" << address;
    QTest::newRow("space") << " fe80::1" << "64" << "" << address;

    QTest::newRow("prefix 129") << "" << "129" << "" << prefix;
    QTest::newRow("prefix 200") << "" << "200" << "" << prefix;
    QTest::newRow("prefix with a letter") << "" << "99999x" << "" << prefix;
    QTest::newRow("prefix empty") << "" << "" << "" << prefix;
    QTest::newRow("prefix negative") << "" << "-1" << "" << prefix;
    QTest::newRow("prefix with a sign") << "" << "+64" << "" << prefix;
    QTest::newRow("prefix with a space") << "" << " 64" << "" << prefix;
    // The prefix must be plain decimal digits in 0..128. 4294967360 is 2^32 + 64, so a parse that
    // wrapped into 32 bits would read 64 and accept it; this row expects a refusal.
    QTest::newRow("prefix beyond 32 bits") << "" << "4294967360" << "" << prefix;

    QTest::newRow("multicast gateway") << "fe80::5" << "64" << "ff02::2" << gateway;
    QTest::newRow("IPv4 gateway") << "fe80::5" << "64" << "1.2.3.4" << gateway;
    // With a bad address, prefix and gateway together, the address fault is the one reported. With
    // only the prefix and gateway bad, the prefix fault outranks the gateway fault.
    QTest::newRow("address first") << "ff02::1" << "200" << "ff02::2" << address;
    QTest::newRow("prefix before gateway") << "fe80::5" << "200" << "ff02::2" << prefix;
}

void tst_ipvalidator::ipv6Settings()
{
    QFETCH(QString, address);
    QFETCH(QString, prefix);
    QFETCH(QString, gateway);
    QFETCH(int, fault);
    QCOMPARE(int(VzIpValidator::checkIpv6(address, prefix, gateway)), fault);
}

QTEST_MAIN(tst_ipvalidator)
#include "tst_ipvalidator.moc"
