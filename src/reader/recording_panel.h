#pragma once
#include <QWidget>
namespace linvora {
class RecordingPanel : public QWidget {
public:
    explicit RecordingPanel(QWidget* parent = nullptr) : QWidget(parent) { setObjectName("pnlrec"); resize(262, 294); }
    bool shouldShow() const { return false; }
    void readerClosing() {}
    void setReference(const QString&, double, double) {}
};
}
