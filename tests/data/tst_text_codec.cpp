/*
 * Pins down three text functions. EncodeValue turns text into base64 of its UTF-8 bytes and ends
 * each run of 76 characters with CRLF. DecodeValue reverses this while ignoring white space and
 * stray padding, and returns its input unchanged when the result is not UTF-8. SoundFileName
 * builds a name from the encoding and writes "/" and the line break as marks allowed in file
 * names. The round-trip rows check that decoding an encoding gives back the text, including long
 * text spanning many lines.
 */
#include "data/text_codec.h"

#include <QTest>

using namespace linvora;

class TextCodecTest : public QObject {
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void decodeRoundTrip_data();
    void decodeRoundTrip();
    void decodeLenient_data();
    void decodeLenient();
    void soundFileName_data();
    void soundFileName();
};

void TextCodecTest::encode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    // Each of the 19 characters is 3 UTF-8 bytes; the 57 bytes encode to exactly 76 characters.
    const QString nineteen = QStringLiteral("春眠不觉晓处处闻啼鸟夜来风雨声花落知多");
    const QString line = QStringLiteral(
        "5pil55yg5LiN6KeJ5pmT5aSE5aSE6Ze75ZW86bif5aSc5p2l6aOO6Zuo5aOw6Iqx6JC955+l5aSa");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one character") << QStringLiteral("我") << QStringLiteral("5oiR");
    QTest::newRow("padding") << QStringLiteral("a") << QStringLiteral("YQ==");
    QTest::newRow("57 bytes end with a line break") << nineteen << line + QStringLiteral("\r\n");
    // A 20th character adds 3 bytes, whose 4 encoded characters start the next line.
    QTest::newRow("58 bytes continue on the next line")
        << nineteen + QStringLiteral("少") << line + QStringLiteral("\r\n5bCR");
}

void TextCodecTest::encode() {
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    QCOMPARE(EncodeValue(text), encoded);
}

void TextCodecTest::decodeRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("chinese") << QStringLiteral("天地人");
    QTest::newRow("pinyin") << QStringLiteral("zhǎng cháng");
    QTest::newRow("multi-line") << QStringLiteral("第一行\r\n第二行\n第三行");
    // 30 repeats of 10 characters make 900 bytes, or 1200 encoded characters, so the decoder must
    // skip many line breaks.
    QTest::newRow("long") << QString(QStringLiteral("春眠不觉晓处处闻啼鸟")).repeated(30);
}

void TextCodecTest::decodeRoundTrip() {
    QFETCH(QString, text);
    QCOMPARE(DecodeValue(EncodeValue(text)), text);
}

void TextCodecTest::decodeLenient_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("spaces and breaks ignored")
        << QStringLiteral(" 5o\r\niR \t") << QStringLiteral("我");
    QTest::newRow("padding optional") << QStringLiteral("YWI") << QStringLiteral("ab");
    // '=' is dropped wherever it stands, so "Y=W=I=" reads as "YWI".
    QTest::newRow("stray padding ignored") << QStringLiteral("Y=W=I=") << QStringLiteral("ab");
    // Input that does not decode to UTF-8 comes back as it was.
    QTest::newRow("plain text unchanged") << QStringLiteral("hello") << QStringLiteral("hello");
    // Five characters leave one over after a group of four, too few for a byte, so the whole input
    // comes back.
    QTest::newRow("lone digit unchanged") << QStringLiteral("5oiRa") << QStringLiteral("5oiRa");
    QTest::newRow("nothing of the alphabet") << QStringLiteral("天地") << QStringLiteral("天地");
    QTest::newRow("only padding") << QStringLiteral("==") << QStringLiteral("==");
}

void TextCodecTest::decodeLenient() {
    QFETCH(QString, input);
    QFETCH(QString, decoded);
    QCOMPARE(DecodeValue(input), decoded);
}

void TextCodecTest::soundFileName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    const QString line = QStringLiteral(
        "5pil55yg5LiN6KeJ5pmT5aSE5aSE6Ze75ZW86bif5aSc5p2l6aOO6Zuo5aOw6Iqx6JC955+l5aSa");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("e caron") << QStringLiteral("zhě") << QStringLiteral("emgoZSk=");
    // A "/" in the encoding is written as "(z)" in the name.
    QTest::newRow("slash") << QStringLiteral("长") << QStringLiteral("6ZW(z)");
    QTest::newRow("昨天 split") << QStringLiteral("昨天是") << QStringLiteral("5pioIOWkqeaYrw==");
    QTest::newRow("你是 split") << QStringLiteral("你是我") << QStringLiteral("5L2gIOaYr+aIkQ==");
    // The line break after 76 characters is written as "(#13)" instead of CRLF.
    QTest::newRow("19 characters end with a break")
        << QStringLiteral("春眠不觉晓处处闻啼鸟夜来风雨声花落知多")
        << line + QStringLiteral("(#13)");
    QTest::newRow("20 characters break after the 76th")
        << QStringLiteral("春眠不觉晓处处闻啼鸟夜来风雨声花落知多少")
        << line + QStringLiteral("(#13)5bCR");
}

void TextCodecTest::soundFileName() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(SoundFileName(text), name);
}

QTEST_GUILESS_MAIN(TextCodecTest)
#include "tst_text_codec.moc"
