// Dictation: the speaker over the black panel of 我念你写 (250 × 250). While a
// reading plays (variable "playing" is "1") its sound waves pulse and it talks;
// otherwise it rests with the waves dimmed. Two buttons send "btnread" (read the
// last item again) and "btnnext" (the next item now); "state_text" shows small
// under the speaker.
// The pulse follows currentFrame, so it moves while the program keeps the movie
// playing in a loop; a stopped movie holds still. Nothing fills the background.
import QtQuick
import QtQuick.Shapes

Item {
    id: root
    property int stageWidth: 250
    property int stageHeight: 250
    property var variables: ({})
    property int currentFrame: 0
    property int frameCount: 24
    property int frameRate: 20
    signal fscommand(string command, string args)

    // Set by the program; strings, as a Flash movie's variables were.
    property string playing: "0"
    property string state_text: ""
    readonly property bool speaking: playing === "1"

    width: stageWidth
    height: stageHeight

    // Where the horn's mouth points from, and the middle of the speaker.
    readonly property real cy: 80
    readonly property real mouthX: 138
    // Time through one pulse, 0 to 1.
    readonly property real beat: (currentFrame % frameCount) / frameCount

    // 1 when a pulse that starts `delay` into the beat peaks, 0 half a beat away.
    function swell(delay) {
        var c = 0.5 + 0.5 * Math.cos(2 * Math.PI * (beat - delay))
        return c * c
    }

    // A soft light behind the speaker: faint at rest, breathing while it talks.
    Shape {
        x: 125 - 100
        y: root.cy - 100
        width: 200
        height: 200
        antialiasing: true
        opacity: root.speaking ? 0.75 + 0.25 * root.swell(0) : 0.45
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 100; centerY: 100; centerRadius: 100
                focalX: 100; focalY: 100
                GradientStop { position: 0; color: root.speaking ? "#5A3FA9FF" : "#3A6C86C8" }
                GradientStop { position: 0.55; color: root.speaking ? "#243FA9FF" : "#186C86C8" }
                GradientStop { position: 1; color: "#003FA9FF" }
            }
            PathAngleArc { centerX: 100; centerY: 100; radiusX: 100; radiusY: 100; sweepAngle: 360 }
        }
    }

    // Three arcs in front of the horn; while it talks each swells in turn, the
    // nearest first, so the sound seems to travel outwards. Each shape leaves room
    // for its stroke, so what it draws stays inside the area it repaints.
    Repeater {
        model: 3
        Shape {
            id: wave
            readonly property real radius: 24 + 16 * index
            readonly property real room: radius + 6
            readonly property real strength: root.speaking ? root.swell(index * 0.18) : 0
            x: root.mouthX - room
            y: root.cy - room
            width: 2 * room
            height: 2 * room
            antialiasing: true
            opacity: root.speaking ? 0.45 + 0.55 * strength : 0.3
            scale: 1 + 0.08 * strength
            ShapePath {
                fillColor: "transparent"
                strokeColor: root.speaking ? "#8FE3FF" : "#8093B8"
                strokeWidth: 7
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: wave.room; centerY: wave.room
                    radiusX: wave.radius; radiusY: wave.radius
                    startAngle: -48; sweepAngle: 96
                    moveToStart: true
                }
            }
        }
    }

    // The speaker itself.
    Item {
        width: 250
        height: 160

        // The box at the back.
        Rectangle {
            x: 54; y: root.cy - 22; width: 30; height: 44; radius: 9
            border.color: "#B35A10"; border.width: 2
            gradient: Gradient {
                GradientStop { position: 0; color: "#F7AE55" }
                GradientStop { position: 1; color: "#DC7620" }
            }
            antialiasing: true
        }
        // The horn, widening to its mouth.
        Shape {
            anchors.fill: parent
            antialiasing: true
            ShapePath {
                strokeColor: "#D9820F"
                strokeWidth: 2
                joinStyle: ShapePath.RoundJoin
                fillGradient: LinearGradient {
                    x1: 0; y1: root.cy - 46; x2: 0; y2: root.cy + 46
                    GradientStop { position: 0; color: "#FFE08A" }
                    GradientStop { position: 0.55; color: "#FFC44D" }
                    GradientStop { position: 1; color: "#F4A12E" }
                }
                PathPolyline {
                    path: [Qt.point(80, root.cy - 16), Qt.point(132, root.cy - 46),
                           Qt.point(132, root.cy + 46), Qt.point(80, root.cy + 16),
                           Qt.point(80, root.cy - 16)]
                }
            }
        }
        // The rim of the mouth.
        Rectangle {
            x: 126; y: root.cy - 48; width: 14; height: 96; radius: 7
            color: "#FFE9B0"
            border.color: "#D9820F"; border.width: 2
            antialiasing: true
        }

        // A face on the horn: eyes, cheeks and a mouth that smiles at rest and
        // opens and closes while it talks.
        Repeater {
            model: [97, 113]
            Item {
                x: modelData - 5
                y: root.cy - 14
                Rectangle { width: 10; height: 11; radius: 5; color: "#3A2414"; antialiasing: true }
                Rectangle { x: 5; y: 2; width: 3.5; height: 3.5; radius: 1.75; color: "white"; antialiasing: true }
            }
        }
        Repeater {
            model: [91, 119]
            Rectangle {
                x: modelData - 5; y: root.cy + 1; width: 10; height: 6; radius: 3
                color: "#FF7F6E"; opacity: 0.7; antialiasing: true
            }
        }
        Shape {
            x: 105 - 7; y: root.cy - 3
            width: 14; height: 10
            visible: !root.speaking
            antialiasing: true
            ShapePath {
                fillColor: "transparent"
                strokeColor: "#3A2414"
                strokeWidth: 2.5
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: 7; centerY: 1; radiusX: 6; radiusY: 6
                    startAngle: 20; sweepAngle: 140; moveToStart: true
                }
            }
        }
        Rectangle {
            readonly property real open: 5 + 6 * root.swell(0.05)
            visible: root.speaking
            x: 105 - 5.5; y: root.cy + 1 - open / 3
            width: 11; height: open; radius: Math.min(width, height) / 2
            color: "#9B2F1E"
            border.color: "#3A2414"; border.width: 1.5
            antialiasing: true
        }
    }

    Text {
        x: 10; y: 142; width: 230
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: root.state_text
        color: "#C9D7F2"
        font.family: "楷体_GB2312"; font.pixelSize: 15
    }

    // A round-ended button: lighter under the mouse, pressed down while held, and
    // sends its command on a click.
    component SpeakerButton: Item {
        id: button
        property string caption
        property string command
        property color tint
        default property alias icon: glyph.data
        readonly property color shade: mouse.pressed ? Qt.darker(tint, 1.2)
                                                     : (mouse.containsMouse ? Qt.lighter(tint, 1.18) : tint)
        width: 114; height: 46
        scale: mouse.containsMouse && !mouse.pressed ? 1.04 : 1
        // The keyboard reaches the buttons too: Tab to one, Enter or Space presses it.
        activeFocusOnTab: true
        Keys.onReturnPressed: root.fscommand(button.command, "")
        Keys.onEnterPressed: root.fscommand(button.command, "")
        Keys.onSpacePressed: root.fscommand(button.command, "")
        Accessible.role: Accessible.Button
        Accessible.name: caption
        Accessible.onPressAction: root.fscommand(button.command, "")
        Rectangle {
            x: -5; y: -5; width: parent.width + 10; height: parent.height + 14
            radius: height / 2
            color: "transparent"; border.color: "#1E6FD9"; border.width: 3
            visible: button.activeFocus
        }

        // The edge it stands on; pressing pushes the face down onto it.
        Rectangle {
            y: 4; width: parent.width; height: parent.height; radius: height / 2
            color: Qt.darker(button.tint, 1.9)
            antialiasing: true
        }
        Rectangle {
            id: face
            y: mouse.pressed ? 3 : 0
            width: parent.width; height: parent.height; radius: height / 2
            border.color: Qt.lighter(button.shade, 1.45); border.width: 2
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.lighter(button.shade, 1.28) }
                GradientStop { position: 1; color: button.shade }
            }
            antialiasing: true
            Row {
                anchors.centerIn: parent
                spacing: 5
                Item { id: glyph; width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: button.caption
                    color: "white"
                    style: Text.Raised; styleColor: Qt.darker(button.tint, 1.6)
                    font.family: "楷体_GB2312"; font.pixelSize: 18; font.bold: true
                }
            }
        }
        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.fscommand(button.command, "")
        }
    }

    SpeakerButton {
        x: 7; y: 178
        caption: "再读一遍"; command: "btnread"; tint: "#27A35F"
        // Round arrow: read it again.
        Shape {
            anchors.fill: parent
            antialiasing: true
            ShapePath {
                fillColor: "transparent"
                strokeColor: "white"
                strokeWidth: 2.6
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: 9; centerY: 9; radiusX: 6.5; radiusY: 6.5
                    startAngle: -60; sweepAngle: 290; moveToStart: true
                }
            }
            ShapePath {
                fillColor: "white"
                strokeColor: "white"
                strokeWidth: 1
                joinStyle: ShapePath.RoundJoin
                PathPolyline {
                    path: [Qt.point(17.5, 1.5), Qt.point(17, 8.5), Qt.point(10.5, 6), Qt.point(17.5, 1.5)]
                }
            }
        }
    }
    SpeakerButton {
        x: 129; y: 178
        caption: "下一个"; command: "btnnext"; tint: "#2D7FE0"
        // Play-to-the-next mark: a triangle against a bar.
        Shape {
            anchors.fill: parent
            antialiasing: true
            ShapePath {
                fillColor: "white"
                strokeColor: "white"
                strokeWidth: 1.5
                joinStyle: ShapePath.RoundJoin
                PathPolyline {
                    path: [Qt.point(3, 3), Qt.point(13, 9), Qt.point(3, 15), Qt.point(3, 3)]
                }
            }
            Rectangle { x: 13.5; y: 3; width: 3; height: 12; radius: 1; color: "white" }
        }
    }
}
