// The movies of the sample data set keep their side of the contract with the
// program: what they are told fits on their stage, and buttons whose commands
// nobody answers are dimmed.
#include "data/data_paths.h"
#include "media/movie/movie_player.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace linvora;

namespace {

// Every QQuickItem below root at any depth, because findChildren searches recursively by default.
QList<QQuickItem*> items(QObject* root) {
    return root->findChildren<QQuickItem*>();
}

// Returns the first Text item whose text equals the given string exactly, or null when none
// matches.
QQuickItem* textItem(QObject* root, const QString& text) {
    for (QQuickItem* item : items(root))
        if (item->inherits("QQuickText") && item->property("text").toString() == text)
            return item;
    return nullptr;
}

} // namespace

class SampleMoviesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void longCharacterValueFitsItsBox_data();
    void longCharacterValueFitsItsBox();
    void homeButtonsWithoutAnAnswerAreDimmed();

private:
    QString movie(const char* name);

    // Serves as the program folder for all tests; its Data subfolder receives the copied sample
    // movies.
    QTemporaryDir m_dir;
};

void SampleMoviesTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    setProgramFolder(m_dir.path());
}

// Copies a sample movie from LINVORA_SAMPLE_MOVIES into Data and returns the copy's path, or an
// empty string on failure. Any old copy is removed first, because QFile::copy does not overwrite
// an existing file.
QString SampleMoviesTest::movie(const char* name) {
    const QString source = QStringLiteral(LINVORA_SAMPLE_MOVIES "/") + QString::fromLatin1(name);
    const QString copy = m_dir.filePath(QStringLiteral("Data/") + QString::fromLatin1(name));
    QDir().mkpath(QFileInfo(copy).path());
    QFile::remove(copy);
    return QFile::copy(source, copy) ? copy : QString();
}

void SampleMoviesTest::longCharacterValueFitsItsBox_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("one character") << QStringLiteral("天");
    QTest::newRow("several characters") << QStringLiteral("天地人你我他上下");
    // A value that only looks encoded must be shown as written; the text search below looks for it
    // unchanged.
    QTest::newRow("a value that is not Base64") << QStringLiteral("5aSp5Zyw5Lq65L2g5oiR5LuW");
}

void SampleMoviesTest::longCharacterValueFitsItsBox() {
    QFETCH(QString, value);
    MoviePlayer player;
    player.resize(576, 304);
    player.show();
    player.PutMovie(movie("zcxx.qml"));
    QVERIFY(player.movieRoot());
    player.SetVariable(QStringLiteral("txt_zi"), value);
    player.TCallFrame(QStringLiteral("_root"), 0);
    QQuickItem* text = textItem(player.movieRoot(), value);
    QVERIFY(text);
    // The box is the Text item's parent. The checks below require the laid-out content to fit
    // within its width and height.
    QQuickItem* box = text->parentItem();
    // Waits until the text has been laid out.
    QTRY_VERIFY(text->property("contentWidth").toReal() > 0);
    // Drawn inside the box: neither wider nor taller than it.
    QVERIFY(text->property("contentWidth").toReal() <= box->width());
    QVERIFY(text->property("contentHeight").toReal() <= box->height());
}

void SampleMoviesTest::homeButtonsWithoutAnAnswerAreDimmed() {
    MoviePlayer player;
    player.resize(960, 560);
    player.show();
    player.PutMovie(movie("main.qml"));
    QVERIFY(player.movieRoot());
    // A button is the parent item of its label text. The result is null when no label matches.
    const auto button = [&](const QString& label) {
        QQuickItem* text = textItem(player.movieRoot(), label);
        return text ? text->parentItem() : nullptr;
    };
    // Told nothing, every button is offered.
    QCOMPARE(button(QStringLiteral("课文点读"))->opacity(), 1.0);
    // Once the answered commands are named, the buttons for the first two labels drop below full
    // opacity, and those for the other two stay at 1.0.
    player.SetVariable(QStringLiteral("home_commands"),
                       QStringLiteral("read_lx,lesson_page,lesson_play,btnbkyd"));
    QVERIFY(button(QStringLiteral("课文点读"))->opacity() < 1.0);
    QVERIFY(button(QStringLiteral("字词速记"))->opacity() < 1.0);
    QCOMPARE(button(QStringLiteral("听课文"))->opacity(), 1.0);
    QCOMPARE(button(QStringLiteral("本课要点"))->opacity(), 1.0);
    // A dimmed button does not take clicks.
    for (QQuickItem* item : button(QStringLiteral("课文点读"))->childItems())
        if (item->inherits("QQuickMouseArea"))
            QVERIFY(!item->property("enabled").toBool());
}

QTEST_MAIN(SampleMoviesTest)
#include "tst_sample_movies.moc"
