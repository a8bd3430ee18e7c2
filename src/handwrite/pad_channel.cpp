#include "pad_channel.h"

#include <QDir>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace linvora::padchannel {

QString serverName() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/linvora-") + kPadTitle + u'-' +
           QString::number(unsigned(::geteuid()));
}

std::optional<unsigned> peerUid(qintptr descriptor) {
    if (descriptor < 0)
        return std::nullopt;
#if defined(SO_PEERCRED)
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return std::nullopt;
    return unsigned(credentials.uid);
#else
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(int(descriptor), &uid, &gid) != 0)
        return std::nullopt;
    return unsigned(uid);
#endif
}

bool peerIsOwnUser(qintptr descriptor) {
    const std::optional<unsigned> uid = peerUid(descriptor);
    return uid && *uid == unsigned(::geteuid());
}

QByteArray quitLine() {
    return QByteArrayLiteral("quit\n");
}

QByteArray textLine(const QString& text) {
    QString oneLine = text;
    oneLine.remove(u'\n');
    oneLine.remove(u'\r');
    return QByteArrayLiteral("text ") + oneLine.toUtf8() + '\n';
}

Message parseLine(QByteArrayView line) {
    if (line.endsWith('\r'))
        line.chop(1);
    if (line == "quit")
        return {Message::Kind::Quit, {}};
    if (line.startsWith("text ") && line.size() > 5)
        return {Message::Kind::Text, QString::fromUtf8(line.sliced(5))};
    return {};
}

QList<QByteArray> LineReader::feed(QByteArrayView bytes) {
    QList<QByteArray> lines;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        if (!m_skipping) {
            if (m_partial.size() + piece.size() > kMaxLine) {
                m_partial.clear();
                m_skipping = true;
            } else {
                m_partial.append(piece);
            }
        }
        if (end < 0)
            break;
        if (!m_skipping)
            lines.append(m_partial);
        m_partial.clear();
        m_skipping = false;
        bytes = bytes.sliced(end + 1);
    }
    return lines;
}

} // namespace linvora::padchannel
