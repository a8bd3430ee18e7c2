// "我念你写－－字词列表": at the end of a dictation, every item of it in large
// type, so that the pupil can check what was written; a click on an item reads
// it again. After a dictation written on the screen each item also shows what
// the pupil wrote, marked ✓ or ✗.
#pragma once

#include "tables/word_list_layout.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QTableWidget;

namespace linvora {

class AudioStream;

class Tfrm_wnnx_list : public QWidget {
    Q_OBJECT
public:
    // What the pupil wrote for one item on the screen.
    struct Written {
        QString text;
        bool right = false;
    };

    // `soundFile` turns a sound-file name into the path of the edition's recording.
    Tfrm_wnnx_list(AudioStream& voice, std::function<QString(const QString&)> soundFile,
                   QWidget* parent = nullptr);

    // What the next showing lists: the dictation's mode (0-2), its items, the
    // texts their recordings are named after and, for a dictation on the screen,
    // what was written for each item.
    void setContent(int mode, const QStringList& items, const QStringList& soundTexts,
                    const QList<Written>& written = {});

    void FormShow();
    void GridCharSelectCell(int row, int column);

    QTableWidget* grid() const { return m_GridChar; }
    int mode() const { return m_mode; }

signals:
    // The window was closed by the pupil or by program code.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void centreGrid();

    AudioStream& m_voice;
    std::function<QString(const QString&)> m_soundFile;
    QWidget* m_pnl_main = nullptr;
    QTableWidget* m_GridChar = nullptr;
    int m_mode = 0;
    QStringList m_items;
    QStringList m_soundTexts;
    QList<Written> m_written;
};

} // namespace linvora
