/*
 * Minimal Qt Test case with a single check that always passes.
 */
#include <QtTest>
class tst_placeholder : public QObject { Q_OBJECT private slots: void ok() { QVERIFY(true); } };
QTEST_MAIN(tst_placeholder)
#include "tst_placeholder.moc"
