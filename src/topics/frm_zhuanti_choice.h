// The topic chooser (选择学习类型): antonyms and synonyms, each with its list, its
// quiz and its matching game, for a volume chosen at the top right. It owns the
// two clocks of topic study: Timer1 times the game, Timer2 the quiz.
#pragma once

#include "topics/word_tables.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;

namespace linvora {

class ModeHost;
class TfrmDDP;
class Tfrm_jinfanci_study;
namespace ui {
class ClickLabel;
}

class Tfrm_zhuanti_choice : public QWidget {
    Q_OBJECT
public:
    Tfrm_zhuanti_choice(ModeHost& host, QWidget* parent);
    ~Tfrm_zhuanti_choice() override;

    int TopicBook() const { return m_TopicBook; }
    const QString& TopicKind() const { return m_TopicKind; }
    const QString& TopicTitle() const { return m_TopicTitle; }
    TopicRange topicRange() const { return m_range; }
    // The table of the current topic (the antonyms before any topic is chosen).
    const WordTable& topicTable() const;

    // Clocks off, the time panel hidden; the volume stays as chosen.
    void FormShow();
    void lbltopic1Click();
    // A volume of the volume menu (its Tag).
    void mnu_zhuanti12Click(int volume);
    void img2_1Click(const QString& topic);
    void img_returnClick();
    void img2_2Click(const QString& topic);
    void img2_3Click(const QString& topic);
    void img4_1MouseDown();
    void Timer1Timer();
    void Timer2Timer();
    // Both clocks off (closing, or another mode entering).
    void stopClocks();
    // The quiz and the game closed.
    void closeTopicWindows();
    // The work area changed size: the chooser and its open windows follow it.
    void fitWorkArea();

    // The quiz clock from 0, shown in the time panel; and stopped.
    void startQuizClock();
    void stopQuizClock();
    // The game clock from 0 (the game counts its time); and stopped.
    void startGameClock();
    void stopGameClock();
    bool gameClockRunning() const;
    // The time panel's caption of the last tick.
    const QString& clockCaption() const { return m_clockCaption; }

    QTimer* Timer1() const { return m_Timer1; }
    QTimer* Timer2() const { return m_Timer2; }
    Tfrm_jinfanci_study* quiz() const;
    TfrmDDP* game() const;
    QScrollArea* sb_list() const { return m_sb_list; }
    QMenu* popbook() const { return m_popbook; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void layOut();
    // The volume label, the title and (for a topic) the range, for TopicBook.
    void updateVolumeTexts(const QString& topic);
    void highlight(const QWidget* over, bool caption);
    void playWord(const QString& word);
    // Where the list scrolls: the chooser below the list's header.
    QRect listArea() const;
    int listWidth() const;

    ModeHost& m_host;
    int m_TopicBook = 1;
    QString m_TopicKind;
    QString m_TopicTitle;
    TopicRange m_range;
    int m_quizSeconds = 0;
    QString m_clockCaption;

    QLabel* m_imgself = nullptr;
    QLabel* m_lbl1 = nullptr;
    QLabel* m_lbl2 = nullptr;
    QFrame* m_bev1 = nullptr;
    ui::ClickLabel* m_pictures[2][3] = {};
    ui::ClickLabel* m_captions[2][3] = {};
    QLabel* m_lblmove = nullptr;
    ui::ClickLabel* m_lbltopic1 = nullptr;
    QMenu* m_popbook = nullptr;
    QScrollArea* m_sb_list = nullptr;
    QWidget* m_listPage = nullptr;
    QLabel* m_img_sb_bg = nullptr;
    QLabel* m_img_list_bg = nullptr;
    QLabel* m_lbl_list_topic = nullptr;
    ui::ClickLabel* m_img_return = nullptr;
    QList<QWidget*> m_listLabels;
    QTimer* m_Timer1 = nullptr;
    QTimer* m_Timer2 = nullptr;
    QPointer<Tfrm_jinfanci_study> m_quiz;
    QPointer<TfrmDDP> m_game;
};

} // namespace linvora
