/*
 * Writes the layout as JSON Lines, one object for each item in item order, giving its level, name,
 * key, 1-based offset, length, OCCURS counts and counter, usage, picture, digits, scale, sign, the
 * item it redefines and its slack. LayoutJson takes each item's key from the flat names' member
 * list, which is indexed like the items, and ItemLine builds the line by appending members in a
 * fixed order.
 */
#include "records/layout_json.h"

#include "records/column_names.h"
#include "records/layout_table.h"
#include "records/value_text.h"

namespace tavrel::records {

namespace {

// Usages are named in lower case; a value outside the listed cases falls back to "text".
std::string_view UsageName(convert::Usage usage) {
    switch (usage) {
        case convert::Usage::kDisplay:
            return "display";
        case convert::Usage::kEdited:
            return "edited";
        case convert::Usage::kPacked:
            return "comp-3";
        case convert::Usage::kBinary:
            return "comp";
        case convert::Usage::kNativeBinary:
            return "comp-5";
        case convert::Usage::kFloat4:
            return "comp-1";
        case convert::Usage::kFloat8:
            return "comp-2";
        case convert::Usage::kText:
            return "text";
        case convert::Usage::kNational:
            return "national";
        case convert::Usage::kDbcs:
            return "dbcs";
    }
    return "text";
}

// Only display, edited, packed and the two binary usages count as numbers here, so floats, texts,
// national and DBCS fields get null digits, scale and sign.
bool IsNumber(convert::Usage usage) {
    return usage != convert::Usage::kText && usage != convert::Usage::kFloat4 &&
           usage != convert::Usage::kFloat8 && usage != convert::Usage::kNational &&
           usage != convert::Usage::kDbcs;
}

// Every key is written with a comma before it, so the first member, level, is written without Key.
void Key(std::string& out, std::string_view key) {
    out += ",\"";
    out += key;
    out += "\":";
}

void String(std::string& out, std::string_view text) {
    out += '"';
    AppendJsonText(out, text);
    out += '"';
}

// key: the item's key in the nested JSON Lines, or its name as a key when it is no member of
// one (a filler, the one record).
std::string ItemLine(const Layout& layout, const Item& item, const std::string& key) {
    std::string out = "{\"level\":" + std::to_string(item.level);
    Key(out, "name");
    String(out, item.name);
    Key(out, "key");
    // An empty key falls back to the item's name made into a key.
    String(out, key.empty() ? KeyName(item.name) : key);
    Key(out, "offset");
    // Offsets are shown 1-based: an item at byte 0 is written as 1.
    out += std::to_string(item.offset + 1);
    Key(out, "length");
    out += std::to_string(item.length);
    Key(out, "occurs");
    if (item.occurs) {
        out += "{\"min\":" + std::to_string(item.occursMin) +
               ",\"max\":" + std::to_string(item.occursMax) + ",\"depending_on\":";
        if (item.dependingOn != kNone) {
            String(out, layout.items[static_cast<std::size_t>(item.dependingOn)].name);
        } else {
            out += "null";
        }
        out += '}';
    } else {
        out += "null";
    }
    // A group's field is read but only used behind the elementary checks below.
    const convert::FieldSpec& field = item.field;
    Key(out, "usage");
    String(out, item.elementary ? UsageName(field.usage) : "group");
    Key(out, "picture");
    if (item.elementary) {
        String(out, FieldTypeText(field));
    } else {
        out += "null";
    }
    const bool number = item.elementary && IsNumber(field.usage);
    Key(out, "digits");
    out += number ? std::to_string(field.digits) : "null";
    Key(out, "scale");
    out += number ? std::to_string(field.scale) : "null";
    Key(out, "sign");
    // Sign is null for non-numbers and unsigned fields; otherwise its place and separation read,
    // for example, "leading separate" or "trailing".
    if (!number || !field.isSigned) {
        out += "null";
    } else {
        std::string sign = field.signPlace == convert::SignPlace::kLeading ? "leading" : "trailing";
        String(out, field.signSeparate ? sign + " separate" : sign);
    }
    Key(out, "redefines");
    if (item.redefines != kNone) {
        String(out, layout.items[static_cast<std::size_t>(item.redefines)].name);
    } else {
        out += "null";
    }
    Key(out, "slack_before");
    out += std::to_string(item.slackBefore);
    Key(out, "slack_after");
    out += std::to_string(item.slackAfter);
    out += "}\n";
    return out;
}

}  // namespace

std::string LayoutJson(const Layout& layout) {
    std::string out;
    const FlatNames names = MakeFlatNames(layout, false);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        out += ItemLine(layout, layout.items[i], names.member[i]);
    }
    return out;
}

}  // namespace tavrel::records
