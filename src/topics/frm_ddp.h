// The matching game (对对碰): the words of a volume's pairs face up on a board;
// two tiles that pair go away, a wrong pair costs ten seconds, and the fastest
// clearing of each board is kept.
#pragma once

#include "media/audio/audio_engine.h"
#include "topics/matching_game.h"

#include <QFont>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace linvora {

class ModeHost;
class MoviePlayer;
class Tfrm_zhuanti_choice;

class TfrmDDP : public QWidget {
    Q_OBJECT
public:
    TfrmDDP(ModeHost& host, Tfrm_zhuanti_choice& chooser, QWidget* parent);
    ~TfrmDDP() override;

    void setTitle(const QString& title);
    void Button1Click();
    // A click on board tile `index` (row-major over the 9 × 9 tiles).
    void btnclick(int index);
    void Button2Click();
    void Button3Click();
    void tim_wrongTimer();
    void lblinfoClick();
    void lblLevelClick(int level);

    MatchingGame& game() { return m_game; }
    int GameLevel() const;
    const DealtBoard& board() const { return m_board; }
    // The tile at 0-based row and column of the 9 × 9 board.
    QPushButton* tile(int row, int col) const { return m_tiles.value(row * kBoardSide + col); }
    // The board index of a dealt tile (its place in the dealt board).
    QPushButton* dealtTile(int index) const;
    QLabel* lblinfo() const { return m_lblinfo; }
    QWidget* wrongPanel() const { return m_pnl_fla_wrong; }
    QTimer* timWrong() const { return m_tim_wrong; }
    const AudioStream& gameMusic() const { return m_GameMusicStream; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void layOut();
    void placeBoard();
    void paintTile(int dealt, bool selected);
    void showPrompt();
    void win();
    QString randomBackground() const;

    ModeHost& m_host;
    Tfrm_zhuanti_choice& m_chooser;
    MatchingGame m_game;
    DealtBoard m_board;
    QString m_BestRecord;
    bool m_promptShown = false;
    AudioStream m_GameMusicStream;

    QLabel* m_back = nullptr;
    QLabel* m_imgbg = nullptr;
    QLabel* m_img_list_bg = nullptr;
    QLabel* m_lbltopic = nullptr;
    QPushButton* m_Button1 = nullptr;
    QPushButton* m_Button2 = nullptr;
    QPushButton* m_Button3 = nullptr;
    QRadioButton* m_rb[3] = {};
    QLabel* m_lbl[3] = {};
    QLabel* m_imgbot = nullptr;
    QLabel* m_lblinfo = nullptr;
    QWidget* m_pnl_fla_wrong = nullptr;
    MoviePlayer* m_fla_wrong = nullptr;
    QTimer* m_tim_wrong = nullptr;
    QList<QPushButton*> m_tiles; // 81, row-major
    QFont m_tileFont;
};

} // namespace linvora
