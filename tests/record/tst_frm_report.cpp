// 家长报告 on a record filled through the store: the heading, the chart's points
// and axes, the items most often wrong, the keyboard, and the PDF (one or two A4
// pages, drawn rather than pasted as a picture) from the button, the save dialog
// and the print preview.
#include "common/look.h"
#include "common/message_box.h"
#include "record/frm_report.h"
#include "record/record_writer.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QValueAxis>

#include <functional>
#include <memory>

using namespace linvora;
using namespace linvora::record;

namespace {

const QDateTime kMorning(QDate(2026, 9, 1), QTime(8, 0));

RecordEvent entry(RecordEvent::Kind kind, int profile, const QString& lesson,
                  const QDateTime& at = kMorning) {
    RecordEvent e;
    e.kind = kind;
    e.profile = profile;
    e.at = at;
    e.lesson = {1, lesson};
    return e;
}

// A volume of `count` lessons of six characters, "lesson101" on.
ReportVolume volumeOf(int count) {
    ReportVolume volume{1, QStringLiteral("一年级上册"), {}};
    const QStringList names{"天地人", "金木水火土", "口耳目", "日月水火", "对韵歌"};
    for (int i = 0; i < count; ++i)
        volume.lessons.append({QStringLiteral("lesson1%1").arg(i + 1, 2, 10, QChar(u'0')),
                               QStringLiteral("%1 %2").arg(i + 1).arg(names[i % names.size()]), 6});
    return volume;
}

// What a child did in the first lessons: characters studied, drills, a dictation,
// lesson tests and a paper, and wrong answers (一 wrong 12 times … 百 once).
QList<RecordEvent> aWeekOfStudy(int profile) {
    using K = RecordEvent::Kind;
    QList<RecordEvent> events;
    for (const char* c : {"天", "地", "人", "你", "我", "他"}) {
        RecordEvent e = entry(K::Studied, profile, QStringLiteral("lesson101"));
        e.item = QString::fromUtf8(c);
        e.total = 6;
        events << e;
    }
    for (const char* c : {"金", "木", "水"}) {
        RecordEvent e = entry(K::Studied, profile, QStringLiteral("lesson102"));
        e.item = QString::fromUtf8(c);
        e.total = 6;
        events << e;
    }
    RecordEvent drill = entry(K::DrillRun, profile, QStringLiteral("lesson101"));
    drill.drill = 18;
    drill.count = 7;
    drill.total = 8;
    RecordEvent dictation = entry(K::DictationRun, profile, QStringLiteral("lesson102"));
    dictation.count = 4;
    dictation.total = 6;
    RecordEvent time = entry(K::LessonTime, profile, QStringLiteral("lesson101"));
    time.count = 25 * 60;
    events << drill << dictation << time;
    const auto score = [&](const QString& lesson, int day, double value, Source source,
                           const QString& paper) {
        RecordEvent e = entry(K::TestScore, profile, lesson, kMorning.addDays(day));
        e.source = source;
        e.item = paper;
        e.score = value;
        return e;
    };
    events << score(QStringLiteral("lesson101"), 0, 72, Source::LessonTest, {})
           << score(QStringLiteral("lesson101"), 2, 95, Source::LessonTest, {})
           << score({}, 4, 58, Source::TestPaper, QStringLiteral("第一单元测试卷"))
           << score(QStringLiteral("lesson102"), 5, 88, Source::LessonTest, {});
    const QStringList items{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "百"};
    for (int i = 0; i < items.size(); ++i)
        for (int n = 0; n < 12 - i; ++n) {
            RecordEvent e = entry(K::Answer, profile, QStringLiteral("lesson101"));
            e.item = items[i];
            events << e;
        }
    return events;
}

// Pages of a PDF: pdfinfo's count when it is installed, else the page objects.
int pdfPages(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (info.waitForFinished(10000) && info.exitStatus() == QProcess::NormalExit &&
        info.exitCode() == 0) {
        for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
            if (line.startsWith("Pages:"))
                return line.mid(6).trimmed().toInt();
        return -1;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>>") + pdf.count("/Type /Page "));
}

// The raster images in a PDF by pdfimages, -1 when it is not installed.
int pdfImages(const QString& path) {
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!images.waitForFinished(10000) || images.exitStatus() != QProcess::NormalExit ||
        images.exitCode() != 0)
        return -1;
    // Two heading lines, then one line per image (a soft mask counts as its own).
    int count = 0;
    const QList<QByteArray> lines = images.readAllStandardOutput().split('\n');
    for (int i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty() && !lines[i].contains(" smask "))
            ++count;
    return count;
}

// The text of a PDF by pdftotext; empty when it is not installed.
QString pdfText(const QString& path) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!text.waitForFinished(10000) || text.exitStatus() != QProcess::NormalExit ||
        text.exitCode() != 0)
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Runs `answer` on the next modal window that opens while `action` runs.
void whenModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer) {
    bool answered = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !answered) {
            answered = true;
            answer(modal);
        }
    });
    poll.start();
    action();
    QVERIFY(answered);
}

} // namespace

class FrmReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void showsTheRecord();
    void keyboard();
    void exportsPdf_data();
    void exportsPdf();
    void saveDialogAndPreview();

private:
    QString outPath(const QString& name) const {
        return QDir(QCoreApplication::applicationDirPath()).filePath(name);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<RecordWriter> m_writer;
    int m_child = 0;
    QList<ui::BoxRequest> m_boxes;
};

void FrmReportTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    ui::setUpFonts();
    ui::setBoxResponder([this](const ui::BoxRequest& request) {
        m_boxes.append(request);
        return ui::BoxAnswer::Ok;
    });
}

void FrmReportTest::init() {
    m_boxes.clear();
    m_writer = std::make_unique<RecordWriter>();
    m_writer->setClock([] { return kMorning.addDays(7); });
    QVERIFY(m_writer
                ->open(m_dir.filePath(QStringLiteral("%1-%2.db")
                                          .arg(QTest::currentTestFunction())
                                          .arg(QTest::currentDataTag())))
                .result == RecordStore::Opened::Created);
    m_child =
        m_writer->read([](RecordStore& s) { return s.addProfile(QStringLiteral("小明"), 2); });
    QVERIFY(m_child > 0);
    m_writer->setProfile(m_child);
}

void FrmReportTest::cleanup() {
    m_writer.reset();
}

void FrmReportTest::cleanupTestCase() {
    ui::setBoxResponder({});
}

void FrmReportTest::showsTheRecord() {
    const int child = m_child;
    QVERIFY(m_writer->read([&](RecordStore& s) { return s.write(aWeekOfStudy(child)); }));
    Tfrm_report window(*m_writer, volumeOf(5));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.grab().save(outPath(QStringLiteral("frm_report.png"))));
    QCOMPARE(window.objectName(), QStringLiteral("frm_report"));
    QCOMPARE(window.windowTitle(), QStringLiteral("家长报告"));
    QCOMPARE(window.findChild<QLabel*>("lbl_name")->text(), QStringLiteral("小明的学习报告"));
    QVERIFY(window.findChild<QLabel*>("lbl_volume")->text().startsWith(u"一年级上册"));
    QVERIFY(window.findChild<QLabel*>("lbl_volume")->text().endsWith(u"2026年9月8日"));
    QVERIFY(!window.findChild<QLabel*>("img_profile")->pixmap().isNull());
    QCOMPARE(window.findChild<QLabel*>("lbl_summary")->text(),
             QStringLiteral("本册 5 课：学过 2 课，练过 2 课，测过 2 课，共用时 25 分钟。"));

    // The chart: every score of the volume as a point, in time order, over a date
    // axis and a 0–100 axis.
    auto* view = window.findChild<QChartView*>("chart_scores");
    QVERIFY(view && view->isVisible());
    QLineSeries* line = nullptr;
    for (QAbstractSeries* s : view->chart()->series())
        if (s->type() == QAbstractSeries::SeriesTypeLine)
            line = static_cast<QLineSeries*>(s);
    QVERIFY(line);
    const QList<QPointF> points = line->points();
    QCOMPARE(points.size(), 4);
    const QList<double> scores{72, 95, 58, 88};
    const QList<int> days{0, 2, 4, 5};
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(points[i].y(), scores[i]);
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(points[i].x())), kMorning.addDays(days[i]));
    }
    const auto* time = qobject_cast<QDateTimeAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
    const auto* value = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(time && value);
    QVERIFY(time->min() <= kMorning && time->max() >= kMorning.addDays(5));
    QCOMPARE(value->min(), 0.0);
    QCOMPARE(value->max(), 100.0);
    QVERIFY(view->accessibleDescription().contains(u"第一单元测试卷：58 分"));

    // The ten items most often wrong, most first, with their counts.
    auto* wrong = window.findChild<QTreeWidget*>("lst_wrong");
    QVERIFY(wrong && wrong->isVisible());
    QCOMPARE(wrong->topLevelItemCount(), 10);
    QCOMPARE(wrong->topLevelItem(0)->text(0), QStringLiteral("一"));
    QCOMPARE(wrong->topLevelItem(0)->text(1), QStringLiteral("12 次"));
    QCOMPARE(wrong->topLevelItem(9)->text(0), QStringLiteral("十"));
    QVERIFY(window.findChild<QLabel*>("lbl_nowrong")->isHidden());

    // The grid says each lesson in words for screen readers, lessons never opened too.
    const QStringList lines =
        window.findChild<QWidget*>("grid_progress")->accessibleDescription().split(u'\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("1 天地人：生字学了 6/6 个，练习最好答对 88%，测验最高 95 "
                                      "分，用时 25 分钟"));
    QCOMPARE(lines[4], QStringLiteral("5 对韵歌：还没有学习"));

    // Everything that takes the focus has a name (a view's viewport passes it on).
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisibleTo(&window) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
}

// Tab walks the grid, the chart, the list and the buttons; Esc closes.
void FrmReportTest::keyboard() {
    Tfrm_report window(*m_writer, volumeOf(3));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A record with nothing in it says so instead of an empty list.
    QVERIFY(window.findChild<QTreeWidget*>("lst_wrong")->isHidden());
    QVERIFY(window.findChild<QLabel*>("lbl_nowrong")->isVisible());
    QVERIFY(window.findChild<QLabel*>("lbl_noscores")->isVisible());

    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, (QStringList{"btn_preview", "btn_pdf", "btn_close", "sbx_progress",
                                   "chart_scores", "btn_preview"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void FrmReportTest::exportsPdf_data() {
    QTest::addColumn<int>("lessons");
    QTest::addColumn<bool>("studied");
    QTest::addColumn<int>("pages");
    QTest::newRow("a short volume") << 5 << true << 1;
    QTest::newRow("a long volume") << 40 << true << 2;
    QTest::newRow("nothing recorded") << 5 << false << 1;
}

// The PDF: one or two A4 pages, titled after the child; text and chart drawn (the
// chart's dates are text in it), the profile's picture the only picture in it.
void FrmReportTest::exportsPdf() {
    QFETCH(int, lessons);
    QFETCH(bool, studied);
    QFETCH(int, pages);
    if (studied) {
        const int child = m_child;
        QVERIFY(m_writer->read([&](RecordStore& s) { return s.write(aWeekOfStudy(child)); }));
    }
    Tfrm_report window(*m_writer, volumeOf(lessons));
    const QString path =
        outPath(QStringLiteral("report_%1.pdf")
                    .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
    QFile::remove(path);
    QString error;
    QVERIFY2(window.exportPdf(path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QCOMPARE(pdfPages(path), pages);
    const int images = pdfImages(path);
    if (images >= 0)
        QCOMPARE(images, 1);
    if (const QString text = pdfText(path); !text.isEmpty()) {
        QVERIFY(text.contains(u"小明的学习报告"));
        QVERIFY(text.contains(u"1 天地人"));
        QVERIFY(text.contains(QStringLiteral("共 %1 页").arg(pages)));
        if (studied) {
            QVERIFY(text.contains(u"9月1日"));
            QVERIFY(text.contains(u"错 12 次"));
        } else {
            QVERIFY(text.contains(u"本册还没有测验成绩"));
        }
    }

    // A folder that cannot be written: told, and nothing left behind.
    const QString blocked = m_dir.filePath(QStringLiteral("file"));
    QFile(blocked).open(QIODevice::WriteOnly);
    QVERIFY(!window.exportPdf(blocked + QStringLiteral("/report.pdf"), &error));
    QVERIFY(!error.isEmpty());
}

// 导出PDF offers "学习报告-<name>.pdf" and writes where the user chose; 打印预览
// shows the report's pages in the program's preview.
void FrmReportTest::saveDialogAndPreview() {
    const int child = m_child;
    QVERIFY(m_writer->read([&](RecordStore& s) { return s.write(aWeekOfStudy(child)); }));
    Tfrm_report window(*m_writer, volumeOf(5));
    window.show();
    const QString chosen = m_dir.filePath(QStringLiteral("报告"));
    QString offered;
    whenModal([&] { window.findChild<QPushButton*>("btn_pdf")->click(); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                  QVERIFY(dialog);
                  offered = dialog->selectedFiles().value(0);
                  dialog->setDirectory(m_dir.path());
                  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                  QVERIFY(name);
                  name->setText(QFileInfo(chosen).fileName());
                  QMetaObject::invokeMethod(dialog, "accept");
              });
    QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("学习报告-小明.pdf"));
    QCOMPARE(pdfPages(chosen + QStringLiteral(".pdf")), 1); // ".pdf" added
    QVERIFY(m_boxes.isEmpty());

    int previewPages = 0;
    QString title;
    bool canExport = false;
    whenModal([&] { window.findChild<QPushButton*>("btn_preview")->click(); },
              [&](QWidget* modal) {
                  auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
                  QVERIFY(preview);
                  title = preview->windowTitle();
                  canExport = preview->findChild<QAction*>("exportPdf") != nullptr;
                  if (auto* pages = preview->findChild<QPrintPreviewWidget*>())
                      previewPages = pages->pageCount();
                  preview->reject();
              });
    QCOMPARE(title, QStringLiteral("打印预览"));
    QVERIFY(canExport);
    QCOMPARE(previewPages, 1);
}

QTEST_MAIN(FrmReportTest)
#include "tst_frm_report.moc"
