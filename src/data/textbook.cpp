/*
 * Reads the textbook XML files with pugixml: character records, lesson and word lists, unit
 * character lists, lesson info and the table of contents. Record files keep one element per record
 * under the document element, with Base64 attribute values decoded through DecodeValue. The table
 * of contents holds plain text and is read recursively by readTocChildren. The readers pick
 * records in different ways: by a substring of the element name (walkLessonRecords), by its first
 * seven characters (ReadUnitChars), or by exact name (FindCharAttr, readLessonInfo). They report
 * failure in different ways: nullopt, " ", a status, an error string or a partly filled list.
 */
#include "data/textbook.h"

#include "data/char_record.h"
#include "data/text_codec.h"
#include "data/xml_file.h"

#include <cstring>

namespace linvora {

namespace {

// A missing attribute yields an empty string with *present set to false, so callers can tell it
// apart from an attribute that decodes to empty.
QString attributeText(const pugi::xml_node& node, const char* name, bool* present) {
    const pugi::xml_attribute attr = node.attribute(name);
    *present = bool(attr);
    return attr ? DecodeValue(QString::fromUtf8(attr.value())) : QString();
}

// Walks the records whose element name contains the key. Returns false when the
// document is empty (its file could not be read) or a selected record lacks the
// attribute.
template <typename OnRecord>
bool walkLessonRecords(const pugi::xml_document& doc, const QString& key, const QString& attribute,
                       OnRecord onRecord) {
    if (!doc.document_element())
        return false;
    const QByteArray keyUtf8 = key.toUtf8();
    const QByteArray attrUtf8 = attribute.toUtf8();
    // Only direct children of the document element are records. The name test is a substring
    // match, so key "lesson1" selects lesson101, lesson102 and so on. When a later record fails,
    // onRecord has already run for the earlier ones, so callers gather into local lists.
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() != pugi::node_element || !std::strstr(node.name(), keyUtf8.constData()))
            continue;
        bool present = false;
        const QString value = attributeText(node, attrUtf8.constData(), &present);
        if (!present)
            return false;
        onRecord(node, value);
    }
    return true;
}

// Table-of-contents text is not Base64 and is taken as written. A missing ImageIndex or
// SelectedIndex reads as "" and fails toInt. node.text is still set on failure so the error
// message can name the element.
bool readTocAttributes(const pugi::xml_node& element, TocNode& node, QString& error) {
    const pugi::xml_attribute text = element.attribute("text");
    bool imageOk = false;
    bool selectedOk = false;
    node.text = QString::fromUtf8(text.value());
    node.imageIndex =
        QString::fromUtf8(element.attribute("ImageIndex").value()).trimmed().toInt(&imageOk);
    node.selectedIndex =
        QString::fromUtf8(element.attribute("SelectedIndex").value()).trimmed().toInt(&selectedOk);
    if (text && imageOk && selectedOk)
        return true;
    error = QStringLiteral("element <%1> \"%2\" lacks text, ImageIndex or SelectedIndex")
                .arg(QString::fromUtf8(element.name()), node.text);
    return false;
}

// Volumes, units, groups and lessons: real tables of contents are four levels
// deep. Deeper elements are refused, so a hostile file cannot exhaust the stack.
constexpr int kMaxTocDepth = 8;

// Reads the element children of `element` into `out`, depth first, stopping at the
// first invalid element; what was read before it stays.
bool readTocChildren(const pugi::xml_node& element, std::vector<TocNode>& out, QString& error,
                     int depth) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Depth is checked before the element is read. The document element's children sit at
        // depth 0, so elements at depths 0 to 7 are kept and a child at depth 8 fails.
        if (depth >= kMaxTocDepth) {
            error = QStringLiteral("element <%1> is nested more than %2 levels deep")
                        .arg(QString::fromUtf8(child.name()))
                        .arg(kMaxTocDepth);
            return false;
        }
        TocNode node;
        if (!readTocAttributes(child, node, error))
            return false;
        const bool ok = readTocChildren(child, node.children, error, depth + 1);
        // The node is added even when its subtree failed, so whatever was read before the bad
        // element is kept with it.
        out.push_back(std::move(node));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// lessonKey(3, 5) gives "lesson305" and lessonKey(12, 5) gives "lesson1205".
QString lessonKey(int unitNo, int lessonNo) {
    return QStringLiteral("lesson%1%2").arg(unitNo).arg(twoDigits(lessonNo));
}

// The width is a minimum: 5 gives "05", while 123 stays "123".
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

RecordQuery charRecordQuery(const QString& key, const QString& character) {
    // The character is encoded because records store the Chinese attribute in Base64. A single
    // character stays far below 76 Base64 characters, so no CR LF enters the value.
    return {key, EncodeValue(character)};
}

QString FindCharAttr(const pugi::xml_document& doc, const RecordQuery& query,
                     const QString& attribute) {
    // " " rather than an empty string marks every failure, as the header states.
    const QString none = QStringLiteral(" ");
    const pugi::xml_node root = doc.document_element();
    if (!root)
        return none;
    // Both values are bound as variables, so no data can change what the query does.
    pugi::xpath_variable_set vars;
    vars.add("name", pugi::xpath_type_string);
    vars.add("value", pugi::xpath_type_string);
    vars.set("name", query.elementName.toUtf8().constData());
    vars.set("value", query.chineseValue.toUtf8().constData());
    // The query is evaluated from the document element, so only its direct children are searched,
    // by exact element name and exact stored value. evaluate_node returns the first match in
    // document order.
    static const char* const kQuery = "*[name() = $name and @Chinese = $value]";
    try {
        const pugi::xpath_query xq(kQuery, &vars);
        const pugi::xml_node node = xq.evaluate_node(root).node();
        if (!node)
            return none;
        const pugi::xml_attribute attr = node.attribute(attribute.toUtf8().constData());
        if (!attr)
            return none;
        return DecodeValue(QString::fromUtf8(attr.value()));
    } catch (const std::exception&) {
        return none;
    }
}

std::optional<QStringList> ReadLessonList(const QString& path, const QString& key,
                                          const QString& attribute, MasterLists& master) {
    pugi::xml_document doc;
    // The load result is not checked here. The document overload treats a document without a root
    // element as an unreadable file.
    loadXmlFile(path, doc);
    return ReadLessonList(doc, key, attribute, master);
}

std::optional<QStringList> ReadLessonList(const pugi::xml_document& doc, const QString& key,
                                          const QString& attribute, MasterLists& master) {
    QStringList result;
    MasterLists gathered;
    const bool ok = walkLessonRecords(
        doc, key, attribute, [&](const pugi::xml_node& node, const QString& value) {
            bool present = false;
            // Records marked "1" add their pinyin and character to the must-master lists. A
            // missing pinyin or character attribute adds an empty string, which keeps the two
            // lists index-aligned. Every selected record, marked or not, adds its value to result.
            if (attributeText(node, CharRecord::kMustWrite, &present) == u"1") {
                bool unused = false;
                gathered.pinyins.append(attributeText(node, CharRecord::kPinYin1, &unused));
                gathered.chars.append(attributeText(node, CharRecord::kChinese, &unused));
            }
            result.append(value);
        });
    if (!ok)
        return std::nullopt;
    // Assigned only after the whole walk has succeeded, so a failure leaves the caller's lists
    // untouched.
    master = std::move(gathered);
    return result;
}

std::optional<QStringList> ReadWordList(const QString& path, const QString& key,
                                        const QString& attribute) {
    pugi::xml_document doc;
    loadXmlFile(path, doc);
    QStringList result;
    const bool ok =
        walkLessonRecords(doc, key, attribute, [&](const pugi::xml_node&, const QString& value) {
            result.append(value);
        });
    if (!ok)
        return std::nullopt;
    return result;
}

int ReadUnitChars(const QString& path, const QString& unitFilter, UnitCharMode mode,
                  const QString& firstAttribute, const QString& secondAttribute, QStringList& first,
                  QStringList& second) {
    first.clear();
    second.clear();
    pugi::xml_document doc;
    if (!loadXmlFile(path, doc))
        return 0;
    const QByteArray firstName = firstAttribute.toUtf8();
    const QByteArray secondName = secondAttribute.toUtf8();
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() != pugi::node_element)
            continue;
        // The unit key is the first seven characters of the element name: "lesson305" becomes
        // "lesson3", which the filter "lesson1,lesson3," contains.
        const QString unitKey = QString::fromUtf8(node.name()).left(7);
        if (!unitFilter.contains(unitKey))
            continue;
        if (mode != UnitCharMode::All) {
            bool present = false;
            const QString mark = attributeText(node, CharRecord::kMustWrite, &present);
            // In the filtered modes, a record without a mark ends the whole read and keeps what
            // was gathered. A mark other than the wanted "1" or "0" only skips that record.
            if (!present)
                break;
            const QString wanted =
                mode == UnitCharMode::MustWrite ? QStringLiteral("1") : QStringLiteral("0");
            if (mark != wanted)
                continue;
        }
        bool firstPresent = false;
        bool secondPresent = false;
        const QString a = attributeText(node, firstName.constData(), &firstPresent);
        const QString b = attributeText(node, secondName.constData(), &secondPresent);
        // Stops rather than skipping, so the two lists always stay the same length.
        if (!firstPresent || !secondPresent)
            break;
        first.append(a);
        second.append(b);
    }
    return int(first.size());
}

TableOfContents readTableOfContents(const QString& path) {
    TableOfContents toc;
    pugi::xml_document doc;
    // The tree is read only when the file loads. The error string is also handed to the loader,
    // and roots stay empty when loading fails.
    if (loadXmlFile(path, doc, &toc.error))
        readTocChildren(doc.document_element(), toc.roots, toc.error, 0);
    return toc;
}

InfoStatus readLessonInfo(const QString& path, const QString& elementName, QString& text) {
    pugi::xml_document doc;
    if (!loadXmlFile(path, doc))
        return InfoStatus::FileError;
    const QByteArray name = elementName.toUtf8();
    for (pugi::xml_node node : doc.document_element().children()) {
        if (node.type() == pugi::node_element && name == node.name()) {
            // A record without LessonInfo still counts as Found, with empty text, because
            // DecodeValue returns empty input as it is.
            text = DecodeValue(QString::fromUtf8(node.attribute("LessonInfo").value()));
            return InfoStatus::Found;
        }
    }
    return InfoStatus::NoRecord;
}

} // namespace linvora
