// The learning record on disk: one SQLite database in the user's data folder,
// in WAL mode, every change in a transaction, with a schema version that is
// migrated forward on opening. A database that is damaged or written by a newer
// program is set aside (renamed and kept) and a fresh one started.
//
// A store is used from one thread only (its connection belongs to the thread
// that opened it); the program keeps it on the record's own thread.
#pragma once

#include "record/learning_events.h"
#include "record/review_schedule.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <map>
#include <optional>

namespace linvora::record {

inline constexpr int kSchemaVersion = 2;

struct Profile {
    int id = 0;
    QString name;
    int picture = 0;
};

// The longest name a learner is given; a longer one (only ever written into the
// database by other means) is shown shortened, so no window grows with it.
inline constexpr int kProfileNameLength = 12;
QString shownProfileName(const QString& stored);

// One thing to write, stamped with the time it happened.
struct RecordEvent {
    enum class Kind { LessonTime, Studied, Answer, DrillRun, DictationRun, TestScore };
    Kind kind = Kind::Answer;
    int profile = 0;
    QDateTime at{};
    LessonRef lesson{};
    Source source = Source::Drill;
    ReviewForm form = ReviewForm::PickCharacter;
    QString item{}; // character, word, or the paper's name
    QString prompt{};
    bool right = false;
    int drill = 0;
    int count = 0; // right answers; seconds for LessonTime
    int total = 0; // answers; the lesson's characters for Studied
    double score = 0;
};

// A lesson at a glance, for the marks of the table of contents.
struct LessonMark {
    int studiedCharacters = 0;
    int lessonCharacters = 0; // as the lesson had when it was studied
    bool practised = false;   // a drill run or a dictation
    std::optional<double> bestScore;
    std::optional<double> lastScore;
    // The best accuracy of each drill (0..1), by drill number.
    QHash<int, double> drillBest;
    std::optional<double> dictationLast; // 0..1
    int seconds = 0;
};

struct Mistake {
    int id = 0;
    ReviewForm form = ReviewForm::PickCharacter;
    QString item;
    QString prompt;
    Source source = Source::Drill;
    LessonRef lesson;
    ReviewState state;
    int wrongCount = 0;
};

struct ScorePoint {
    QDateTime at;
    LessonRef lesson;
    Source source = Source::LessonTest;
    QString paper;
    double score = 0;
};

struct WrongItem {
    QString item;
    int wrong = 0;
};

class RecordStore {
public:
    enum class Opened {
        Existing,
        Created,
        // The old file was damaged or from a newer program: renamed to
        // setAsidePath, and a fresh database started.
        SetAsideDamaged,
        SetAsideNewer,
        Failed,
    };
    struct OpenReport {
        Opened result = Opened::Failed;
        QString setAsidePath;
        QString error;
    };

    RecordStore();
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    OpenReport open(const QString& path);
    void close();
    bool isOpen() const;
    QString path() const { return m_path; }

    // The profiles in the order they were made; there is always at least one.
    QList<Profile> profiles();
    // A new profile's id, 0 when it could not be stored.
    int addProfile(const QString& name, int picture);
    bool updateProfile(const Profile& profile);
    // Removes a profile and everything recorded for it; the last one stays.
    bool removeProfile(int id);

    // Writes the events in one transaction: all or none.
    bool write(const QList<RecordEvent>& events, QString* error = nullptr);

    // The marks of every lesson of a volume that has any.
    QHash<QString, LessonMark> marks(int profile, int book);
    // The mistakes due on `today`, oldest first; at most `limit`.
    QList<Mistake> dueMistakes(int profile, const QDate& today, int limit = 1000);
    int dueCount(int profile, const QDate& today);
    // The outcome of reviewing a mistake on `day`.
    bool review(int mistakeId, const QDate& day, bool right);
    // Test scores of a volume (all volumes for 0), in time order.
    QList<ScorePoint> scores(int profile, int book);
    // The characters and words most often wrong, most first (a test question's
    // chosen option is none).
    QList<WrongItem> mostWrong(int profile, int book, int limit);

    // PRAGMA integrity_check says "ok".
    bool integrityOk();

private:
    bool migrate(int from, QString* error);
    bool exec(const QString& sql, QString* error = nullptr);
    int userVersion();
    // The reason it failed, empty when written.
    QString writeOne(const RecordEvent& event);
    // The write statement of `sql`, prepared on first use and kept while open:
    // a batch of answers then parses each statement once.
    QSqlQuery& statement(const char* sql);

    QString m_connection;
    std::map<const char*, QSqlQuery> m_statements;
    QString m_path;
};

} // namespace linvora::record
