/*
 * Builds the channel's socket name in a private folder of the current user, checks that a
 * connected peer runs as the same effective user, and turns messages into lines and back.
 * serverName tries the runtime folder first and falls back to a folder under the temporary folder,
 * logging each refusal through usableFolder. LineReader keeps an unfinished line between calls, so
 * callers can hand it chunks cut anywhere and get whole lines back, which parseLine then sorts
 * into quit, text or unknown.
 */
#include "handwrite/pad_channel.h"

#include "common/logging.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linvora::padchannel {

namespace {

// Why `path` cannot hold the channel, or nothing when it is a private folder of
// our own. With `create`, a missing folder is made private first.
QString folderProblem(const QString& path, bool create) {
    // An mkdir that fails with EEXIST is not an error here: whatever already stands under the name
    // is judged by the lstat checks below.
    const QByteArray native = QFile::encodeName(path);
    if (create && ::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return QStringLiteral("it cannot be created (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    // lstat: a symbolic link planted under our name is refused, not followed.
    if (::lstat(native.constData(), &info) != 0)
        return QStringLiteral("it cannot be read (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("it is not a folder");
    // Compared with the effective user id, the same id that peerIsOwnUser checks and that ends the
    // socket name.
    if (info.st_uid != ::geteuid())
        return QStringLiteral("it belongs to user %1").arg(unsigned(info.st_uid));
    // Any group or other permission bit refuses the folder; for example, mode 0755 fails here and
    // is logged as "0755", in octal padded to four digits.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("other users may use it (mode %1)")
            .arg(unsigned(info.st_mode & 07777), 4, 8, QChar(u'0'));
    return {};
}

bool usableFolder(const QString& path, bool create) {
    const QString problem = folderProblem(path, create);
    if (problem.isEmpty())
        return true;
    qCWarning(lcLinvora).noquote()
        << QStringLiteral("the handwriting pad's channel does not use %1: %2").arg(path, problem);
    return false;
}

} // namespace

QString serverName() {
    const QString uid = QString::number(unsigned(::geteuid()));
    QString folder = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    // A relative or empty XDG_RUNTIME_DIR is skipped without creating anything; only the fallback
    // folder is created when missing.
    if (!QDir::isAbsolutePath(folder) || !usableFolder(folder, false)) {
        folder = QDir::tempPath() + QStringLiteral("/linvora-") + uid;
        if (!usableFolder(folder, true))
            return {};
    }
    // For effective user 1000 this gives "<folder>/linvora-" followed by the pad title, "-" and
    // "1000".
    return folder + QStringLiteral("/linvora-") + kPadTitle + u'-' + uid;
}

std::optional<unsigned> peerUid(qintptr descriptor) {
    if (descriptor < 0)
        return std::nullopt;
#if defined(SO_PEERCRED)
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A reply whose length differs from the struct is treated as no answer, not as a partly filled
    // record.
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return std::nullopt;
    return unsigned(credentials.uid);
#else
    // Used where SO_PEERCRED is not defined; the group id is fetched but not used.
    uid_t uid = 0;
    gid_t gid = 0;
    if (::getpeereid(int(descriptor), &uid, &gid) != 0)
        return std::nullopt;
    return unsigned(uid);
#endif
}

bool peerIsOwnUser(qintptr descriptor) {
    const std::optional<unsigned> uid = peerUid(descriptor);
    // An unknown uid counts as a foreign peer, so a failed lookup refuses the connection.
    return uid && *uid == unsigned(::geteuid());
}

QByteArray quitLine() {
    return QByteArrayLiteral("quit\n");
}

QByteArray textLine(const QString& text) {
    QString oneLine = text;
    // Both kinds of break are removed, so a text containing "\nquit" cannot reach the reader as a
    // separate quit line.
    oneLine.remove(u'\n');
    oneLine.remove(u'\r');
    return QByteArrayLiteral("text ") + oneLine.toUtf8() + '\n';
}

Message parseLine(QByteArrayView line) {
    if (line.endsWith('\r'))
        line.chop(1);
    if (line == "quit")
        return {Message::Kind::Quit, {}};
    // The size check turns a bare "text " with nothing after it into Unknown.
    if (line.startsWith("text ") && line.size() > 5)
        return {Message::Kind::Text, QString::fromUtf8(line.sliced(5))};
    return {};
}

QList<QByteArray> LineReader::feed(QByteArrayView bytes) {
    QList<QByteArray> lines;
    // Each pass takes the bytes up to the next newline; feeding "quit\ntext a" returns ["quit"]
    // and leaves "text a" in m_partial until a later chunk brings its "\n".
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        if (!m_skipping) {
            // Once the limit would be passed, the buffered part is discarded and skipping lasts
            // until the next newline, so no tail of an overlong line is delivered as a line.
            if (m_partial.size() + piece.size() > kMaxLine) {
                m_partial.clear();
                m_skipping = true;
            } else {
                m_partial.append(piece);
            }
        }
        // No newline in this chunk: what was kept waits in m_partial for the next call.
        if (end < 0)
            break;
        if (!m_skipping)
            lines.append(m_partial);
        // Reset at every newline, so the line after an overlong one is read normally.
        m_partial.clear();
        m_skipping = false;
        bytes = bytes.sliced(end + 1);
    }
    return lines;
}

} // namespace linvora::padchannel
