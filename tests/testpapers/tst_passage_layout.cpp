// Passages on the paper: where the reading passage and its picture go and where
// the next entry starts, pictures of passages and written answers kept inside the
// paper on screen and in print, the underlined phrases and filled-in gaps of the
// marked passages, line breaks, a very long passage, wheel turns over a passage,
// and a picture of the built paper for review.
#include "common/look.h"
#include "common/message_box.h"
#include "testpapers/entry_parts.h"
#include "testpapers/paper_view.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWheelEvent>

using namespace linvora;

namespace {

// Title of the heading placed after each entry under test; tests find it as lbl_pnl2 and read its
// y.
const QString kNextTitle = QStringLiteral("二、下一题");

// Builds one entry with the body in items[1], the type's marker and its positions when there is a
// marker, and answers split by splitList.
TestEntry entry(QuestionType type, const QString& title, const QString& body,
                const QString& answers = {}) {
    TestEntry e;
    e.type = type;
    e.title = title;
    e.items[1] = body;
    e.marker = markerFor(type);
    if (!e.marker.isEmpty())
        e.markerPositions = findMarkers(body, e.marker);
    e.answers = splitList(answers);
    return e;
}

// A heading after the entry under test shows where the running top went.
TestEntry nextHeading() {
    return entry(QuestionType::SectionHeading, kNextTitle, QString());
}

// Wraps the entries, moved in, into a paper with fileOk set.
TestPaper paperOf(std::vector<TestEntry> entries) {
    TestPaper paper;
    paper.fileOk = true;
    paper.entries = std::move(entries);
    return paper;
}

// One past the last row of the widget, unlike QRect::bottom, which is one less.
int bottom(const QWidget* widget) {
    return widget->y() + widget->height();
}

// kShortLine fits on one line; kLongLine is four copies of a verse, long enough to wrap at the
// default paper width.
const QString kShortLine = QStringLiteral("春眠不觉晓。");
const QString kLongLine =
    QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。").repeated(4);

// The format of the character at `position`; a line break has none.
QTextCharFormat formatAt(QTextDocument* document, int position) {
    // Looks only in the block containing the position. A position that no fragment covers, such as
    // a block break, falls through to a default format.
    const QTextBlock block = document->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position))
            return fragment.charFormat();
    }
    return {};
}

bool underlinedAt(QTextDocument* document, int position) {
    // A position with no fragment has a default format, which is not underlined.
    return formatAt(document, position).fontUnderline();
}

QColor colourAt(QTextDocument* document, int position) {
    // A default format has no set foreground, so its colour differs from any specific colour
    // compared against.
    return formatAt(document, position).foreground().color();
}

} // namespace

// Builds passage entries on a PaperView and checks geometry, formats and scrolling.
class PassageLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readingPassage_data();
    void readingPassage();
    void readingPassagePicture_data();
    void readingPassagePicture();
    void picturesInsideThePaper_data();
    void picturesInsideThePaper();
    void markedPassageBox_data();
    void markedPassageBox();
    void underlinedPhrases();
    void filledGaps();
    void filledGapsMismatch_data();
    void filledGapsMismatch();
    void longPassage_data();
    void longPassage();
    void wheelOverPassage_data();
    void wheelOverPassage();
    void picture();

private:
    std::unique_ptr<PaperView> makeView(const TestPaper& paper, QSize size = {800, 600});
    TestEntry withPicture(TestEntry e, PicturePlacement placement) const;
    // m_boxes collects message-box requests answered by the responder.
    QList<ui::BoxRequest> m_boxes;
    // m_dir holds the generated pictures for the whole run; m_picturePath is the 120×90 picture
    // that withPicture attaches.
    QTemporaryDir m_dir;
    QString m_picturePath;
};

void PassageLayoutTest::initTestCase() {
    ui::setUpFonts();
    QVERIFY(m_dir.isValid());
    // A solid 120×90 picture, so picture labels can be checked against this exact size.
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(QColor(0x9f, 0xc5, 0xe8));
    m_picturePath = m_dir.filePath("pond.png");
    QVERIFY(image.save(m_picturePath));
}

void PassageLayoutTest::init() {
    m_boxes.clear();
    // Every box is recorded and answered Ok, so a build that raises one never blocks.
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes.append(request);
        return ui::BoxAnswer::Ok;
    });
}

void PassageLayoutTest::cleanup() {
    ui::setBoxResponder({});
}

// Size and show come before build, so the paper takes the viewport width of the given size.
std::unique_ptr<PaperView> PassageLayoutTest::makeView(const TestPaper& paper, QSize size) {
    auto view = std::make_unique<PaperView>();
    view->resize(size);
    view->show();
    view->build(paper);
    return view;
}

// Marks the entry as having the 120×90 picture at the given placement; callers may replace
// picturePath afterwards.
TestEntry PassageLayoutTest::withPicture(TestEntry e, PicturePlacement placement) const {
    e.hasPicture = true;
    e.placement = placement;
    e.picturePath = m_picturePath;
    return e;
}

void PassageLayoutTest::readingPassage_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("box");
    QTest::addColumn<int>("lines"); // at least this many laid-out lines
    QTest::addColumn<int>("gap");   // from the box (or the title) to the next entry

    const QString title = QStringLiteral("阅读短文");
    // Per the rows, the gap to the next entry is 20 after a one-line passage and 0 after a
    // multi-line one; with no box it is 20 below the title.
    QTest::newRow("one line") << title << kShortLine << true << 1 << 20;
    QTest::newRow("wrapped lines") << title << kLongLine << true << 2 << 0;
    QTest::newRow("two lines by CR LF")
        << title << QStringLiteral("第一行。\r\n第二行。") << true << 2 << 0;
    // A two-character body with no picture gets no box; an empty body gets none either.
    QTest::newRow("two characters, no box") << title << QStringLiteral("短文") << false << 0 << 20;
    QTest::newRow("no title, one line") << QStringLiteral("一") << kShortLine << true << 1 << 20;
    QTest::newRow("no title, no box") << QStringLiteral("一") << QString() << false << 0 << 20;
}

void PassageLayoutTest::readingPassage() {
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(bool, box);
    QFETCH(int, lines);
    QFETCH(int, gap);

    auto view =
        makeView(paperOf({entry(QuestionType::ReadingPassage, title, body), nextHeading()}));
    QWidget* paper = view->paper();
    QVERIFY(view->answerControls().isEmpty());
    auto* next = paper->findChild<QLabel*>("lbl_pnl2");
    QVERIFY(next);
    QCOMPARE(next->text(), kNextTitle);

    // The title, when there is one, is centred maroon text; without one the body is
    // pulled 40 pixels up.
    auto* label = paper->findChild<QLabel*>("lbl_pnl1");
    // Without a title the body is measured from 40 above the first top, so its box starts at
    // kFirstTop - 20.
    int titleBottom = PaperView::kFirstTop - 40;
    if (title.size() >= 2) {
        QVERIFY(label);
        QCOMPARE(label->geometry(), QRect(20, PaperView::kFirstTop, paper->width() - 50,
                                          label->heightForWidth(paper->width() - 50)));
        QCOMPARE(label->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QCOMPARE(label->palette().color(QPalette::WindowText), paper_detail::kMaroon);
        QCOMPARE(label->font().pixelSize(), view->style().passageTitleFont().pixelSize());
        titleBottom = bottom(label);
    } else {
        QVERIFY(!label);
    }

    auto* passage = paper->findChild<QTextEdit*>("txt_passage1");
    if (!box) {
        QVERIFY(!passage);
        QCOMPARE(next->y(), titleBottom + gap);
        return;
    }
    QVERIFY(passage);
    // The indent comes from the passage title font, and the box is that far in from both sides.
    const int indent = paper_detail::indentFor(view->style().passageTitleFont());
    QCOMPARE(passage->pos(), QPoint(indent, titleBottom + 20));
    QCOMPARE(passage->width(), paper->width() - 2 * indent);
    QVERIFY(passage->isReadOnly());
    QCOMPARE(passage->frameShape(), QFrame::NoFrame);
    QCOMPARE(passage->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(passage->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(passage->font().pixelSize(), view->style().questionFont().pixelSize());
    QCOMPARE(passage->palette().color(QPalette::Base), view->style().paper);
    QCOMPARE(passage->palette().color(QPalette::Text), QColor(Qt::black));

    // Every line shows: nothing left to scroll, a CR LF is one break.
    QTextDocument* document = passage->document();
    // The document shows the body with each CR LF turned into a single newline.
    QCOMPARE(document->toPlainText(), QString(body).replace(QStringLiteral("\r\n"), "\n"));
    int laidOut = 0;
    // Counts wrapped lines across all blocks, not blocks.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        laidOut += block.layout()->lineCount();
    QVERIFY2(laidOut >= lines, qPrintable(QString::number(laidOut)));
    // A one-line row must lay out exactly one line.
    QVERIFY(lines > 1 || laidOut == 1);
    // No scroll range, and a box at least as tall as the document and its line count, so every
    // line is visible.
    QCOMPARE(passage->verticalScrollBar()->maximum(), 0);
    QVERIFY(passage->height() >= document->documentLayout()->documentSize().height());
    QVERIFY(passage->height() >= laidOut * QFontMetrics(passage->font()).lineSpacing());
    QCOMPARE(next->y(), bottom(passage) + gap);
}

void PassageLayoutTest::readingPassagePicture_data() {
    QTest::addColumn<int>("placement");
    QTest::addColumn<QString>("body");
    QTest::newRow("left") << int(PicturePlacement::Left) << kLongLine;
    QTest::newRow("right") << int(PicturePlacement::Right) << kLongLine;
    QTest::newRow("bottom") << int(PicturePlacement::Bottom) << kLongLine;
    // The box shows beside a picture even for a text of two characters.
    QTest::newRow("short text, right") << int(PicturePlacement::Right) << QStringLiteral("池塘");
}

// The picture label keeps the 120×90 size of the image. Each placement has fixed margins measured
// from 20 below the title.
void PassageLayoutTest::readingPassagePicture() {
    QFETCH(int, placement);
    QFETCH(QString, body);
    const auto where = PicturePlacement(placement);
    auto view = makeView(paperOf(
        {withPicture(entry(QuestionType::ReadingPassage, QStringLiteral("小池塘"), body), where),
         nextHeading()}));
    QWidget* paper = view->paper();
    auto* title = paper->findChild<QLabel*>("lbl_pnl1");
    auto* picture = paper->findChild<QLabel*>("img_pic1");
    auto* passage = paper->findChild<QTextEdit*>("txt_passage1");
    auto* next = paper->findChild<QLabel*>("lbl_pnl2");
    QVERIFY(title && picture && passage && next);
    QCOMPARE(picture->size(), QSize(120, 90));

    const int t = bottom(title) + 20;
    const int w = paper->width();
    const int indent = paper_detail::indentFor(view->style().passageTitleFont());
    switch (where) {
    // Left: picture 10 from the paper edge, text 10 past the picture at x 140, and a 20-pixel
    // right margin.
    case PicturePlacement::Left:
        QCOMPARE(picture->pos(), QPoint(10, t));
        QCOMPARE(passage->geometry().topLeft(), QPoint(10 + 120 + 10, t));
        QCOMPARE(passage->width(), w - passage->x() - 20);
        break;
    // Right: picture 30 in from the right edge; text at the indent and ending before the picture.
    case PicturePlacement::Right:
        QCOMPARE(picture->pos(), QPoint(w - 120 - 30, t));
        QCOMPARE(passage->geometry().topLeft(), QPoint(indent, t));
        QVERIFY(passage->geometry().right() < picture->x());
        break;
    // Bottom: text at the indent across the paper, picture centred 10 below the text.
    default:
        QCOMPARE(passage->geometry().topLeft(), QPoint(indent, t));
        QVERIFY(passage->geometry().right() < w);
        QCOMPARE(picture->pos(), QPoint((w - 120) / 2, bottom(passage) + 10));
        break;
    }
    QCOMPARE(passage->verticalScrollBar()->maximum(), 0);
    // The next entry starts 20 below whichever of text and picture ends lower.
    QCOMPARE(next->y(), std::max(bottom(passage), bottom(picture)) + 20);
}

void PassageLayoutTest::picturesInsideThePaper_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("placement");
    QTest::addColumn<int>("printSize"); // 0: on screen
    // Types 9 (written answer) and 10 (reading passage), three placements, and screen or print at
    // 9 and 18 points: eighteen rows.
    const struct {
        const char* name;
        PicturePlacement placement;
    } places[] = {{"right", PicturePlacement::Right},
                  {"top", PicturePlacement::Top},
                  {"bottom", PicturePlacement::Bottom}};
    for (const int type : {9, 10})
        for (const auto& place : places)
            for (const int size : {0, 9, 18})
                QTest::addRow("type %d, %s, %s", type, place.name,
                              size ? qPrintable(QStringLiteral("print %1 pt").arg(size)) : "screen")
                    << type << int(place.placement) << size;
}

// The paper is laid out at its own width whatever holds it: a paper shown in a
// wider window, or a print copy made inside one, keeps its pictures (and the
// text beside them) inside the paper.
void PassageLayoutTest::picturesInsideThePaper() {
    QFETCH(int, type);
    QFETCH(int, placement);
    QFETCH(int, printSize);
    // A 300×200 picture, wider than the default one, so a layout based on the wrong width pushes
    // it out of the paper.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(0xe8, 0xc5, 0x9f));
    const QString wide = m_dir.filePath("wide.png");
    QVERIFY(image.save(wide));
    TestEntry e = type == 9
                      ? entry(QuestionType::WrittenAnswer, QStringLiteral("14. 看图写一句话。"),
                              QStringLiteral("图上画了什么？用上“小鸟”写一句话。"))
                      : entry(QuestionType::ReadingPassage, QStringLiteral("阅读短文"), kLongLine);
    // A written answer gets an answer text in items[2]; a passage gets none.
    e.items[2] = type == 9 ? QStringLiteral("图上有小鸟。") : QString();
    e = withPicture(e, PicturePlacement(placement));
    e.picturePath = wide;

    // The window is 1600 wide but the view only 800, so the paper must not take the window's
    // width.
    QWidget window;
    window.resize(1600, 900);
    auto* view = new PaperView(&window);
    view->setGeometry(0, 0, 800, 900);
    // Print copies are built hidden with the print style and a fixed paper width of 740, in place
    // of the viewport width.
    if (printSize) {
        view->hide();
        view->setStyle(PaperStyle::forPrint(printSize));
        view->setPaperWidth(740);
    }
    window.show();
    view->build(paperOf({e, nextHeading()}));
    QWidget* paper = view->paper();
    const int w = paper->width();
    // The paper is 740 wide in print and as wide as the viewport on screen.
    QCOMPARE(w, printSize ? 740 : view->viewport()->width());
    auto* picture = paper->findChild<QLabel*>("img_pic1");
    QVERIFY(picture);
    QCOMPARE(picture->size(), QSize(300, 200));
    QVERIFY2(
        picture->x() >= 0 && picture->x() + picture->width() <= w,
        qPrintable(QStringLiteral("picture at %1 of a paper %2 wide").arg(picture->x()).arg(w)));
    // Every visible direct child of the paper must lie within its width and must not overlap the
    // picture.
    for (QWidget* child : paper->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == picture || child->isHidden())
            continue;
        QVERIFY2(child->x() >= 0 && child->x() + child->width() <= w,
                 qPrintable(child->objectName()));
        QVERIFY2(!child->geometry().intersects(picture->geometry()),
                 qPrintable(child->objectName()));
    }
}

// Type 14 rows are the underlined passage and type 15 the filled one, as the row names say.
void PassageLayoutTest::markedPassageBox_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("answers");
    QTest::newRow("underlined") << 14 << QStringLiteral("读一读，注意画线的词。") << kLongLine
                                << QStringLiteral("处处");
    QTest::newRow("filled") << 15 << QStringLiteral("读一读。")
                            << QStringLiteral("我的_______很美。") << QStringLiteral("家乡");
    // Without a title the passage stays where the title would have been.
    QTest::newRow("no title") << 14 << QStringLiteral("读") << kShortLine << QString();
}

// Neither marked passage raises a box or adds answer controls. Both use a navy title at (20,
// kFirstTop), and the passage is indented by the question font.
void PassageLayoutTest::markedPassageBox() {
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QFETCH(QString, answers);
    auto view = makeView(paperOf({entry(QuestionType(type), title, body, answers), nextHeading()}));
    QWidget* paper = view->paper();
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(view->answerControls().isEmpty());
    auto* label = paper->findChild<QLabel*>("lbl_pnl1");
    int top = PaperView::kFirstTop;
    if (title.size() >= 2) {
        QVERIFY(label);
        QCOMPARE(label->geometry().topLeft(), QPoint(20, PaperView::kFirstTop));
        QCOMPARE(label->width(), paper->width() - 50);
        QCOMPARE(label->palette().color(QPalette::WindowText), paper_detail::kNavy);
        // Only the filled passage's title shows the hand.
        QCOMPARE(label->cursor().shape(), type == 15 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        top = bottom(label) + 20;
    } else {
        QVERIFY(!label);
    }
    auto* passage = paper->findChild<QTextEdit*>("txt_passage1");
    QVERIFY(passage);
    const QFont font = view->style().questionFont();
    // The indent here comes from the question font, unlike the reading passage, which uses the
    // passage title font.
    const int indent = paper_detail::indentFor(font);
    QCOMPARE(passage->geometry().topLeft(), QPoint(indent, top));
    QCOMPARE(passage->width(), paper->width() - 2 * indent);
    QVERIFY(passage->isReadOnly());
    QCOMPARE(passage->frameShape(), QFrame::NoFrame);
    QCOMPARE(passage->font().pixelSize(), font.pixelSize());
    QCOMPARE(passage->palette().color(QPalette::Base), view->style().paper);
    // The font size above the text's own height, so the whole text shows.
    const int textHeight =
        int(std::ceil(passage->document()->documentLayout()->documentSize().height()));
    // For example, a 20-pixel font and a document 61.3 high give a box of 20 + 62 = 82.
    QCOMPARE(passage->height(), font.pixelSize() + textHeight);
    QCOMPARE(passage->verticalScrollBar()->maximum(), 0);
    // The next entry starts 40 below a marked passage's box.
    QCOMPARE(paper->findChild<QLabel*>("lbl_pnl2")->y(), bottom(passage) + 40);
}

// Answers "春天|小草|笑了|不在文中|小溪": "春天" is underlined at 0–1 but not at its second use at 5–6. "不在文中"
// does not occur and marks nothing. Offsets count each CR LF as one newline.
void PassageLayoutTest::underlinedPhrases() {
    // Each phrase is underlined where it first occurs; a CR LF counts as one break.
    const QString body = QStringLiteral("春天来了，春天真美。\r\n小草绿了，小草笑了。\r\n小溪");
    auto view = makeView(paperOf({entry(QuestionType::UnderlinedPassage, QStringLiteral("读一读"),
                                        body, QStringLiteral("春天|小草|笑了|不在文中|小溪"))}));
    auto* passage = view->paper()->findChild<QTextEdit*>("txt_passage1");
    QVERIFY(passage);
    QTextDocument* document = passage->document();
    const QString shown = QStringLiteral("春天来了，春天真美。\n小草绿了，小草笑了。\n小溪");
    QCOMPARE(document->toPlainText(), shown);
    QCOMPARE(document->blockCount(), 3);
    QList<int> underlined;
    for (int i = 0; i < shown.size(); ++i)
        if (underlinedAt(document, i))
            underlined.append(i);
    QCOMPARE(underlined, (QList<int>{0, 1, 11, 12, 18, 19, 22, 23}));
    QCOMPARE(shown.mid(11, 2), QStringLiteral("小草"));
    QCOMPARE(shown.mid(18, 2), QStringLiteral("笑了"));
    QCOMPARE(shown.mid(22, 2), QStringLiteral("小溪"));
}

// Three seven-underscore gaps with answers 家乡, 公园 and 春天.
void PassageLayoutTest::filledGaps() {
    const QString gap = QStringLiteral("_______");
    const QString body = QStringLiteral("我们的") + gap + QStringLiteral("很美，") + gap +
                         QStringLiteral("里有花。\r\n") + gap + QStringLiteral("来了。");
    auto view = makeView(paperOf({entry(QuestionType::FilledPassage, QStringLiteral("读一读"), body,
                                        QStringLiteral("家乡|公园|春天"))}));
    QVERIFY(m_boxes.isEmpty());
    auto* passage = view->paper()->findChild<QTextEdit*>("txt_passage1");
    QVERIFY(passage);
    QTextDocument* document = passage->document();
    // Each gap becomes two spaces, the answer and two spaces: "我们的" fills 0–2 and the first filled
    // text 3–8. "很美，" takes 9–11, so the second text starts at 12. After "里有花。" and the newline at
    // 22, the third starts at 23.
    const QString shown = QStringLiteral("我们的  家乡  很美，  公园  里有花。\n  春天  来了。");
    QCOMPARE(document->toPlainText(), shown);
    // The filled-in texts, spaces included, are navy and underlined; the rest is
    // plain black text.
    QList<int> filled;
    for (int i = 0; i < shown.size(); ++i) {
        if (underlinedAt(document, i)) {
            filled.append(i);
            QCOMPARE(colourAt(document, i), paper_detail::kNavy);
        } else if (shown[i] != QLatin1Char('\n')) {
            QVERIFY(colourAt(document, i) != paper_detail::kNavy);
        }
    }
    QList<int> expected;
    for (int start : {3, 12, 23})
        for (int i = start; i < start + 6; ++i)
            expected.append(i);
    QCOMPARE(filled, expected);
}

void PassageLayoutTest::filledGapsMismatch_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("answers");
    // Two gaps with one text, one gap with two texts, or no gap at all: the counts differ in each
    // row.
    QTest::newRow("two gaps, one text")
        << QStringLiteral("_______和_______") << QStringLiteral("一");
    QTest::newRow("one gap, two texts")
        << QStringLiteral("我的_______。") << QStringLiteral("甲|乙");
    QTest::newRow("no gap, one text") << kShortLine << QStringLiteral("甲");
}

// No problem flag is set here; build itself must notice that gaps and texts differ, show the box
// and skip the passage entirely.
void PassageLayoutTest::filledGapsMismatch() {
    QFETCH(QString, body);
    QFETCH(QString, answers);
    TestEntry broken = entry(QuestionType::FilledPassage, QStringLiteral("读一读"), body, answers);
    QCOMPARE(broken.markerPositions.size() == broken.answers.size(), false);
    auto view = makeView(paperOf({broken, nextHeading()}));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].kind, ui::BoxKind::Information);
    QCOMPARE(m_boxes[0].title, QStringLiteral("特别说明！"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("题目的答案数量和括号数量不匹配，请核实一下！"));
    QVERIFY(!view->paper()->findChild<QWidget*>("lbl_pnl1"));
    QVERIFY(!view->paper()->findChild<QTextEdit*>());
    // The skipped entry leaves the next heading at the first top.
    QCOMPARE(view->paper()->findChild<QLabel*>("lbl_pnl2")->y(), PaperView::kFirstTop);
}

void PassageLayoutTest::longPassage_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("reading passage") << 10;
    QTest::newRow("underlined passage") << 14;
}

// Each paragraph is ten sentences and a CR LF, repeated until the body reaches 50,000 characters,
// then "全文完。" ends it.
void PassageLayoutTest::longPassage() {
    // About 50,000 characters in paragraphs of ten sentences.
    QFETCH(int, type);
    const QString sentence = QStringLiteral("春眠不觉晓，处处闻啼鸟。");
    QString body;
    while (body.size() < 50000)
        body += sentence.repeated(10) + QStringLiteral("\r\n");
    body += QStringLiteral("全文完。");
    auto view = makeView(
        paperOf({entry(QuestionType(type), QStringLiteral("长文"), body, QStringLiteral("全文完")),
                 nextHeading()}));
    auto* passage = view->paper()->findChild<QTextEdit*>("txt_passage1");
    auto* next = view->paper()->findChild<QLabel*>("lbl_pnl2");
    QVERIFY(passage && next);
    QTextDocument* document = passage->document();
    // characterCount includes the final paragraph separator, hence the minus one; each CR LF
    // becomes one character.
    QCOMPARE(document->characterCount() - 1, body.size() - body.count(QStringLiteral("\r\n")));
    // The last paragraph is laid out inside the box.
    const QTextBlock last = document->lastBlock();
    QCOMPARE(last.text(), QStringLiteral("全文完。"));
    const QRectF lastRect = document->documentLayout()->blockBoundingRect(last);
    QVERIFY(lastRect.height() > 0);
    QVERIFY(next->y() >= bottom(passage));
    // Type 10 is the reading passage, which grows to show all of the text.
    if (type == 10) {
        // The whole text shows in the box, nothing to scroll.
        QVERIFY(passage->height() > 10000);
        QVERIFY(lastRect.bottom() <= passage->height());
        QCOMPARE(passage->verticalScrollBar()->maximum(), 0);
    } else {
        // The underlined passage stops growing and scrolls inside its box.
        QCOMPARE(passage->height(), 3000);
        QVERIFY(passage->verticalScrollBar()->maximum() > 0);
        // The answer "全文完" occurs only at the start of the last block, so its first character is
        // underlined.
        QVERIFY(underlinedAt(document, last.position()));
    }
}

void PassageLayoutTest::wheelOverPassage_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("reading passage") << 10;
    QTest::newRow("underlined passage") << 14;
}

// Six copies of the long line make the passage tall, so the 600×300 view has a scroll range. The
// wheel is sent to the passage's own viewport, 20 pixels down.
void PassageLayoutTest::wheelOverPassage() {
    // A wheel turn over the text of a passage scrolls the paper, not the box.
    QFETCH(int, type);
    auto view = makeView(
        paperOf({entry(QuestionType(type), QStringLiteral("阅读短文"), kLongLine.repeated(6))}),
        {600, 300});
    auto* passage = view->paper()->findChild<QTextEdit*>("txt_passage1");
    QVERIFY(passage);
    QScrollBar* bar = view->verticalScrollBar();
    QVERIFY(bar->maximum() > 100);
    QCOMPARE(bar->value(), 0);
    QWidget* target = passage->viewport();
    const QPointF at(target->width() / 2.0, 20);
    // -240 is two notches, so the paper moves two kScrollStep while the passage's own bar stays at
    // 0.
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
    QCOMPARE(bar->value(), 2 * PaperView::kScrollStep);
    QCOMPARE(passage->verticalScrollBar()->value(), 0);
}

// One reading passage with a picture on the right, a one-line passage, an underlined passage and a
// filled passage, saved as a grab next to the test binary for viewing by eye.
void PassageLayoutTest::picture() {
    const QString gap = QStringLiteral("_______");
    auto view = makeView(
        paperOf({withPicture(entry(QuestionType::ReadingPassage, QStringLiteral("小池塘"),
                                   QStringLiteral("小池塘里的水清清的，小鱼在水里游来游去。"
                                                  "\r\n荷叶圆圆的，绿绿的，青蛙蹲在荷叶上唱歌。"
                                                  "小蜻蜓飞来了，立在尖尖的荷角上。")),
                             PicturePlacement::Right),
                 entry(QuestionType::ReadingPassage, QStringLiteral("一句话"), kShortLine),
                 entry(QuestionType::UnderlinedPassage, QStringLiteral("读一读，注意画线的词。"),
                       QStringLiteral("春天来了，小草绿了，柳树发芽了。\r\n"
                                      "小燕子从南方飞回来了，春天真美啊！"),
                       QStringLiteral("小草|小燕子")),
                 entry(QuestionType::FilledPassage, QStringLiteral("读一读，看看填了什么。"),
                       QStringLiteral("我们的") + gap + QStringLiteral("很美，") + gap +
                           QStringLiteral("里开满了花。"),
                       QStringLiteral("家乡|公园")),
                 nextHeading()}),
        {800, 900});
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath("passage_layout.png");
    QVERIFY(view->paper()->grab().save(path));
    qInfo("paper written to %s", qPrintable(path));
}

QTEST_MAIN(PassageLayoutTest)
#include "tst_passage_layout.moc"
