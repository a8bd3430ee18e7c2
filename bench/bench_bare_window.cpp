// The reference for start-up: a bare Qt Widgets window with a 300-item tree.
// Prints "painted" once its window has been painted.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* tree = new QTreeWidget(&window);
    for (int v = 0; v < 12; ++v) {
        auto* volume = new QTreeWidgetItem(tree, {QStringLiteral("第%1册").arg(v + 1)});
        for (int l = 0; l < 24; ++l)
            new QTreeWidgetItem(volume, {QStringLiteral("第%1课").arg(l + 1)});
    }
    window.setCentralWidget(tree);
    // The size the main window takes: the whole screen.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
    std::printf("painted\n");
    std::fflush(stdout);
    return 0;
}
