// Where a printed paper's pages break: between questions, and through a question
// only when it is taller than a page.
#include "testpapers/print_layout.h"

#include <QTest>

using namespace linvora;

using Slices = QList<PaperSlice>;
// Registering the list type lets it be a QTest data column.
Q_DECLARE_METATYPE(Slices)

namespace linvora {
// QTest prints mismatched slices through this as "top-bottom" and frees the copy with delete[],
// which matches qstrdup.
char* toString(const PaperSlice& slice) {
    return qstrdup(QByteArray::number(slice.top) + '-' + QByteArray::number(slice.bottom));
}
} // namespace linvora

class PrintLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
};

void PrintLayoutTest::pages_data() {
    QTest::addColumn<Slices>("entries");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("first");
    QTest::addColumn<Slices>("expected");

    // first is the first page's height; rows with -1 lay out the first page at full height.
    QTest::newRow("one page") << Slices{{20, 50}, {60, 90}} << 95 << 100 << -1 << Slices{{0, 95}};
    // The second question ends at 110, past the 100 page, so the page breaks at 60, and 60 to 160
    // is exactly one page.
    QTest::newRow("break before the question that does not fit")
        << Slices{{10, 60}, {60, 110}, {110, 160}} << 160 << 100 << -1
        << Slices{{0, 60}, {60, 160}};
    // Space after the last question is cut into full pages, 160 and 260, with the 40 that remains
    // as a last short page.
    QTest::newRow("space after the last question")
        << Slices{{10, 60}, {60, 110}} << 300 << 100 << -1
        << Slices{{0, 60}, {60, 160}, {160, 260}, {260, 300}};
    // Only the 250-tall question is cut, every 100 from its top: 140, 240, then 290.
    QTest::newRow("a question taller than a page is cut")
        << Slices{{0, 40}, {40, 290}} << 290 << 100 << -1
        << Slices{{0, 40}, {40, 140}, {140, 240}, {240, 290}};
    QTest::newRow("questions exactly a page")
        << Slices{{0, 100}, {100, 200}} << 200 << 100 << -1 << Slices{{0, 100}, {100, 200}};
    QTest::newRow("a shorter first page")
        << Slices{{0, 50}, {50, 100}, {100, 150}} << 150 << 100 << 60 << Slices{{0, 50}, {50, 150}};
    // The 80-tall first question cannot fit in 30, so the first page is the empty slice 0-0.
    QTest::newRow("nothing fits beside the lead")
        << Slices{{0, 80}, {80, 120}} << 120 << 100 << 30 << Slices{{0, 0}, {0, 80}, {80, 120}};
    QTest::newRow("no room at all on the first page")
        << Slices{{0, 80}} << 80 << 100 << 0 << Slices{{0, 0}, {0, 80}};
    QTest::newRow("no questions") << Slices{} << 250 << 100 << -1
                                  << Slices{{0, 100}, {100, 200}, {200, 250}};
    QTest::newRow("empty paper") << Slices{} << 0 << 100 << -1 << Slices{};
}

void PrintLayoutTest::pages() {
    QFETCH(Slices, entries);
    QFETCH(int, bottom);
    QFETCH(int, page);
    QFETCH(int, first);
    QFETCH(Slices, expected);
    QCOMPARE(paginate(entries, bottom, page, first), expected);
}

QTEST_APPLESS_MAIN(PrintLayoutTest)
#include "tst_print_layout.moc"
