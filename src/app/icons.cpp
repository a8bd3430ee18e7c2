#include "app/icons.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstring>

// Resources of a static library register themselves only when asked; the macro
// must be used outside any namespace.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace linvora {

namespace {

void loadResources() {
    static const bool loaded = [] {
        initIconResources();
        return true;
    }();
    Q_UNUSED(loaded);
}

// Reads one of the pictures tools/icons stores: "LVIM", width, height, then
// premultiplied ARGB rows, stored uncompressed so nothing needs decoding.
QIcon rawIcon(const QString& name) {
    loadResources();
    const QResource resource(QStringLiteral(":/icons/") + name);
    const uchar* data = resource.data();
    const qint64 size = resource.size();
    constexpr qint64 header = 12;
    if (!data || resource.compressionAlgorithm() != QResource::NoCompression || size < header ||
        std::memcmp(data, "LVIM", 4) != 0)
        return {};
    quint32 dimensions[2];
    std::memcpy(dimensions, data + 4, sizeof dimensions);
    const qint64 width = dimensions[0];
    const qint64 height = dimensions[1];
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024 ||
        size != header + width * height * 4)
        return {};
    // Copied row by row: the resource gives no alignment for the pixels.
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), data + header + y * width * 4, size_t(width) * 4);
    return QIcon(QPixmap::fromImage(std::move(image)));
}

} // namespace

QIcon toolbarIcon(const QString& buttonName) {
    return rawIcon(buttonName + QStringLiteral(".raw"));
}

QIcon toolbarExtensionIcon() {
    return rawIcon(QStringLiteral("toolbar-extension.raw"));
}

const std::vector<QIcon>& treeIcons() {
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> list;
        for (int i = 0; i < 7; ++i)
            list.push_back(rawIcon(QStringLiteral("tree%1.raw").arg(i)));
        return list;
    }();
    return icons;
}

} // namespace linvora
