// The add-device dialog (address lines and port) and the change-log dialog.
#include "forms/vzdeviceadressinputdlg.h"
#include "forms/vzreadmedialog.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

class tst_devicedialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void addressLines_data();
    void addressLines();
    void filledListAndPort();
    void portOnlyOnConfirm();
    void changeLogEntries();
    void changeLogHidesAndIsReadOnly();

private:
    VzLangueController m_langue;
};

void tst_devicedialogs::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
}

void tst_devicedialogs::addressLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList{QString()};
    // A trailing line break yields a last empty entry, and an empty text yields one empty entry,
    // not an empty list.
    QTest::newRow("ends in a line break") << QStringLiteral("127.0.0.1\n") << QStringList{"127.0.0.1", ""};
    // Leading blanks are kept, and lines are never checked for being addresses.
    QTest::newRow("blank kept") << QStringLiteral(" 127.0.0.1\nabc") << QStringList{" 127.0.0.1", "abc"};
}

void tst_devicedialogs::addressLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    VzDeviceAdressInputDlg dialog;
    dialog.findChild<QPlainTextEdit *>("plainTextEdit")->setPlainText(text);
    QCOMPARE(dialog.addressList(), lines);
}

void tst_devicedialogs::filledListAndPort()
{
    VzDeviceAdressInputDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Devices"));
    // A new dialog shows port 4001.
    QCOMPARE(dialog.findChild<QSpinBox *>("spinBox_port")->value(), 4001);
    dialog.setAddressList({"127.0.0.3", "127.0.0.1", "127.0.0.2"}, 5000);
    // The list is shown in the order given, joined by line breaks with none after the last entry.
    QCOMPARE(dialog.findChild<QPlainTextEdit *>("plainTextEdit")->toPlainText(),
             QStringLiteral("127.0.0.3\n127.0.0.1\n127.0.0.2"));
    QCOMPARE(dialog.findChild<QSpinBox *>("spinBox_port")->value(), 5000);
    QCOMPARE(dialog.addressList(), (QStringList{"127.0.0.3", "127.0.0.1", "127.0.0.2"}));
}

void tst_devicedialogs::portOnlyOnConfirm()
{
    VzDeviceAdressInputDlg dialog;
    auto *port = dialog.findChild<QSpinBox *>("spinBox_port");
    port->setValue(6000);
    dialog.findChild<QPushButton *>("pushButton_Cancel")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // After Cancel, port() stays 4001 although the spin box shows 6000; only OK takes the spin box
    // value.
    QCOMPARE(dialog.port(), quint16(4001));

    port->setValue(6001);
    dialog.findChild<QPushButton *>("pushButton_Ok")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.port(), quint16(6001));
}

void tst_devicedialogs::changeLogEntries()
{
    vzReadMeDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Update log"));
    const QTextDocument *doc = dialog.findChild<QTextEdit *>("textEdit")->document();
    QStringList paragraphs;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        paragraphs << b.text();
    // The 116 paragraphs form 58 pairs of version and notes, which the loop walks two at a time.
    QCOMPARE(paragraphs.size(), 116);

    // Version, then one line of notes, newest first.
    QStringList versions;
    const QRegularExpression version(QStringLiteral("^V5\\.(\\d+)$"));
    for (int i = 0; i < paragraphs.size(); i += 2) {
        QVERIFY2(version.match(paragraphs.at(i)).hasMatch(), qPrintable(paragraphs.at(i)));
        // Each notes line must be non-empty and must not itself match the version pattern, or the
        // pairing would slip by one.
        QVERIFY2(!paragraphs.at(i + 1).isEmpty() && !version.match(paragraphs.at(i + 1)).hasMatch(),
                 qPrintable(paragraphs.at(i + 1)));
        versions << paragraphs.at(i);
    }
    QCOMPARE(versions.size(), 58);
    QCOMPARE(versions.first(), QStringLiteral("V5.57"));
    // V5.09 and V5.0 are distinct strings, and the pattern accepts both.
    QCOMPARE(versions.at(48), QStringLiteral("V5.09"));
    QCOMPARE(versions.last(), QStringLiteral("V5.0"));
    // removeDuplicates returns how many entries it dropped, so 0 means each version appears once.
    QCOMPARE(versions.removeDuplicates(), 0);
}

void tst_devicedialogs::changeLogHidesAndIsReadOnly()
{
    vzReadMeDialog dialog;
    // The dialog is shown so the text edit can take focus and receive the key clicks.
    dialog.show();
    auto *text = dialog.findChild<QTextEdit *>("textEdit");
    const QString before = text->toPlainText();
    QVERIFY(text->isReadOnly());
    text->setFocus();
    QTest::keyClicks(text, "typed");
    QCOMPARE(text->toPlainText(), before);

    dialog.findChild<QPushButton *>("pushButton")->click();
    // The button hides the dialog without destroying it; showing it again brings back the same
    // text.
    QVERIFY(dialog.isHidden());
    dialog.show();
    QVERIFY(dialog.isVisible());
    QCOMPARE(text->toPlainText(), before);
}

QTEST_MAIN(tst_devicedialogs)
#include "tst_devicedialogs.moc"
