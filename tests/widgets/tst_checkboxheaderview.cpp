/*
 * Drives obCheckBoxHeaderView in a shown table with real mouse presses and compares grabbed header
 * images. The fixture installs the header as the table's horizontal header with the box in section
 * 0. Reference images of the unchecked and checked states are taken before each test acts, and
 * changedArea finds where two images differ.
 */
#include "widgets/obcheckboxheaderview.h"

#include <QImage>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

// A table with three columns and the box in column 0, the way the batch page
// installs it.
struct HeaderFixture
{
    QTableWidget table{2, 3};
    // The arguments 10, 2, 20, 20 match the rectangle QRect(10, 2, 20, 20) in which the tests
    // expect the box to be painted.
    obCheckBoxHeaderView *header = new obCheckBoxHeaderView(0, 10, 2, 20, 20, Qt::Horizontal, &table);

    HeaderFixture()
    {
        table.setHorizontalHeader(header);
        table.setHorizontalHeaderLabels({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        table.resize(400, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
    }

    void pressSection(int logical)
    {
        // Presses 3 px inside the section's right edge rather than on the box, so a toggle on
        // section 0 shows that a press anywhere in that section counts.
        const int x = header->sectionViewportPosition(logical) + header->sectionSize(logical) - 3;
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    }

    QImage image() { return header->viewport()->grab().toImage(); }
};

// Bounding rectangle of all differing pixels over the size both images share; it is empty when
// they are identical.
static QRect changedArea(const QImage &a, const QImage &b)
{
    QRect area;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y)
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

class tst_checkboxheaderview : public QObject
{
    Q_OBJECT
private slots:
    void pressesToggle_data();
    void pressesToggle();
    void paintsTheStateAtItsFixedPlace();
};

void tst_checkboxheaderview::pressesToggle_data()
{
    QTest::addColumn<bool>("preset");      // setChecked(true) before the presses
    QTest::addColumn<QList<int>>("presses"); // sections pressed, in order
    QTest::addColumn<QList<bool>>("emitted");
    QTest::addColumn<bool>("state");       // box state painted at the end

    // Each press on section 0 flips the state and emits the new one, while presses on other
    // sections emit nothing.
    QTest::newRow("two presses on the box section") << false << QList<int>{0, 0} << QList<bool>{true, false} << false;
    QTest::newRow("other sections do nothing") << false << QList<int>{1, 2} << QList<bool>{} << false;
    QTest::newRow("mixed") << false << QList<int>{1, 0, 2} << QList<bool>{true} << true;
    // setChecked(true) emits nothing itself, and the next press emits false.
    QTest::newRow("after setChecked(true)") << true << QList<int>{0} << QList<bool>{false} << false;
    QTest::newRow("setChecked alone emits nothing") << true << QList<int>{} << QList<bool>{} << true;
}

void tst_checkboxheaderview::pressesToggle()
{
    QFETCH(bool, preset);
    QFETCH(QList<int>, presses);
    QFETCH(QList<bool>, emitted);
    QFETCH(bool, state);

    HeaderFixture f;
    // The reference images are taken before the spy exists, so their setChecked calls are not
    // recorded, and the state is reset to unchecked afterwards.
    const QImage unchecked = f.image();
    f.header->setChecked(true);
    const QImage checked = f.image();
    f.header->setChecked(false);

    QSignalSpy spy(f.header, &obCheckBoxHeaderView::checkStatusChange);
    if (preset)
        f.header->setChecked(true);
    for (int section : presses)
        f.pressSection(section);

    QList<bool> got;
    for (const QList<QVariant> &args : spy)
        got << args.at(0).toBool();
    QCOMPARE(got, emitted);
    QCOMPARE(f.image(), state ? checked : unchecked);
}

void tst_checkboxheaderview::paintsTheStateAtItsFixedPlace()
{
    HeaderFixture f;
    const QImage unchecked = f.image();
    f.header->setChecked(true);
    const QImage checked = f.image();

    const QRect changed = changedArea(unchecked, checked);
    QVERIFY(!changed.isEmpty());
    // Every pixel that changes between the two states lies inside the rectangle given to the
    // constructor.
    QVERIFY2(QRect(10, 2, 20, 20).contains(changed), qPrintable(QStringLiteral("changed %1,%2 %3x%4")
                                                                    .arg(changed.x()).arg(changed.y())
                                                                    .arg(changed.width()).arg(changed.height())));

    // The box keeps its place when the section moves away under it.
    f.header->resizeSection(0, 200);
    // Section 0 is widened and the header scrolled by 150, so the section starts at -150 in the
    // viewport, yet the box must still be painted at the same viewport place.
    f.header->setOffset(150);
    const QImage scrolledChecked = f.image();
    f.header->setChecked(false);
    const QRect changedScrolled = changedArea(f.image(), scrolledChecked);
    QVERIFY(!changedScrolled.isEmpty());
    QVERIFY(QRect(10, 2, 20, 20).contains(changedScrolled));
}

QTEST_MAIN(tst_checkboxheaderview)
#include "tst_checkboxheaderview.moc"
