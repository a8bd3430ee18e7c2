// The character table opened from the main window's toolbar: the window steps
// aside while the table is open and comes back when it closes; the table is made
// once; a one-volume installation offers that volume only.
#include "app/frm_main.h"
#include "common/message_box.h"
#include "data/curriculum.h"
#include "data/data_paths.h"
#include "data_fixture.h"
#include "tables/frm_shengzi.h"

#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace linvora;
using namespace linvora::testing;

// Each test gets a fresh temporary program folder from init, starts a main window on it, and has
// the folder and the box responder cleared by cleanup.
class TableFromMainTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensAndComesBack();
    void oneVolumeInstallation();

private:
    std::unique_ptr<Tfrm_Main> start();

    std::unique_ptr<DataFixture> m_data;
};

void TableFromMainTest::init() {
    // Every message box is answered Ok, so no test stops on a dialog.
    ui::setBoxResponder([](const ui::BoxRequest&) { return ui::BoxAnswer::Ok; });
    m_data = std::make_unique<DataFixture>();
    setProgramFolder(m_data->root());
    m_data->writeSettings(DataFixture::defaultSettings());
    std::vector<TocVolume> volumes;
    // Each volume gets one unit with one lesson, and each of the 12 volumes gets a character file
    // holding 天 and 地 in lesson101, so the table has data on whichever grade it opens.
    for (const QString& name : volumeCaptions())
        volumes.push_back({name, {{QStringLiteral("第一单元"), {QStringLiteral("1 天地人")}}}});
    m_data->writeToc(QStringLiteral("rj"), QStringLiteral("小学语文"), volumes);
    for (int n = 1; n <= 12; ++n)
        m_data->writeCharFile(QStringLiteral("rj"), n,
                              {{"lesson101", "天", "tiān", "0"}, {"lesson101", "地", "dì", "1"}});
}

void TableFromMainTest::cleanup() {
    // The program folder is forgotten before the fixture deletes the directory it names.
    ui::setBoxResponder({});
    setProgramFolder({});
    m_data.reset();
}

std::unique_ptr<Tfrm_Main> TableFromMainTest::start() {
    auto window = std::make_unique<Tfrm_Main>();
    window->show();
    window->resize(1261, 679);
    return window;
}

void TableFromMainTest::opensAndComesBack() {
    const auto w = start();
    QVERIFY(!w->startupFailed());
    auto* szb = w->findChild<QToolButton*>(QStringLiteral("TB_Szb"));
    QVERIFY(szb->isEnabled());
    QCOMPARE(szb->text(), QStringLiteral(" 生字表 "));

    // A quick browse running underneath stops.
    w->findChild<QToolButton*>(QStringLiteral("tb_zcsj"))->click();
    // Timer11 runs the quick browse started by tb_zcsj; opening the table has to stop it.
    auto* browse = w->findChild<QTimer*>(QStringLiteral("Timer11"));
    QVERIFY(browse->isActive());

    const int left = w->x();
    // The expected move is one screen width plus 2000 pixels, which puts the window past the right
    // edge of its screen while it stays visible.
    const int shift = w->screen()->geometry().width() + 2000;
    szb->click();
    Tfrm_shengzi* table = w->charTable();
    QVERIFY(table);
    QVERIFY(table->isVisible());
    QCOMPARE(table->windowTitle(), QStringLiteral("生字表"));
    QVERIFY(!browse->isActive());
    QCOMPARE(w->x(), left + shift);
    QVERIFY(w->isVisible());
    QVERIFY(table->findChild<QComboBox*>(QStringLiteral("cmb_grade"))->isEnabled());

    table->close();
    // Closing the table brings the window back to exactly its old x.
    QCOMPARE(w->x(), left);
    QVERIFY(!table->isVisible());

    // The same window again, started afresh.
    szb->click();
    // The second click reuses the same table object, now with an empty selection.
    QCOMPARE(w->charTable(), table);
    QVERIFY(table->isVisible());
    QCOMPARE(table->selection().count(), 0);
    QCOMPARE(w->x(), left + shift);
    table->close();
    QCOMPARE(w->x(), left);
}

void TableFromMainTest::oneVolumeInstallation() {
    // GBegin=4 makes a one-volume installation: the table opens on the fourth volume, 二年级下, at
    // combo index 3, with the grade box disabled.
    m_data->writeSettings(DataFixture::defaultSettings(QStringLiteral("4")));
    const auto w = start();
    QVERIFY(!w->startupFailed());
    // The toolbar slot is called directly here instead of clicking the button.
    w->TB_SzbClick();
    auto* grade = w->charTable()->findChild<QComboBox*>(QStringLiteral("cmb_grade"));
    QCOMPARE(grade->currentIndex(), 3);
    QCOMPARE(grade->currentText(), QStringLiteral("二年级下"));
    QVERIFY(!grade->isEnabled());
    QCOMPARE(w->charTable()->volume(), 4);
    w->charTable()->close();
}

QTEST_MAIN(TableFromMainTest)
#include "tst_table_from_main.moc"
