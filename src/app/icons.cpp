#include "icons.h"

#include <QPixmap>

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

} // namespace

QIcon toolbarIcon(const QString& buttonName) {
    loadResources();
    return QIcon(QStringLiteral(":/icons/%1.png").arg(buttonName));
}

const std::vector<QIcon>& treeIcons() {
    loadResources();
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> list;
        for (int i = 0; i < 7; ++i)
            list.emplace_back(QStringLiteral(":/icons/tree%1.png").arg(i));
        return list;
    }();
    return icons;
}

} // namespace linvora
