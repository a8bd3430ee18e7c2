// Opens the new-character table in the place of the main window: the table is
// made on first use and kept; the main window steps aside while it is open and
// comes back when it closes.
#pragma once

#include "data/data_layout.h"

#include <QObject>

#include <optional>

class QWidget;

namespace linvora {

class Tfrm_shengzi;

class CharTableDoor : public QObject {
    Q_OBJECT
public:
    CharTableDoor(QWidget* mainWindow, DataLayout layout);

    // Shows the table (with its volume fixed in a one-volume installation).
    void open(std::optional<int> fixedVolume);
    Tfrm_shengzi* table() const { return m_table; }

private:
    QWidget* m_mainWindow;
    DataLayout m_layout;
    Tfrm_shengzi* m_table = nullptr;
    // How far the main window stepped aside.
    int m_shift = 0;
};

} // namespace linvora
