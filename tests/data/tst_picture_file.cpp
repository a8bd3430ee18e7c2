// Pictures come through the regular-file door: a pipe, a device or a folder in
// place of a picture is missing, not a window blocked on open.
#include "data/picture_file.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace linvora;

// Each data row names a file in one shared temporary folder and gives the size the read should
// yield, or an empty size when the read must fail.
class PictureFileTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pictures_data();
    void pictures();

private:
    QTemporaryDir m_dir;
};

// Builds one real 40×20 PNG and three impostors with the same suffix: a pipe, a folder and a text
// file.
void PictureFileTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("page.png"))));
    // Opening a pipe for reading blocks until a writer appears, and none ever does here, so a
    // reader that did not first check for a regular file would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("pipe.png"))).constData(),
                     0600) == 0);
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.png")));
    QFile text(m_dir.filePath(QStringLiteral("words.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // The QFile closes when the method returns, so the bytes are on disk before any row runs.
    text.write("not a picture");
}

void PictureFileTest::pictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("size");
    QTest::newRow("a picture") << "page.png" << QSize() << QSize(40, 20);
    // A shown size of 20×10 asks for the 40×20 picture decoded at half size.
    QTest::newRow("decoded to the size shown") << "page.png" << QSize(20, 10) << QSize(20, 10);
    QTest::newRow("a pipe") << "pipe.png" << QSize() << QSize();
    QTest::newRow("a folder") << "folder.png" << QSize() << QSize();
    QTest::newRow("text") << "words.png" << QSize() << QSize();
    QTest::newRow("missing") << "none.png" << QSize() << QSize();
    QTest::newRow("no name") << QString() << QSize() << QSize();
}

void PictureFileTest::pictures() {
    QFETCH(QString, name);
    QFETCH(QSize, shown);
    QFETCH(QSize, size);
    // The "no name" row passes an empty path, not the path of the temporary folder.
    const QString path = name.isEmpty() ? QString() : m_dir.filePath(name);
    const QImage image = readPictureFile(path, shown);
    QCOMPARE(image.isNull() ? QSize() : image.size(), size);
    const QPixmap pixmap = readPixmapFile(path);
    // The pixmap read takes no shown size, so it only has to be non-null exactly when a size is
    // expected.
    QCOMPARE(pixmap.isNull(), size.isEmpty());
}

QTEST_MAIN(PictureFileTest)
#include "tst_picture_file.moc"
