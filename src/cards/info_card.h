// The two study-note cards (lesson key points, unit summary): a coloured title
// band with a print button over a read-only text, staying above other windows.
#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;
class QToolButton;

namespace linvora {

class InfoCard : public QWidget {
    Q_OBJECT

public:
    // `share` is the card's part of the screen (3/5 or 4/5); `textPixels` the text size.
    InfoCard(const QString& caption, double share, bool sizeable, int textPixels,
             QWidget* parent = nullptr);

    QLabel* lbltitle() const { return m_lbltitle; }
    QTextEdit* txt_LessonInfo() const { return m_text; }

    // Opens the print preview of the card's title and text.
    void btninfoClick();

protected:
    // Empties the card and shows the LessonInfo of the record named `element` in a
    // key-point or summary file; a file that cannot be read gets the error box.
    void showRecord(const QString& path, const QString& element);
    void showText(const QString& text);

private:
    QLabel* m_lbltitle = nullptr;
    QTextEdit* m_text = nullptr;
    QToolButton* m_btninfo = nullptr;
};

} // namespace linvora
