/*
 * Builds the XML bytes of textbook files in the form the readers in textbook.cpp expect. Records
 * files store every attribute value through EncodeValue; table-of-contents files hold plain text
 * and numeric indexes. Both kinds start with an XML declaration and end in serialize, which saves
 * the pugixml document to memory as UTF-8 indented by two spaces.
 */
#include "data/textbook_writer.h"

#include "data/text_codec.h"

#include <sstream>

namespace linvora {

namespace {

QByteArray serialize(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

void appendToc(pugi::xml_node parent, const TocNode& node, int level) {
    // The element names only mark the level, since the reader goes by attributes and nesting.
    // Nodes below the fourth level are clamped to "lesson".
    static const char* const kNames[] = {"edition", "book", "unit", "lesson"};
    pugi::xml_node element = parent.append_child(kNames[std::min(level, 3)]);
    // The text is written plain, matching readTocAttributes, which does not decode it.
    element.append_attribute("text").set_value(node.text.toUtf8().constData());
    element.append_attribute("ImageIndex").set_value(node.imageIndex);
    element.append_attribute("SelectedIndex").set_value(node.selectedIndex);
    for (const TocNode& child : node.children)
        appendToc(element, child, level + 1);
}

} // namespace

TextbookRecord textbookRecord(const CharRecord& r) {
    const auto name = [](const char* attribute) { return QString::fromLatin1(attribute); };
    // The attributes appear in this vector order, and recordsXml writes them in the same order.
    return {r.key,
            {{name(CharRecord::kChinese), r.chinese},
             {name(CharRecord::kPinYin1), r.pinyin1},
             {name(CharRecord::kPinYin2), r.pinyin2},
             {name(CharRecord::kPinYin3), r.pinyin3},
             {name(CharRecord::kZuCi1), r.zuci1},
             {name(CharRecord::kZuCi2), r.zuci2},
             {name(CharRecord::kZuCi3), r.zuci3},
             {name(CharRecord::kZaoJu), r.zaoju},
             {name(CharRecord::kMustWrite), r.mustWrite}}};
}

QByteArray recordsXml(const std::vector<TextbookRecord>& records) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = doc.append_child("root");
    for (const TextbookRecord& record : records) {
        pugi::xml_node node = root.append_child(record.element.toUtf8().constData());
        // Values of 57 bytes or more get CR LF inside the attribute from EncodeValue. DecodeValue
        // skips characters outside the Base64 alphabet, so reading them back is unaffected.
        for (const auto& [name, value] : record.values)
            node.append_attribute(name.toUtf8().constData())
                .set_value(EncodeValue(value).toUtf8().constData());
    }
    return serialize(doc);
}

QByteArray tocXml(const std::vector<TocNode>& roots) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = doc.append_child("tree");
    for (const TocNode& node : roots)
        appendToc(root, node, 0);
    return serialize(doc);
}

} // namespace linvora
