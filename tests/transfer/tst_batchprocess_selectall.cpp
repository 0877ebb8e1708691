// The batch page's select-all box follows its rows: after a run has unticked
// them, one press on the header ticks every row again. Reboots against fake
// devices on their own loopback addresses.
#include "transfer/vzbatchprocess.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/stradarsearchresonse.h"
#include "widgets/obcheckboxheaderview.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

class tst_batchprocess_selectall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void headerFollowsTheRows();

private:
    VzLangueController m_langue;
};

void tst_batchprocess_selectall::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
}

void tst_batchprocess_selectall::headerFollowsTheRows()
{
    QList<FakeBlocks::NetIdentity> ids;
    QList<FakeDevice *> devices;
    QVector<stRadarSearchResonse> records;
    for (int i = 0; i < 2; ++i) {
        FakeBlocks::NetIdentity id;
        id.ip = QStringLiteral("127.0.21.%1").arg(30 + i);
        id.serial = 0x2130 + quint32(i);
        auto *device = new FakeDevice(id.ip, DEVICE_PORT, this);
        device->setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(id));
        device->setEcho(CMD_MODIFY_NET);
        QVERIFY(device->start());
        devices << device;
        stRadarSearchResonse record;
        // The search records come from the same block each device serves, so every table row
        // matches a live device.
        QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, record));
        records << record;
    }

    BoxRecorder boxes;
    vzBatchProcess page;
    // Shortened worker waits let the reboot run below finish well inside its 15000 ms wait.
    page.setWorkerWaits(100, 600);
    page.resize(900, 400);
    page.show();
    // The page must be shown and exposed for the header clicks to reach its viewport.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Feeds the records as if a search had just finished; both rows start unticked.
    page.slt_radarSeachFinish(records);
    auto *table = page.findChild<QTableWidget *>("tableWidget");
    auto *header = qobject_cast<obCheckBoxHeaderView *>(table->horizontalHeader());
    QVERIFY(header);
    const auto ticks = [&] {
        QList<bool> list;
        for (int row = 0; row < table->rowCount(); ++row)
            list << (table->item(row, 0) && table->item(row, 0)->checkState() == Qt::Checked);
        return list;
    };
    // Clicks at (20, 10) in the header viewport, inside the first section.
    const auto pressHeader = [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, 10)); };

    pressHeader();
    QCOMPARE(ticks(), QList<bool>({true, true}));
    QVERIFY(header->isChecked());

    page.findChild<QRadioButton *>("rb_Reboot")->click();
    page.findChild<QPushButton *>("pushButton_Process")->click();
    // The Process button is disabled while the run goes on, so enabled again means the reboot run
    // has ended.
    QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QPushButton *>("pushButton_Process")->isEnabled(), 15000);
    // After the run both rows are unticked, and the header box must follow them.
    QCOMPARE(ticks(), QList<bool>({false, false}));
    QVERIFY(!header->isChecked());

    // One press selects all again.
    pressHeader();
    // A single press ticks both rows, not just the header's own state.
    QCOMPARE(ticks(), QList<bool>({true, true}));
    QVERIFY(header->isChecked());

    // Rows added unticked untick the header too.
    page.slt_radarSeachFinish(records);
    // A second delivery appends two more unticked rows rather than replacing the list. One
    // unticked row is enough to untick the header.
    QCOMPARE(ticks(), QList<bool>({true, true, false, false}));
    QVERIFY(!header->isChecked());
    QVERIFY(boxes.boxes.isEmpty());
}

QTEST_MAIN(tst_batchprocess_selectall)
#include "tst_batchprocess_selectall.moc"
