// The main window's menus: settings (default grade, handwriting pad, test font
// size), the test papers and drills placeholders, and topic study with the
// pinyin window and the unit summaries.
#include "app/frm_main.h"

#include "data/curriculum.h"

#include "app/settings_menu.h"
#include "cards/frm_pinyin.h"
#include "cards/frm_showwrite.h"
#include "cards/frm_unitinfo.h"
#include "cards/pad_link.h"
#include "common/look.h"
#include "common/message_box.h"
#include "drills/drill_questions.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace linvora {

namespace {

// Property name under which each volume sub-menu's action stores its volume number and each unit
// item stores its unit number; unitItemClick reads both back.
const char* const kTag = "tag";

} // namespace

// Builds the four popup menus and wires the grade, pad, font-size, pinyin and unit items to their
// handlers; the paper sub-menus and drill items get no handler here.
void Tfrm_Main::buildMenus() {
    // Each menu is parented to the window, so the window deletes it and findChild can reach its
    // actions by object name.
    const auto menu = [this](const char* name, const QString& title) {
        auto* m = new QMenu(title, this);
        m->setObjectName(QString::fromLatin1(name));
        // A menu is a window of its own and does not take its parent's font.
        m->setFont(ui::mainWindowFont());
        return m;
    };
    const auto action = [](QMenu* m, const char* name, const QString& caption) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    // Settings.
    m_popset = menu("popset", {});
    m_mnu_start_grade = menu("mnu_start_grade", QStringLiteral("软件启动时默认年级"));
    m_mnu_start_grade->menuAction()->setObjectName(QStringLiteral("mnu_start_grade"));
    m_popset->addMenu(m_mnu_start_grade);
    // Grades run 1 to 6, and grade 1 starts checked; m_gradeItems holds grade g at index g - 1,
    // which defaultGradeClick relies on.
    for (int g = 1; g <= 6; ++g) {
        QAction* item = action(m_mnu_start_grade,
                               QStringLiteral("mnu_default_xinban%1").arg(g).toLatin1().constData(),
                               QStringLiteral("%1年级").arg(g));
        item->setCheckable(true);
        item->setChecked(g == 1);
        connect(item, &QAction::triggered, this, [this, g] { defaultGradeClick(g); });
        m_gradeItems.push_back(item);
    }
    m_popset->addSeparator()->setObjectName(QStringLiteral("N2"));
    QMenu* pad = menu("N15", QStringLiteral("手写板"));
    pad->menuAction()->setObjectName(QStringLiteral("N15"));
    connect(action(pad, "N16", QStringLiteral("打开手写板")), &QAction::triggered, this,
            &Tfrm_Main::N16Click);
    connect(action(pad, "N17", QStringLiteral("手写板启动设置")), &QAction::triggered, this,
            &Tfrm_Main::N17Click);
    m_popset->addMenu(pad);
    QMenu* popsize = menu("popsize", QStringLiteral("字体大小（测验）"));
    popsize->menuAction()->setObjectName(QStringLiteral("popsize"));
    // Each item keeps its choice's size as data, which N12Click later passes to
    // testFontSizesForChoice.
    for (const FontSizeChoice& choice : kTestFontSizeChoices) {
        QAction* item = action(popsize, choice.objectName, QString::fromUtf8(choice.caption));
        item->setCheckable(true);
        item->setData(choice.size);
        connect(item, &QAction::triggered, this, [this, item] { N12Click(item); });
        m_fontSizeItems.push_back(item);
    }
    m_popset->addMenu(popsize);
    // kDefaultFontSizeChoice indexes m_fontSizeItems, so it must be smaller than the number of
    // entries in kTestFontSizeChoices.
    markFontSize(m_fontSizeItems[kDefaultFontSizeChoice]);
    m_popset->addSeparator()->setObjectName(QStringLiteral("N5"));
    m_N1 = action(m_popset, "N1", QStringLiteral("语音提示"));
    m_N1->setCheckable(true);
    m_N1->setVisible(false);

    // Comprehensive test papers, one sub-menu per volume.
    m_pop_ceshi = menu("pop_ceshi", {});
    // Holds one object name per volume, so it needs at least kVolumeCount entries; the tag is v +
    // 1, so volumes count from 1.
    static const char* const kPaperMenus[] = {
        "MenuItem13", "MenuItem14", "MenuItem15", "MenuItem16",  "N13",         "mnu_ceshi6",
        "mnu_ceshi7", "mnu_ceshi8", "mnu_ceshi9", "mnu_ceshi10", "mnu_ceshi11", "mnu_ceshi12"};
    for (int v = 0; v < kVolumeCount; ++v) {
        QMenu* sub = menu(kPaperMenus[v], volumeCaptions()[v]);
        sub->menuAction()->setObjectName(QString::fromLatin1(kPaperMenus[v]));
        sub->menuAction()->setProperty(kTag, v + 1);
        m_pop_ceshi->addMenu(sub);
        m_paperMenus.push_back(sub);
    }

    // Drills.
    m_popzclx = menu("popzclx", {});
    // Items are added in the order N21, N19, N20, N18, each checkable, with captions from
    // drillCaption.
    for (const int number : {21, 19, 20, 18}) {
        const QByteArray name = "N" + QByteArray::number(number);
        action(m_popzclx, name.constData(), drillCaption(number))->setCheckable(true);
    }

    // Topic study and the unit summaries of every volume.
    m_pmzhuanxiang = menu("pmzhuanxiang", {});
    action(m_pmzhuanxiang, "MenuItem34", QStringLiteral("汉语拼音的动画学习"));
    action(m_pmzhuanxiang, "N23", QStringLiteral("近义词、反义词学习"));
    m_pmzhuanxiang->addSeparator()->setObjectName(QStringLiteral("N24"));
    for (int v = 1; v <= kVolumeCount; ++v) {
        // Only volume 1 has no suffix: volume 3 becomes "danyuan3".
        const QString name =
            v == 1 ? QStringLiteral("danyuan") : QStringLiteral("danyuan%1").arg(v);
        QMenu* sub = menu(name.toLatin1().constData(),
                          volumeCaptions()[v - 1] + QStringLiteral("单元知识点归纳"));
        sub->menuAction()->setObjectName(name);
        sub->menuAction()->setProperty(kTag, v);
        // Units without a summary get no item, so the tags can skip numbers: if unit 2 has none,
        // the items carry tags 1, 3 and so on.
        for (int u = 1; u <= kMostUnits; ++u) {
            if (!hasUnitSummary(v, u))
                continue;
            QAction* item = sub->addAction(unitCaptions()[u - 1]);
            item->setProperty(kTag, u);
        }
        m_pmzhuanxiang->addMenu(sub);
        m_unitMenus.push_back(sub);
    }
    // The action is found among the window's descendants because its menu is a child of the
    // window.
    connect(findChild<QAction*>(QStringLiteral("MenuItem34")), &QAction::triggered, this,
            &Tfrm_Main::MenuItem34Click);
    // Connected only after every sub-menu is filled, so each unit item passes itself to
    // unitItemClick.
    for (QMenu* sub : m_unitMenus)
        for (QAction* item : sub->actions())
            connect(item, &QAction::triggered, this, [this, item] { unitItemClick(item); });
}

void Tfrm_Main::tim_handTimer() {
    // Stopped first so that the start-up choice is applied only once: Ask opens the settings
    // dialog, Start starts the pad, and any other choice does nothing.
    m_tim_hand->stop();
    if (settings().handwriting == HandwritingChoice::Ask)
        N17Click();
    else if (settings().handwriting == HandwritingChoice::Start)
        m_padLink->start();
}

void Tfrm_Main::N16Click() {
    if (!m_padLink->start())
        ui::information(
            this, QStringLiteral("手写板启动失败！"),
            QStringLiteral("没有找到软件中的手写板！\r\r可能是软件安装不完整或手写板被删除的原因"));
}

void Tfrm_Main::N17Click() {
    // The dialog is made on first use and kept for later openings.
    if (!m_frm_showwrite)
        m_frm_showwrite = new Tfrm_showwrite(*m_padLink, m_store, this);
    m_frm_showwrite->exec();
}

void Tfrm_Main::unitItemClick(QAction* item) {
    // Does nothing until createLongLivedWindows has made the unit window.
    if (!m_unitInfo)
        return;
    // addAction made the volume sub-menu the item's parent, so its tag gives the volume. For unit
    // 4 in volume 2 this calls setUnit with "2" and "4"; any other parent gives volume 0.
    const auto* volumeMenu = qobject_cast<QMenu*>(item->parent());
    const int volume = volumeMenu ? volumeMenu->menuAction()->property(kTag).toInt() : 0;
    m_unitInfo->setUnit(m_layout, QString::number(volume), item->property(kTag).toString());
    m_unitInfo->lbltitle()->setText(Tfrm_UnitInfo::titleFor(item->text()));
    m_unitInfo->show();
    m_unitInfo->raise();
    m_unitInfo->activateWindow();
}

void Tfrm_Main::MenuItem34Click() {
    // The callback calls parkForReader a second time to bring the main window back, after the
    // first call below moved it away.
    auto* pinyin = new Tfrmpinyin(this, [this] {
        parkForReader();
        // Minimised together with the pinyin window, it comes back with its closing.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
    });
    pinyin->show();
    parkForReader();
}

void Tfrm_Main::markFontSize(QAction* item) {
    // The chosen size is checked and shown in bold, as a menu's default item.
    for (QAction* a : m_fontSizeItems) {
        // Exactly the chosen item ends up checked and bold, and every other item is cleared.
        a->setChecked(a == item);
        QFont f = a->font();
        f.setBold(a == item);
        a->setFont(f);
    }
}

void Tfrm_Main::N12Click(QAction* item) {
    markFontSize(item);
    // The next lesson test uses the new sizes.
    m_lesson.testFontSizes = testFontSizesForChoice(item->data().toInt());
    // tbtestClick restarts the test with the new sizes; choosing cancel keeps the current test,
    // and the new sizes apply afterwards.
    if (m_tbtest->isChecked() &&
        ui::askOkCancel(this, QStringLiteral("是否立即应用所选的试卷字体？"),
                        QStringLiteral("当前正在进行每课测验，是否将试卷字体改动马上进行应用？\r\r"
                                       "点击确定，将会应用本字体大小，但是会重新开始考试！\r\r"
                                       "点击取消，试卷字体会在本次测验后，自动调整。")))
        tbtestClick();
}

void Tfrm_Main::defaultGradeClick(int grade) {
    // The grade is saved first, and then only its menu item stays checked; a grade outside 1 to 6
    // leaves every item unchecked.
    m_store.setDefaultGrade(grade);
    for (int g = 1; g <= 6; ++g)
        m_gradeItems[size_t(g - 1)]->setChecked(g == grade);
}

} // namespace linvora
