// The local channel between the handwriting pad and Linvora: a per-user local
// socket named after the pad's window title, carrying newline-separated UTF-8
// lines. Linvora sends "quit"; the pad sends "text <characters>" when the pupil
// chooses a character. Both ends accept only peers of their own user.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace linvora::padchannel {

// The pad's window title; the channel is found by it.
inline const QString kPadTitle = QStringLiteral("手写输入");

// Full path of the channel's socket: in the user's runtime folder
// ($XDG_RUNTIME_DIR) when it is private, otherwise in a folder of our own in the
// temporary folder, created private. Anyone may create names in the temporary
// folder, so a folder that is not a real one (a symbolic link counts as not one),
// belongs to another user or lets others in is refused: the name is then empty,
// the reason is logged, and the channel stays closed.
QString serverName();

// The user id of the process at the other end of a connected local socket, or
// nullopt when the descriptor is not one or the system does not say.
std::optional<unsigned> peerUid(qintptr descriptor);
// Whether the peer runs as our own (effective) user.
bool peerIsOwnUser(qintptr descriptor);

QByteArray quitLine();
// Line breaks inside `text` are dropped so the text stays one line.
QByteArray textLine(const QString& text);

struct Message {
    enum class Kind { Unknown, Quit, Text };
    Kind kind = Kind::Unknown;
    QString text;
};
// One line without its "\n"; a trailing "\r" is tolerated. Anything else than
// "quit" or "text " followed by characters is Unknown.
Message parseLine(QByteArrayView line);

// Splits the bytes of a stream into lines. A line longer than the limit is
// dropped whole, so a peer cannot make us buffer without end.
class LineReader {
public:
    static constexpr qsizetype kMaxLine = 4096;

    QList<QByteArray> feed(QByteArrayView bytes);

private:
    QByteArray m_partial;
    bool m_skipping = false;
};

} // namespace linvora::padchannel
