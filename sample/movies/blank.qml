// The empty pinyin movie, shown while the window closes.
import QtQuick

Rectangle {
    property int stageWidth: 640
    property int stageHeight: 480
    width: stageWidth
    height: stageHeight
    color: "#02B1A9"
}
