#include "textbook.h"
#include "xml_file.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

using namespace linvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path =
        QDir::tempPath() +
        QStringLiteral("/linvora-fuzz-%1.xml").arg(QCoreApplication::applicationPid());
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    MasterLists master;
    ReadLessonList(path, QStringLiteral("lesson101"), QStringLiteral("Chinese"), master);
    ReadWordList(path, QStringLiteral("lesson1"), QStringLiteral("PinYin1"));
    QStringList first;
    QStringList second;
    ReadUnitChars(path, QStringLiteral("lesson1,lesson3,"), 1, QStringLiteral("Chinese"),
                  QStringLiteral("PinYin1"), first, second);
    readTableOfContents(path);
    QString text;
    readLessonInfo(path, QStringLiteral("lesson101"), text);
    pugi::xml_document doc;
    if (loadXmlText(bytes, doc))
        FindCharAttr(doc, charRecordQuery(QStringLiteral("lesson101"), QStringLiteral("天")),
                     QStringLiteral("PinYin1"));
    return 0;
}
