// One pinyin letter or syllable: shown large with its tones, spoken when the
// movie starts and whenever it is clicked. The generator fills in the entry.
import QtQuick

Rectangle {
    id: root
    property int stageWidth: 640
    property int stageHeight: 480
    property var variables: ({})
    property int currentFrame: 0
    property int frameCount: 36
    property int frameRate: 12
    signal fscommand(string command, string args)
    function callFrame(frame) {}

    property string entry: "@ENTRY@"
    property string reading: "@READING@"
    property string kind: "@KIND@"
    property string sound: "@SOUND@"

    function speak() { if (typeof movie !== "undefined") movie.playSound(sound) }
    Component.onCompleted: speak()

    width: stageWidth
    height: stageHeight
    color: "#02B1A9"

    Rectangle {
        anchors.centerIn: parent
        width: 520; height: 380; radius: 30
        color: "#FFFDF0"; border.color: "#F5CBA7"; border.width: 6
        scale: 0.85 + 0.15 * Math.min(1, root.currentFrame / 8)

        Text {
            anchors.horizontalCenter: parent.horizontalCenter; y: 20
            text: root.kind
            font.family: "楷体_GB2312"; font.pixelSize: 28; color: "#7D3C98"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter; y: 60
            text: root.entry
            font.family: "宋体"; font.pixelSize: 170; font.bold: true; color: "#C0392B"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter; y: 290
            text: "读一读：" + root.reading
            font.family: "楷体_GB2312"; font.pixelSize: 34; color: "#1F618D"
        }
        MouseArea {
            anchors.fill: parent; cursorShape: Qt.PointingHandCursor
            onClicked: root.speak()
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter; anchors.bottom: parent.bottom; anchors.bottomMargin: 8
        text: "点一点卡片，再听一遍"
        font.family: "宋体"; font.pixelSize: 18; color: "white"
    }
}
