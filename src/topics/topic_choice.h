// The topic chooser's rules without its window: volume names, the title, the list
// of a volume's pairs laid out three to a row, and the layout of the pictures.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace linvora {

inline constexpr int kTopicVolumes = 12;

// The volume topic study opens on: the installed volume of a one-volume
// installation (`installedVolume`, nullopt when all are installed), otherwise
// the selected lesson's volume (`lessonBook`, 0 before any lesson), else 1.
int topicStartVolume(std::optional<int> installedVolume, int lessonBook);

// "一年级上 ▼" … "六年级下 ▼", the volume label; volume 1..12.
QString topicVolumeLabel(int volume);
// "一年级上" …, the volume menu's entry.
QString topicVolumeMenuText(int volume);
// "一年级上册·" + topic.
QString topicTitle(int volume, const QString& topic);

// The left label of a pair: the last six characters of the first word + "——".
QString topicListFirstText(const QString& word1);

// Where the labels of the list go: per pair the first word's label (160 wide,
// right-aligned) and the partner's (120 wide), three pairs to a row, 20 apart.
// Columns widen to their longest text, and a row holds fewer pairs when three
// do not fit the width.
struct TopicListCell {
    QRect first;
    QRect second;
};
struct TopicListColumns {
    int first = 160;
    int second = 120;
};
// `top` is just below the list's header; `labelHeight` the height of one label.
QList<TopicListCell> topicListCells(int pairs, int width, int top, int labelHeight,
                                    TopicListColumns columns = {});

// The pictures of the chooser, by row (0 antonyms, 1 synonyms) and place (0..2),
// and the synonym row's caption at half the height.
struct ChooserLayout {
    QRect pictures[2][3];
    QRect captions[2][3];
    int synonymCaptionTop = 0;
};
ChooserLayout chooserLayout(QSize window, QSize picture, int captionHeight);

} // namespace linvora
