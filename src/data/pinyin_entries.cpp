#include "data/pinyin_entries.h"

namespace linvora {

// The 63 entries are built on the first call and kept for the program's life, so callers may hold
// the returned reference. The entry text is the file name stem, with ɑ and ɡ as in the data; shown
// is what the card prints and spoken what is read aloud, which differ for entries written with
// their spelling rules. For "ui" the card shows "uī uí uǐ uì" while "wēi wéi wěi wèi" is spoken,
// and for "onɡ" the card's forms are spoken as "hōng hóng hǒng hòng".
const std::vector<PinyinEntry>& pinyinEntries() {
    // A function-local static initialised by a lambda is built once, even when the first calls
    // come from several threads at the same time.
    static const std::vector<PinyinEntry> entries = [] {
        // Each group label is built once and shared by all its entries; "er" alone has its own
        // group text, written inline.
        const QString single = QStringLiteral("单韵母");
        const QString initial = QStringLiteral("声母");
        const QString compound = QStringLiteral("复韵母");
        const QString front = QStringLiteral("前鼻韵母");
        const QString back = QStringLiteral("后鼻韵母");
        const QString whole = QStringLiteral("整体认读音节");
        // The tone forms are UTF-8 literals, one per tone and separated by spaces; an initial or
        // "ri" has just one form.
        const auto tones = [](const char* t) { return QString::fromUtf8(t); };
        // List order is the order of the pinyin window, so an index into this vector is a position
        // there.
        return std::vector<PinyinEntry>{
            {"ɑ", single, tones("ā á ǎ à"), tones("ā á ǎ à")},
            {"o", single, tones("ō ó ǒ ò"), tones("ō ó ǒ ò")},
            {"e", single, tones("ē é ě è"), tones("ē é ě è")},
            {"i", single, tones("ī í ǐ ì"), tones("ī í ǐ ì")},
            {"u", single, tones("ū ú ǔ ù"), tones("ū ú ǔ ù")},
            {"ü", single, tones("ǖ ǘ ǚ ǜ"), tones("ǖ ǘ ǚ ǜ")},
            {"y", initial, tones("yī"), tones("yī")},
            {"w", initial, tones("wū"), tones("wū")},
            {"b", initial, tones("bō"), tones("bō")},
            {"p", initial, tones("pō"), tones("pō")},
            {"m", initial, tones("mō"), tones("mō")},
            {"f", initial, tones("fó"), tones("fó")},
            {"d", initial, tones("dé"), tones("dé")},
            {"t", initial, tones("tè"), tones("tè")},
            {"n", initial, tones("nè"), tones("nè")},
            {"l", initial, tones("lè"), tones("lè")},
            {"ɡ", initial, tones("gē"), tones("gē")},
            {"k", initial, tones("kē"), tones("kē")},
            {"h", initial, tones("hē"), tones("hē")},
            {"j", initial, tones("jī"), tones("jī")},
            {"q", initial, tones("qī"), tones("qī")},
            {"x", initial, tones("xī"), tones("xī")},
            {"z", initial, tones("zī"), tones("zī")},
            {"c", initial, tones("cī"), tones("cī")},
            {"s", initial, tones("sī"), tones("sī")},
            {"zh", initial, tones("zhī"), tones("zhī")},
            {"ch", initial, tones("chī"), tones("chī")},
            {"sh", initial, tones("shī"), tones("shī")},
            {"r", initial, tones("rì"), tones("rì")},
            {"ɑi", compound, tones("āi ái ǎi ài"), tones("āi ái ǎi ài")},
            {"ei", compound, tones("ēi éi ěi èi"), tones("ēi éi ěi èi")},
            {"ui", compound, tones("uī uí uǐ uì"), tones("wēi wéi wěi wèi")},
            {"ɑo", compound, tones("āo áo ǎo ào"), tones("āo áo ǎo ào")},
            {"ou", compound, tones("ōu óu ǒu òu"), tones("ōu óu ǒu òu")},
            {"iu", compound, tones("iū iú iǔ iù"), tones("yōu yóu yǒu yòu")},
            {"ie", compound, tones("iē ié iě iè"), tones("yē yé yě yè")},
            {"üe", compound, tones("üē üé üě üè"), tones("yuē yué yuě yuè")},
            {"er", QStringLiteral("特殊韵母"), tones("ēr ér ěr èr"), tones("ēr ér ěr èr")},
            {"ɑn", front, tones("ān án ǎn àn"), tones("ān án ǎn àn")},
            {"en", front, tones("ēn én ěn èn"), tones("ēn én ěn èn")},
            {"in", front, tones("īn ín ǐn ìn"), tones("yīn yín yǐn yìn")},
            {"un", front, tones("ūn ún ǔn ùn"), tones("wēn wén wěn wèn")},
            {"ün", front, tones("ǖn ǘn ǚn ǜn"), tones("yūn yún yǔn yùn")},
            {"ɑnɡ", back, tones("āng áng ǎng àng"), tones("āng áng ǎng àng")},
            {"enɡ", back, tones("ēng éng ěng èng"), tones("ēng éng ěng èng")},
            {"inɡ", back, tones("īng íng ǐng ìng"), tones("yīng yíng yǐng yìng")},
            {"onɡ", back, tones("ōng óng ǒng òng"), tones("hōng hóng hǒng hòng")},
            {"zhi", whole, tones("zhī zhí zhǐ zhì"), tones("zhī zhí zhǐ zhì")},
            {"chi", whole, tones("chī chí chǐ chì"), tones("chī chí chǐ chì")},
            {"shi", whole, tones("shī shí shǐ shì"), tones("shī shí shǐ shì")},
            {"ri", whole, tones("rì"), tones("rì")},
            {"zi", whole, tones("zī zí zǐ zì"), tones("zī zí zǐ zì")},
            {"ci", whole, tones("cī cí cǐ cì"), tones("cī cí cǐ cì")},
            {"si", whole, tones("sī sí sǐ sì"), tones("sī sí sǐ sì")},
            {"yi", whole, tones("yī yí yǐ yì"), tones("yī yí yǐ yì")},
            {"wu", whole, tones("wū wú wǔ wù"), tones("wū wú wǔ wù")},
            {"yu", whole, tones("yū yú yǔ yù"), tones("yū yú yǔ yù")},
            {"ye", whole, tones("yē yé yě yè"), tones("yē yé yě yè")},
            {"yue", whole, tones("yuē yué yuě yuè"), tones("yuē yué yuě yuè")},
            {"yuɑn", whole, tones("yuān yuán yuǎn yuàn"), tones("yuān yuán yuǎn yuàn")},
            {"yin", whole, tones("yīn yín yǐn yìn"), tones("yīn yín yǐn yìn")},
            {"yun", whole, tones("yūn yún yǔn yùn"), tones("yūn yún yǔn yùn")},
            {"yinɡ", whole, tones("yīng yíng yǐng yìng"), tones("yīng yíng yǐng yìng")},
        };
    }();
    // Every call returns the same vector.
    return entries;
}

} // namespace linvora
