// Drills: the star burst shown over the button of a right answer (160 × 160, one
// second). A gold star pops up in a flash, a ring and a wreath of small stars fly
// out and fade, sparkles twinkle, and the big star stays.
// Every picture follows from currentFrame alone: going to frame 0 and playing
// again replays it, and a stopped movie holds its frame. Nothing fills the
// background, so the panel behind shows through.
import QtQuick
import QtQuick.Shapes

Item {
    id: root
    property int stageWidth: 160
    property int stageHeight: 160
    property int currentFrame: 0
    property int frameCount: 24
    property int frameRate: 24

    width: stageWidth
    height: stageHeight

    // Time through the movie: 0 at the first frame, 1 at the last.
    readonly property real t: clamp01(currentFrame / Math.max(1, frameCount - 1))
    readonly property real cx: stageWidth / 2
    readonly property real cy: stageHeight / 2

    function clamp01(x) { return Math.max(0, Math.min(1, x)) }
    // How far t is through [from, to], 0 to 1.
    function phase(from, to) { return clamp01((t - from) / (to - from)) }
    // Fast start, soft landing.
    function easeOut(x) { var u = 1 - clamp01(x); return 1 - u * u * u }
    // The corners of a star with `points` tips around (c, c), the first tip up.
    function starPoints(points, c, r, inner) {
        var list = []
        for (var i = 0; i <= 2 * points; ++i) {
            var a = Math.PI * i / points - Math.PI / 2
            var d = i % 2 === 0 ? r : inner
            list.push(Qt.point(c + d * Math.cos(a), c + d * Math.sin(a)))
        }
        return list
    }

    // A star centred on (centreX, centreY); scale and rotation turn about its centre.
    component Star: Shape {
        id: star
        property real centreX
        property real centreY
        property real radius: 10
        property real inner: radius * 0.45
        property int points: 5
        property color fill: "#FFC83D"
        property color edge: "#FFF3B8"
        property real edgeWidth: 1
        x: centreX - radius
        y: centreY - radius
        width: 2 * radius
        height: 2 * radius
        antialiasing: true
        ShapePath {
            fillColor: star.fill
            strokeColor: star.edge
            strokeWidth: star.edgeWidth
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: root.starPoints(star.points, star.radius, star.radius, star.inner) }
        }
    }

    // A soft glow behind the big star: a bright flash first, then a steady halo.
    Shape {
        x: root.cx - 64
        y: root.cy - 64
        width: 128
        height: 128
        antialiasing: true
        opacity: 0.45 + 0.55 * (1 - root.phase(0.05, 0.45))
        scale: 0.7 + 0.3 * root.easeOut(root.phase(0, 0.3))
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 64; centerY: 64; centerRadius: 64
                focalX: 64; focalY: 64
                GradientStop { position: 0; color: "#C0FFF2B0" }
                GradientStop { position: 0.45; color: "#60FFC83D" }
                GradientStop { position: 1; color: "#00FFB000" }
            }
            PathAngleArc { centerX: 64; centerY: 64; radiusX: 64; radiusY: 64; sweepAngle: 360 }
        }
    }

    // The ring that runs out ahead of the stars.
    Rectangle {
        readonly property real grow: root.easeOut(root.phase(0, 0.5))
        width: 24 + 120 * grow
        height: width
        radius: width / 2
        x: root.cx - width / 2
        y: root.cy - height / 2
        color: "transparent"
        border.color: "#FFE680"
        border.width: 3 - 2 * grow
        opacity: 0.9 * (1 - root.phase(0.1, 0.5))
        antialiasing: true
    }

    // Two wreaths of small stars, the inner one a little later and shorter.
    Repeater {
        model: 12
        Star {
            readonly property bool outer: index % 2 === 0
            readonly property real angle: Math.PI * 2 * index / 12 - Math.PI / 2
            readonly property real start: outer ? 0 : 0.06
            readonly property real travel: root.easeOut(root.phase(start, start + 0.7))
            readonly property real distance: 14 + travel * (outer ? 50 : 36)
            centreX: root.cx + distance * Math.cos(angle)
            centreY: root.cy + distance * Math.sin(angle)
            radius: outer ? 9 : 6
            fill: index % 4 === 0 ? "#FFC83D" : (index % 4 === 2 ? "#FF9F1C" : "#FFF1A6")
            edge: outer ? "#FFF8DC" : "#FFE27A"
            scale: (0.4 + 0.6 * root.easeOut(root.phase(start, start + 0.2)))
                   * (1 - 0.4 * root.phase(0.5, 1))
            rotation: (index % 3 === 0 ? -1 : 1) * 300 * travel
            opacity: root.t < start ? 0 : 1 - root.phase(0.45, 0.95)
        }
    }

    // Sparkles that wink in and out around the star, each at its own moment.
    Repeater {
        model: [
            { x: 38, y: 40, at: 0.12, size: 9 },
            { x: 124, y: 46, at: 0.22, size: 11 },
            { x: 120, y: 118, at: 0.32, size: 8 },
            { x: 42, y: 116, at: 0.42, size: 10 },
            { x: 80, y: 22, at: 0.52, size: 8 },
            { x: 136, y: 84, at: 0.6, size: 7 }
        ]
        Star {
            readonly property real life: root.phase(modelData.at, modelData.at + 0.35)
            centreX: modelData.x
            centreY: modelData.y
            radius: modelData.size
            inner: modelData.size * 0.22
            points: 4
            fill: "#FFFDF0"
            edge: "#FFE680"
            scale: Math.sin(Math.PI * life)
            rotation: 45 * life
            visible: life > 0 && life < 1
        }
    }

    // The big star: pops up past its size, settles, and stays.
    Star {
        readonly property real pop: root.easeOut(root.phase(0, 0.22))
        readonly property real settle: root.easeOut(root.phase(0.22, 0.42))
        centreX: root.cx
        centreY: root.cy
        radius: 36
        inner: 16
        edge: "#FFF8D0"
        edgeWidth: 2.5
        scale: (0.3 + 0.95 * pop) - 0.25 * settle
        rotation: -36 * (1 - root.easeOut(root.phase(0, 0.42)))
        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: 36; centerY: 30; centerRadius: 36
                focalX: 30; focalY: 22
                GradientStop { position: 0; color: "#FFFBE0" }
                GradientStop { position: 0.35; color: "#FFD84A" }
                GradientStop { position: 1; color: "#F2A100" }
            }
            PathPolyline { path: root.starPoints(5, 36, 33, 14.5) }
        }
    }
}
