// The pinyin window's 63 entries in list order, with what the data generator makes
// of each: the entry as shown and as its movie and sound files are named (with ɑ
// U+0251 and ɡ U+0261), its group, the tone forms its card shows and the syllables
// spoken for it.
#pragma once

#include <QString>

#include <vector>

namespace linvora {

struct PinyinEntry {
    QString entry;
    QString kind;
    QString shown;
    QString spoken;
};

const std::vector<PinyinEntry>& pinyinEntries();

} // namespace linvora
