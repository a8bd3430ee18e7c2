// What the blank print copy of each kind of question shows: markers as printed
// text, no answer controls or buttons, ruled lines for written answers, black
// text, and no room kept for what only the screen has.
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "testpapers/paper_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace linvora;
using paper_detail::WrappedText;

namespace {

using Attrs = QList<QPair<QString, QString>>;

// One question element; values stored as Base64 of UTF-8.
QByteArray element(int type, const Attrs& values) {
    // The keys are always emitted in this fixed order, with every one present; values passed in
    // only fill keys already in the list, so a misspelt key is silently dropped.
    Attrs attrs = {{"ty", QString::number(type)}, {"item12", {}}, {"item11", {}}, {"bt", "题目"}};
    for (int i = 1; i <= 9; ++i)
        attrs.append({QStringLiteral("item%1").arg(i), QString()});
    attrs += Attrs{{"topicsnd", {}}, {"snd_type", {}}};
    for (const auto& [key, value] : values)
        for (auto& a : attrs)
            if (a.first == key)
                a.second = value;
    QByteArray xml = "<q";
    for (const auto& [key, value] : attrs)
        xml += " " + key.toUtf8() + "=\"" + value.toUtf8().toBase64() + "\"";
    // item13 is the one attribute written as given, not Base64.
    xml += QByteArray(" item13=\"2\"/>\n");
    return xml;
}

// The element is wrapped in a paper root and read like a volume 1 comprehensive paper with the
// "rj" layout.
TestPaper paperOf(const QByteArray& element) {
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<paper>\n" + element + "</paper>\n";
    return readTestPaperText(
        xml, {PaperKind::Comprehensive, QString(), DataLayout(QStringLiteral("rj")), 1});
}

// Body texts come first, then every label, joined with no separator, so a shown text could match
// across two widgets.
QString bodyText(QWidget* paper) {
    QString text;
    for (auto* body : paper->findChildren<WrappedText*>())
        text += body->text();
    for (auto* label : paper->findChildren<QLabel*>())
        text += label->text();
    return text;
}

} // namespace

class PrintCopyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::setUpFonts(); }
    void printed_data();
    void printed();
};

void PrintCopyTest::printed_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("shows");    // text the copy prints
    QTest::addColumn<QString>("hides");    // text it does not
    // Expected height of the widget named txt_answer1; rows without a written answer expect 0,
    // meaning no such widget.
    QTest::addColumn<int>("answerHeight"); // written-answer lines, 0: none

    // A ﹏_ marker should print as three underscores, e.g. 小草﹏_了 becomes 小草___了, and no U+FE4F may
    // be left in the text.
    QTest::newRow("underline blanks")
        << element(2, {{"item1", "小草﹏_了，花儿﹏_了。"}, {"item2", "绿|红"}})
        << QStringLiteral("小草___了") << QStringLiteral("\uFE4F") << 0;
    QTest::newRow("bracket blanks")
        << element(1, {{"item1", "树上有(  )只鸟。"}, {"item2", "5"}})
        << QStringLiteral("树上有(  )只鸟。") << QStringLiteral("5") << 0;
    QTest::newRow("statements") << element(8,
                                           {{"item1", "太阳从西边升起。(     )"}, {"item2", "×"}})
                                << QStringLiteral("太阳从西边升起。(     )") << QStringLiteral("×")
                                << 0;
    // Both written-answer rows are type 9; the one whose title is 五、习作 expects 400 of ruled lines
    // and the other 200.
    QTest::newRow("composition")
        << element(9, {{"bt", "五、习作"}, {"item1", "写一写你的妈妈。"}, {"item2", "范文"}})
        << QStringLiteral("写一写你的妈妈。") << QStringLiteral("范文") << 400;
    QTest::newRow("short written answer")
        << element(9, {{"item1", "用“月亮”写一句话。"}, {"item2", "月亮圆了。"}})
        << QStringLiteral("用“月亮”写一句话。") << QStringLiteral("月亮圆了。") << 200;
    // Items print with bracketed numbers, and the matching row's on-screen button label must not
    // appear.
    QTest::newRow("matching") << element(6, {{"item1", "白"},
                                             {"item2", "鹅"},
                                             {"item3", "上"},
                                             {"item4", "下"},
                                             {"item9", "1234"}})
                              << QStringLiteral("(2) 鹅") << QStringLiteral("重新连线") << 0;
    // The sound fields are set here, which feeds the body-position check at the end of the test.
    QTest::newRow("listening") << element(1, {{"item1", "听一听：(  )"},
                                              {"item2", "天"},
                                              {"topicsnd", "天"},
                                              {"snd_type", "听一听"}})
                               << QStringLiteral("听一听：(  )") << QStringLiteral("天") << 0;
}

void PrintCopyTest::printed() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, shows);
    QFETCH(QString, hides);
    QFETCH(int, answerHeight);

    // Any message box raised while building counts as a failure; the responder answers Ok so no
    // dialog blocks, and it is cleared right after the build.
    int boxes = 0;
    ui::setBoxResponder([&boxes](const ui::BoxRequest&) {
        ++boxes;
        return ui::BoxAnswer::Ok;
    });
    PaperView copy;
    // Print style and width are set before build, the call that creates the widgets checked below.
    copy.setStyle(PaperStyle::forPrint(13));
    copy.setPaperWidth(740);
    const TestPaper paper = paperOf(entry);
    // Anything other than one entry means the element did not read as a question.
    QCOMPARE(int(paper.entries.size()), 1);
    copy.build(paper);
    ui::setBoxResponder({});
    QCOMPARE(boxes, 0);
    QWidget* surface = copy.paper();

    // Markers and questions print as text; answers and screen-only parts do not.
    const QString text = bodyText(surface);
    QVERIFY2(text.contains(shows), qPrintable(text));
    QVERIFY2(!text.contains(hides), qPrintable(text));
    // Every descendant is checked: input controls and buttons may exist but must be hidden within
    // the paper, and every widget's text colour must be black.
    for (QWidget* w : surface->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QPushButton*>(w) || qobject_cast<QPlainTextEdit*>(w))
            QVERIFY2(!w->isVisibleTo(surface), qPrintable(w->objectName()));
        QCOMPARE(w->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    // An empty list means nothing on the copy is registered for marking.
    QVERIFY(copy.answerControls().isEmpty());

    // Written answers get ruled lines of their height.
    QWidget* lines = surface->findChild<QWidget*>(QStringLiteral("txt_answer1"));
    // findChild returns null when there is no ruled-lines widget, which is read as height 0.
    QCOMPARE(lines ? lines->height() : 0, answerHeight);

    // Nothing is kept for a listening button: the body follows the title.
    if (QTest::currentDataTag() == QByteArrayLiteral("listening")) {
        auto* title = surface->findChild<QLabel*>(QStringLiteral("lbl_pnl1"));
        auto* body = surface->findChild<WrappedText*>(QStringLiteral("lbl_body1"));
        QVERIFY(title && body);
        // The body starts 20 below the title's bottom edge, with no gap left where a sound button
        // would go.
        QCOMPARE(body->y(), title->y() + title->height() + 20);
    }
}

QTEST_MAIN(PrintCopyTest)
#include "tst_print_copy.moc"
