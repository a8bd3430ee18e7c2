/*
 * Tests the handwriting-pad startup dialog: its fixed look, what each of its two buttons writes to
 * Set.ini and does to a real pad process, and how text from a pad server reaches the focused line
 * edit. One PadFixture made in initTestCase gives the whole run its own runtime folder. After each
 * test, cleanup kills any pad left in that folder and clears the program folder. The button test
 * builds a fresh DataFixture for each row, points the program folder at it, and after the click
 * checks both the file on disk and the live SettingsStore.
 */
#include "cards/focus_typing.h"
#include "cards/frm_showwrite.h"
#include "cards/pad_link.h"
#include "data/data_paths.h"
#include "data/ini_file.h"
#include "data/settings.h"
#include "data_fixture.h"
#include "handwrite/pad_server.h"
#include "pad_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace linvora;
using namespace linvora::testing;

// Lets HandwritingChoice travel as a column of the data-driven buttons test.
Q_DECLARE_METATYPE(linvora::HandwritingChoice)

namespace {

// Upper bound for waiting on a real pad process to start, stop or leave /proc, since a process
// launch can take seconds.
constexpr int kPadTimeoutMs = 20000;

QString settingsPath(const DataFixture& data) {
    return data.path(QStringLiteral("Data/systxt/Set.ini"));
}

// The choice as the file holds it.
QString storedChoice(const DataFixture& data) {
    // A file that cannot be loaded yields a marker that no row expects, so the comparison fails
    // instead of matching; a missing key yields the empty default.
    IniFile ini;
    if (!ini.load(settingsPath(data)))
        return QStringLiteral("<unreadable>");
    return ini.readString(QStringLiteral("SoftBoot"), QStringLiteral("Use_HandWrite"), {});
}

} // namespace

class FrmShowwriteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void looksAsDesigned();
    void buttons_data();
    void buttons();
    void padTextTypedIntoFocus();

private:
    std::unique_ptr<PadFixture> m_pads;
};

// Created once and before any PadLink, because its constructor sets XDG_RUNTIME_DIR, from which
// the channel name is taken.
void FrmShowwriteTest::initTestCase() {
    m_pads = std::make_unique<PadFixture>();
    QVERIFY(m_pads->isValid());
}

// Runs after every function and every data row, so a row that failed halfway cannot leave a pad or
// a program folder for the next one.
void FrmShowwriteTest::cleanup() {
    m_pads->killPads();
    setProgramFolder({});
}

void FrmShowwriteTest::looksAsDesigned() {
    DataFixture data;
    // No program folder is set and no pad is installed; only the widgets are checked.
    SettingsStore store(settingsPath(data));
    PadLink pad;
    Tfrm_showwrite window(pad, store);
    QCOMPARE(window.objectName(), QStringLiteral("Tfrm_showwrite"));
    QCOMPARE(window.windowTitle(), QStringLiteral("手写板启动设置"));
    QVERIFY(window.isModal());
    // Equal minimum and maximum sizes keep the dialog from being resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));

    QStringList texts;
    const auto labels = window.findChildren<QLabel*>();
    for (const QLabel* label : labels)
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("手写板")));
    QVERIFY(texts.contains(QStringLiteral("软件的“设置”中也可以打开手写板。")));
    QVERIFY(texts.contains(QStringLiteral("每次运行软件，是否开启“鼠标手写识字”的功能？")));

    auto* no = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* yes = window.findChild<QPushButton*>(QStringLiteral("btnkey"));
    QVERIFY(no && yes);
    QCOMPARE(no->text(), QStringLiteral("我不用鼠标写字"));
    QCOMPARE(yes->text(), QStringLiteral("开启鼠标写字"));
    QVERIFY(no->geometry().right() < yes->geometry().left());
    // Every child must lie wholly inside the dialog; a failure names the child that sticks out.
    for (const QWidget* child : window.findChildren<QWidget*>())
        QVERIFY2(window.rect().contains(child->geometry()), qPrintable(child->objectName()));
}

// Row two clicks 开启 with no pad program linked, so "1" is still stored and Start reported, yet no
// process ever appears.
void FrmShowwriteTest::buttons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("padInstalled");
    QTest::addColumn<bool>("padRunningBefore");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<HandwritingChoice>("choice");
    QTest::addColumn<bool>("padRunningAfter");
    const auto start = HandwritingChoice::Start;
    const auto dontStart = HandwritingChoice::DontStart;
    QTest::newRow("开启 starts the pad") << "btnkey" << true << false << "1" << start << true;
    QTest::newRow("开启 without a pad program")
        << "btnkey" << false << false << "1" << start << false;
    QTest::newRow("不用 closes the running pad")
        << "Button1" << true << true << "0" << dontStart << false;
    QTest::newRow("不用 with no pad") << "Button1" << true << false << "0" << dontStart << false;
}

void FrmShowwriteTest::buttons() {
    QFETCH(QString, button);
    QFETCH(bool, padInstalled);
    QFETCH(bool, padRunningBefore);
    QFETCH(QString, stored);
    QFETCH(HandwritingChoice, choice);
    QFETCH(bool, padRunningAfter);

    DataFixture data;
    // The choice is still open, so either answer changes what is stored.
    data.writeSettings(DataFixture::defaultSettings().replace(QStringLiteral("Use_HandWrite=0"),
                                                              QStringLiteral("Use_HandWrite=-1")));
    if (padInstalled)
        QVERIFY(PadFixture::installPad(data));
    // Set after the pad is linked into Data/hand so the PadLink below looks there.
    setProgramFolder(data.root());

    PadLink pad;
    // Only the "closes the running pad" row starts a pad first and waits until it answers, so
    // Button1 has something to close.
    if (padRunningBefore) {
        QVERIFY(pad.start());
        QTRY_VERIFY_WITH_TIMEOUT(pad.isRunning(), kPadTimeoutMs);
    }

    SettingsStore store(settingsPath(data));
    QCOMPARE(store.settings().handwriting, HandwritingChoice::Ask);
    Tfrm_showwrite window(pad, store);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* target = window.findChild<QPushButton*>(button);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);

    QVERIFY(!window.isVisible());
    QCOMPARE(storedChoice(data), stored);
    // Whoever reads the store sees the choice at once.
    QCOMPARE(store.settings().handwriting, choice);
    // Exactly one live pad process with this test's runtime folder must exist.
    if (padRunningAfter) {
        QTRY_VERIFY_WITH_TIMEOUT(pad.isRunning(), kPadTimeoutMs);
        QCOMPARE(m_pads->pads().size(), 1);
    } else {
        // Waits until no pad remains in /proc, then the link must agree.
        QTRY_COMPARE_WITH_TIMEOUT(m_pads->pads().size(), 0, kPadTimeoutMs);
        QVERIFY(!pad.isRunning());
    }
    // Quitting and waiting for zero leaves nothing running even when the row passed.
    pad.quit();
    QTRY_COMPARE_WITH_TIMEOUT(m_pads->pads().size(), 0, kPadTimeoutMs);
}

// No pad process is used here: a PadServer in this process plays the pad's end of the channel.
void FrmShowwriteTest::padTextTypedIntoFocus() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), second);
    // With "写" already there, the expected "写十" shows the pad's text is added at the cursor, not
    // put in place of the contents.
    second->setText(QStringLiteral("写"));

    // The way the program wires it: what the pad sends goes where the focus is.
    PadServer padEnd;
    QCOMPARE(padEnd.start(), PadServer::StartResult::Listening);
    PadLink link;
    connect(&link, &PadLink::textRecognized, &typeIntoFocus);
    // Waits for the link to connect before sending, since text sent with no client reaches nobody.
    QTRY_COMPARE(padEnd.clientCount(), 1);
    padEnd.sendText(QStringLiteral("十"));
    QTRY_COMPARE(second->text(), QStringLiteral("写十"));
    QVERIFY(first->text().isEmpty());
}

QTEST_MAIN(FrmShowwriteTest)
#include "tst_frm_showwrite.moc"
