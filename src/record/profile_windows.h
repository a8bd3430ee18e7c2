// The profiles as the family sees them: a picture for each child (a few drawn
// animal faces), the start-up question "谁在学习？" and the small window that names
// a profile and picks its picture.
#pragma once

#include "record/record_store.h"

#include <QDialog>
#include <QPixmap>

class QLineEdit;
class QButtonGroup;

namespace linvora::record {

inline constexpr int kProfilePictures = 6;

// One of the drawn pictures (any index is taken modulo their number).
QPixmap profilePicture(int index, int size);

// "谁在学习？": one large button per profile; a click chooses it.
class ProfileChooser : public QDialog {
    Q_OBJECT
public:
    ProfileChooser(const QList<Profile>& profiles, int current, QWidget* parent = nullptr);
    int chosen() const { return m_chosen; }

private:
    int m_chosen = 0;
};

// Names a new profile or renames one, with its picture.
class ProfileEditor : public QDialog {
    Q_OBJECT
public:
    ProfileEditor(const QString& title, const Profile& profile, QWidget* parent = nullptr);
    Profile profile() const;

private:
    Profile m_profile;
    QLineEdit* m_name = nullptr;
    QButtonGroup* m_pictures = nullptr;
};

} // namespace linvora::record
