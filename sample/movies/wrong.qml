// Matching game: the wrong pair (200 × 200, one second). A red cross on a pale
// disc pops up, shakes its head as a "no" does, and fades away, all within the
// second the game shows it.
// Every picture follows from currentFrame alone: going to frame 0 and playing
// again replays it, and a stopped movie holds its frame. Nothing fills the
// background, so the panel behind shows through.
import QtQuick
import QtQuick.Shapes

Item {
    id: root
    property int stageWidth: 200
    property int stageHeight: 200
    property int currentFrame: 0
    property int frameCount: 24
    property int frameRate: 24

    width: stageWidth
    height: stageHeight

    // Time through the movie: 0 at the first frame, 1 at the last.
    readonly property real t: clamp01(currentFrame / Math.max(1, frameCount - 1))

    function clamp01(x) { return Math.max(0, Math.min(1, x)) }
    // How far t is through [from, to], 0 to 1.
    function phase(from, to) { return clamp01((t - from) / (to - from)) }
    // Fast start, soft landing.
    function easeOut(x) { var u = 1 - clamp01(x); return 1 - u * u * u }

    // Three and a half swings from side to side, each smaller than the last.
    readonly property real swing: phase(0.12, 0.75)
    readonly property real shake: 16 * Math.sin(2 * Math.PI * 3.5 * swing) * (1 - swing)

    Item {
        id: badge
        // Room round the disc for its shadow, so a layer holds both.
        width: 160
        height: 160
        x: (root.width - width) / 2 + root.shake
        y: (root.height - height) / 2
        // Pops up past its size and settles, turning a little with each swing.
        scale: 0.4 + 0.75 * root.easeOut(root.phase(0, 0.18)) - 0.15 * root.phase(0.18, 0.3)
        rotation: 0.8 * root.shake
        opacity: 1 - root.phase(0.7, 1)
        // Fades as one picture, so the shadow does not show through the disc.
        layer.enabled: opacity < 1
        layer.smooth: true

        // Its shadow, a little below.
        Rectangle {
            x: 14; y: 17
            width: 140; height: 140; radius: width / 2
            color: "#33000000"
            antialiasing: true
        }
        Rectangle {
            x: 10; y: 10
            width: 140; height: 140; radius: width / 2
            border.color: "#E53935"; border.width: 7
            gradient: Gradient {
                GradientStop { position: 0; color: "#FFF4F2" }
                GradientStop { position: 1; color: "#FFD6D2" }
            }
            antialiasing: true
        }
        Shape {
            x: 10; y: 10
            width: 140; height: 140
            antialiasing: true
            // The cross's darker edge, then the cross itself.
            ShapePath {
                fillColor: "transparent"
                strokeColor: "#B71C1C"
                strokeWidth: 24
                capStyle: ShapePath.RoundCap
                PathMove { x: 44; y: 44 }
                PathLine { x: 96; y: 96 }
                PathMove { x: 96; y: 44 }
                PathLine { x: 44; y: 96 }
            }
            ShapePath {
                fillColor: "transparent"
                strokeColor: "#F44336"
                strokeWidth: 18
                capStyle: ShapePath.RoundCap
                PathMove { x: 44; y: 44 }
                PathLine { x: 96; y: 96 }
                PathMove { x: 96; y: 44 }
                PathLine { x: 44; y: 96 }
            }
        }
        // A glint on the disc.
        Rectangle {
            x: 40; y: 32
            width: 30; height: 12; radius: 6
            rotation: -35
            color: "#AAFFFFFF"
            antialiasing: true
        }
    }
}
