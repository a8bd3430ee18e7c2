/*
 * Maps a capture device's name to an input kind by testing it against an ordered list of
 * case-insensitive patterns and returning the kind of the first one that matches. Names that match
 * no pattern fall back to a single default kind.
 */
#include "media/audio/capture_input.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace linvora {

CaptureInputKind captureInputKindFromName(const QString& name) {
    using Kind = CaptureInputKind;
    // The rule table is a function-local static, so its patterns are compiled once, on the first
    // call, and then reused.
    constexpr auto opts = QRegularExpression::CaseInsensitiveOption;
    // First match wins: "Monitor of … Analog Stereo" is the playback mix, not an analog
    // input, and "Headset Mic" is a microphone, not a telephone.
    static const std::array<std::pair<QRegularExpression, Kind>, 10> rules{{
        {QRegularExpression(QStringLiteral(R"(\bmonitor\b|loopback|stereo mix|what u hear|)"
                                           R"(\bwave\b|\bpcm\b|立体声混音)"),
                            opts),
         Kind::Wave},
        {QRegularExpression(QStringLiteral(R"(mic|headset|webcam|camera|麦克风|话筒)"), opts),
         Kind::Microphone},
        {QRegularExpression(QStringLiteral(R"(\bline\b|line[- ]?in|线路)"), opts), Kind::Line},
        {QRegularExpression(QStringLiteral(R"(digital|s/?pdif|iec958|optical|toslink|hdmi|数字)"),
                            opts),
         Kind::Digital},
        {QRegularExpression(QStringLiteral(R"(synth|midi)"), opts), Kind::Synthesizer},
        {QRegularExpression(QStringLiteral(R"(\bcd\b|cd[- ]?rom|cd audio)"), opts), Kind::CD},
        {QRegularExpression(QStringLiteral(R"(\btelephone\b|\bphone\b|modem)"), opts),
         Kind::Telephone},
        {QRegularExpression(QStringLiteral(R"(speaker|扬声器)"), opts), Kind::Speaker},
        {QRegularExpression(QStringLiteral(R"(\baux)"), opts), Kind::Aux},
        {QRegularExpression(QStringLiteral(R"(analog|模拟)"), opts), Kind::Analog},
    }};
    // Rules are tried in table order. For example, "Line In Digital" matches the line rule before
    // the digital rule, so it comes out as Line.
    for (const auto& [pattern, kind] : rules) {
        if (pattern.match(name).hasMatch())
            return kind;
    }
    // An empty name also ends here, because no pattern can match empty text.
    return Kind::Microphone;
}

} // namespace linvora
