// The commands a movie sends and who answers them. Each mode adds the commands it
// answers while it is built; the lesson home movie is told the names of its own,
// so it can dim buttons nobody answers.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace linvora {

class MovieCommandTable {
public:
    using Handler = std::function<void(const QString& args)>;

    // A command added twice keeps its first handler.
    void add(const QString& name, Handler handler);
    // Runs the command's handler; false (and nothing runs) for an unknown name.
    bool dispatch(const QString& name, const QString& args);
    // How many commands arrived so far, answered or not: a movie that sent none
    // since it was loaded has not been used.
    quint64 received() const { return m_received; }
    bool answers(const QString& name) const;
    // The names in the order they were added.
    QStringList names() const;

private:
    struct Entry {
        QString name;
        Handler handler;
    };
    std::vector<Entry> m_entries;
    quint64 m_received = 0;
};

// "readci1".."readci3": the example word a command speaks (0..2), or -1.
int spokenWordIndex(const QString& command);

} // namespace linvora
