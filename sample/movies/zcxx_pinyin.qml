// Background of the pinyin unit's characters: a playful scene of pinyin letters.
import QtQuick

Rectangle {
    id: root
    property int stageWidth: 576
    property int stageHeight: 304
    property var variables: ({})
    property int currentFrame: 0
    property int frameCount: 48
    property int frameRate: 12
    signal fscommand(string command, string args)
    function callFrame(frame) {}

    width: stageWidth
    height: stageHeight
    gradient: Gradient {
        GradientStop { position: 0; color: "#D6F0FF" }
        GradientStop { position: 1; color: "#FFF6D6" }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter; y: 24
        text: "汉语拼音乐园"
        font.family: "楷体_GB2312"; font.pixelSize: 40; font.bold: true; color: "#C0392B"
    }
    Repeater {
        model: ["ā", "ō", "ē", "ī", "ū", "ǖ", "b", "p", "m", "f"]
        Text {
            x: 40 + index * 52
            y: 150 + 28 * Math.sin((root.currentFrame + index * 5) / 48 * 2 * Math.PI)
            text: modelData
            font.family: "宋体"; font.pixelSize: 42; font.bold: true
            color: ["#E74C3C", "#E67E22", "#F1C40F", "#2ECC71", "#1ABC9C", "#3498DB", "#9B59B6"][index % 7]
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter; y: 250
        text: "先读准拼音，再认一认下面的字。"
        font.family: "楷体_GB2312"; font.pixelSize: 22; color: "#5D6D7E"
    }
}
