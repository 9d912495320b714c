#include "BasicRandom.h"
#include "TestMain.h"

class TestBasicRandom : public QObject {
    Q_OBJECT
private slots:
    // Values worked out by hand from the generator's formulas.
    void reseedAndDrawFollowTheFormulas() {
        BasicRandom r;
        QCOMPARE(r.State(), 0x50000u);
        QCOMPARE(r.Rnd(-10.0f), float(0x53E080) / 16777216.0f);
        QCOMPARE(r.State(), 0x53E080u);
        r.Randomize(1.0); // high word 0x3FF00000 -> (0x0000 ^ 0x3FF0) << 8
        QCOMPARE(r.State(), 0x3FF080u);
        QCOMPARE(r.Rnd(), float(0x65CD43) / 16777216.0f);
    }

    void zeroRepeatsAndStateStaysIn24Bits() {
        BasicRandom r;
        r.Rnd(-10.0f);
        r.Randomize(-123456789.0); // negative: the arithmetic shift fills the top bits
        QVERIFY(r.Rnd(0.0f) < 1.0f);
        const float a = r.Rnd();
        QCOMPARE(r.Rnd(0.0f), a);
        QVERIFY(a >= 0.0f && a < 1.0f);
    }

    void sameSeedSameSequence() {
        BasicRandom a, b;
        a.Rnd(-10.0f);
        b.Rnd(-10.0f);
        for (int i = 0; i < 100; ++i) {
            a.Randomize(8342.0);
            b.Randomize(8342.0);
            QCOMPARE(a.Rnd(), b.Rnd());
        }
    }
};

ORVANE_TEST_MAIN(TestBasicRandom)
#include "tst_basicrandom.moc"
