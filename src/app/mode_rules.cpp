/*
 * Decides what a mode shows instead of starting: each refusal carries a title and a text, and only
 * the no-characters notice asks for the info panel afterwards.
 */
#include "app/mode_rules.h"

namespace linvora {

EntryRefusal noCharactersNotice() {
    return {QStringLiteral("生字说明！"),
            QStringLiteral("您当前选择的课文，对应的课本中不包含相应的生字内容！\r\r\r"
                           "请选择其它课文进行相关生字的学习与训练！"),
            true};
}

std::optional<EntryRefusal> charStudyRefusal(const SelectedNode& node, bool lessonHasChars) {
    const QString title = QStringLiteral("字词学习说明！");
    if (node.exists && node.level == 0)
        return EntryRefusal{title,
                            QStringLiteral("您选择的不是具体的课文！\r请选择具体的课文进行学习。")};
    // Order matters: edition nodes are caught first; a missing node or any node with children gets
    // the table-of-contents hint, and a childless node goes on to the character check.
    if (!node.exists || node.hasChildren)
        return EntryRefusal{
            title,
            QStringLiteral("您选择的不是具体的课文！\r请通过左侧目录，选择用于学习的具体课程！")};
    if (!lessonHasChars)
        return noCharactersNotice();
    return std::nullopt;
}

bool isPinyinUnit(const QString& unitCaption) {
    return unitCaption == u"汉语拼音";
}

} // namespace linvora
