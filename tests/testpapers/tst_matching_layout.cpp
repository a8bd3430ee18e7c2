// Line matching, strike-out pairs and written answers built on the paper: where
// their pieces go, how clicks link, strike and mark them, the written-answer box
// sizes, pictures beside them, and a picture of the built paper for review.
#include "common/look.h"
#include "common/message_box.h"
#include "testpapers/link_surface.h"
#include "testpapers/marking.h"
#include "testpapers/paper_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace linvora;
using paper_detail::LinkSurface;

using Attrs = QList<std::pair<QString, QString>>;

namespace {

// The paper width the layout checks rely on; makeView makes the view 20 wider than this.
constexpr int kWidth = 800;

// One question element as the data files store it: every value but item13 in
// Base64, and every attribute the types here read present.
QString element(int type, const Attrs& overrides) {
    // Defaults are the type, an empty item12, the title "1. 题目", empty item1 to item9 and item11,
    // and item13 "2". The layout tests read item13 back as 2 points per answer.
    Attrs attrs{{"ty", QString::number(type)}, {"item12", {}}, {"bt", "1. 题目"}};
    for (int i = 1; i <= 9; ++i)
        attrs.append({QStringLiteral("item%1").arg(i), QString()});
    attrs += Attrs{{"item11", {}}, {"item13", "2"}, {"topicsnd", {}}, {"snd_type", {}}};
    // Overrides only replace keys already listed, so a key missing from the defaults is dropped
    // without notice.
    for (const auto& [key, value] : overrides)
        for (auto& attr : attrs)
            if (attr.first == key)
                attr.second = value;
    QString xml = QStringLiteral("<q");
    for (const auto& [key, value] : attrs) {
        // Values go through UTF-8 and then Base64; item13 alone is written as it stands.
        const QString stored =
            key == u"item13" ? value : QString::fromLatin1(value.toUtf8().toBase64());
        xml += QStringLiteral(" %1=\"%2\"").arg(key, stored);
    }
    return xml + QStringLiteral("/>\n");
}

// Wraps the elements in one paper document and reads it as a Comprehensive paper. Anything unread,
// stopped or skipped ends the run with qFatal, so a broken fixture never passes for a layout
// failure.
TestPaper readPaper(const QStringList& elements) {
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<paper>\n") +
                        elements.join(QString()) + QStringLiteral("</paper>\n");
    TestPaperOptions options{PaperKind::Comprehensive, QString(), DataLayout(u"rj"_qs), 1};
    TestPaper paper = readTestPaperText(xml.toUtf8(), options);
    if (!paper.fileOk || paper.stop || !paper.skipped.isEmpty())
        qFatal("fixture not read");
    return paper;
}

// A type 6 entry with eight items in item1 to item8, odd numbers forming the left column, and the
// key in item9.
QString matching(const QString& key, const QString& title = QStringLiteral("1. 连一连。")) {
    return element(6, {{"bt", title},
                       {"item1", "小猫"},
                       {"item2", "吃鱼"},
                       {"item3", "小兔"},
                       {"item4", "吃萝卜"},
                       {"item5", "小狗"},
                       {"item6", "啃骨头"},
                       {"item7", "小鸡"},
                       {"item8", "吃虫子"},
                       {"item9", key}});
}

// "我在（再）家，做（作）业。" with the pairs 在/再 and 做/作.
QString strikeOut(const QString& key, const QString& title = QStringLiteral("2. 划去错字。")) {
    // A type 7 entry with the sentence pieces in item1 to item7 and the key in item8. The key's
    // digits number the pair words 1 to 4 across the sentence, and its length sets how many pairs
    // are built.
    return element(7, {{"bt", title},
                       {"item1", "我"},
                       {"item2", "在"},
                       {"item3", "再"},
                       {"item4", "家里写"},
                       {"item5", "做"},
                       {"item6", "作"},
                       {"item7", "业。"},
                       {"item8", key}});
}

// A type 9 entry: item1 is the text under the title, item2 the stored answer.
QString written(const QString& title, const QString& body, const QString& answer) {
    return element(9, {{"bt", title}, {"item1", body}, {"item2", answer}});
}

// A type 13 heading. Placed after the entry under test it provides lbl_pnl2, whose gap can be
// measured; placed before, it moves the entry under test to number 2.
QString heading() {
    return element(13, {{"bt", "一、基础"}});
}

int rightOf(const QWidget* w) {
    return w->x() + w->width();
}
int bottomOf(const QWidget* w) {
    return w->y() + w->height();
}

// The colour the label's text is painted in, as set through its palette.
QColor textColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

} // namespace

class MatchingLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void matchingRows_data();
    void matchingRows();
    void matchingClicks_data();
    void matchingClicks();
    void relink();
    void longItems();
    void matchingBadKey();
    void strikeOutSentence_data();
    void strikeOutSentence();
    void strikeOutClicks_data();
    void strikeOutClicks();
    void writtenAnswer_data();
    void writtenAnswer();
    void missingTitle_data();
    void missingTitle();
    void pictures_data();
    void pictures();
    void picture();

private:
    // The view is sized to kWidth + 20 by 700 and shown before build. The tests then take widths
    // from viewport().
    std::unique_ptr<PaperView> makeView(const TestPaper& paper);
    // Every message box request made during a test, filled by the responder set in init. The tests
    // assert it is empty to show that no box was raised.
    QList<ui::BoxRequest> m_boxes;
    // Holds pic.png, a 120 × 160 picture written once in initTestCase for the picture tests.
    QTemporaryDir m_dir;
};

void MatchingLayoutTest::initTestCase() {
    ui::setUpFonts();
    QVERIFY(m_dir.isValid());
    QImage image(120, 160, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 255));
    QVERIFY(image.save(m_dir.filePath("pic.png")));
}

// Each test starts with no recorded boxes and a responder that answers Ok at once, so no box waits
// for a user.
void MatchingLayoutTest::init() {
    m_boxes.clear();
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes.append(request);
        return ui::BoxAnswer::Ok;
    });
}

// Putting back the empty responder stops later tests from writing into m_boxes.
void MatchingLayoutTest::cleanup() {
    ui::setBoxResponder({});
}

std::unique_ptr<PaperView> MatchingLayoutTest::makeView(const TestPaper& paper) {
    auto view = std::make_unique<PaperView>();
    view->resize(kWidth + 20, 700);
    view->show();
    view->build(paper);
    return view;
}

// Two key digits make one row, so keys of 4, 6 and 8 digits give 2, 3 and 4 rows.
void MatchingLayoutTest::matchingRows_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("rows");
    QTest::newRow("four digits") << QStringLiteral("1423") << 2;
    QTest::newRow("six digits") << QStringLiteral("143625") << 3;
    QTest::newRow("eight digits") << QStringLiteral("14365827") << 4;
}

void MatchingLayoutTest::matchingRows() {
    QFETCH(QString, key);
    QFETCH(int, rows);
    auto view = makeView(readPaper({matching(key), heading()}));
    QWidget* paper = view->paper();
    const int w = view->viewport()->width();
    QVERIFY(m_boxes.isEmpty());

    auto* title = paper->findChild<QLabel*>("lbl_pnl1");
    auto* panel = paper->findChild<QWidget*>("pnl1");
    QVERIFY(title && panel);
    // The panel sits at x 0, 10 below its title, and is 20 narrower than the viewport. Its height
    // is taken as it stands and checked further down.
    QCOMPARE(panel->geometry(), QRect(0, bottomOf(title) + 10, w - 20, panel->height()));
    // Before any click the panel carries the key as its hint, the wrong verdict, and the entry's 2
    // points from item13.
    QCOMPARE(panel->property(kHintProperty).toString(), key);
    QCOMPARE(panel->property(kVerdictProperty).toInt(), verdict::kPanelWrong);
    QCOMPARE(panel->property(kPointsProperty).toInt(), 2);
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(view->answerControls().size(), 1);
    QCOMPARE(view->answerControls()[0].widget, panel);
    QCOMPARE(view->answerControls()[0].kind, AnswerKind::Panel);

    const QStringList texts{"小猫", "吃鱼", "小兔", "吃萝卜", "小狗", "啃骨头", "小鸡", "吃虫子"};
    QList<QLabel*> items;
    for (int k = 1; k <= 8; ++k) {
        auto* item = panel->findChild<QLabel*>(QStringLiteral("lbl_item1_%1").arg(k));
        // Labels exist only for the first 2 × rows items. With "1423", items (5) to (8) are not
        // built even though the fixture fills them.
        QCOMPARE(item != nullptr, k <= 2 * rows);
        if (!item)
            continue;
        const QString number = QStringLiteral("(%1) ").arg(k);
        QCOMPARE(item->text(),
                 (k % 2 ? QStringLiteral("　　") : QString()) + number + texts[k - 1]);
        QCOMPARE(item->property("number").toInt(), k);
        QCOMPARE(item->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(textColour(item), QColor(Qt::black));
        QVERIFY(!item->autoFillBackground());
        items << item;
    }
    // (1) at 10,10; (2) 120 after it; each row 28 below the one before.
    QCOMPARE(items[0]->pos(), QPoint(10, 10));
    QCOMPARE(items[1]->pos(), QPoint(rightOf(items[0]) + 120, 10));
    for (int k = 2; k < items.size(); ++k) {
        // k % 2 picks items[0] or items[1], so each item lines up with the first item of its
        // column.
        QCOMPARE(items[k]->x(), items[k % 2]->x());
        QCOMPARE(items[k]->y(), bottomOf(items[k - 2]) + 28);
    }
    // The panel ends 20 below its last item.
    QCOMPARE(panel->height(), bottomOf(items.last()) + 20);
    auto* surface = panel->findChild<LinkSurface*>();
    QVERIFY(surface);
    QCOMPARE(surface->geometry(), panel->rect());

    auto* clear = panel->findChild<QPushButton*>("btn_clear1");
    QVERIFY(clear);
    QCOMPARE(clear->text(), QStringLiteral("重新连线"));
    // The clear button starts 80 right of item (2) and is centred in the panel's height. In a
    // panel 100 tall it would sit at y (100 − 42) / 2 = 29.
    QCOMPARE(clear->geometry(), QRect(rightOf(items[1]) + 80, (panel->height() - 42) / 2, 100, 42));
    QVERIFY(clear->font().bold());
    QVERIFY(rightOf(clear) <= panel->width());

    // The next entry follows 20 below the panel.
    auto* next = paper->findChild<QLabel*>("lbl_pnl2");
    QVERIFY(next);
    QCOMPARE(next->y(), bottomOf(panel) + 20);
}

void MatchingLayoutTest::matchingClicks_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("links");
    // r = red (selected or linked), b = black (free), per item.
    QTest::addColumn<QString>("colours");

    QTest::newRow("keyed pairs, other order")
        << "1423" << QList<int>{3, 2, 1, 4} << verdict::kRight << "2314"
        << "rrrr";
    QTest::newRow("wrong pairs") << "1423" << QList<int>{1, 2, 3, 4} << verdict::kPanelWrong
                                 << "1234"
                                 << "rrrr";
    QTest::newRow("one of two pairs") << "1423" << QList<int>{1, 4} << verdict::kPanelWrong << "14"
                                      << "rbbr";
    // Clicking 3 after 1 stays in the left column. So 3 takes over the selection, 1 turns black
    // again, and nothing is linked.
    QTest::newRow("same column moves the selection")
        << "1423" << QList<int>{1, 3} << verdict::kPanelWrong << ""
        << "bbrb";
    QTest::newRow("moved selection links")
        << "1423" << QList<int>{1, 3, 2} << verdict::kPanelWrong << "23"
        << "brrb";
    // 1 and 4 link, and clicking them again changes nothing. 2 is then left selected, so only item
    // 3 stays black.
    QTest::newRow("linked item does nothing")
        << "1423" << QList<int>{1, 4, 1, 4, 2} << verdict::kPanelWrong << "14"
        << "rrbr";
    // The link 2-3 crosses the key's pairs 12 and 34, so the verdict stays wrong even with all
    // four items red.
    QTest::newRow("a link across two keyed pairs")
        << "1234" << QList<int>{3, 2, 1, 4} << verdict::kPanelWrong << "2314"
        << "rrrr";
    // 5-2, 3-6 and 1-4 are the key 143625's pairs 14, 36 and 25 in another order, so the panel is
    // right.
    QTest::newRow("three rows") << "143625" << QList<int>{5, 2, 3, 6, 1, 4} << verdict::kRight
                                << "253614"
                                << "rrrrrr";
}

void MatchingLayoutTest::matchingClicks() {
    QFETCH(QString, key);
    QFETCH(QList<int>, clicks);
    QFETCH(int, verdict);
    QFETCH(QString, links);
    QFETCH(QString, colours);
    auto view = makeView(readPaper({matching(key)}));
    auto* panel = view->paper()->findChild<QWidget*>("pnl1");
    QVERIFY(panel);
    const auto item = [&](int k) {
        return panel->findChild<QLabel*>(QStringLiteral("lbl_item1_%1").arg(k));
    };
    for (const int k : clicks)
        QTest::mouseClick(item(k), Qt::LeftButton);
    QCOMPARE(panel->property(kVerdictProperty).toInt(), verdict);
    QCOMPARE(panel->property("links").toString(), links);
    for (int k = 1; k <= colours.size(); ++k)
        QCOMPARE(textColour(item(k)), colours[k - 1] == u'r' ? QColor(Qt::red) : QColor(Qt::black));

    // One line per link, from the middle of the left item's right edge to the
    // middle of the right item's left edge.
    auto* surface = panel->findChild<LinkSurface*>();
    QCOMPARE(surface->lines().size(), links.size() / 2);
    for (int i = 0; i < surface->lines().size(); ++i) {
        // Each two digits of links make one line, in order. Whichever of the two is odd is the
        // left item.
        const int a = links[2 * i].digitValue();
        const int b = links[2 * i + 1].digitValue();
        const QLabel* left = item(a % 2 ? a : b);
        const QLabel* right = item(a % 2 ? b : a);
        QCOMPARE(surface->lines()[i].p1(), QPoint(rightOf(left), left->y() + left->height() / 2));
        QCOMPARE(surface->lines()[i].p2(), QPoint(right->x(), right->y() + right->height() / 2));
    }
}

// After a right answer, the clear button empties links, lines and verdict and turns every item
// black. The same items then link again in another order, and the panel is right once more.
void MatchingLayoutTest::relink() {
    auto view = makeView(readPaper({matching("1423")}));
    auto* panel = view->paper()->findChild<QWidget*>("pnl1");
    const auto item = [&](int k) {
        return panel->findChild<QLabel*>(QStringLiteral("lbl_item1_%1").arg(k));
    };
    for (const int k : {1, 4, 3, 2})
        QTest::mouseClick(item(k), Qt::LeftButton);
    QCOMPARE(panel->property(kVerdictProperty).toInt(), verdict::kRight);

    QTest::mouseClick(panel->findChild<QPushButton*>("btn_clear1"), Qt::LeftButton);
    QCOMPARE(panel->property(kVerdictProperty).toInt(), verdict::kPanelWrong);
    QCOMPARE(panel->property("links").toString(), QString());
    QVERIFY(panel->findChild<LinkSurface*>()->lines().isEmpty());
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(textColour(item(k)), QColor(Qt::black));

    // Every item can be linked again.
    for (const int k : {2, 3, 4, 1})
        QTest::mouseClick(item(k), Qt::LeftButton);
    QCOMPARE(panel->property("links").toString(), QStringLiteral("2314"));
    QCOMPARE(panel->property(kVerdictProperty).toInt(), verdict::kRight);
}

void MatchingLayoutTest::longItems() {
    // A left item far longer than (1) would run into the right column at (1)
    // right + 120; the column keeps 20 pixels clear of it, and the button of the
    // longest right item.
    const QString entry = element(6, {{"bt", "1. 连一连。"},
                                      {"item1", "猫"},
                                      {"item2", "鱼"},
                                      {"item3", "一只在草地上跑来跑去的小白兔"},
                                      {"item4", "爱吃胡萝卜"},
                                      {"item9", "1423"}});
    auto view = makeView(readPaper({entry}));
    auto* panel = view->paper()->findChild<QWidget*>("pnl1");
    QVERIFY(panel);
    const auto item = [&](int k) {
        return panel->findChild<QLabel*>(QStringLiteral("lbl_item1_%1").arg(k));
    };
    // Checks that the fixture really makes this case: item 3 ends past the usual column place 120
    // beyond item 1.
    QVERIFY(rightOf(item(3)) + 20 > rightOf(item(1)) + 120);
    QCOMPARE(item(2)->x(), rightOf(item(3)) + 20);
    QCOMPARE(item(4)->x(), item(2)->x());
    auto* clear = panel->findChild<QPushButton*>("btn_clear1");
    // The button then sits 20 past item 4 instead of 80 past item 2. It stays inside the panel,
    // which in turn stays inside the viewport.
    QCOMPARE(clear->x(), rightOf(item(4)) + 20);
    QVERIFY(rightOf(clear) <= panel->width());
    QVERIFY(panel->x() + panel->width() <= view->viewport()->width());
}

// A key that can never be matched is logged and the question shown all the same,
// with the rows its length gives: (5) and (6) past four characters.
void MatchingLayoutTest::matchingBadKey() {
    // Each bad key is expected to log a warning that quotes it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("matching key \"14236\""));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("matching key \"1629\""));
    // The leading heading makes the two matchings pnl2 and pnl3 and the trailing heading lbl_pnl4.
    // Neither bad key raises a message box.
    auto view = makeView(readPaper({heading(), matching("14236"), matching("1629"), heading()}));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(view->answerControls().size(), 2);
    QWidget* five = view->paper()->findChild<QWidget*>("pnl2");
    QWidget* four = view->paper()->findChild<QWidget*>("pnl3");
    QVERIFY(five && four);
    // Five digits give three rows, so items up to (6) exist and (7) does not. "1629" gives two
    // rows, items (1) to (4).
    QVERIFY(five->findChild<QLabel*>("lbl_item2_6"));
    QVERIFY(!five->findChild<QLabel*>("lbl_item2_7"));
    QVERIFY(four->findChild<QLabel*>("lbl_item3_4"));
    QVERIFY(!four->findChild<QLabel*>("lbl_item3_5"));
    QVERIFY(four->y() > bottomOf(five));
    QVERIFY(view->paper()->findChild<QLabel*>("lbl_pnl4")->y() > bottomOf(four));
}

void MatchingLayoutTest::strikeOutSentence_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QStringList>("mustStrike");
    // Key "2" asks for 再 and builds only the first pair, pieces 1 to 4. "14" asks for 在 and 作 and
    // builds all seven pieces. mustStrike is "1" on each keyed word and "-1" on its partner.
    QTest::newRow("one pair") << "2" << QStringList{"1", "2", "3", "4"} << QStringList{"-1", "1"};
    QTest::newRow("two pairs") << "14" << QStringList{"1", "2", "3", "4", "5", "6", "7"}
                               << QStringList{"1", "-1", "-1", "1"};
}

void MatchingLayoutTest::strikeOutSentence() {
    QFETCH(QString, key);
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, mustStrike);
    auto view = makeView(readPaper({strikeOut(key), heading()}));
    QWidget* paper = view->paper();
    // The indent is 20 plus two line heights of the question font.
    const int indent = 20 + 2 * QFontMetrics(view->style().questionFont()).height();
    auto* title = paper->findChild<QLabel*>("lbl_pnl1");
    QVERIFY(title);

    // One row, each piece starting where the one before ends.
    QList<QLabel*> row;
    for (const QString& piece : pieces) {
        auto* label = paper->findChild<QLabel*>("lbl_nr" + piece + "_1");
        QVERIFY2(label, qPrintable(piece));
        row << label;
    }
    // No piece is built past the last one counted.
    QVERIFY(!paper->findChild<QLabel*>("lbl_nr" + QString::number(pieces.size() + 1) + "_1"));
    // The sentence starts at the indent, 20 below the title. It runs as one row, each piece
    // beginning at the right edge of the one before.
    QCOMPARE(row[0]->pos(), QPoint(indent, bottomOf(title) + 20));
    for (int i = 1; i < row.size(); ++i)
        QCOMPARE(row[i]->pos(), QPoint(rightOf(row[i - 1]), row[0]->y()));
    QCOMPARE(row[3]->text(), QStringLiteral("家里写"));

    const QStringList words{"2", "3", "5", "6"};
    QCOMPARE(view->answerControls().size(), mustStrike.size());
    for (int i = 0; i < mustStrike.size(); ++i) {
        const AnswerControl& control = view->answerControls()[i];
        auto* word = qobject_cast<QLabel*>(control.widget);
        QVERIFY(word);
        QCOMPARE(word->objectName(), "lbl_nr" + words[i] + "_1");
        QCOMPARE(control.kind, AnswerKind::Word);
        QCOMPARE(control.answerIndex, i);
        // i ^ 1 pairs 0 with 1 and 2 with 3, so each word's hint names its partner.
        QCOMPARE(word->property(kHintProperty).toString(), "lbl_nr" + words[i ^ 1] + "_1");
        QCOMPARE(word->property("mustStrike").toString(), mustStrike[i]);
        // While untouched, the first word of a pair holds kFirstOfPair and the second
        // kSecondOfPair.
        QCOMPARE(word->property(kVerdictProperty).toInt(),
                 i % 2 ? verdict::kSecondOfPair : verdict::kFirstOfPair);
        QCOMPARE(word->property(kPointsProperty).toInt(), 2);
        QCOMPARE(textColour(word), ui::bgr(0x000080));
        QCOMPARE(word->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!word->font().strikeOut());
    }
    QCOMPARE(textColour(row[0]), QColor(Qt::black));
    auto* next = paper->findChild<QLabel*>("lbl_pnl2");
    QVERIFY(next);
    // The next title comes 40 below the sentence row.
    QCOMPARE(next->y(), bottomOf(row[0]) + 40);
}

void MatchingLayoutTest::strikeOutClicks_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("clicks");
    // Verdicts of 在, 再, 做, 作 after the clicks, and which are struck out.
    QTest::addColumn<QList<int>>("verdicts");
    QTest::addColumn<QString>("struck");

    QTest::newRow("the right word")
        << "13" << QStringList{"2"} << QList<int>{100, -1, -2, -3} << "x---";
    QTest::newRow("the wrong word")
        << "13" << QStringList{"3"} << QList<int>{-2, -1, -2, -3} << "-x--";
    // Clicking the partner of a struck word moves the stroke, so in these rows only one word of a
    // pair is struck and the verdicts follow it.
    QTest::newRow("right, then the partner")
        << "13" << QStringList{"2", "3"} << QList<int>{-2, -1, -2, -3} << "-x--";
    QTest::newRow("wrong, then the partner")
        << "13" << QStringList{"3", "2"} << QList<int>{100, -1, -2, -3} << "x---";
    // A second click on the struck word leaves it struck.
    QTest::newRow("the same word twice")
        << "13" << QStringList{"2", "2"} << QList<int>{100, -1, -2, -3} << "x---";
    // With key 24, clicking 作 alone makes it right, while the untouched first pair keeps -2 and
    // -3.
    QTest::newRow("second pair alone")
        << "24" << QStringList{"6"} << QList<int>{-2, -3, -1, 100} << "---x";
    // Trace: key 24 wants 再 and 作. Striking 再 gives it 100 and 在 -1. Striking 做, the wrong word,
    // gives 做 -1 and 作 -2.
    QTest::newRow("both pairs") << "24" << QStringList{"3", "5"} << QList<int>{-1, 100, -1, -2}
                                << "-xx-";
}

void MatchingLayoutTest::strikeOutClicks() {
    QFETCH(QString, key);
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, verdicts);
    QFETCH(QString, struck);
    auto view = makeView(readPaper({strikeOut(key)}));
    for (const QString& click : clicks)
        QTest::mouseClick(view->paper()->findChild<QLabel*>("lbl_nr" + click + "_1"),
                          Qt::LeftButton);
    const QStringList words{"2", "3", "5", "6"};
    for (int i = 0; i < 4; ++i) {
        auto* word = view->paper()->findChild<QLabel*>("lbl_nr" + words[i] + "_1");
        QCOMPARE(word->property(kVerdictProperty).toInt(), verdicts[i]);
        QCOMPARE(word->font().strikeOut(), struck[i] == u'x');
    }
}

// The box is 400 tall in the rows where the answer is empty or blank, the answer names 作文 or 写作,
// or the title is a 习作 heading. In the others it is 100 tall.
void MatchingLayoutTest::writtenAnswer_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("height");
    QTest::newRow("no answer") << "3. 回答问题。"
                               << "春天来了，你看到了什么？"
                               << "" << 400;
    QTest::newRow("blank answer") << "3. 回答问题。"
                                  << "你看到了什么？"
                                  << " 　" << 400;
    QTest::newRow("answer names a composition") << "3. 写一写。"
                                                << "写一写你的家。"
                                                << "参考：作文略" << 400;
    QTest::newRow("answer names writing") << "3. 写一写。"
                                          << "写一写。"
                                          << "自由写作" << 400;
    QTest::newRow("composition title") << "四、习作"
                                       << "写一写你的妈妈。"
                                       << "我的妈妈很爱我。" << 400;
    QTest::newRow("plain answer") << "3. 回答问题。"
                                  << "小草是什么颜色的？"
                                  << "绿色的。" << 100;
    QTest::newRow("no body") << "3. 回答问题。"
                             << ""
                             << "绿色的。" << 100;
}

void MatchingLayoutTest::writtenAnswer() {
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QString, answer);
    QFETCH(int, height);
    auto view = makeView(readPaper({written(title, body, answer), heading()}));
    QWidget* paper = view->paper();
    const int w = view->viewport()->width();
    const int indent = 20 + 2 * QFontMetrics(view->style().questionFont()).height();
    auto* titleLabel = paper->findChild<QLabel*>("lbl_pnl1");
    QVERIFY(titleLabel);
    // The title is w − 150 wide and kept on one line.
    QCOMPARE(titleLabel->width(), w - 150);
    QVERIFY(!titleLabel->wordWrap());

    const int bodyTop = bottomOf(titleLabel) + 20;
    // With no body, the box top is worked out from 10 below bodyTop, so the box starts 30 below
    // it.
    int bodyBottom = bodyTop + 10;
    auto* bodyLabel = paper->findChild<QLabel*>("lbl_body1");
    QCOMPARE(bodyLabel != nullptr, !body.isEmpty());
    if (bodyLabel) {
        QCOMPARE(bodyLabel->geometry().topLeft(), QPoint(indent, bodyTop));
        // W − 60, kept 20 short of the paper's edge.
        QCOMPARE(bodyLabel->width(), std::min(w - 60, w - 20 - indent));
        QVERIFY(bodyLabel->wordWrap());
        bodyBottom = bottomOf(bodyLabel);
    }
    auto* box = paper->findChild<QPlainTextEdit*>("txt_answer1");
    QVERIFY(box);
    // The box starts at the indent, 20 below the body, and its width w − 2 × indent − 20 leaves an
    // indent plus 20 on the right.
    QCOMPARE(box->geometry(), QRect(indent, bodyBottom + 20, w - 2 * indent - 20, height));
    QVERIFY(!box->isReadOnly());
    // The box's font size follows the single-choice font; its text and base colours come from the
    // palette.
    QCOMPARE(box->font().pixelSize(), view->style().singleChoiceFont().pixelSize());
    QCOMPARE(box->palette().color(QPalette::Text), ui::bgr(0x008000));
    QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(view->answerControls().size(), 1);
    QCOMPARE(view->answerControls()[0].widget, box);
    QCOMPARE(view->answerControls()[0].kind, AnswerKind::Essay);
    auto* next = paper->findChild<QLabel*>("lbl_pnl2");
    QVERIFY(next);
    // The next title comes 40 below the box.
    QCOMPARE(next->y(), bottomOf(box) + 40);
}

void MatchingLayoutTest::missingTitle_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("body"); // the first piece below the title
    QTest::addColumn<int>("gap");      // from the bottom of a title to it
    // The heading comes first, so the entry under test is number 2 in every name. Its first piece
    // sits 10 below where the title would end for matching, and 20 for the other two.
    QTest::newRow("matching") << matching("1423", "一") << "pnl2" << 10;
    QTest::newRow("strike-out") << strikeOut("1", "一") << "lbl_nr1_2" << 20;
    QTest::newRow("written answer") << written("一", "写一写。", "好") << "lbl_body2" << 20;
}

void MatchingLayoutTest::missingTitle() {
    QFETCH(QString, entry);
    QFETCH(QString, body);
    QFETCH(int, gap);
    // A one-character title shows nothing and is taken as ending 40 pixels above Y.
    auto view = makeView(readPaper({heading(), entry}));
    auto* first = view->paper()->findChild<QLabel*>("lbl_pnl1");
    QVERIFY(first);
    // The one-character title builds no label at all.
    QVERIFY(!view->paper()->findChild<QWidget*>("lbl_pnl2"));
    auto* piece = view->paper()->findChild<QWidget*>(body);
    QVERIFY(piece);
    const int y = bottomOf(first) + 40;
    // y − 40 + gap comes down to bottomOf(first) + gap. The piece takes the place just below where
    // the missing title is taken to end.
    QCOMPARE(piece->y(), y - 40 + gap);
}

void MatchingLayoutTest::pictures_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("placement");
    QTest::addColumn<QString>("body");
    QTest::newRow("matching, left") << matching("1423") << "left"
                                    << "pnl1";
    QTest::newRow("matching, bottom") << matching("1423") << "bottom"
                                      << "pnl1";
    QTest::newRow("strike-out, left") << strikeOut("1") << "left"
                                      << "lbl_nr1_1";
    QTest::newRow("strike-out, right") << strikeOut("1") << "right"
                                       << "lbl_nr1_1";
    QTest::newRow("strike-out, bottom") << strikeOut("1") << "bottom"
                                        << "lbl_nr1_1";
    QTest::newRow("written, left") << written("3. 看图写话。", "看图写几句话。", "") << "left"
                                   << "lbl_body1";
    QTest::newRow("written, right") << written("3. 看图写话。", "看图写几句话。", "") << "right"
                                    << "lbl_body1";
    QTest::newRow("written, bottom") << written("3. 看图写话。", "看图写几句话。", "") << "bottom"
                                     << "lbl_body1";
    QTest::newRow("written, top") << written("3. 看图写话。", "看图写几句话。", "") << "top"
                                  << "lbl_body1";
}

void MatchingLayoutTest::pictures() {
    QFETCH(QString, entry);
    QFETCH(QString, placement);
    QFETCH(QString, body);
    TestPaper paper = readPaper({entry, heading()});
    // The picture is set on the read entry by hand, pointing at pic.png, before the view is built.
    TestEntry& e = paper.entries[0];
    e.hasPicture = true;
    // Any placement other than left, right and bottom is treated as top here.
    e.placement = placement == u"left"     ? PicturePlacement::Left
                  : placement == u"right"  ? PicturePlacement::Right
                  : placement == u"bottom" ? PicturePlacement::Bottom
                                           : PicturePlacement::Top;
    e.picturePath = m_dir.filePath("pic.png");
    auto view = makeView(paper);
    QWidget* surface = view->paper();
    const int w = view->viewport()->width();
    auto* picture = surface->findChild<QLabel*>("img_pic1");
    auto* title = surface->findChild<QLabel*>("lbl_pnl1");
    auto* piece = surface->findChild<QWidget*>(body);
    auto* next = surface->findChild<QLabel*>("lbl_pnl2");
    QVERIFY(picture && title && piece && next);
    // The picture shows at the file's own 120 × 160.
    QCOMPARE(picture->size(), QSize(120, 160));
    const int t = bottomOf(title) + 20;
    // Nothing of the entry reaches past the paper or under the next entry.
    int bottom = 0;
    // Every direct child except the next title must stay within the viewport width and off the
    // picture. The lowest bottom among them is kept, so the next entry can be checked at 20 or
    // more below it.
    for (QWidget* child : surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == next || child->objectName() == u"lbl_pnl2")
            continue;
        QVERIFY2(rightOf(child) <= w, qPrintable(child->objectName()));
        bottom = std::max(bottom, bottomOf(child));
        QVERIFY2(!child->geometry().intersects(picture->geometry()) || child == picture,
                 qPrintable(child->objectName()));
    }
    QVERIFY(next->y() >= bottom + 20);

    if (placement == u"left") {
        // With the picture on the left, the picture sits at x 10 and the piece 10 to its right,
        // both at t. For the strike-out sentence the next title comes 40 below the picture. An
        // answer box narrows by the picture's width plus 30.
        QCOMPARE(picture->pos(), QPoint(10, t));
        QCOMPARE(piece->pos(), QPoint(rightOf(picture) + 10, t));
        if (body == u"lbl_nr1_1") // the sentence is as tall as the picture
            QCOMPARE(next->y(), bottomOf(picture) + 40);
        if (auto* box = surface->findChild<QWidget*>("txt_answer1"))
            QCOMPARE(box->width(), w - picture->width() - 30);
    } else if (placement == u"bottom") {
        // With the picture at the bottom, the piece stays at t and the picture comes below it. An
        // answer box follows 20 below the picture.
        QCOMPARE(piece->y(), t);
        QVERIFY(picture->y() > bottomOf(piece));
        if (auto* box = surface->findChild<QWidget*>("txt_answer1"))
            QCOMPARE(box->y(), bottomOf(picture) + 20);
    } else if (placement == u"right") {
        // With the picture on the right, picture and piece share the top t. With it on top, the
        // piece moves 20 below the picture.
        QCOMPARE(picture->y(), t);
        QCOMPARE(piece->y(), t);
    } else if (placement == u"top") {
        QCOMPARE(picture->y(), t);
        QCOMPARE(piece->y(), bottomOf(picture) + 20);
    }
}

// Builds one paper with each kind laid out, answers part of it, and saves a grab next to the test
// binary for a person to look at. The only check is that the file was saved.
void MatchingLayoutTest::picture() {
    TestPaper paper = readPaper({
        heading(),
        matching("143625"),
        strikeOut("14"),
        strikeOut("2", QStringLiteral("3. 看图，划去错字。")),
        written(QStringLiteral("4. 回答问题。"), QStringLiteral("小草是什么颜色的？"),
                QStringLiteral("绿色的。")),
        written(QStringLiteral("五、习作"), QStringLiteral("写一写你的妈妈。"), QString()),
    });
    paper.entries[3].hasPicture = true;
    paper.entries[3].placement = PicturePlacement::Left;
    paper.entries[3].picturePath = m_dir.filePath("pic.png");
    auto view = makeView(paper);
    QWidget* surface = view->paper();
    // On the matching, entry 2, 1-4 and 5-2 link, which are two of the key's pairs 14, 36 and 25.
    // Item 3 is then left selected with no partner.
    for (const int k : {1, 4, 5, 2})
        QTest::mouseClick(surface->findChild<QLabel*>(QStringLiteral("lbl_item2_%1").arg(k)),
                          Qt::LeftButton);
    QTest::mouseClick(surface->findChild<QLabel*>("lbl_item2_3"), Qt::LeftButton);
    // Strikes 再 in the first strike-out entry, whose key 14 asks for 在. The next click falls on
    // piece 4 of the pictured entry.
    QTest::mouseClick(surface->findChild<QLabel*>("lbl_nr2_3"), Qt::LeftButton);
    QTest::mouseClick(surface->findChild<QLabel*>("lbl_nr3_4"), Qt::LeftButton);
    // txt_answer5 is the box of the fifth entry, the question "4.", filled with its stored answer.
    surface->findChild<QPlainTextEdit*>("txt_answer5")->setPlainText(QStringLiteral("绿色的。"));
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath("matching_layout.png");
    QVERIFY(surface->grab().save(path));
    qInfo("paper written to %s", qPrintable(path));
}

// The layout tests build and show widgets, so they need the full application main.
QTEST_MAIN(MatchingLayoutTest)
#include "tst_matching_layout.moc"
