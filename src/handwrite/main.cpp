// The handwriting pad: a small window that turns a character written with the
// mouse into text for Linvora. Only one pad runs per user; Linvora finds it, and
// tells it to quit, through the local channel.
#include "handwrite/pad_server.h"
#include "handwrite/pad_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("linvora-handwrite"));
    QApplication::setApplicationDisplayName(linvora::padchannel::kPadTitle);

    linvora::PadServer server;
    switch (server.start()) {
    case linvora::PadServer::StartResult::Listening:
        break;
    case linvora::PadServer::StartResult::AlreadyRunning:
        return 0;
    case linvora::PadServer::StartResult::Failed:
        qWarning("linvora-handwrite: cannot open the channel to Linvora");
        return 1;
    }

    linvora::PadWindow window;
    QObject::connect(&window, &linvora::PadWindow::candidateChosen, &server,
                     &linvora::PadServer::sendText);
    QObject::connect(&server, &linvora::PadServer::quitRequested, &app, &QApplication::quit);
    window.show();
    return QApplication::exec();
}
