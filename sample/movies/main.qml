// Lesson home: the lesson's title and sentences, and the buttons that start the
// narration, the reader, the key points and quick browse.
import QtQuick

Rectangle {
    id: root
    property int stageWidth: 960
    property int stageHeight: 560
    property var variables: ({})
    property int currentFrame: 0
    property int frameCount: 48
    property int frameRate: 12
    signal fscommand(string command, string args)

    property string title: variables.lesson_title || "请在左边的目录中选择课文"
    property string book: variables.lesson_book || ""
    property var sentences: parseSentences(variables.lesson_sentences || "")
    property int page: 0
    readonly property int perPage: 6
    property int playing: -1
    // The commands the program answers; a button whose command is not among them
    // is dimmed. Without the list every button is offered.
    property var answered: variables.home_commands !== undefined
                           ? String(variables.home_commands).split(",") : null
    function offers(command) { return answered === null || answered.indexOf(command) >= 0 }

    function parseSentences(text) {
        var list = []
        var lines = text.split("\n")
        for (var i = 0; i < lines.length; ++i) {
            var tab = lines[i].indexOf("\t")
            if (tab <= 0)
                continue
            list.push({ range: lines[i].substring(0, tab), text: lines[i].substring(tab + 1) })
        }
        return list
    }
    function callFrame(frame) { page = 0; playing = -1 }

    width: stageWidth
    height: stageHeight
    // One flat colour: the whole stage is filled again on every change of size,
    // and a gradient of this size costs a software renderer several milliseconds.
    color: "#F9EDD9"

    // A sun that beats while the narration plays (the movie's frames).
    Rectangle {
        readonly property int beat: root.currentFrame % 6 < 3 ? root.currentFrame % 6 : 6 - root.currentFrame % 6
        x: 895 - width / 2; y: 57 - height / 2
        width: 44 + beat * 6; height: width; radius: width / 2
        color: "#F39C12"; border.color: "#F5B041"; border.width: 4
    }

    Text {
        x: 40; y: 26; width: 800
        text: root.book
        font.family: "宋体"; font.pixelSize: 18; color: "#8E6E53"
        elide: Text.ElideRight
    }
    Text {
        x: 40; y: 52; width: 800
        text: root.title
        font.family: "楷体_GB2312"; font.pixelSize: 40; font.bold: true; color: "#A0410D"
        elide: Text.ElideRight
    }

    Rectangle {
        x: 40; y: 116; width: 880; height: 330; radius: 16
        color: "#FFFFFF"; border.color: "#E5C9A8"; border.width: 2
        Column {
            x: 24; y: 18; width: 832; spacing: 8
            Repeater {
                model: root.sentences.slice(root.page * root.perPage, (root.page + 1) * root.perPage)
                Rectangle {
                    width: 832; height: 42; radius: 8
                    property int number: root.page * root.perPage + index
                    color: root.playing === number ? "#FCE4C4" : (area.containsMouse ? "#FFF3E0" : "transparent")
                    Text {
                        x: 14; anchors.verticalCenter: parent.verticalCenter; width: 800
                        text: modelData.text
                        font.family: "楷体_GB2312"; font.pixelSize: 28; color: "#333333"
                        elide: Text.ElideRight
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent; hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: { root.playing = parent.number; root.fscommand("lesson_play", modelData.range) }
                    }
                }
            }
        }
        Text {
            visible: root.sentences.length === 0
            anchors.centerIn: parent
            text: "点击下面的按钮，听课文、读课文、学生字。"
            font.family: "楷体_GB2312"; font.pixelSize: 28; color: "#9C8772"
        }
        Text {
            visible: root.sentences.length > root.perPage
            anchors.right: parent.right; anchors.bottom: parent.bottom; anchors.margins: 12
            text: "第 " + (root.page + 1) + " / " + Math.ceil(root.sentences.length / root.perPage) + " 页"
            font.family: "宋体"; font.pixelSize: 18; color: "#8E6E53"
        }
    }

    component HomeButton: Rectangle {
        id: button
        property string label
        property color tint
        property string command
        readonly property bool offered: root.offers(command)
        signal pressed()
        width: 140; height: 76; radius: 14
        opacity: offered ? 1 : 0.35
        color: mouse.pressed ? Qt.darker(tint, 1.2) : (mouse.containsMouse ? Qt.lighter(tint, 1.1) : tint)
        // The keyboard reaches the buttons too: Tab to one, Enter or Space presses it.
        activeFocusOnTab: offered
        Keys.onReturnPressed: button.pressed()
        Keys.onEnterPressed: button.pressed()
        Keys.onSpacePressed: button.pressed()
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: if (offered) button.pressed()
        Rectangle {
            anchors.fill: parent; anchors.margins: -5
            radius: button.radius + 5
            color: "transparent"; border.color: "#1E6FD9"; border.width: 3
            visible: button.activeFocus
        }
        Text {
            anchors.centerIn: parent
            text: button.label; color: "white"
            font.family: "楷体_GB2312"; font.pixelSize: 28
        }
        MouseArea {
            id: mouse
            anchors.fill: parent; hoverEnabled: true; enabled: button.offered
            cursorShape: Qt.PointingHandCursor
            onClicked: button.pressed()
        }
    }

    Row {
        x: 40; y: 466; spacing: 9
        HomeButton { label: "听课文"; tint: "#E67E22"; command: "read_lx"; onPressed: { root.playing = -1; root.fscommand("read_lx", "true") } }
        HomeButton { label: "停止"; tint: "#7F8C8D"; command: "read_lx"; onPressed: { root.playing = -1; root.fscommand("read_lx", "false") } }
        HomeButton { label: "课文点读"; tint: "#2980B9"; command: "btnkwxx"; onPressed: root.fscommand("btnkwxx", "") }
        HomeButton { label: "本课要点"; tint: "#27AE60"; command: "btnbkyd"; onPressed: root.fscommand("btnbkyd", "") }
        HomeButton { label: "字词速记"; tint: "#8E44AD"; command: "btnzcsj"; onPressed: root.fscommand("btnzcsj", "") }
        HomeButton {
            label: "下一页"; tint: "#C0392B"; command: "lesson_page"
            onPressed: {
                var pages = Math.max(1, Math.ceil(root.sentences.length / root.perPage))
                root.page = (root.page + 1) % pages
                root.playing = -1
                root.fscommand("lesson_page", "")
            }
        }
    }
}
