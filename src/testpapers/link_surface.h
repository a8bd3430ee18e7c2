// The see-through surface of a line-matching panel on which the pupil's links are
// drawn. The lines are kept, not painted into a buffer, so they survive repaints
// and resizes and "重新连线" only has to forget them.
#pragma once

#include <QLine>
#include <QList>
#include <QWidget>

namespace linvora::paper_detail {

class LinkSurface : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPenWidth = 3;

    explicit LinkSurface(QWidget* parent);
    void setLines(QList<QLine> lines);
    const QList<QLine>& lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QLine> m_lines;
};

} // namespace linvora::paper_detail
