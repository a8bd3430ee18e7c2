// "单元基础知识点归纳": the knowledge summary of one unit of a volume.
#pragma once

#include "cards/info_card.h"
#include "data/data_layout.h"

namespace linvora {

class Tfrm_UnitInfo : public InfoCard {
    Q_OBJECT

public:
    explicit Tfrm_UnitInfo(QWidget* parent = nullptr);

    // Set by the menu item before the card is shown: the edition's files, volume v
    // and unit u.
    // An open card is filled again at once.
    void setUnit(const DataLayout& layout, const QString& volume, const QString& unit);
    // The title of a menu item's unit: three ideographic spaces, the caption and "基础知识点归纳".
    static QString titleFor(const QString& unitCaption);

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    DataLayout m_layout;
    QString m_volume;
    QString m_unit;
};

} // namespace linvora
