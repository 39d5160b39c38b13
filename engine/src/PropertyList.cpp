// PropertyList: XML property lists through pugixml. Structure errors (a key without a value,
// an unknown element, an unreadable number) make the whole file malformed, like XML errors.
#include "eng/PropertyList.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <unordered_map>

#include <pugixml.hpp>

#include "eng/Assets.h"
#include "eng/FileStamp.h"
#include "eng/Log.h"

namespace eng {
namespace {

// Converts between XML property lists and Value trees. For reading, pugixml builds a document and
// parseNode walks its elements recursively; the first failure fills a ParseError and unwinds to
// parseLogged, which logs it and yields a null Value. Asset reads go through readRoot, which keeps
// parsed roots by full path and reuses one only while the file's stamp is unchanged. In the other
// direction writeNode builds the document that toXml turns into text and writeFile puts on disk.
constexpr int kMaxDepth = 512;  // deeper nesting is treated as malformed rather than risking the stack

struct ParseError {
    std::string what;
    ptrdiff_t offset = -1;
};

// Joins the direct text and CDATA children, since one value may be split among several:
// a<![CDATA[b]]>c reads as "abc".
std::string textOf(const pugi::xml_node& node) {
    std::string s;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
    return s;
}

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(blanks);
    // For "  42\n" b is 2 and e is 3, so the result is the two characters "42".
    return s.substr(b, e - b + 1);
}

pugi::xml_node nextElement(pugi::xml_node n) {
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

bool parseNode(const pugi::xml_node& node, Value& out, int depth, ParseError& err);

// Returns false so that a parser can record the error and leave in one statement.
bool fail(const pugi::xml_node& node, const std::string& what, ParseError& err) {
    err.what = what;
    err.offset = node.offset_debug();
    return false;
}

bool parseDict(const pugi::xml_node& node, Value& out, int depth, ParseError& err) {
    Dictionary dict;
    // Elements are taken in pairs: k is the key and v the element after it. Setting k to v at the
    // end of the body makes the loop step on to the next key.
    for (pugi::xml_node k = nextElement(node.first_child()); k; k = nextElement(k.next_sibling())) {
        if (std::string(k.name()) != "key") return fail(k, "expected <key>, found <" + std::string(k.name()) + ">", err);
        pugi::xml_node v = nextElement(k.next_sibling());
        if (!v) return fail(k, "key \"" + textOf(k) + "\" has no value", err);
        Value value;
        if (!parseNode(v, value, depth + 1, err)) return false;
        dict.set(textOf(k), std::move(value));
        k = v;
    }
    // Assigned only once the entries have all parsed, so a failure leaves out untouched.
    out = Value(std::move(dict));
    return true;
}

bool parseArray(const pugi::xml_node& node, Value& out, int depth, ParseError& err) {
    Value::Array array;
    for (pugi::xml_node c = nextElement(node.first_child()); c; c = nextElement(c.next_sibling())) {
        Value value;
        if (!parseNode(c, value, depth + 1, err)) return false;
        array.push_back(std::move(value));
    }
    out = Value(std::move(array));
    return true;
}

bool parseNode(const pugi::xml_node& node, Value& out, int depth, ParseError& err) {
    // The root is at depth 0, so depth 512 still parses and 513 fails. Both container parsers pass
    // depth + 1, which bounds the recursion.
    if (depth > kMaxDepth) return fail(node, "nested too deeply", err);
    const std::string name = node.name();
    if (name == "dict") return parseDict(node, out, depth, err);
    if (name == "array") return parseArray(node, out, depth, err);
    // Dates are kept as their text and not interpreted.
    if (name == "string" || name == "date") {
        out = Value(textOf(node));
        return true;
    }
    if (name == "data") {
        // The content is kept as text, without the line breaks and indentation it may be wrapped
        // in; it is not decoded.
        std::string s;
        for (char c : textOf(node))
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
        out = Value(std::move(s));
        return true;
    }
    if (name == "true" || name == "false") {
        out = Value(name == "true");
        return true;
    }
    if (name == "integer") {
        std::string t = trimmed(textOf(node));
        char* end = nullptr;
        // strtoll sets errno only on failure, so an old ERANGE must be cleared first. This is how
        // 9223372036854775808, one past the largest 64-bit value, is rejected.
        errno = 0;
        long long i = t.empty() ? 0 : std::strtoll(t.c_str(), &end, 10);
        // The empty test comes first because end is still null then. Trailing characters are an
        // error: "12px" stops at p, and "0x10" stops at x because the base is 10.
        if (t.empty() || *end != '\0' || errno == ERANGE) return fail(node, "bad integer \"" + t + "\"", err);
        out = Value(static_cast<int64_t>(i));
        return true;
    }
    if (name == "real") {
        std::string t = trimmed(textOf(node));
        char* end = nullptr;
        double d = t.empty() ? 0 : std::strtod(t.c_str(), &end);
        if (t.empty() || *end != '\0') return fail(node, "bad real \"" + t + "\"", err);
        out = Value(d);
        return true;
    }
    return fail(node, "unexpected <" + name + ">", err);
}

// The root value, or false with a description and offset of what went wrong.
bool parseText(const std::string& text, Value& out, ParseError& err) {
    pugi::xml_document doc;
    // The extra flag keeps whitespace that is an element's only content, so <string> </string>
    // reads as one space.
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        err.what = result.description();
        err.offset = result.offset;
        return false;
    }
    pugi::xml_node top = doc.document_element();
    if (!top) return fail(doc, "no root element", err);
    pugi::xml_node root = top;
    // The plist wrapper is optional: a document whose root is a bare <dict> or another value
    // element is parsed directly.
    if (std::string(top.name()) == "plist") {
        root = nextElement(top.first_child());
        if (!root) {
            out = Value();
            return true;  // an empty list
        }
        if (nextElement(root.next_sibling())) return fail(root.next_sibling(), "more than one root value", err);
    }
    return parseNode(root, out, 0, err);
}

// `asset`: the text is a file of the asset folder, named once however often it is read.
Value parseLogged(const std::string& text, const std::string& sourceName, bool asset = false) {
    Value v;
    ParseError err;
    if (!parseText(text, v, err)) {
        const std::string line = "malformed property list " + sourceName + " at offset " +
                                 std::to_string(err.offset) + ": " + err.what;
        if (asset) {
            // An asset may be read again and again, so its message goes through warnOnce, while
            // text given by a caller is reported on each parse.
            Assets::instance().warnOnce(line);
        } else {
            logWarning(line);
        }
        return Value();
    }
    return v;
}

std::optional<std::string> readAsset(const std::string& assetName) {
    std::optional<std::string> text = Assets::instance().read(assetName);
    if (!text) Assets::instance().warnOnce("missing property list " + assetName);
    return text;
}

void writeNode(pugi::xml_node parent, const Value& v) {
    switch (v.type()) {
        // Null has no element of its own here; it is written as an empty string element and so
        // reads back as a string.
        case Value::Type::Null: parent.append_child("string"); break;
        case Value::Type::Bool: parent.append_child(v.asBool() ? "true" : "false"); break;
        case Value::Type::Integer: parent.append_child("integer").text().set(v.asString().c_str()); break;
        case Value::Type::Real: parent.append_child("real").text().set(v.asString().c_str()); break;
        case Value::Type::String: parent.append_child("string").text().set(v.asString().c_str()); break;
        case Value::Type::Array: {
            pugi::xml_node a = parent.append_child("array");
            for (const Value& e : v.asArray()) writeNode(a, e);
            break;
        }
        case Value::Type::Dictionary: {
            pugi::xml_node d = parent.append_child("dict");
            for (const auto& e : v.asDictionary()) {
                // The key goes directly before its value, the pairing parseDict expects.
                d.append_child("key").text().set(e.first.c_str());
                writeNode(d, e.second);
            }
            break;
        }
    }
}

}  // namespace

Value PropertyList::parse(const std::string& text, const std::string& sourceName) {
    return parseLogged(text, sourceName);
}

Dictionary PropertyList::parseDictionary(const std::string& text, const std::string& sourceName) {
    Value v = parseLogged(text, sourceName);
    if (v.isDictionary()) return v.asDictionary();
    // Null is not reported here: either parseLogged has already logged the failure or the list was
    // empty.
    if (!v.isNull()) logWarning("property list " + sourceName + " holds " + Value::typeName(v.type()) + ", not a dictionary");
    return {};
}

namespace {

// What was parsed of one file, and which file it was.
struct CachedList {
    FileStamp stamp;
    Value root;
    int purgesUnread = 0;  // purgeUnused calls since it was last read
};

// A list that no screen read through this many screen changes is dropped: parsed lists are small,
// and the same few are read on every screen.
constexpr int kPurgesKept = 8;

std::unordered_map<std::string, CachedList>& listCache() {
    static std::unordered_map<std::string, CachedList> cache;  // by full path
    return cache;
}

// The parsed root of an asset (null when missing or malformed, logged as before): the kept one,
// or `uncached` when the file cannot be identified.
const Value& readRoot(const std::string& assetName, Value& uncached) {
    const std::string path = Assets::instance().fullPath(assetName);
    // The stamp is taken before the text is read. If the file changes in between, the kept stamp
    // is the older one, and the next read sees a mismatch and parses again.
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    if (stamp) {
        auto found = listCache().find(path);
        if (found != listCache().end() && found->second.stamp == *stamp) {
            found->second.purgesUnread = 0;
            return found->second.root;
        }
    }
    std::optional<std::string> text = readAsset(assetName);
    uncached = text ? parseLogged(*text, assetName, true) : Value();
    // Without a stamp or text nothing is kept, and the result lives in the caller's variable. A
    // malformed file does get kept, as null, so it is not parsed again until its stamp changes.
    if (!stamp || !text) return uncached;
    CachedList& kept = listCache()[path];
    kept = CachedList{*stamp, std::move(uncached)};
    // The reference points into the map. It survives the insertion of other lists but not a purge
    // or a reparse of this one, so callers copy what they need at once.
    return kept.root;
}

}  // namespace

void PropertyList::purgeCache() { listCache().clear(); }

void PropertyList::purgeUnused() {
    for (auto it = listCache().begin(); it != listCache().end();) {
        // The count is raised before the test: a list unread since its last use survives eight
        // calls and goes on the ninth. A read sets it back to 0.
        if (++it->second.purgesUnread > kPurgesKept) {
            // erase returns the following entry, so the iterator is advanced only in the other
            // branch.
            it = listCache().erase(it);
        } else {
            ++it;
        }
    }
}
size_t PropertyList::cachedFiles() { return listCache().size(); }

Value PropertyList::read(const std::string& assetName) {
    Value uncached;
    // Returns a copy, so the result does not depend on the cache entry or on the local variable
    // the reference may point to.
    return readRoot(assetName, uncached);
}

Dictionary PropertyList::readDictionary(const std::string& assetName) {
    // Must outlive v, which refers to it when the list was not cached.
    Value uncached;
    const Value& v = readRoot(assetName, uncached);
    if (v.isDictionary()) return v.asDictionary();
    if (!v.isNull())
        Assets::instance().warnOnce("property list " + assetName + " holds " + Value::typeName(v.type()) +
                                    ", not a dictionary");
    return {};
}

Value::Array PropertyList::readArray(const std::string& assetName) {
    Value uncached;
    const Value& v = readRoot(assetName, uncached);
    if (v.isArray()) return v.asArray();
    if (!v.isNull())
        Assets::instance().warnOnce("property list " + assetName + " holds " + Value::typeName(v.type()) +
                                    ", not an array");
    return {};
}

std::string PropertyList::toXml(const Value& root) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeNode(plist, root);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool PropertyList::writeFile(const Dictionary& root, const std::string& path) {
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    const std::string temp = path + ".tmp";
    std::string xml = toXml(root);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(xml.data(), 1, xml.size(), f) == xml.size();
    // fclose writes out what is still buffered, so a full disk may show only here; its failure
    // counts as a failed write.
    if (f && std::fclose(f) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        // Also reached when the rename fails, so the temporary file is not left behind. The target
        // is not opened at any point.
        std::remove(temp.c_str());
        logWarning("cannot write property list " + path);
    }
    return ok;
}

}  // namespace eng
