/*
 * Wraps a zinnia recogniser opened from a model file in the constructor and destroyed with the
 * object; copying is deleted so the pointer has one owner. recognize scales each point into a
 * 300-unit box, numbers non-empty strokes consecutively, classifies, and turns the non-empty
 * results into candidates.
 */
#include "handwrite/handwriting_recognizer.h"

#include <QFile>

#include <zinnia.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace linvora {

namespace {

// The coordinate box the strokes are given to zinnia in; zinnia normalises by it.
constexpr int kModelBox = 300;

// A non-positive or NaN extent, or a non-finite value, gives 0; otherwise the result is clamped to
// 0..300. Example: 150 in a 600 box gives 75.
int scaled(qreal value, qreal extent) {
    if (!(extent > 0) || !std::isfinite(value))
        return 0;
    return std::clamp(int(std::lround(value / extent * kModelBox)), 0, kModelBox);
}

struct CharacterDeleter {
    void operator()(zinnia_character_t* c) const { zinnia_character_destroy(c); }
};
struct ResultDeleter {
    void operator()(zinnia_result_t* r) const { zinnia_result_destroy(r); }
};

} // namespace

QString HandwritingRecognizer::defaultModelPath() {
    return QStringLiteral("/usr/share/tegaki/models/zinnia/handwriting-zh_CN.model");
}

HandwritingRecognizer::HandwritingRecognizer(const QString& modelPath) : m_modelPath(modelPath) {
    // A missing file, a failed open or an empty model leaves m_recognizer null, so isReady is
    // false.
    if (!QFile::exists(modelPath))
        return;
    zinnia_recognizer_t* recognizer = zinnia_recognizer_new();
    if (!recognizer)
        return;
    if (zinnia_recognizer_open(recognizer, QFile::encodeName(modelPath).constData()) &&
        zinnia_recognizer_size(recognizer) > 0)
        m_recognizer = recognizer;
    else
        zinnia_recognizer_destroy(recognizer);
}

HandwritingRecognizer::~HandwritingRecognizer() {
    if (m_recognizer)
        zinnia_recognizer_destroy(m_recognizer);
}

QList<Candidate> HandwritingRecognizer::recognize(const QList<Stroke>& strokes, const QSizeF& box,
                                                  int count) const {
    if (!m_recognizer || count <= 0 || box.isEmpty())
        return {};
    // The deleters release the character and result on every early return.
    const std::unique_ptr<zinnia_character_t, CharacterDeleter> character(zinnia_character_new());
    if (!character)
        return {};
    zinnia_character_set_width(character.get(), kModelBox);
    zinnia_character_set_height(character.get(), kModelBox);
    // zinnia wants stroke ids without gaps.
    size_t id = 0;
    for (const Stroke& stroke : strokes) {
        if (stroke.isEmpty())
            continue;
        for (const QPointF& p : stroke)
            zinnia_character_add(character.get(), id, scaled(p.x(), box.width()),
                                 scaled(p.y(), box.height()));
        // The id grows only for strokes that had points, keeping ids gapless.
        ++id;
    }
    if (id == 0)
        return {};
    const std::unique_ptr<zinnia_result_t, ResultDeleter> result(
        zinnia_recognizer_classify(m_recognizer, character.get(), size_t(count)));
    if (!result)
        return {};
    QList<Candidate> candidates;
    const size_t size = zinnia_result_size(result.get());
    for (size_t i = 0; i < size; ++i) {
        const char* value = zinnia_result_value(result.get(), i);
        // Null or empty result values are skipped, so fewer than `count` candidates may come back.
        if (value && *value)
            candidates.append({QString::fromUtf8(value), zinnia_result_score(result.get(), i)});
    }
    return candidates;
}

} // namespace linvora
