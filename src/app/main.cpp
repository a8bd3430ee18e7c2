#include "app/frm_main.h"
#include "common/keyboard.h"
#include "common/logging.h"
#include "common/runtime_folder.h"
#include "record/learning_events.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    linvora::setUpLogging();
    linvora::ensureRuntimeFolder();
    QApplication app(argc, argv);
    // The user's folders follow the application name: ~/.config/linvora, ~/.local/share/linvora.
    QApplication::setApplicationName(QStringLiteral("linvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Linvora"));
    // Lets the desktop match the windows to the installed launcher and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.linvora.Linvora"));

    // Standard dialogs and buttons speak Chinese.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                            QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    // --days-ahead N moves the learning record's clock N days on, to try out when
    // mistakes come back for review. Other arguments are left alone.
    QCommandLineParser options;
    const QCommandLineOption daysAhead(QStringLiteral("days-ahead"),
                                       QStringLiteral("Moves the record's clock on."),
                                       QStringLiteral("days"));
    options.addOption(daysAhead);
    options.parse(QApplication::arguments());
    if (options.isSet(daysAhead))
        linvora::record::setClockOffsetDays(options.value(daysAhead).toInt());

    // Where the keyboard focus is, shown while the keyboard is in use.
    linvora::ui::installKeyboardSupport(&app);

    linvora::Tfrm_Main window;
    if (window.startupFailed())
        return 1;
    QObject::connect(&window, &linvora::Tfrm_Main::closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    if (window.settings().fullScreen)
        window.show();
    else
        window.showMaximized();
    window.createLongLivedWindows();
    return QApplication::exec();
}
