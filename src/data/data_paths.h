// Where the program's files are: the program folder P, its Data folder, and every
// path pattern of the data layout. Relative paths are written Windows-style
// ("Data\rj\sound\x.mp3") and matched case-insensitively against real folders.
#pragma once

#include <QString>
#include <QStringList>

namespace linvora {

// The program folder: LINVORA_HOME when set, otherwise programFolderOf(the running
// executable's folder).
QString programFolder();
// Tests and tools point the program at another folder.
void setProgramFolder(const QString& folder);

// The program folder of an executable in `executableFolder`: that folder when it has
// a Data folder or nothing else does (portable and build layouts), and
// `executableFolder/../share/linvora` when only that one has a Data folder, as in an
// installed bin/, share/linvora/Data layout.
QString programFolderOf(const QString& executableFolder);
// Where an installed layout keeps the helper programs of an executable in
// `executableFolder`: `executableFolder/../lib/linvora`.
QString helperFolderOf(const QString& executableFolder);

// A name that comes from data (a paper, picture or sound name) must stay one file
// name inside its folder: no separators, no "." or "..", no control characters.
bool isSafeFileName(const QString& name);

// Turns a relative Windows-style path into a real path under the program folder.
// Backslashes and slashes both separate components; each component matches its
// folder's entry exactly if there is one, otherwise case-insensitively. Components
// that do not exist are kept as written, so the result names a missing file.
// Returns an empty text for a path that would leave the program folder.
QString resolvePath(const QString& relative);
QString resolvePath(const QString& base, const QString& relative);

// Every path of the data layout, resolved. {E} is the edition folder, {N} the
// volume number, {n} the volume position in the table of contents. A data-derived
// name that is not a safe file name gives an empty path.
namespace paths {

QString settingsFile();
QString homeMovie();
QString studyMovie();
QString pinyinUnitMovie();
QString promptSound(const QString& fileName);
// The pictures handing in a test paper marks answers with (dsmall.png, cuo.png …).
QString markingPicture(const QString& fileName);
// The success movie of the drills (a movie despite its name).
QString successMovie();
// The loudspeaker of the dictation, which pulses while an item is read.
QString speakerMovie();
QString pinyinMovie(const QString& syllable);
// Topic study: the chooser's pictures (Data\Res\zhuanti), the matching game's
// pictures and movie (Data\Res\ddp) and its best times (Data\systxt\MyGame.ini).
QString topicPicture(const QString& fileName);
QString gameFile(const QString& fileName);
QString gameRecordFile();

QString tocFile(const QString& edition);
QString charFile(const QString& edition, int n);
QString wordFile(const QString& edition, int n);
QString keyPointFile(const QString& edition, int book);
QString unitSummaryFile(const QString& edition, int book);
QString wordSound(const QString& edition, const QString& soundName);
QString sentenceSound(const QString& edition, const QString& soundName);
QString narration(const QString& edition, const QString& bookCode, const QString& unitCode,
                  const QString& lessonCode);
// The lesson reader's files of volume {N}: a page picture, a lesson's timing file
// ("目录" is the contents file) and its recording.
QString lessonPicture(const QString& edition, int book, const QString& pageLabel);
QString lessonTimingFile(const QString& edition, int book, const QString& lessonFile);
QString lessonRecording(const QString& edition, int book, const QString& lessonFile);
// Stroke order of one character; a one-volume installation keeps them in hzbs\book{N}.
QString strokeMovie(const QString& edition, const QString& character, bool allVolumes, int book);
// Tests: the lesson tests of volume {N} (xml\LessonTest{N}.xml), the folder of
// volume {V}'s comprehensive papers (ceshi\book{V}) and one paper in it, and the
// question pictures and listening clips of a media folder (TestPicture\book{N},
// TestSound\book{N}).
QString lessonTestFile(const QString& edition, int book);
QString testPaperFolder(const QString& edition, int book);
QString testPaperFile(const QString& edition, int book, const QString& paperName);
QString testPicture(const QString& edition, int book, const QString& pictureName);
QString testSound(const QString& edition, int book, const QString& soundName);

} // namespace paths

} // namespace linvora
