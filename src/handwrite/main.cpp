// The handwriting pad: a small window that turns a character written with the
// mouse into text for Linvora. Only one pad runs per user; Linvora finds it, and
// tells it to quit, through the local channel.
#include "common/logging.h"
#include "common/runtime_folder.h"
#include "handwrite/pad_server.h"
#include "handwrite/pad_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    linvora::setUpLogging();
    linvora::ensureRuntimeFolder();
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
        qCWarning(linvora::lcLinvora) << "the handwriting pad cannot open its channel to Linvora";
        return 1;
    }

    linvora::PadWindow window;
    QObject::connect(&window, &linvora::PadWindow::candidateChosen, &server,
                     &linvora::PadServer::sendText);
    QObject::connect(&server, &linvora::PadServer::quitRequested, &app, &QApplication::quit);
    window.show();
    return QApplication::exec();
}
