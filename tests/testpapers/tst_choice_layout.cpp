// Choice questions on the paper, read from small test files: where the options of
// a single-choice panel stand for each column count and option kind, the panel
// beside a short body, the option play buttons, the multiple-choice boxes in rows
// and in one row, and the panels' verdicts after real clicks.
#include "common/look.h"
#include "common/message_box.h"
#include "data/data_paths.h"
#include "testpapers/marking.h"
#include "testpapers/paper_view.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace linvora;

using Attrs = QList<std::pair<QString, QString>>;
// Lets the attribute list and the paper kind serve as QTest columns and be read with QFETCH.
Q_DECLARE_METATYPE(Attrs)
Q_DECLARE_METATYPE(linvora::PaperKind)

namespace {

// One question element with every attribute the choice types read; values are
// stored as Base64 of UTF-8, item13 as it is.
QString element(int type, const Attrs& overrides) {
    // Defaults for a question element: type, an empty picture, a title and empty items 1 to 9.
    // Only keys already in these defaults can be overridden, because each override is found in
    // this list and assigned in place.
    Attrs attrs = {{"ty", QString::number(type)}, {"item12", {}}, {"bt", "题目"}};
    for (int i = 1; i <= 9; ++i)
        attrs.append({QStringLiteral("item%1").arg(i), QString()});
    attrs += Attrs{{"item11", {}}, {"item13", "2"}, {"topicsnd", {}}, {"snd_type", {}}};
    for (const auto& [key, value] : overrides)
        std::find_if(attrs.begin(), attrs.end(), [&](const auto& a) {
            return a.first == key;
        })->second = value;
    // Attributes are written in default order whatever the order of the overrides. Base64 text
    // holds no quote or angle bracket, so values need no escaping; item13 alone is written raw.
    QString xml = QStringLiteral("<q");
    for (const auto& [key, value] : attrs)
        xml += QStringLiteral(" %1=\"%2\"")
                   .arg(key,
                        key == u"item13" ? value : QString::fromLatin1(value.toUtf8().toBase64()));
    return xml + QStringLiteral("/>\n");
}

// Wraps the elements in one paper document and reads it from UTF-8 bytes for the "rj" data layout,
// as a lesson test unless a kind is given.
TestPaper readPaper(const QStringList& elements, PaperKind kind = PaperKind::LessonTest) {
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<paper>\n") +
                        elements.join(QString()) + QStringLiteral("</paper>\n");
    TestPaperOptions options{kind, QString(), DataLayout(QStringLiteral("rj")), 1};
    return readTestPaperText(xml.toUtf8(), options);
}

// A heading after the question shows where the question handed the running top on.
QString headingAfter() {
    // A type-13 heading gets the title label "lbl_pnl2" when placed after one question. Its top is
    // where the question before it handed the running top on.
    return element(13, {{"bt", "二、下一题"}});
}

int bottomOf(const QWidget* widget) {
    return widget->y() + widget->height();
}

// Only direct children count, so the label wrapped inside a radio or box is not mistaken for an
// option.
QList<QRadioButton*> radiosOf(QWidget* panel) {
    return panel->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

QList<QCheckBox*> boxesOf(QWidget* panel) {
    return panel->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly);
}

// The caption of an option: its radio's own text or the wrapping label on it.
QString captionOf(QRadioButton* radio) {
    // A radio shows its caption either as its own text or through a child QLabel when the caption
    // wraps; both forms are read the same way.
    if (!radio->text().isEmpty())
        return radio->text();
    auto* label = radio->findChild<QLabel*>();
    return label ? label->text() : QString();
}

// The widget that stands to the right of an option's radio (picture or play button).
QWidget* companionOf(QWidget* panel, QRadioButton* radio) {
    // The companion must start at exactly the radio's right edge and share its top; a gap of even
    // one pixel means no companion.
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != radio && !qobject_cast<QRadioButton*>(child) &&
            child->x() == radio->x() + radio->width() && child->y() == radio->y())
            return child;
    return nullptr;
}

void savePicture(const QString& path, QSize size, QColor color) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // QVERIFY inside this helper returns only from the helper, though the failure is still
    // recorded for the test.
    QVERIFY(image.save(path));
}

} // namespace

// Widget tests of choice questions. Each slot builds a fresh PaperView from a paper read out of
// generated XML and checks geometry, properties and verdicts. A box responder records any message
// box instead of showing it.
class ChoiceLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void textOptions_data();
    void textOptions();
    void panelPlace_data();
    void panelPlace();
    void pictureOptions();
    void besideOrUnderThePicture();
    void soundOptions();
    void singleChoiceVerdict_data();
    void singleChoiceVerdict();
    void badKeys_data();
    void badKeys();
    void multipleChoiceBoxes_data();
    void multipleChoiceBoxes();
    void multipleChoiceVerdict_data();
    void multipleChoiceVerdict();
    void oneRowWidens();
    void multipleChoiceBelowPicture();
    void longCaptionsWrap_data();
    void longCaptionsWrap();
    void picture();

private:
    std::unique_ptr<PaperView> makeView(const TestPaper& paper, QSize size = {800, 600});
    QWidget* find(PaperView& view, const QString& name);
    // Temporary program folder holding the option pictures; it lives for the whole run.
    QTemporaryDir m_dir;
    // Message-box requests seen during the current test; init empties it.
    QList<ui::BoxRequest> m_boxes;
    // The left and right margin of body text, derived from the question font in initTestCase.
    int m_indent = 0;
};

void ChoiceLayoutTest::initTestCase() {
    // Fonts must be set up before the question font is measured for m_indent.
    ui::setUpFonts();
    QVERIFY(m_dir.isValid());
    setProgramFolder(m_dir.path());
    // Pictures named by options and questions are looked up here. Their sizes (120×90, 150×60,
    // 140×100) are the sizes later tests expect.
    const QString pictures = m_dir.path() + QStringLiteral("/Data/rj/TestPicture/book1/");
    savePicture(pictures + "apple.png", {120, 90}, Qt::red);
    savePicture(pictures + "pear.png", {150, 60}, Qt::yellow);
    savePicture(pictures + "gou.png", {140, 100}, Qt::darkCyan);
    // 20 pixels plus two lines of the question font; the body label and full-width panels start at
    // this indent.
    m_indent = 20 + 2 * QFontMetrics(PaperStyle().questionFont()).height();
}

void ChoiceLayoutTest::init() {
    m_boxes.clear();
    // Every box is answered Ok and recorded, so a test can show that building a paper raised no
    // box.
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes.append(request);
        return ui::BoxAnswer::Ok;
    });
}

void ChoiceLayoutTest::cleanup() {
    // Drops the responder so no recorder outlives the test.
    ui::setBoxResponder({});
}

// The view is sized and shown before build, so the layout works against a real paper width.
std::unique_ptr<PaperView> ChoiceLayoutTest::makeView(const TestPaper& paper, QSize size) {
    auto view = std::make_unique<PaperView>();
    view->resize(size);
    view->show();
    view->build(paper);
    return view;
}

QWidget* ChoiceLayoutTest::find(PaperView& view, const QString& name) {
    auto* widget = view.paper()->findChild<QWidget*>(name);
    // A missing control only warns and returns null; each caller checks the result with QVERIFY.
    if (!widget)
        qWarning("no control %s", qPrintable(name));
    return widget;
}

// item7 is the column count; each cell gives an option's column and row, A to D.
void ChoiceLayoutTest::textOptions_data() {
    QTest::addColumn<int>("columns");
    // Column and row of options A..D.
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::newRow("one column") << 1 << QList<QPoint>{{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    QTest::newRow("two rows of two") << 2 << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    QTest::newRow("one row of four") << 4 << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
}

void ChoiceLayoutTest::textOptions() {
    QFETCH(int, columns);
    QFETCH(QList<QPoint>, cells);
    // B wraps onto two lines in a narrow column, so its row is taller than A's.
    const QString longB =
        QStringLiteral("春天来了，小草从地里探出头来，柳树发芽了，燕子飞回来了。");
    auto view = makeView(readPaper({element(3, {{"bt", "1. 选出正确的一项。"},
                                                {"item1", "下面哪个季节最暖和？"},
                                                {"item2", "春天"},
                                                {"item3", longB},
                                                {"item4", "秋天"},
                                                {"item5", "冬天"},
                                                {"item6", "B"},
                                                {"item7", QString::number(columns)}}),
                                    headingAfter()}));
    // The paper width, not the view's, bounds the panels.
    const int w = view->paper()->width();
    QWidget* body = find(*view, "lbl_body1");
    QWidget* panel = find(*view, "pnl1");
    QVERIFY(body && panel);

    QCOMPARE(panel->x(), body->x());
    // The panel sits 10 below the body, at the body's left edge, and leaves m_indent free on each
    // side.
    QCOMPARE(panel->y(), bottomOf(body) + 10);
    QCOMPARE(panel->width(), w - 2 * m_indent);
    // The panel carries the key as its hint and starts with a wrong verdict before any click.
    QCOMPARE(panel->property(kHintProperty).toString(), QStringLiteral("B"));
    QCOMPARE(panel->property(kVerdictProperty).toInt(), verdict::kPanelWrong);
    QCOMPARE(view->answerControls().size(), 1);
    QCOMPARE(view->answerControls()[0].widget, panel);
    QCOMPARE(view->answerControls()[0].kind, AnswerKind::Panel);

    // Options are as wide as the longest text needs, at least 240, at most a column.
    const int column = panel->width() / columns - 1;
    const int measured =
        QFontMetrics(ui::pixelFont(QStringLiteral("宋体"), 32)).horizontalAdvance(longB + "   ");
    const int h = std::min(column, std::max(measured, 240));
    const QList<QRadioButton*> radios = radiosOf(panel);
    QCOMPARE(radios.size(), 4);
    const QStringList texts{"春天", longB, "秋天", "冬天"};
    QList<int> rowTops{0};
    for (int k = 0; k < 4; ++k) {
        QRadioButton* radio = radios[k];
        const QString letter(QChar(u'A' + k));
        QCOMPARE(radio->property(kHintProperty).toString(), letter);
        QVERIFY(!radio->isChecked());
        // Captions read "(A):" followed by the option text.
        QCOMPARE(captionOf(radio), "(" + letter + "):" + texts[k]);
        QCOMPARE(radio->font().pixelSize(), view->style().singleChoiceFont().pixelSize());
        QCOMPARE(radio->width(), h);
        // Options in a row touch: column c starts at c × h.
        QCOMPARE(radio->x(), cells[k].x() * h);
        QVERIFY(radio->x() + radio->width() <= panel->width());
    }
    // Rows follow each other 10 pixels apart, each as tall as its tallest option.
    for (int k = 0; k < 4; ++k) {
        const int row = cells[k].y();
        // The expected top of a row is the bottom of the tallest option in the row above plus 10.
        // The long B makes the row holding it taller.
        int top = 0;
        for (int r = 0; r < row; ++r) {
            int rowBottom = 0;
            for (int j = 0; j < 4; ++j)
                if (cells[j].y() == r)
                    rowBottom = std::max(rowBottom, bottomOf(radios[j]));
            top = rowBottom + 10;
        }
        QCOMPARE(radios[k]->y(), top);
    }
    int bottom = 0;
    for (QRadioButton* radio : radios)
        bottom = std::max(bottom, bottomOf(radio));
    // The panel ends 2 below its lowest option.
    QCOMPARE(panel->height(), bottom + 2);
    QVERIFY(panel->x() + panel->width() <= w);
    // The next heading sits 40 below the panel.
    QCOMPARE(find(*view, "lbl_pnl2")->y(), bottomOf(panel) + 40);
}

// A body of brackets or one character lets the panel stand beside the body label; with no body the
// panel starts at the indent.
void ChoiceLayoutTest::panelPlace_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("beside");
    QTest::newRow("brackets only") << QStringLiteral("（  ）") << true;
    QTest::newRow("one character") << QStringLiteral("选") << true;
    QTest::newRow("no body") << QString() << false;
}

void ChoiceLayoutTest::panelPlace() {
    QFETCH(QString, body);
    QFETCH(bool, beside);
    auto view = makeView(readPaper({element(3, {{"bt", "2. 下面的字读音正确的是哪一个？"},
                                                {"item1", body},
                                                {"item2", "chūn"},
                                                {"item3", "cūn"},
                                                {"item6", "A"},
                                                {"item7", "2"}})}));
    const int w = view->paper()->width();
    QWidget* title = find(*view, "lbl_pnl1");
    QWidget* panel = find(*view, "pnl1");
    QVERIFY(title && panel);
    // Body label and panel both sit 20 below the title.
    const int y = bottomOf(title) + 20;
    QCOMPARE(panel->y(), y);
    int left = m_indent;
    if (beside) {
        QWidget* label = find(*view, "lbl_body1");
        QVERIFY(label);
        QCOMPARE(label->pos(), QPoint(m_indent, y));
        // Beside the body, the panel starts 50 to the right of the label and keeps the same margin
        // on the right, hence w − 2 × left.
        left = label->x() + label->width() + 50;
    }
    QCOMPARE(panel->x(), left);
    QCOMPARE(panel->width(), w - 2 * left);
    QCOMPARE(radiosOf(panel).size(), 2);
}

// A question with a picture on the left: the lesson test keeps the options at the
// body's left; a test paper does so only while the body ends above the picture's
// bottom, and otherwise starts them at the title's left.
void ChoiceLayoutTest::besideOrUnderThePicture() {
    const QString shortText = QStringLiteral("选一选，图上画的是什么？");
    // Twelve repeats make the body run below the picture's bottom.
    const QString longText = shortText.repeated(12);
    for (const PaperKind kind : {PaperKind::LessonTest, PaperKind::Comprehensive}) {
        for (const QString& text : {shortText, longText}) {
            auto view = makeView(readPaper({element(3, {{"item1", text},
                                                        {"item2", "苹果"},
                                                        {"item3", "梨"},
                                                        {"item6", "A"},
                                                        {"item7", "2"},
                                                        {"item12", "apple.png"},
                                                        {"item11", "left"}})},
                                           kind));
            QWidget* body = find(*view, "lbl_body1");
            QWidget* picture = find(*view, "img_pic1");
            QWidget* panel = find(*view, "pnl1");
            QVERIFY(body && picture && panel);
            // The rule is worked out from the real geometry, then pinned: only a comprehensive
            // paper with the long body puts the options under the picture.
            const bool under =
                kind == PaperKind::Comprehensive && bottomOf(body) >= bottomOf(picture);
            QCOMPARE(under, kind == PaperKind::Comprehensive && text == longText);
            QCOMPARE(panel->x(), under ? 20 : body->x());
        }
    }
}

void ChoiceLayoutTest::pictureOptions() {
    // Options name pictures (one with the script ɡ, one missing); two columns.
    auto view = makeView(readPaper({element(3, {{"bt", "3. 哪个是苹果？"},
                                                {"item1", "看图选一选，哪一个是苹果？"},
                                                {"item2", "apple.png"},
                                                {"item3", "pear.PNG"},
                                                {"item4", "ɡou.png"},
                                                {"item5", "missing.jpg"},
                                                {"item6", "A"},
                                                {"item7", "2"}}),
                                    headingAfter()}));
    QWidget* panel = find(*view, "pnl1");
    QVERIFY(panel);
    const QList<QRadioButton*> radios = radiosOf(panel);
    QCOMPARE(radios.size(), 4);
    const QList<QSize> sizes{{120, 90}, {150, 60}, {140, 100}, {0, 0}};
    QList<QWidget*> pictures;
    for (int k = 0; k < 4; ++k) {
        // Picture options use a fixed 100×80 radio with only the letter as caption.
        QCOMPARE(radios[k]->size(), QSize(100, 80));
        QCOMPARE(radios[k]->text(), QStringLiteral("(%1):").arg(QChar(u'A' + k)));
        QWidget* picture = companionOf(panel, radios[k]);
        QVERIFY2(picture, qPrintable(QString::number(k)));
        QVERIFY(qobject_cast<QLabel*>(picture));
        QCOMPARE(picture->size(), sizes[k]);
        pictures.append(picture);
    }
    // B 3 pixels after A's picture; C below the taller of A and B; D under B.
    QCOMPARE(radios[0]->pos(), QPoint(0, 0));
    // B starts at A's picture's right edge (100 + 120) plus 3, that is x 223.
    QCOMPARE(radios[1]->pos(), QPoint(pictures[0]->x() + 120 + 3, 0));
    // The first row is as tall as A's picture (90), which is taller than B's (60) and its radio
    // (80), so C starts at 100.
    QCOMPARE(radios[2]->pos(), QPoint(0, 90 + 10));
    QCOMPARE(radios[3]->pos(), QPoint(radios[1]->x(), radios[2]->y()));
    // C's picture, 100 tall, ends the second row: 100 + 100 + 2 = 202.
    QCOMPARE(panel->height(), radios[2]->y() + 100 + 2);
    QCOMPARE(find(*view, "lbl_pnl2")->y(), bottomOf(panel) + 40);
}

void ChoiceLayoutTest::soundOptions() {
    auto view = makeView(readPaper({element(3, {{"bt", "4. 听录音，选出正确的读音。"},
                                                {"item1", "听一听，哪一个是“春”的读音？"},
                                                {"item2", "春.mp3"},
                                                {"item3", "村.MP3"},
                                                {"item6", "A"},
                                                {"item7", "1"}})}));
    // A second read with the same option values gives the clip paths the reader derived, to
    // compare with the button hints.
    const TestPaper read =
        readPaper({element(3, {{"item2", "春.mp3"}, {"item3", "村.MP3"}, {"item6", "A"}})});
    const TestEntry& entry = read.entries[0];
    QWidget* panel = find(*view, "pnl1");
    QVERIFY(panel);
    const QList<QRadioButton*> radios = radiosOf(panel);
    QCOMPARE(radios.size(), 2);
    QSignalSpy played(view.get(), &PaperView::clipRequested);
    for (int k = 0; k < 2; ++k) {
        // Sound options: an 80×40 radio with the play button, 180×40, right beside it.
        QCOMPARE(radios[k]->size(), QSize(80, 40));
        QCOMPARE(radios[k]->x(), 0);
        auto* button = qobject_cast<QPushButton*>(companionOf(panel, radios[k]));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("播放本选项听力"));
        QCOMPARE(button->size(), QSize(180, 40));
        const QString clip = entry.options[std::size_t(k)].clip;
        QVERIFY(!clip.isEmpty());
        QCOMPARE(button->property(kHintProperty).toString(), clip);
        // Each click emits one clipRequested carrying that option's clip.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(played.size(), k + 1);
        QCOMPARE(played.last().at(0).toString(), clip);
    }
    // One column, so the second radio is 10 below the first, at 50.
    QCOMPARE(radios[1]->y(), 40 + 10);
    // Playing an option does not answer the question.
    QVERIFY(!radios[0]->isChecked() && !radios[1]->isChecked());
    // 50 + 40 + 2 = 92.
    QCOMPARE(panel->height(), 50 + 40 + 2);
}

// The key is C and only the last click counts, since radios in a panel are exclusive.
void ChoiceLayoutTest::singleChoiceVerdict_data() {
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("verdict");
    QTest::newRow("right") << "C" << verdict::kRight;
    QTest::newRow("wrong") << "A" << verdict::kPanelWrong;
    QTest::newRow("wrong, then right") << "DC" << verdict::kRight;
    QTest::newRow("right, then wrong") << "CB" << verdict::kPanelWrong;
    QTest::newRow("right twice") << "CC" << verdict::kRight;
}

void ChoiceLayoutTest::singleChoiceVerdict() {
    QFETCH(QString, clicks);
    QFETCH(int, verdict);
    auto view = makeView(readPaper({element(3, {{"bt", "5. 选一选。"},
                                                {"item1", "“春风又绿江南岸”中“绿”的意思是？"},
                                                {"item2", "绿色的"},
                                                {"item3", "变绿了"},
                                                {"item4", "吹绿了，使江南岸变绿"},
                                                {"item5", "很绿"},
                                                {"item6", "C"},
                                                {"item7", "1"}})}));
    QWidget* panel = find(*view, "pnl1");
    QVERIFY(panel);
    const QList<QRadioButton*> radios = radiosOf(panel);
    QCOMPARE(radios.size(), 4);
    for (const QChar letter : clicks) {
        // The letter is turned into an option index, A being 0.
        QRadioButton* radio = radios[letter.unicode() - u'A'];
        // On the caption's far end: the whole caption answers the click.
        QTest::mouseClick(radio, Qt::LeftButton, {}, {radio->width() - 4, radio->height() / 2});
        QVERIFY(radio->isChecked());
    }
    int checked = 0;
    for (QRadioButton* radio : radios)
        checked += radio->isChecked() ? 1 : 0;
    // Exclusivity leaves exactly one radio checked, whatever the number of clicks.
    QCOMPARE(checked, 1);
    QCOMPARE(panel->property(kVerdictProperty).toInt(), verdict);
}

void ChoiceLayoutTest::badKeys_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<Attrs>("values");
    QTest::addColumn<QString>("keyLine");
    const Attrs options{{"item1", "题干"}, {"item2", "甲"}, {"item3", "乙"}, {"item4", "丙"}};
    // There are four options, A to D, so E names none.
    QTest::newRow("single choice keyed E") << 3 << options + Attrs{{"item6", "E"}} << "E";
    // Digits are option numbers shown as letters: 5 shows as E, past the four options.
    QTest::newRow("rows keyed past the options") << 4 << options + Attrs{{"item8", "15"}} << "AE";
    // A one-row key must ascend; "21" shows as BA.
    QTest::newRow("one row keyed descending") << 5 << options + Attrs{{"item8", "21"}} << "BA";
    QTest::newRow("matching with a link in one column") << 6
                                                        << Attrs{{"item1", "白"},
                                                                 {"item2", "鹅"},
                                                                 {"item3", "上"},
                                                                 {"item4", "下"},
                                                                 {"item9", "1324"}}
                                                        << "1324";
    // The key line shows the words the digits name, here both candidates 在 and 再.
    QTest::newRow("strike-out keyed both words") << 7
                                                 << Attrs{{"item1", "我"},
                                                          {"item2", "在"},
                                                          {"item3", "再"},
                                                          {"item4", "家"},
                                                          {"item8", "12"}}
                                                 << "在再";
    // item2 "对" keys the statement neither way, and the key line shows it as given.
    QTest::newRow("statement keyed neither way")
        << 8 << Attrs{{"item1", "地球是圆的。(     )"}, {"item2", "对"}} << "对";
    // Pipe-separated answers are joined with a full-width comma, so an empty last answer leaves a
    // trailing comma.
    QTest::newRow("blank with an empty answer")
        << 1 << Attrs{{"item1", "(  )和(  )"}, {"item2", "一|"}} << "一，";
}

// A key that names no option, link, word or verdict is the reader's to log; the
// question is shown where it stands (no box) and keeps its key line.
void ChoiceLayoutTest::badKeys() {
    QFETCH(int, type);
    QFETCH(Attrs, values);
    QFETCH(QString, keyLine);
    // QTest fails the test if no warning starting with this text arrives; elements are counted
    // from 0.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^test paper: element 0"));
    const TestPaper paper =
        readPaper({element(type, Attrs{{"bt", "1. 错题。"}} + values), headingAfter()});
    // The entry is read anyway but marked with a bad answer key.
    QCOMPARE(paper.entries[0].problem, EntryProblem::BadAnswerKey);
    auto view = makeView(paper);
    // Building the bad question raises no message box.
    QVERIFY(m_boxes.isEmpty());
    QWidget* title = find(*view, "lbl_pnl1");
    QVERIFY(title);
    QVERIFY(!view->answerControls().isEmpty());
    int bottom = 0;
    // Every direct child but the next heading is counted. The question must still take space below
    // its title, and the next heading must not overlap it.
    for (QWidget* child : view->paper()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->objectName() != u"lbl_pnl2")
            bottom = std::max(bottom, bottomOf(child));
    QVERIFY(bottom > bottomOf(title));
    QVERIFY(find(*view, "lbl_pnl2")->y() >= bottom);
    // The key line for question 1 begins with the text shown in the data row.
    QVERIFY(answerKeyText(paper).startsWith(QStringLiteral("第1题：") + keyLine));
}

void ChoiceLayoutTest::multipleChoiceBoxes_data() {
    QTest::addColumn<int>("type");
    // Type 4 stacks the boxes one per row; type 5 puts them all in one row.
    QTest::newRow("one per row") << 4;
    QTest::newRow("all in one row") << 5;
}

void ChoiceLayoutTest::multipleChoiceBoxes() {
    QFETCH(int, type);
    // item5 empty ends the options although item6 has text.
    auto view = makeView(readPaper({element(type, {{"bt", "6. 下面哪些是动物？"},
                                                   {"item1", "把是动物的选出来。"},
                                                   {"item2", "小猫"},
                                                   {"item3", "桌子"},
                                                   {"item4", "小狗"},
                                                   {"item6", "小鸟"},
                                                   {"item8", " 13 "}}),
                                    headingAfter()}));
    const int w = view->paper()->width();
    QWidget* title = find(*view, "lbl_pnl1");
    QWidget* body = find(*view, "lbl_body1");
    QWidget* panel = find(*view, "pnl1");
    QVERIFY(title && body && panel);
    // The body label sits at the indent, 20 below the title.
    QCOMPARE(body->pos(), QPoint(m_indent, bottomOf(title) + 20));
    // The key's surrounding spaces are dropped, leaving "13" as the hint.
    QCOMPARE(panel->property(kHintProperty).toString(), QStringLiteral("13"));
    QCOMPARE(panel->property(kVerdictProperty).toInt(), verdict::kPanelWrong);
    QCOMPARE(view->answerControls().size(), 1);
    QCOMPARE(view->answerControls()[0].kind, AnswerKind::Panel);

    const QList<QCheckBox*> boxes = boxesOf(panel);
    QCOMPARE(boxes.size(), 3);
    const QFont font = view->style().multiChoiceFont();
    const int d = font.pixelSize();
    const QStringList captions{"(A):小猫", "(B):桌子", "(C):小狗"};
    for (int k = 0; k < 3; ++k) {
        QCheckBox* box = boxes[k];
        QCOMPARE(box->text(), captions[k]);
        // Each box's hint is its 1-based option number as text.
        QCOMPARE(box->property(kHintProperty).toString(), QString::number(k + 1));
        QVERIFY(!box->isChecked());
        QCOMPARE(box->font().pixelSize(), d);
        QCOMPARE(box->height(), boxes[0]->height());
        if (type == 4) {
            // Type 4 boxes start 2d in, stack 10 apart and reach the panel's right edge.
            QCOMPARE(box->x(), 2 * d);
            QCOMPARE(box->y(), k * (box->height() + 10));
            QCOMPARE(box->x() + box->width(), panel->width());
        } else {
            QCOMPARE(box->y(), 0);
            // A one-row box is one d per caption character: "(A):小猫" has 6 characters, so it is 6d
            // wide. Each box starts where the one before ends.
            QCOMPARE(box->width(), int(captions[k].size()) * d);
            QCOMPARE(box->x(), k == 0 ? 2 * d : boxes[k - 1]->x() + boxes[k - 1]->width());
        }
    }
    QVERIFY(boxes[0]->height() >= QFontMetrics(font).height());
    if (type == 4) {
        QCOMPARE(panel->pos(), QPoint(body->x(), bottomOf(body) + 10));
        QCOMPARE(panel->width(), w - 10 - body->x()); // W − 50 would pass the paper's edge
    } else {
        // The one-row panel starts at x 20, 20 below the body, and is w − 50 wide.
        QCOMPARE(panel->pos(), QPoint(20, bottomOf(body) + 20));
        QCOMPARE(panel->width(), w - 50);
    }
    // The panel ends 2 below its last box.
    QCOMPARE(panel->height(), bottomOf(boxes.last()) + 2);
    QCOMPARE(find(*view, "lbl_pnl2")->y(), bottomOf(panel) + 40);
}

// The key is 13, and the order of clicks does not matter. Checking D and unchecking it again
// leaves the answer right, and both paper kinds judge alike.
void ChoiceLayoutTest::multipleChoiceVerdict_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<PaperKind>("kind");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("verdict");
    for (const int type : {4, 5}) {
        for (const PaperKind kind : {PaperKind::LessonTest, PaperKind::Comprehensive}) {
            const QString name = QStringLiteral("type %1, %2, ")
                                     .arg(type)
                                     .arg(kind == PaperKind::LessonTest ? "lesson test" : "paper");
            QTest::newRow(qPrintable(name + "A then C")) << type << kind << "AC" << verdict::kRight;
            QTest::newRow(qPrintable(name + "C then A")) << type << kind << "CA" << verdict::kRight;
            QTest::newRow(qPrintable(name + "A, C and D"))
                << type << kind << "ACD" << verdict::kPanelWrong;
            QTest::newRow(qPrintable(name + "A only"))
                << type << kind << "A" << verdict::kPanelWrong;
            QTest::newRow(qPrintable(name + "A, C, D, D off"))
                << type << kind << "ACDD" << verdict::kRight;
        }
    }
}

void ChoiceLayoutTest::multipleChoiceVerdict() {
    QFETCH(int, type);
    QFETCH(PaperKind, kind);
    QFETCH(QString, clicks);
    QFETCH(int, verdict);
    auto view = makeView(readPaper({element(type, {{"bt", "7. 选出所有的水果。"},
                                                   {"item1", "哪些是水果？"},
                                                   {"item2", "苹果"},
                                                   {"item3", "白菜"},
                                                   {"item4", "香蕉"},
                                                   {"item5", "萝卜"},
                                                   {"item8", "13"}})},
                                   kind));
    QCOMPARE(view->kind(), kind);
    QWidget* panel = find(*view, "pnl1");
    QVERIFY(panel);
    const QList<QCheckBox*> boxes = boxesOf(panel);
    QCOMPARE(boxes.size(), 4);
    for (const QChar letter : clicks) {
        QCheckBox* box = boxes[letter.unicode() - u'A'];
        QTest::mouseClick(box, Qt::LeftButton, {}, {box->width() - 4, box->height() / 2});
    }
    // The verdict reflects the boxes checked after the last click.
    QCOMPARE(panel->property(kVerdictProperty).toInt(), verdict);
}

void ChoiceLayoutTest::oneRowWidens() {
    // Six options that end just past W − 50: the panel widens to the last box + 10.
    const Attrs options{{"item2", "一"},   {"item3", "二"},   {"item4", "三三"},
                        {"item5", "四四"}, {"item6", "五五"}, {"item7", "六六六"}};
    int captions = 0;
    // Each caption is "(X):" (4 characters) plus its text: 24 + 11 = 35 characters, so the last
    // box ends at 2d + 35d = 37d.
    for (const auto& [key, text] : options)
        captions += 4 + int(text.size());
    const int d = PaperStyle().multiChoiceFont().pixelSize();
    const int lastRight = 2 * d + captions * d;
    Attrs values = options;
    values += Attrs{{"bt", "8. 一行的多选题。"}, {"item1", "选出数字。"}, {"item8", "12"}};
    const TestPaper paper = readPaper({element(5, values)});
    // A paper of W = lastRight + 50: the boxes pass W − 50 but fit the paper.
    int margin = 0;
    {
        auto probe = makeView(paper);
        // The probe measures how much wider the view is than its paper, so the next view can give
        // the paper an exact width.
        margin = probe->width() - probe->paper()->width();
    }
    auto view = makeView(paper, {lastRight + 50 + margin, 600});
    const int w = view->paper()->width();
    QCOMPARE(w, lastRight + 50);
    QWidget* panel = find(*view, "pnl1");
    QVERIFY(panel);
    const QList<QCheckBox*> boxes = boxesOf(panel);
    QCOMPARE(boxes.size(), 6);
    QCOMPARE(boxes.last()->x() + boxes.last()->width(), lastRight);
    QCOMPARE(boxes.last()->y(), 0);
    // The boxes end at lastRight, which equals w − 50, so the panel grows to lastRight + 10
    // instead of clipping.
    QCOMPARE(panel->width(), lastRight + 10);
    QVERIFY(panel->width() > w - 50);

    // On a paper too narrow for the row the boxes go on below, inside the paper.
    auto narrow = makeView(paper, {lastRight - 100 + margin, 600});
    QWidget* narrowPanel = find(*narrow, "pnl1");
    QVERIFY(narrowPanel);
    const QList<QCheckBox*> wrapped = boxesOf(narrowPanel);
    QCOMPARE(wrapped.last()->x(), 2 * d);
    QCOMPARE(wrapped.last()->y(), wrapped.first()->height() + 10);
    QVERIFY(narrowPanel->x() + narrowPanel->width() <= narrow->paper()->width());
    for (QCheckBox* box : wrapped)
        QVERIFY(box->x() + box->width() <= narrowPanel->width());
    QCOMPARE(narrowPanel->height(), bottomOf(wrapped.last()) + 2);
}

void ChoiceLayoutTest::multipleChoiceBelowPicture() {
    // Type 4 with its picture placed below the body: the panel comes under the picture.
    auto view = makeView(readPaper({element(4, {{"bt", "9. 看图，选出图中有的东西。"},
                                                {"item1", "图中有什么？"},
                                                {"item2", "苹果"},
                                                {"item3", "梨"},
                                                {"item8", "1"},
                                                {"item12", "apple.png"},
                                                {"item11", "bottom"}}),
                                    element(4, {{"bt", "10. 看图选择。"},
                                                {"item1", "图中有什么？"},
                                                {"item2", "苹果"},
                                                {"item3", "梨"},
                                                {"item8", "2"},
                                                {"item12", "pear.png"},
                                                {"item11", "right"}})}));
    const int w = view->paper()->width();
    QWidget* body = find(*view, "lbl_body1");
    QWidget* picture = find(*view, "img_pic1");
    QWidget* panel = find(*view, "pnl1");
    QVERIFY(body && picture && panel);
    QCOMPARE(picture->size(), QSize(120, 90));
    QCOMPARE(picture->y(), bottomOf(body) + 20);
    QCOMPARE(panel->pos(), QPoint(body->x(), bottomOf(picture) + 10));

    QWidget* right = find(*view, "img_pic2");
    QWidget* rightPanel = find(*view, "pnl2");
    QVERIFY(right && rightPanel);
    QCOMPARE(right->x(), w - 150 - 30);
    // Question 2's title still sits 40 below the first panel, so the picture below the body counts
    // toward question 1's height.
    QCOMPARE(find(*view, "lbl_pnl2")->y(), bottomOf(panel) + 40);
    // Beside a picture on the right the panel stops at the picture.
    QCOMPARE(rightPanel->x() + rightPanel->width(), right->x());
}

// printSize 0 lays the paper out on screen; otherwise a print style of that size is used on a
// 740-wide paper that is never shown.
void ChoiceLayoutTest::longCaptionsWrap_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("placement");
    QTest::addColumn<int>("printSize"); // 0: on screen
    QTest::newRow("rows beside a picture") << 4 << "right" << 0;
    QTest::newRow("rows beside a picture, print") << 4 << "right" << 13;
    QTest::newRow("rows, print 18 pt") << 4 << "" << 18;
    QTest::newRow("one row") << 5 << "" << 0;
    QTest::newRow("one row, print") << 5 << "" << 13;
}

// A caption too long for its box wraps inside it, the box and its panel growing
// down, never under a picture or past the paper's edge, on screen and in print.
void ChoiceLayoutTest::longCaptionsWrap() {
    QFETCH(int, type);
    QFETCH(QString, placement);
    QFETCH(int, printSize);
    const QString longC = QStringLiteral("小明每天放学回家，先把作业认认真真地做完，再帮妈妈扫地，"
                                         "然后拿出日记本一直写到天黑");
    const TestPaper paper = readPaper({element(type, {{"bt", "5. 下面哪些做法是对的？"},
                                                      {"item1", "选出对的做法。"},
                                                      {"item2", "按时睡觉"},
                                                      {"item3", "边吃边玩"},
                                                      {"item4", longC},
                                                      {"item8", "13"},
                                                      {"item12", "apple.png"},
                                                      {"item11", placement}}),
                                       headingAfter()});
    // Built on the stack because the print rows set style and width instead of showing the view.
    PaperView view;
    if (printSize) {
        view.setStyle(PaperStyle::forPrint(printSize));
        view.setPaperWidth(740);
    } else {
        view.resize(800, 600);
        view.show();
    }
    view.build(paper);
    const int w = view.paper()->width();
    QWidget* panel = find(view, "pnl1");
    QVERIFY(panel);
    QVERIFY(panel->x() >= 0 && panel->x() + panel->width() <= w);
    // Checked only where a picture label exists; the panel must not overlap it.
    if (QWidget* picture = view.paper()->findChild<QWidget*>("img_pic1"))
        QVERIFY(!panel->geometry().intersects(picture->geometry()));
    const QList<QCheckBox*> boxes = boxesOf(panel);
    QCOMPARE(boxes.size(), 3);
    const int line = QFontMetrics(boxes[0]->font()).height();
    // The long third caption needs at least two lines; the two short boxes stay equal in height.
    QVERIFY2(boxes[2]->height() >= 2 * line, qPrintable(QString::number(boxes[2]->height())));
    QCOMPARE(boxes[0]->height(), boxes[1]->height());
    for (QCheckBox* box : boxes) {
        QVERIFY(box->x() >= 0 && box->x() + box->width() <= panel->width());
        QVERIFY(box->y() + box->height() <= panel->height());
        // The whole caption shows inside its box.
        auto* caption = box->findChild<QLabel*>();
        QVERIFY2(caption, qPrintable(box->text()));
        QCOMPARE(caption->text(), box->text());
        QVERIFY(caption->wordWrap());
        QVERIFY(caption->height() >= caption->heightForWidth(caption->width()));
        QVERIFY(box->rect().contains(caption->geometry()));
    }
    // The next heading starts below the grown panel.
    QVERIFY(find(view, "lbl_pnl2")->y() >= panel->y() + panel->height());
}

void ChoiceLayoutTest::picture() {
    // One paper with each kind of choice question, written to a PNG for inspection; apart from the
    // grab succeeding, nothing is compared.
    auto view = makeView(readPaper({element(13, {{"bt", "一、选择题"}}),
                                    element(3, {{"bt", "1. 选出正确的读音。"},
                                                {"item1", "“春天”的“春”读作（  ）。"},
                                                {"item2", "chūn"},
                                                {"item3", "cūn"},
                                                {"item4", "chū"},
                                                {"item5", "shūn"},
                                                {"item6", "A"},
                                                {"item7", "4"}}),
                                    element(3, {{"bt", "2. 选一选。"},
                                                {"item1", "（  ）"},
                                                {"item2", "燕子飞回来了，春天到了。"},
                                                {"item3", "燕子飞走了，冬天到了。"},
                                                {"item6", "A"},
                                                {"item7", "2"}}),
                                    element(3, {{"bt", "3. 看图，哪个是苹果？"},
                                                {"item1", "下面哪一幅图画的是苹果？"},
                                                {"item2", "apple.png"},
                                                {"item3", "pear.png"},
                                                {"item6", "A"},
                                                {"item7", "2"}}),
                                    element(3, {{"bt", "4. 听一听，选出正确的读音。"},
                                                {"item1", "哪一个是“春”的读音？"},
                                                {"item2", "春.mp3"},
                                                {"item3", "村.mp3"},
                                                {"item6", "A"},
                                                {"item7", "1"},
                                                {"topicsnd", "听一听"},
                                                {"item12", "gou.png"},
                                                {"item11", "left"}}),
                                    element(4, {{"bt", "5. 下面哪些是动物？（多选）"},
                                                {"item1", "把是动物的选出来。"},
                                                {"item2", "小猫"},
                                                {"item3", "桌子"},
                                                {"item4", "小狗"},
                                                {"item6", "小鸟"},
                                                {"item8", "13"},
                                                {"item12", "apple.png"},
                                                {"item11", "left"}}),
                                    element(5, {{"bt", "6. 哪些是水果？（多选）"},
                                                {"item1", "选出水果。"},
                                                {"item2", "苹果"},
                                                {"item3", "白菜"},
                                                {"item4", "香蕉"},
                                                {"item5", "萝卜"},
                                                {"item6", "西瓜"},
                                                {"item8", "135"}})}),
                         {800, 1600});
    // Clicks the first radio of pnl2 and the first box of pnl6 so the picture shows checked
    // states.
    radiosOf(find(*view, "pnl2"))[0]->click();
    boxesOf(find(*view, "pnl6"))[0]->click();
    // The image is saved beside the test executable.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("choice_layout.png");
    QVERIFY(view->paper()->grab().save(path));
    qInfo("paper written to %s", qPrintable(path));
}

// These tests create widgets, so they need the full GUI application.
QTEST_MAIN(ChoiceLayoutTest)
#include "tst_choice_layout.moc"
