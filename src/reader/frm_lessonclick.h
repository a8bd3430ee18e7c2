// "课文学习": the textbook of one volume shown page by page, with active regions that
// play the lesson recording or a word, show a translation or a commentary, or lead to
// another page; the recording panel sits under the page list.
#pragma once

#include "data/data_layout.h"
#include "data/settings.h"
#include "media/audio/audio_engine.h"
#include "reader/hover_styles.h"
#include "reader/page_widgets.h"
#include "reader/reader_view.h"
#include "reader/region_lines.h"
#include "reader/segment_playback.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace linvora {

class RecordingPanel;

// What the reader needs from the program when it opens.
struct ReaderContext {
    Settings settings;
    DataLayout layout;
    int bookNo = 1;
    // Parked off screen while the reader is open, and brought back when it closes.
    QPointer<QWidget> mainWindow;
    // Stores the "保持音调" choice; without one the choice lasts as long as the reader.
    std::function<bool(bool)> storeKeepPitch;
};

class Tfrm_LessonClick : public QWidget {
    Q_OBJECT

public:
    explicit Tfrm_LessonClick(ReaderContext context, QWidget* parent = nullptr);
    ~Tfrm_LessonClick() override;

    // What the window shows, for tests and tools.
    QString pageLabel() const { return m_page; }
    QString lessonFile() const { return m_lessonFile; }
    QString previousLessonFile() const { return m_previousLessonFile; }
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    int zoomPercent() const { return m_zoom; }
    int captionSize() const { return m_captionSize; }
    int defaultCaptionSize() const { return m_defaultCaptionSize; }
    float speedFactor() const { return m_speed; }
    bool keepsPitch() const { return m_keepPitch; }
    int lastPage() const { return m_lastPage; }
    int bookNo() const { return m_book; }
    QRect pictureRect() const;
    QString regionText(int tag) const;
    // The shown regions' labels, by tag.
    QList<QLabel*> visibleRegions() const;
    AudioStream& stream() { return m_FHandle; }
    const SegmentBytes& segment() const { return m_segment; }
    QTimer* stopTimer() { return &m_FTimer; }
    RecordingPanel* recordingPanel() const { return m_pnlrec; }

    // Handlers, public so tests drive them as the controls do.
    // False when the cell is refused or its page cannot show; the page shown stays.
    bool GridCharSelectCell(int row, int column);
    // False when the picture cannot show; the picture before and its regions stay.
    bool ShowPage();
    void btnpreClick();
    void btnnextClick();
    void btnmuluClick();
    void btnfullClick();
    void btnexitClick();
    void pnlcontrolClick();
    void lbl_bookClick();
    void chooseVolume(int book);
    void setZoom(int percent);
    void zoomFit();
    void zoomIn();
    void zoomOut();
    void captionLarger();
    void captionSmaller();
    void captionDefault();
    void stopPlayback();
    void pausePlayback();
    void resumePlayback();
    void pictureDoubleClick();
    void speedFaster();
    void speedSlower();
    void speedNormal();
    void setKeepPitch(bool keep);
    void regionClicked(int tag);
    void regionEntered(int tag);
    void HideFrame();
    void StopAtSegmentEnd();
    void PlaySegment(const QString& file, const TimePair& pair);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSidePanel();
    void buildPageArea();
    void buildBottomBar();
    void buildCommentaryPanel();
    void buildMenus();
    void FormShow();
    void fillPageList();
    void selectCell(int row, int column);
    // Marks the page shown in the list.
    void showCurrentCell();
    void clearRegions();
    void layoutWindow();
    void placeBottomBar();
    void resizeCanvas();
    void centrePicture();
    void applyZoom(int percent);
    void resizePicture();
    void updateScrollBars();
    void hideScrollBars();
    QSize boxSize() const;
    QSize designSize() const;
    void setVolume(int book);
    void showBookTitle();

    void JumpToPage(const reader_detail::RegionLabel* label);
    void PlayWord(const QString& hint);
    void PlayTimePair(const QString& hint, const QRect& region);
    void startSound();
    void applySpeedToStream();
    void changeSpeed(float factor);
    StreamState streamState() const;
    void ShowFrame(const QRect& region, reader_detail::Shape::Kind kind);
    void ShowFrameAndCaption(const QRect& region, const QString& text);
    void ShowCommentaryHint(const QRect& region);
    void ShowTranslation(const QRect& region, const QString& text);
    QFont captionFont() const;
    // Puts the text into the caption label; the label then measures boxes for it.
    TextHeight captionTextHeight(const QString& text);
    void showCaptionBox(const QRect& box, const QColor& background, const QColor& textColour);
    void OpenCommentary(const QString& hint, const QRect& region);
    void pageFailure(const QString& file);
    void restoreMainWindow();

    ReaderContext m_context;
    int m_book = 1;
    int m_firstPage = 0;
    int m_lastPage = 0;
    int m_row = 0;
    int m_column = 0;
    QString m_page;
    QString m_lessonFile;
    QString m_previousLessonFile;
    std::array<QString, kMaxPageRegions + 1> m_regionTexts;
    std::array<RegionBehaviour, kMaxPageRegions + 1> m_behaviours;
    int m_zoom = 100;
    ZoomSteps m_zoomSteps;
    int m_captionSize = 14;
    int m_defaultCaptionSize = 14;
    float m_speed = kNormalSpeed;
    bool m_keepPitch = true;
    bool m_shown = false;
    bool m_closing = false;
    bool m_fullScreen = true;
    // The page list beside the page area; hidden and shown by the strip.
    bool m_sideShown = true;
    // Dragging the picture while it is larger than the box.
    bool m_dragging = false;
    QPoint m_dragFrom;

    AudioStream m_FHandle;
    SegmentBytes m_segment;
    QTimer m_FTimer;

    QWidget* m_pnlmulu = nullptr;
    QLabel* m_lbl_book = nullptr;
    QTableWidget* m_GridChar = nullptr;
    RecordingPanel* m_pnlrec = nullptr;
    QPushButton* m_pnlcontrol = nullptr;
    QScrollArea* m_sbox = nullptr;
    QWidget* m_canvas = nullptr;
    reader_detail::PagePicture* m_imgshow = nullptr;
    std::array<reader_detail::RegionLabel*, kMaxPageRegions + 1> m_labels{};
    reader_detail::Shape* m_shpshow = nullptr;
    reader_detail::Shape* m_shpTrans = nullptr;
    QLabel* m_lblTrans_chinese = nullptr;
    QLabel* m_lblhint_cankao = nullptr;
    QFrame* m_pnlbot = nullptr;
    QPushButton* m_btnzoom = nullptr;
    QPushButton* m_btnfull = nullptr;
    QPushButton* m_btnmulu = nullptr;
    QPushButton* m_btnpre = nullptr;
    QPushButton* m_btnnext = nullptr;
    QPushButton* m_btnexit = nullptr;
    std::array<QPushButton*, kBottomBarButtons> m_barButtons{};
    // The small screen's bar, whose buttons are narrower and in a smaller font.
    bool m_compactBar = false;
    QFrame* m_pnl_info = nullptr;
    QLabel* m_Panel8 = nullptr;
    QLabel* m_Label2 = nullptr;
    QPlainTextEdit* m_txtinfo = nullptr;
    QPoint m_infoDragFrom;
    QMenu* m_popbook = nullptr;
    QMenu* m_pmpoplist = nullptr;
    QAction* m_keepPitchAction = nullptr;
};

} // namespace linvora
