/*
 * Fixed course tables: volume and unit captions built once as function-local statics, and the rule
 * for which units have a knowledge summary.
 */
#include "data/curriculum.h"

namespace linvora {

const QStringList& volumeCaptions() {
    static const QStringList captions{
        QStringLiteral("一年级上册"), QStringLiteral("一年级下册"), QStringLiteral("二年级上册"),
        QStringLiteral("二年级下册"), QStringLiteral("三年级上册"), QStringLiteral("三年级下册"),
        QStringLiteral("四年级上册"), QStringLiteral("四年级下册"), QStringLiteral("五年级上册"),
        QStringLiteral("五年级下册"), QStringLiteral("六年级上册"), QStringLiteral("六年级下册")};
    return captions;
}

bool hasUnitSummary(int volume, int unit) {
    // Anything out of range has no summary, e.g. (13, 1) and (1, 9) both give false.
    if (volume < 1 || volume > kVolumeCount || unit < 1 || unit > kMostUnits)
        return false;
    // Volume 10 skips only unit 3; volume 12 stops after unit 5, so (12, 6) is false.
    if (volume == 10)
        return unit != 3;
    if (volume == 12)
        return unit <= 5;
    return true;
}

const QStringList& unitCaptions() {
    static const QStringList captions{QStringLiteral("第一单元"), QStringLiteral("第二单元"),
                                      QStringLiteral("第三单元"), QStringLiteral("第四单元"),
                                      QStringLiteral("第五单元"), QStringLiteral("第六单元"),
                                      QStringLiteral("第七单元"), QStringLiteral("第八单元")};
    return captions;
}

} // namespace linvora
