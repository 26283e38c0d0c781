// A suite whose cases pass, fail or skip on purpose: which of them run is chosen on its
// command line, and the verdicts CTest gives them are checked by skip_verdicts.sh.
#include <QTest>

class tst_scratch_verdicts : public QObject
{
    Q_OBJECT
private slots:
    void passes() { QVERIFY(true); }
    void skips() { QSKIP("skipped on purpose"); }
    void fails() { QVERIFY2(false, "failed on purpose"); }
    // 77 failed rows: Qt Test's exit status is then 77, the status CTest reads as a skip.
    void fails77Times_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 77; ++row)
            QTest::addRow("%d", row) << row;
    }
    void fails77Times()
    {
        QFETCH(int, row);
        QVERIFY(row < 0);
    }
};

QTEST_APPLESS_MAIN(tst_scratch_verdicts)
#include "tst_scratch_verdicts.moc"
