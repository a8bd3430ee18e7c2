// "汉语拼音的动画学习": one animation per pinyin letter or syllable, chosen from a
// list. It takes the main window's place on the screen while it is open.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace linvora {

class AudioStream;
class MoviePlayer;

class Tfrmpinyin : public QWidget {
    Q_OBJECT

public:
    // `mainWindow` lends its frame and size; `closed` runs when this window closes.
    Tfrmpinyin(QWidget* mainWindow, std::function<void()> closed, QWidget* parent = nullptr);
    ~Tfrmpinyin() override;

    // The list's 63 entries (pinyinEntries), as shown and as the movies are named.
    static const QStringList& entries();

    void lbListClick();
    void btnexitClick();

    QListWidget* lbList() const { return m_lbList; }
    MoviePlayer* Flashmain() const { return m_Flashmain; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* m_mainWindow;
    std::function<void()> m_closed;
    QLabel* m_lbl2 = nullptr;
    QPushButton* m_btnexit = nullptr;
    QListWidget* m_lbList = nullptr;
    MoviePlayer* m_Flashmain = nullptr;
    std::unique_ptr<AudioStream> m_sound;
    bool m_rowJustChanged = false;
    // Windows put away when this one was minimised, brought back with it.
    QList<QPointer<QWidget>> m_minimisedWithMe;
};

} // namespace linvora
