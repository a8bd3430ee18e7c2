// One record of a volume's character file (hanzi{n}.xml): the lesson key is the
// element name, everything else an attribute. The attribute names live here only.
#pragma once

#include <QString>

namespace linvora {

struct CharRecord {
    static constexpr const char* kChinese = "Chinese";
    static constexpr const char* kPinYin1 = "PinYin1";
    static constexpr const char* kPinYin2 = "PinYin2";
    static constexpr const char* kPinYin3 = "PinYin3";
    static constexpr const char* kZuCi1 = "ZuCi1";
    static constexpr const char* kZuCi2 = "ZuCi2";
    static constexpr const char* kZuCi3 = "ZuCi3";
    static constexpr const char* kZaoJu = "ZaoJu";
    // "1": the pupil must master and write the character; "0": recognise it only.
    static constexpr const char* kMustWrite = "bx_shengzi";

    // The members every record needs come first, so that short records read well.
    QString key; // lessonKey(unit, lesson), e.g. lesson101
    QString chinese;
    QString pinyin1;
    QString mustWrite = QStringLiteral("1");
    QString pinyin2 = {};
    QString pinyin3 = {};
    QString zuci1 = {};
    QString zuci2 = {};
    QString zuci3 = {};
    QString zaoju = {};
};

} // namespace linvora
