/*
 * Paints the profile pictures and builds the two profile dialogs. profilePicture draws one animal
 * face from a table of fur colour, inner colour and ear shape, in a 100-unit square scaled to the
 * size asked for. The chooser shows every profile as a picture button, four to a row, and records
 * the clicked id. The editor works on a copy of a profile, with the OK button enabled only while
 * the name has text; profile() then returns the copy with the trimmed name and the chosen picture.
 */
#include "record/profile_windows.h"

#include "common/look.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace linvora::record {

namespace {

// `inner` colours the second parts (rabbit inner ears, chick tuft and beak, panda patches). A dark
// inner colour (lightness below 100) gives the panda look: dark ears and eye patches and white
// eyes in place of cheeks and brown eyes.
struct Face {
    QColor fur;
    QColor inner;
    enum class Ears { Cat, Rabbit, Round, None } ears;
};

// A face's position in this table is the number that profilePicture and the editor's picture
// buttons use.
const Face kFaces[kProfilePictures] = {
    {QColor(0xF5, 0xA6, 0x23), QColor(0xFF, 0xE0, 0xB2), Face::Ears::Cat},    // cat
    {QColor(0xF2, 0xF2, 0xF2), QColor(0xF8, 0xBB, 0xD0), Face::Ears::Rabbit}, // rabbit
    {QColor(0x8D, 0x6E, 0x63), QColor(0xD7, 0xCC, 0xC8), Face::Ears::Round},  // bear
    {QColor(0xFA, 0xFA, 0xFA), QColor(0x42, 0x42, 0x42), Face::Ears::Round},  // panda
    {QColor(0xE6, 0x5A, 0x2E), QColor(0xFF, 0xF3, 0xE0), Face::Ears::Cat},    // fox
    {QColor(0xFF, 0xD5, 0x4F), QColor(0xFF, 0x8F, 0x00), Face::Ears::None},   // chick
};

} // namespace

QPixmap profilePicture(int index, int size) {
    // Wraps any index, negatives too, into the table: with n pictures, -1 gives n - 1.
    const Face& face = kFaces[((index % kProfilePictures) + kProfilePictures) % kProfilePictures];
    const qreal dpr = 2;
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are in a 100 by 100 square; size 96 scales them by 0.96.
    p.scale(size / 100.0, size / 100.0);
    const QPen outline(QColor(0x5D, 0x40, 0x37), 2.5);
    p.setPen(outline);
    switch (face.ears) {
    case Face::Ears::Cat:
        // Side -1 and 1 mirror each ear about the centre line x = 50.
        for (const qreal side : {-1.0, 1.0}) {
            QPainterPath ear;
            ear.moveTo(50 + side * 14, 22);
            ear.lineTo(50 + side * 36, 6);
            ear.lineTo(50 + side * 36, 36);
            ear.closeSubpath();
            p.setBrush(face.fur);
            p.drawPath(ear);
        }
        break;
    case Face::Ears::Rabbit:
        for (const qreal side : {-1.0, 1.0}) {
            p.setBrush(face.fur);
            p.drawEllipse(QRectF(50 + side * 16 - 9, 0, 18, 44));
            p.setBrush(face.inner);
            // The inner ear has no outline; the pen comes back for the next ear.
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(50 + side * 16 - 4, 6, 8, 32));
            p.setPen(outline);
        }
        break;
    case Face::Ears::Round:
        for (const qreal side : {-1.0, 1.0}) {
            // Dark ears for a dark inner colour (the panda), fur-coloured ears otherwise.
            p.setBrush(face.ears == Face::Ears::Round && face.inner.lightness() < 100 ? face.inner
                                                                                      : face.fur);
            p.drawEllipse(QPointF(50 + side * 30, 24), 13, 13);
        }
        break;
    case Face::Ears::None:
        p.setBrush(face.inner);
        // With no ears, a small tuft on top of the head.
        p.drawEllipse(QPointF(50, 14), 6, 10);
        break;
    }
    p.setBrush(face.fur);
    // The head is drawn after the ears so it covers their bases.
    p.drawEllipse(QRectF(14, 24, 72, 68));
    // Panda eye patches, the others' cheeks.
    p.setPen(Qt::NoPen);
    if (face.inner.lightness() < 100) {
        p.setBrush(face.inner);
        p.drawEllipse(QRectF(28, 44, 16, 20));
        p.drawEllipse(QRectF(56, 44, 16, 20));
    } else {
        p.setBrush(QColor(0xFF, 0x8A, 0x80, 150));
        p.drawEllipse(QPointF(30, 70), 7, 5);
        p.drawEllipse(QPointF(70, 70), 7, 5);
    }
    p.setBrush(face.inner.lightness() < 100 ? Qt::white : QColor(0x3E, 0x27, 0x23));
    p.drawEllipse(QPointF(37, 55), 4.5, 5.5);
    p.drawEllipse(QPointF(63, 55), 4.5, 5.5);
    if (face.ears == Face::Ears::None) {
        // A beak.
        QPainterPath beak;
        beak.moveTo(43, 66);
        beak.lineTo(57, 66);
        beak.lineTo(50, 76);
        beak.closeSubpath();
        p.setBrush(face.inner);
        p.drawPath(beak);
    } else {
        p.setBrush(QColor(0x3E, 0x27, 0x23));
        p.drawEllipse(QPointF(50, 67), 4, 3);
        p.setPen(QPen(QColor(0x3E, 0x27, 0x23), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Two lower half circles side by side under the nose form the mouth.
        p.drawArc(QRectF(42, 66, 8, 8), 180 * 16, 180 * 16);
        p.drawArc(QRectF(50, 66, 8, 8), 180 * 16, 180 * 16);
    }
    return pixmap;
}

ProfileChooser::ProfileChooser(const QList<Profile>& profiles, int current, QWidget* parent)
    : QDialog(parent), m_chosen(current) {
    setObjectName(QStringLiteral("frm_profiles"));
    setWindowTitle(QStringLiteral("谁在学习？"));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(QStringLiteral("谁在学习？"), this);
    question->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 30, true));
    question->setAlignment(Qt::AlignCenter);
    layout->addWidget(question);
    auto* grid = new QGridLayout;
    grid->setSpacing(16);
    int n = 0;
    for (const Profile& profile : profiles) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btn_profile%1").arg(profile.id));
        button->setText(profile.name);
        button->setAccessibleName(profile.name);
        button->setIcon(QIcon(profilePicture(profile.picture, 96)));
        button->setIconSize(QSize(96, 96));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFont(ui::pixelFont(QStringLiteral("楷体_GB2312"), 22));
        button->setMinimumSize(140, 150);
        button->setCursor(Qt::PointingHandCursor);
        // The id is captured by value; a click chooses at once and closes the dialog.
        connect(button, &QToolButton::clicked, this, [this, id = profile.id] {
            m_chosen = id;
            accept();
        });
        // Four columns: the fifth profile starts the second row.
        grid->addWidget(button, n / 4, n % 4);
        if (profile.id == current)
            button->setFocus();
        ++n;
    }
    layout->addLayout(grid);
}

ProfileEditor::ProfileEditor(const QString& title, const Profile& profile, QWidget* parent)
    : QDialog(parent), m_profile(profile) {
    setObjectName(QStringLiteral("frm_profile_edit"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* nameLabel = new QLabel(QStringLiteral("名字："), this);
    layout->addWidget(nameLabel);
    m_name = new QLineEdit(profile.name, this);
    m_name->setObjectName(QStringLiteral("txt_name"));
    m_name->setAccessibleName(QStringLiteral("名字"));
    m_name->setMaxLength(kProfileNameLength);
    m_name->setFont(ui::pixelFont(QStringLiteral("宋体"), 20));
    layout->addWidget(m_name);
    layout->addWidget(new QLabel(QStringLiteral("图片："), this));
    auto* pictures = new QHBoxLayout;
    m_pictures = new QButtonGroup(this);
    for (int i = 0; i < kProfilePictures; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("btn_picture%1").arg(i));
        b->setAccessibleName(QStringLiteral("图片%1").arg(i + 1));
        b->setCheckable(true);
        b->setIcon(QIcon(profilePicture(i, 56)));
        b->setIconSize(QSize(56, 56));
        b->setChecked(i == profile.picture % kProfilePictures);
        m_pictures->addButton(b, i);
        pictures->addWidget(b);
    }
    layout->addLayout(pictures);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once at once so a new profile with an empty name starts with OK disabled; a name of
    // spaces counts as empty.
    const auto update = [this, ok] { ok->setEnabled(!m_name->text().trimmed().isEmpty()); };
    connect(m_name, &QLineEdit::textChanged, this, update);
    update();
    layout->addWidget(buttons);
}

Profile ProfileEditor::profile() const {
    Profile p = m_profile;
    p.name = m_name->text().trimmed();
    // checkedId() is -1 when no button is checked, which becomes picture 0.
    p.picture = std::max(0, m_pictures->checkedId());
    return p;
}

} // namespace linvora::record
