// XML property lists: reading asset files into Values (keys kept in file order) and writing
// dictionaries back. Depends on Value, Dictionary, Assets, Log and pugixml.
// Bad input never throws: a missing or malformed file gives an empty result and one log line.
#pragma once

#include <string>

#include "eng/Dictionary.h"
#include "eng/Value.h"

namespace eng {

class PropertyList {
public:
    // The root dictionary of an asset; empty (with one log line) when the file is missing,
    // malformed or its root is not a dictionary.
    static Dictionary readDictionary(const std::string& assetName);
    // The root array of an asset; empty (with one log line) when missing, malformed or not an array.
    static Value::Array readArray(const std::string& assetName);
    // The root value of an asset; null (with one log line) when missing or malformed.
    static Value read(const std::string& assetName);
    // The three readers keep what they parsed of each file and parse it again only when the file
    // changed (its size, modification time or the file itself): screens read the same lists at
    // every turn. Screens forget them with their pictures.
    static void purgeCache();
    // Forgets the lists not read through the last eight calls (one a screen change): what every
    // screen reads (the figure's clothes, positions and frames) stays across screen changes.
    static void purgeUnused();
    static size_t cachedFiles();

    // Parses property-list text; `sourceName` names it in log lines. Null when malformed.
    static Value parse(const std::string& text, const std::string& sourceName = "property list text");
    static Dictionary parseDictionary(const std::string& text,
                                      const std::string& sourceName = "property list text");

    // XML text of a whole property list with `root` as its root element.
    static std::string toXml(const Value& root);
    static std::string toXml(const Dictionary& root) { return toXml(Value(root)); }
    // Writes the XML to a file on disk (not through the asset paths); false with one log line on failure.
    static bool writeFile(const Dictionary& root, const std::string& path);
};

}  // namespace eng
