#include "cards/frm_unitinfo.h"

#include <QLabel>

namespace linvora {

Tfrm_UnitInfo::Tfrm_UnitInfo(QWidget* parent)
    : InfoCard(QStringLiteral("单元基础知识点归纳"), 0.8, true, 27, parent) {
    setObjectName(QStringLiteral("Tfrm_UnitInfo"));
}

void Tfrm_UnitInfo::setUnit(const DataLayout& layout, const QString& volume, const QString& unit) {
    m_layout = layout;
    m_volume = volume;
    m_unit = unit;
    // An open card shows the unit chosen now, not the one it was opened with.
    if (isVisible())
        FormShow();
}

QString Tfrm_UnitInfo::titleFor(const QString& unitCaption) {
    return QStringLiteral("\u3000\u3000\u3000") + unitCaption + QStringLiteral("基础知识点归纳");
}

void Tfrm_UnitInfo::showEvent(QShowEvent* event) {
    InfoCard::showEvent(event);
    FormShow();
}

void Tfrm_UnitInfo::FormShow() {
    showRecord(m_layout.unitSummaryFile(m_volume.toInt()), QStringLiteral("lesson") + m_unit);
}

} // namespace linvora
