// The generated sample data set as the program folder, for tests that start the
// whole main window. Those tests share its Set.ini: each keeps it aside, makes the
// choices of a new installation, and puts it back as it was.
#pragma once

#include "data/settings.h"

#include <QByteArray>
#include <QString>

namespace linvora::testing {

class SampleProgram {
public:
    // Makes the folder holding `dataFolder` the program folder and keeps its
    // Set.ini aside.
    explicit SampleProgram(const QString& dataFolder);

    const QString& settingsPath() const { return m_settingsPath; }
    // Whether there was a Set.ini to keep.
    bool keptSettings() const { return !m_saved.isEmpty(); }
    // A new installation's choices: the first grade at start, and `pad` for the
    // handwriting pad.
    bool chooseAsNew(HandwritingChoice pad);
    // Writes Set.ini back as it was and forgets the program folder.
    bool restore();

private:
    QString m_settingsPath;
    QByteArray m_saved;
};

} // namespace linvora::testing
