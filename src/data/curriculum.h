// Facts of the course that the windows and the data generator share: the twelve
// volumes and which units have a knowledge summary.
#pragma once

#include <QStringList>

namespace linvora {

inline constexpr int kVolumeCount = 12;
// No volume has more units than this.
inline constexpr int kMostUnits = 8;

// "一年级上册" … "六年级下册", in course order.
const QStringList& volumeCaptions();

// Whether volume `volume` (1..12) has a knowledge summary of unit `unit` (1..8):
// 五年级下册 has none of unit 3, 六年级下册 has five units, the others eight.
bool hasUnitSummary(int volume, int unit);

// "第一单元" … "第八单元": unit n's caption, as the summary menus show it.
const QStringList& unitCaptions();

} // namespace linvora
