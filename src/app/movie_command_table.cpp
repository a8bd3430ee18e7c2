/*
 * Stores movie commands as name-handler pairs in the order they were added; add, dispatch and
 * answers each find a name by one linear scan, and dispatch counts every call before it looks.
 */
#include "app/movie_command_table.h"

#include <algorithm>

namespace linvora {

void MovieCommandTable::add(const QString& name, Handler handler) {
    if (!answers(name))
        m_entries.push_back({name, std::move(handler)});
}

bool MovieCommandTable::dispatch(const QString& name, const QString& args) {
    ++m_received;
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const Entry& e) { return e.name == name; });
    if (it == m_entries.end())
        return false;
    it->handler(args);
    return true;
}

bool MovieCommandTable::answers(const QString& name) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.name == name; });
}

QStringList MovieCommandTable::names() const {
    QStringList list;
    for (const Entry& e : m_entries)
        list << e.name;
    return list;
}

int spokenWordIndex(const QString& command) {
    if (command.size() != 7 || !command.startsWith(QLatin1String("readci")))
        return -1;
    // "readci2" gives digit 2 and index 1; digitValue gives -1 for a non-digit, so "readci0" and
    // "readcix" both end as -1.
    const int n = command.back().digitValue();
    return n >= 1 && n <= 3 ? n - 1 : -1;
}

} // namespace linvora
