// English glosses for the translation boxes of the lesson reader: one sentence of
// each lesson and one of its words, written for the first two volumes.
#include "lesson_book.h"

namespace linvora::datagen {

namespace {

using Entry = std::pair<std::pair<int, int>, Gloss>;

// Builds one row of the table keyed by (volume, lesson position); the word and its translation
// default to empty, so a row like (1, 4) gives a gloss with a sentence only, and talkBlock then
// draws no word box for that lesson.
Entry entry(int volume, int lesson, const char* sentence, const char* translation,
            const char* word = "", const char* wordTranslation = "") {
    return {{volume, lesson},
            {QString::fromUtf8(sentence), QString::fromUtf8(translation), QString::fromUtf8(word),
             QString::fromUtf8(wordTranslation)}};
}

} // namespace

// Volumes 1 and 2 only; a sentence here must equal one line of the lesson text exactly, because
// talkBlock finds the sentence's index by comparing it with each text line, and when none matches
// it draws only the word.
const std::vector<Entry>& glossTable() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid; no two rows share a key, and a repeated key would be shadowed by the earlier row.
    static const std::vector<Entry> table{
        entry(1, 1, "日月山水火，字字像图画。",
              "Sun, moon, mountain, water, fire: every character looks like a picture.", "日出",
              "sunrise"),
        entry(1, 2, "人人爱劳动，手足都勤快。",
              "Everyone loves to work, and hands and feet are always busy.", "人口", "population"),
        entry(1, 3, "大大小小，多多少少，我都分得清。",
              "Big and small, many and few, I can tell them all apart.", "大小", "size"),
        entry(1, 4, "扁扁嘴巴ē ē ē，我们一起唱儿歌。",
              "A flat mouth says ē ē ē. Let's sing a nursery rhyme together."),
        entry(1, 5, "小鱼小鱼吐泡泡，一个五个数不清。",
              "Little fish blow bubbles, one, five, too many to count.", "一个",
              "one (of something)"),
        entry(1, 6, "八匹小马跑得快，爸爸妈妈笑哈哈。",
              "Eight little horses run fast, and Mum and Dad laugh.", "八个",
              "eight (of something)"),
        entry(1, 7, "小土坡，绿油油，他在坡上放小牛。",
              "On the little green hill he looks after a calf.", "泥土", "soil"),
        entry(1, 8, "哥哥渴了，喝口水；哥哥累了，歇一歇。",
              "Big brother is thirsty, so he drinks some water; he is tired, so he rests.", "哥哥",
              "elder brother"),
        entry(1, 9, "七只小鸡去西边，叽叽叽叽找虫子。",
              "Seven little chicks go west, cheeping as they look for bugs.", "七个",
              "seven (of something)"),
        entry(1, 10, "红掌拨清波。", "Red feet paddle the clear ripples.", "白鹅", "white goose"),
        entry(1, 11, "落在我的小伞上，嘀嗒嘀嗒唱起歌。",
              "Falling on my little umbrella, pitter-patter, they start to sing.", "下雨",
              "to rain"),
        entry(1, 12, "人来鸟不惊。", "People come near, yet the birds are not startled.", "远近",
              "far and near"),
        entry(1, 13, "我们一家人，天天笑哈哈。", "Our whole family laughs happily every day.",
              "家人", "family members"),
        entry(1, 14, "二月春风吹过来，大家数一数。",
              "The spring wind of February blows in. Let's all count together.", "二月",
              "February"),
        entry(1, 15, "爷爷在木房子里看报。", "Grandpa is reading the paper in the wooden house.",
              "现在", "now"),
        entry(1, 16, "好像在和风儿说悄悄话。", "It seems to be whispering to the wind.", "大风",
              "strong wind"),
        entry(1, 17, "背上书包去上学。", "I put on my school bag and go to school.", "早上",
              "morning"),
        entry(1, 18, "小树小树，你是我的好朋友！",
              "Little tree, little tree, you are my good friend!", "门口", "doorway"),
        entry(1, 19, "我和哥哥一起堆雪人。", "My brother and I build a snowman together.", "冬天",
              "winter"),
        entry(1, 20, "鱼戏莲叶南，鱼戏莲叶北。",
              "Fish play south of the lotus leaves, fish play north of the lotus leaves.", "江南",
              "south of the Yangtze River"),
        entry(1, 21, "大家一起说：“新年好！”", "Everyone says together: \"Happy New Year!\"",
              "新年", "New Year"),
        entry(1, 22, "它在洞里睡着啦。", "It is fast asleep in its hole.", "雪花", "snowflake"),
        entry(2, 1, "小朋友们到田野里放风筝。", "The children fly kites in the fields.", "春天",
              "spring"),
        entry(2, 2, "我们交个朋友吧！", "Let's be friends!", "名字", "name"),
        entry(2, 3, "低头思故乡。", "I lower my head and think of home.", "月光", "moonlight"),
        entry(2, 4, "花落知多少。", "Who knows how many flowers have fallen?", "夜里", "at night"),
        entry(2, 5, "窗外的小鸟也跟着唱起来。", "The little birds outside the window sing along.",
              "音乐", "music"),
        entry(2, 6, "呱呱呱地唱着歌。", "Singing croak, croak, croak.", "青蛙", "frog"),
        entry(2, 7, "飞在青云端。", "Flying high among the blue clouds.", "时候", "time, moment"),
        entry(2, 8, "我坐在爷爷身边，听得入了迷。", "I sit beside Grandpa, listening spellbound.",
              "晚上", "evening"),
        entry(2, 9, "妈妈夸我是个好孩子。", "Mum praises me and says I am a good child.", "做饭",
              "to cook"),
        entry(2, 10, "没有车子再通行。", "No more cars go through.", "过去", "to go across"),
        entry(2, 11, "我住在高高的楼房里。", "I live in a tall building.", "房子", "house"),
        entry(2, 12, "像一座美丽的彩色桥。", "Like a beautiful colourful bridge.", "黄色",
              "yellow"),
        entry(2, 13, "小熊高兴地说：“谢谢大家！”",
              "Little Bear says happily: \"Thank you, everyone!\"", "生日", "birthday"),
        entry(2, 14, "小亮说：“不用谢，我们是好朋友。”",
              "Xiaoliang says: \"You're welcome, we are good friends.\"", "上课",
              "to have a lesson"),
        entry(2, 15, "下课了，同学们在操场上跑步、跳绳。",
              "After class the pupils run and skip on the playground.", "学校", "school"),
        entry(2, 16, "小朋友，你猜到它是谁了吗？", "Children, have you guessed who it is?", "认真",
              "careful, serious"),
        entry(2, 17, "绿绿的小芽，好像在对我笑呢。", "The little green shoots seem to smile at me.",
              "种树", "to plant trees"),
    };
    return table;
}

// `position` counts lessons through the whole volume from 1, as layoutVolume increments it across
// units, not within one unit: the fourth lesson of volume 1 is (1, 4) wherever its unit starts.
Gloss lessonGloss(int volume, int position, const LessonSource& lesson) {
    // A linear scan that returns the first row whose key matches; with about forty rows this runs
    // once per lesson during layout.
    for (const Entry& e : glossTable())
        if (e.first == std::pair(volume, position))
            return e.second;
    // Later volumes: the lesson's last line and first word, glossed by the title.
    Gloss gloss;
    // A lesson without text leaves the sentence empty, so talkBlock finds no matching line and
    // shows at most the word.
    if (!lesson.text.empty()) {
        // The last line is taken as it stands, so talkBlock's comparison with the text lines
        // always succeeds and gives that sentence its timing index.
        gloss.sentence = lesson.text.back().text;
        // talkBlock passes this through afterAt before writing it into a region note, so a caption
        // holding braces or line breaks cannot open a header of its own.
        gloss.translation =
            QStringLiteral("A sentence from the lesson \"%1\".").arg(lesson.caption);
    }
    // soundWords keeps only words that pass isExampleWord and drops repeats in first-seen order,
    // so this is the same word that opens the 读一读 page.
    const QStringList words = soundWords(lesson);
    // With no such word the gloss's word stays empty; if the sentence is empty too, talkBlock
    // leaves out the whole 说一说 block.
    if (!words.isEmpty()) {
        gloss.word = words.front();
        gloss.wordTranslation =
            QStringLiteral("A word from the lesson \"%1\".").arg(lesson.caption);
    }
    // Any field may be empty here; talkBlock decides what to draw from which fields are filled.
    return gloss;
}

} // namespace linvora::datagen
