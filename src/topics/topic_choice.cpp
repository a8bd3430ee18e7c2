/*
 * Turns volume numbers into the chooser's Chinese names and titles. It also works out where its
 * list labels and topic pictures go, purely from the sizes passed in, without touching any widget.
 */
#include "topics/topic_choice.h"

namespace linvora {

namespace {

QString volumeShortName(int volume) {
    static const char16_t* const grades[] = {u"一", u"二", u"三", u"四", u"五", u"六"};
    // Out-of-range volumes are clamped. Volume 5 gives grade (5-1)/2 = 2, "三", and "上" because it
    // is odd; volume 8 gives "四年级下".
    volume = std::clamp(volume, 1, kTopicVolumes);
    return QString::fromUtf16(grades[(volume - 1) / 2]) + QStringLiteral("年级") +
           (volume % 2 ? QStringLiteral("上") : QStringLiteral("下"));
}

constexpr int kFirstLabelWidth = 160;
constexpr int kSecondLabelWidth = 120;
constexpr int kPairGap = 20;
constexpr int kRowGap = 30;
constexpr int kPairsPerRow = 3;

} // namespace

int topicStartVolume(std::optional<int> installedVolume, int lessonBook) {
    // The installed volume is tried first, then lessonBook, each only when within 1..12; nullopt
    // becomes 0 and is passed over.
    for (const int volume : {installedVolume.value_or(0), lessonBook})
        if (volume >= 1 && volume <= kTopicVolumes)
            return volume;
    return 1;
}

QString topicVolumeLabel(int volume) {
    return volumeShortName(volume) + QStringLiteral(" ▼");
}

QString topicVolumeMenuText(int volume) {
    return volumeShortName(volume);
}

QString topicTitle(int volume, const QString& topic) {
    return volumeShortName(volume) + QStringLiteral("册·") + topic;
}

QString topicListFirstText(const QString& word1) {
    return word1.right(6) + QStringLiteral("——");
}

QList<TopicListCell> topicListCells(int pairs, int width, int top, int labelHeight,
                                    TopicListColumns columns) {
    QList<TopicListCell> cells;
    const int first = std::max(kFirstLabelWidth, columns.first);
    const int second = std::max(kSecondLabelWidth, columns.second);
    const int step = first + second + kPairGap;
    // A row of n pairs spans n steps; it starts 2 pixels in, or centred when the
    // width leaves room for that.
    int perRow = kPairsPerRow;
    // With the minimum columns a step is 300. At width 700, three pairs need 882 and two need 582,
    // so two fit, and the row starts at (700-600)/2 = 50.
    while (perRow > 1 && 2 + perRow * step - kPairGap > width)
        --perRow;
    const int span = perRow * step;
    // A width too narrow to centre the row leaves it 2 pixels in.
    const int rowLeft = width < span + 3 ? 2 : (width - span) / 2;
    for (int i = 0; i < pairs; ++i) {
        const int row = i / perRow;
        const int col = i % perRow;
        const int left = rowLeft + col * step;
        const int y = top + row * (labelHeight + kRowGap);
        cells.append(
            {QRect(left, y, first, labelHeight), QRect(left + first, y, second, labelHeight)});
    }
    return cells;
}

ChooserLayout chooserLayout(QSize window, QSize picture, int captionHeight) {
    ChooserLayout layout;
    layout.synonymCaptionTop = window.height() / 2;
    // Each row is centred in its half. A 900 × 600 window with 200 × 150 pictures and 30-pixel
    // captions gives tops 60 and 360 and left (900-200-450)/2 = 125, with pictures 225 apart.
    const int antonymTop = (layout.synonymCaptionTop - captionHeight - picture.height()) / 2;
    const int tops[2] = {antonymTop, antonymTop + layout.synonymCaptionTop};
    const int left = window.width() > 550 ? (window.width() - picture.width() - 450) / 2 : 2;
    for (int row = 0; row < 2; ++row) {
        for (int place = 0; place < 3; ++place) {
            const QRect pic(left + place * 225, tops[row], picture.width(), picture.height());
            layout.pictures[row][place] = pic;
            layout.captions[row][place] =
                QRect(pic.left(), pic.bottom() + 1, pic.width(), captionHeight);
        }
    }
    return layout;
}

} // namespace linvora
