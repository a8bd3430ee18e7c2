/*
 * Points the program at the sample data's folder and keeps its Set.ini bytes. A test then writes a
 * new installation's choices, and restore puts the bytes back and forgets the folder.
 */
#include "sample_program.h"

#include "data/atomic_file.h"
#include "data/data_paths.h"
#include "file_bytes.h"

#include <QFileInfo>

namespace linvora::testing {

SampleProgram::SampleProgram(const QString& dataFolder) {
    setProgramFolder(QFileInfo(dataFolder).absolutePath());
    m_settingsPath = paths::settingsFile();
    m_saved = readAll(m_settingsPath);
}

bool SampleProgram::chooseAsNew(HandwritingChoice pad) {
    SettingsStore store(m_settingsPath);
    return store.setDefaultGrade(1) && store.setHandwritingChoice(pad);
}

bool SampleProgram::restore() {
    // With nothing kept there is nothing to write back, so restore reports success; the program
    // folder is forgotten either way.
    const bool written = m_saved.isEmpty() || writeFileAtomically(m_settingsPath, m_saved);
    setProgramFolder({});
    return written;
}

} // namespace linvora::testing
