#include "data_paths.h"
#include "settings.h"
#include "textbook.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QTreeWidget>

using namespace linvora;

namespace {

void addNodes(QTreeWidgetItem* parent, const std::vector<TocNode>& nodes) {
    for (const TocNode& node : nodes) {
        auto* item = new QTreeWidgetItem(parent, {node.text});
        addNodes(item, node.children);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Linvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Linvora"));

    const auto settings = loadSettings(paths::settingsFile());
    if (!settings) {
        QMessageBox::information(nullptr, QStringLiteral("程序错误！"),
                                 QStringLiteral("无法载入软件所需资源！"));
        return 1;
    }

    // Until the main window exists the program shows the table of contents it read.
    QTreeWidget tree;
    tree.setWindowTitle(QStringLiteral("Linvora"));
    tree.setHeaderHidden(true);
    tree.setFont(QFont(QStringLiteral("AR PL UMing CN"), 14));
    const TableOfContents toc = readTableOfContents(paths::tocFile(settings->banBen));
    for (const TocNode& root : toc.roots) {
        auto* item = new QTreeWidgetItem(&tree, {root.text});
        addNodes(item, root.children);
    }
    tree.expandToDepth(1);
    tree.resize(480, 640);
    tree.show();
    return QApplication::exec();
}
