// Colours stored the Windows way, 0x00BBGGRR (red in the low byte).
#pragma once

#include <QColor>

namespace linvora {

constexpr QRgb rgbFromBgr(quint32 bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

inline QColor colorFromBgr(quint32 bgr) {
    return QColor::fromRgb(rgbFromBgr(bgr));
}

} // namespace linvora
