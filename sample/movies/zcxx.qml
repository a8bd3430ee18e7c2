// Character study: the character with its readings, example words and sentence.
// The stroke-order player is placed over the frame at (29, 73, 200, 199).
import QtQuick

Rectangle {
    id: root
    property int stageWidth: 576
    property int stageHeight: 304
    property var variables: ({})
    property int currentFrame: 0
    property int frameCount: 1
    property int frameRate: 12
    signal fscommand(string command, string args)

    // Taken from the variables when the program runs frame 0.
    property string zi: ""
    property string pinyin: ""
    property string pinyinAll: ""
    property string book: ""
    property var words: []
    property string sentence: ""
    function callFrame(frame) {
        var v = variables
        zi = v.txt_zi || ""
        pinyin = v.txt_pinyin || ""
        pinyinAll = v.txt_pinyinall || ""
        book = v.txt_book || ""
        var count = parseInt(v.str_ziimg || "1")
        var list = [v.txt_zuci1 || "", v.txt_zuci2 || "", v.txt_zuci3 || ""]
        words = list.slice(0, Math.max(1, Math.min(3, count)))
        sentence = v.txt_juzi || ""
    }

    width: stageWidth
    height: stageHeight
    color: "#FFFDF5"

    Rectangle {
        x: 0; y: 0; width: 576; height: 40
        gradient: Gradient {
            GradientStop { position: 0; color: "#3BB3A0" }
            GradientStop { position: 1; color: "#2E8C7E" }
        }
        Text {
            x: 14; anchors.verticalCenter: parent.verticalCenter
            text: "字词学习" + (root.book ? "　·　第" + root.book + "册" : "")
            font.family: "楷体_GB2312"; font.pixelSize: 20; font.bold: true; color: "white"
        }
    }

    // Frame of the stroke-order player.
    Rectangle {
        x: 27; y: 71; width: 204; height: 203
        color: "white"; border.color: "#C8A27C"; border.width: 2; radius: 4
    }
    Text {
        x: 29; y: 48; width: 200
        horizontalAlignment: Text.AlignHCenter
        text: "笔顺演示（点击重播）"
        font.family: "宋体"; font.pixelSize: 14; color: "#8E6E53"
    }

    // The character and its readings.
    Rectangle {
        id: ziCard
        x: 250; y: 52; width: 110; height: 110; radius: 10
        color: ziArea.containsMouse ? "#FFF0D9" : "#FFF7EA"; border.color: "#E0B98C"; border.width: 2
        // One character fills the box; a longer value shrinks to fit and is cut off
        // rather than spilling over its neighbours.
        Text {
            anchors.fill: parent; anchors.margins: 6
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            text: root.zi
            fontSizeMode: Text.Fit; minimumPixelSize: 12; elide: Text.ElideRight
            font.family: "楷体_GB2312"; font.pixelSize: 84; color: "#B03A2E"
        }
        MouseArea {
            id: ziArea
            anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor
            onClicked: root.fscommand("btnhanzi", "")
        }
    }
    Text {
        x: 372; y: 58; width: 190; height: 44
        text: root.pinyin
        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 12; elide: Text.ElideRight
        font.family: "宋体"; font.pixelSize: 34; font.bold: true; color: "#1F618D"
    }
    Text {
        x: 372; y: 104; width: 190
        text: root.pinyinAll !== root.pinyin ? root.pinyinAll : ""
        wrapMode: Text.WordWrap
        font.family: "宋体"; font.pixelSize: 15; color: "#5D6D7E"
    }
    Rectangle {
        x: 372; y: 136; width: 92; height: 26; radius: 13; color: speak.containsMouse ? "#E67E22" : "#F39C12"
        Text { anchors.centerIn: parent; text: "▶ 读字音"; color: "white"; font.family: "宋体"; font.pixelSize: 14 }
        MouseArea { id: speak; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor
            onClicked: root.fscommand("btnhanzi", "") }
        activeFocusOnTab: true
        Keys.onReturnPressed: root.fscommand("btnhanzi", "")
        Keys.onEnterPressed: root.fscommand("btnhanzi", "")
        Keys.onSpacePressed: root.fscommand("btnhanzi", "")
        Accessible.role: Accessible.Button; Accessible.name: "读字音"
        Accessible.onPressAction: root.fscommand("btnhanzi", "")
        FocusFrame {}
    }

    // Example words.
    Text { x: 250; y: 172; text: "组词："; font.family: "宋体"; font.pixelSize: 15; color: "#8E6E53" }
    Row {
        x: 298; y: 168; spacing: 8
        Repeater {
            model: root.words
            Rectangle {
                width: Math.max(74, wordText.implicitWidth + 18); height: 30; radius: 6
                color: wordArea.containsMouse ? "#D6EAF8" : "#EBF5FB"; border.color: "#85C1E9"
                Text {
                    id: wordText
                    anchors.centerIn: parent; text: modelData
                    font.family: "楷体_GB2312"; font.pixelSize: 20; color: "#1B4F72"
                }
                MouseArea {
                    id: wordArea
                    anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor
                    onClicked: root.fscommand("readci" + (index + 1), "")
                }
                activeFocusOnTab: true
                Keys.onReturnPressed: root.fscommand("readci" + (index + 1), "")
                Keys.onEnterPressed: root.fscommand("readci" + (index + 1), "")
                Keys.onSpacePressed: root.fscommand("readci" + (index + 1), "")
                Accessible.role: Accessible.Button; Accessible.name: modelData
                Accessible.onPressAction: root.fscommand("readci" + (index + 1), "")
                FocusFrame {}
            }
        }
    }

    // Example sentence.
    Rectangle {
        x: 250; y: 212; width: 310; height: 62; radius: 8
        color: sentenceArea.containsMouse ? "#FDEBD0" : "#FEF5E7"; border.color: "#F0B27A"
        Text {
            x: 10; y: 6; width: 290; height: 50
            text: root.sentence ? "造句：" + root.sentence : ""
            wrapMode: Text.WordWrap; elide: Text.ElideRight
            font.family: "楷体_GB2312"; font.pixelSize: 18; color: "#6E2C00"
        }
        MouseArea {
            id: sentenceArea
            anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor
            enabled: root.sentence.length > 0
            onClicked: root.fscommand("readjuzi", "")
        }
        activeFocusOnTab: root.sentence.length > 0
        Keys.onReturnPressed: root.fscommand("readjuzi", "")
        Keys.onEnterPressed: root.fscommand("readjuzi", "")
        Keys.onSpacePressed: root.fscommand("readjuzi", "")
        Accessible.role: Accessible.Button; Accessible.name: "造句：" + root.sentence
        Accessible.onPressAction: root.fscommand("readjuzi", "")
        FocusFrame {}
    }

    // Where the keyboard focus is.
    component FocusFrame: Rectangle {
        anchors.fill: parent; anchors.margins: -4
        radius: 8; color: "transparent"; border.color: "#1E6FD9"; border.width: 3
        visible: parent.activeFocus
    }
}
