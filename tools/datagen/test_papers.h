// The tests of the sample data set: one lesson-test file per volume and two
// comprehensive papers per volume, the pictures they show and the clips they play.
#pragma once

#include "builder.h"
#include "course.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace linvora::datagen {

// One question element: its name and its attribute texts before encoding
// ("item13" is stored as written, everything else Base64-encoded).
struct TestEntry {
    QString element;
    std::map<QString, QString> values;
    QString value(const QString& name) const {
        const auto it = values.find(name);
        return it == values.end() ? QString() : it->second;
    }
};

// A drawing of a paper: an object, a scene of objects, or a card with a character
// or a syllable on it.
struct TestPicture {
    enum class Kind { Object, Scene, CharCard, PinyinCard };
    QString path; // relative to Data, ASCII g
    Kind kind = Kind::Object;
    QStringList subjects; // object names, or the card's text
    QByteArray recipe() const;
};

struct TestPaper {
    QString path; // relative to Data, '/' separated
    int book = 0; // the media folder's number
    bool comprehensive = false;
    std::vector<TestEntry> entries;
    std::vector<TestPicture> pictures; // the drawings its entries name
};

// The attributes every generated element carries (empty when its type does not
// use them), so that each type finds all the attributes it reads.
const QStringList& testAttributes();

// The lesson filter of unit `unit`, lesson `lesson` (both from 1), e.g. c3s12.
QString lessonFilter(int unit, int lesson);
// Name of the k-th question element of a lesson: the filter, then "_q" and k. The
// underscore keeps c1s2's questions out of the filters c1s20 .. c1s29; a filter of
// lesson 1 still takes lessons 10 and on of its unit, which no name can prevent.
QString lessonTestElement(int unit, int lesson, int k);

// Every test file of the course: LessonTest{N}.xml and the two papers of each volume.
std::vector<TestPaper> testPapers(const std::vector<VolumeSource>& course);

// The file as the program reads it: values single-line Base64 of UTF-8.
QByteArray testPaperXml(const TestPaper& paper);

// One question element as read back from a file.
struct ReadEntry {
    QString element;
    std::map<QString, QString> values; // decoded; item13 as stored
    QStringList present;               // attribute names on the element
};

// The elements of a test file, or only those whose name contains `filter`.
// Returns false when the file is not well-formed XML.
bool readTestFile(const QByteArray& xml, const QString& filter, std::vector<ReadEntry>& entries);

// What the format requires of each entry of a file: every attribute its type
// reads, markers as many as answers, answer keys that name existing options, and
// for a comprehensive paper points adding up to 100. Returns one line per fault.
QStringList checkTestFile(const QByteArray& xml, bool comprehensive);

// The check of every file, and of each lesson-test file that the filter of each
// lesson with characters takes that lesson's questions and no others.
QStringList checkTestPapers(const std::vector<TestPaper>& papers,
                            const std::vector<VolumeSource>& course);

// Points an entry of a comprehensive paper takes off when every answer is wrong.
int entryPoints(const ReadEntry& entry);

// The pictures of the papers, each path once.
std::vector<TestPicture> testPictures(const std::vector<TestPaper>& papers);
QImage paintTestPicture(const TestPicture& picture);
// PNG bytes of a picture.
QByteArray pngBytes(const QImage& image);

// A clip a paper plays: path relative to Data and the text spoken.
struct TestClip {
    QString path;
    QString text;
};
// The clips the papers play. Clips of the word recordings (the sound folder) are
// listed too; soundJobs makes those.
std::vector<TestClip> testClips(const std::vector<TestPaper>& papers);
// The spoken clips of the papers of the chosen volumes (empty: all) in TestSound.
std::vector<SoundJob> testSoundJobs(const std::vector<TestPaper>& papers, const QSet<int>& volumes);

} // namespace linvora::datagen
