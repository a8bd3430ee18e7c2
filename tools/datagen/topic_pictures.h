// The pictures of topic study, drawn with QPainter: the matching game's twenty board
// backgrounds and its window (Data/Res/ddp), and the topic chooser's pictures
// (Data/Res/zhuanti). None carries text: the program writes its own over them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace linvora::datagen {

struct TopicPicture {
    QString path; // relative to Data
    QSize size;
    // Identifies the drawing; a changed look makes the file again.
    QByteArray recipe() const;
};

// Every topic-study picture, the backgrounds Res/ddp/1.png … 20.png first.
const std::vector<TopicPicture>& topicPictures();

// The picture at its size; a null image for one that is not in topicPictures().
// Safe to call from several threads at once.
QImage paintTopicPicture(const TopicPicture& picture);

} // namespace linvora::datagen
