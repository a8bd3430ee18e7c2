// Capture inputs as the recording panel sees them. The sound system names its capture
// devices but says neither what they are nor their level, so the kind is read from the
// name and the level is a gain applied to the captured samples.
#pragma once

#include <QString>

namespace linvora {

// Numbered as the input type codes of the old sound library (the top byte of an input's
// flags), so a panel keeps its table of type texts.
enum class CaptureInputKind {
    Digital = 1,
    Line = 2,
    Microphone = 3,
    Synthesizer = 4,
    CD = 5,
    Telephone = 6,
    Speaker = 7,
    Wave = 8,
    Aux = 9,
    Analog = 10,
};

struct CaptureInput {
    QString name;
    CaptureInputKind kind = CaptureInputKind::Microphone;
    // Gain 0..1 applied to the captured samples.
    float volume = 1.0f;
    // Switched on; capture records from the last input that is on.
    bool enabled = false;

    int typeCode() const { return static_cast<int>(kind); }
};

// A name that says nothing of its kind counts as a microphone, as most capture devices
// are; otherwise the recording panel would hide itself on every such machine.
CaptureInputKind captureInputKindFromName(const QString& name);

} // namespace linvora
