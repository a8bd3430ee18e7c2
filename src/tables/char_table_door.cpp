/*
 * Shows the one new-character table window on demand; it is created on the first open and reused
 * afterwards. While the table is shown, the main window is pushed off to the right by m_shift, and
 * the table's close callback moves it back by that amount.
 */
#include "tables/char_table_door.h"

#include "tables/frm_shengzi.h"

#include <QScreen>
#include <QWidget>

#include <utility>

namespace linvora {

CharTableDoor::CharTableDoor(QWidget* mainWindow, DataLayout layout)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_layout(std::move(layout)) {}

void CharTableDoor::open(std::optional<int> fixedVolume) {
    QWidget* main = m_mainWindow;
    if (!m_table)
        m_table = new Tfrm_shengzi(
            m_layout,
            [this, main] {
                // std::exchange zeroes m_shift as it reads it, so a second close callback moves
                // nothing.
                main->move(main->x() - std::exchange(m_shift, 0), main->y());
                main->show();
                main->raise();
                main->activateWindow();
            },
            main);
    if (fixedVolume)
        m_table->fixVolume(*fixedVolume);
    if (m_table->isVisible()) {
        m_table->raise();
        m_table->activateWindow();
        return;
    }
    const QScreen* shown = main->screen();
    m_table->setGeometry(shown->availableGeometry());
    m_table->showMaximized();
    // The table takes the window's place; it steps aside by a screen and more.
    m_shift = shown->geometry().width() + 2000;
    main->move(main->x() + m_shift, main->y());
}

} // namespace linvora
