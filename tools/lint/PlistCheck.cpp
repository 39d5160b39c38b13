// PlistCheck: each list is read through the folder's index; faults point at the line of the key
// or text concerned (0 when the list as a whole is at fault).
#include "PlistCheck.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "ActivityScenes.h"
#include "Player.h"
#include "ScriptCheck.h"
#include "eng/ImageInfo.h"

namespace lint {

namespace {

// The size test comes first because the subtraction is unsigned: for a text shorter than the
// ending it would wrap round to a huge position, and compare would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The slash is kept so that a file name can be appended directly: "headdress/HeadDress.plist"
// gives "headdress/", and a name without a folder gives "".
std::string folderOf(const std::string& name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Works on its own copy and fills the first "%s" alone: "food_%s.png" with "12" gives
// "food_12.png". A pattern without "%s" comes back unchanged.
std::string replaced(std::string pattern, const std::string& value) {
    size_t at = pattern.find("%s");
    if (at != std::string::npos) pattern.replace(at, 2, value);
    return pattern;
}

}  // namespace

// Gives the root of a list that must be a dictionary, or null when there is none. Callers just
// stop on null, as the reason is reported here or, for an unreadable list, by checkAll. The
// pointer leads into the index's own data and must not be deleted.
const eng::Dictionary* PlistCheck::dictionaryOf(const std::string& file) {
    const eng::Value* root = c_.assets.plist(file);
    if (!root) {
        // A null root can mean an absent list or an unreadable one. The unreadable ones get their
        // fault at the start of checkAll, so reporting them here would give a second, wrong
        // reason.
        if (!c_.assets.malformedPlists().count(file)) c_.fault(file, 0, "missing");
        return nullptr;
    }
    if (!root->isDictionary()) {
        c_.fault(file, 0, "root is not a dictionary");
        return nullptr;
    }
    return &root->asDictionary();
}

// Searches the text of the list for the whole key element, so key "1" does not match inside
// "<key>12</key>".
int PlistCheck::lineOfKey(const std::string& file, const std::string& key) const {
    return c_.assets.lineOf(file, "<key>" + key + "</key>");
}

// The brackets on both sides make the whole text match: "12" is not found in ">112<".
int PlistCheck::lineOfString(const std::string& file, const std::string& text) const {
    return c_.assets.lineOf(file, ">" + text + "<");
}

// Reports and carries on, so one entry can collect faults for several pictures.
void PlistCheck::needPicture(const std::string& file, int row, const std::string& picture, const std::string& what) {
    if (!c_.assets.hasPicture(picture)) c_.fault(file, row, what + " picture " + picture + " does not exist");
}

// Fills clothesNumbers, which checkHeadDress compares against, so this must run before checkAll;
// otherwise every head-dress number would be reported as unknown. It needs rewardIds to be filled
// already.
void PlistCheck::checkClothes() {
    // The default dress is entered by hand because the loop below refuses numbers that are not
    // positive.
    c_.clothesNumbers.insert("0");
    needPicture("Clothes_out.plist", 0, "cloth/clothicon_0.png", "default dress icon");
    for (const char* file : {"Clothes.plist", "Clothes_out.plist"}) {
        const eng::Dictionary* root = dictionaryOf(file);
        if (!root) continue;
        for (int group = 1; group <= 3; ++group) {
            std::string key = "clothes_" + std::to_string(group);
            const eng::Value* list = root->find(key);
            if (!list || !list->isDictionary()) {
                // Clothes.plist must have all three groups, while Clothes_out.plist may leave some
                // out without a fault.
                if (std::string(file) == "Clothes.plist") c_.fault(file, 0, "has no \"" + key + "\" dictionary");
                continue;
            }
            for (const auto& entry : list->asDictionary()) {
                int row = lineOfKey(file, entry.first);
                int number = 0, reward = 0;
                // Without a usable number neither the set nor the picture names below make sense,
                // so the entry is dropped after one fault.
                if (!ScriptCheck::readInt(entry.first, number) || number <= 0) {
                    c_.fault(file, row, "clothes number \"" + entry.first + "\" is not a positive number");
                    continue;
                }
                // Entered before the reward is looked at, so a wrong reward does not also make the
                // head-dress of these clothes look unknown.
                c_.clothesNumbers.insert(entry.first);
                if (!ScriptCheck::readInt(entry.second.asString(), reward) || !c_.rewardIds.count(reward)) {
                    // The lower limit is tested just for rewards that have a row, so one entry
                    // gets one reward fault at most. Reward 431 is reported here and 432 passes;
                    // 431 is the last one the appliances may use.
                    c_.fault(file, row, "clothes " + entry.first + " names reward \"" + entry.second.asString() +
                                            "\", which has no row in csv/reward.csv");
                } else if (reward < 432) {
                    c_.fault(file, row, "clothes " + entry.first + " names reward " + std::to_string(reward) +
                                            ", below the clothes rewards (432 on)");
                }
                // Clothes number 5 needs both "cloth/cloth_5.png" and "cloth/clothicon_5.png".
                // They are looked for even when the reward was wrong.
                needPicture(file, row, "cloth/cloth_" + entry.first + ".png", "clothes");
                needPicture(file, row, "cloth/clothicon_" + entry.first + ".png", "clothes icon");
            }
        }
    }
}

// Runs after checkClothes, whose numbers the head-dress check needs. Each step stops by itself
// when its list is absent, so one missing list does not keep the others from being checked.
void PlistCheck::checkAll() {
    // Must stay in: the later checks keep silent about unreadable lists because they count on this
    // fault.
    for (const std::string& name : c_.assets.malformedPlists()) c_.fault(name, 0, "is not a readable property list");
    checkNamedFiles();
    checkFramesLists();
    // The two catalogues share the reward numbers without overlap: food has 1 to 412 and
    // appliances 413 to 431. The clothes begin at 432, so a change to one limit concerns its
    // neighbour too.
    checkCatalogue("Food.plist", "food_%s.png", 1, 412);
    checkCatalogue("Appliance.plist", "thing_%s.png", 413, 431);
    checkHeadDress();
    checkMysticalStore();
    checkClassList();
    checkEventTables();
    checkActivityScenes(ActivityScenes::kTableName);
    // The closings are optional: an item without a pool of them closes with its EndEvent scene.
    const std::string closings = ActivityScenes::kClosingTableName;
    // The call is left out when the list is absent, because dictionaryOf would report it as
    // missing.
    if (c_.assets.plist(closings) || c_.assets.malformedPlists().count(closings)) checkActivityScenes(closings);
    // So are the outing's: a prompt or a stroll without a pool plays its one fixed scene.
    const std::string outings = ActivityScenes::kOutingTableName;
    // The flag makes the keys prompt names instead of schedule item numbers.
    if (c_.assets.plist(outings) || c_.assets.malformedPlists().count(outings)) checkActivityScenes(outings, true);
    checkAlbumLists();
    checkAnimations();
    checkEventLayout();
    checkWardrobe();
    checkAttributeNames();
    // For these lists just the presence is tested here; an unreadable one already has its fault.
    for (const char* file : {"LockClasses.plist", "emotePosition.plist", "endname.plist", "charactername.plist",
                             "classname.plist"})
        if (!c_.assets.plist(file) && !c_.assets.malformedPlists().count(file)) c_.fault(file, 0, "missing");
}

// Any text in a list that ends like a picture, a list or a sound names a file the game will load.
void PlistCheck::checkNamedFiles() {
    for (const std::string& file : c_.assets.files()) {
        const eng::Value* root = c_.assets.plist(file);
        // Frames lists are left to checkFramesLists, which looks for their picture by the engine's
        // own rules, for example beside the list.
        if (!root || c_.assets.framesOf(file)) continue;
        // A std::function rather than plain auto, because the lambda calls itself by name for the
        // values nested in arrays and dictionaries.
        std::function<void(const eng::Value&)> walk = [&](const eng::Value& v) {
            if (v.isArray()) {
                for (const eng::Value& item : v.asArray()) walk(item);
            } else if (v.isDictionary()) {
                for (const auto& entry : v.asDictionary()) walk(entry.second);
            } else if (v.isString()) {
                const std::string& s = v.asString();
                if (endsWith(s, ".png") || endsWith(s, ".jpg")) {
                    // The whole text is taken as the file name, so a name given here must include
                    // its folder if it has one.
                    needPicture(file, lineOfString(file, s), s, "named");
                } else if ((endsWith(s, ".plist") || endsWith(s, ".ogg")) && !c_.assets.hasFile(s)) {
                    c_.fault(file, lineOfString(file, s), "named file " + s + " does not exist");
                }
            }
        };
        walk(*root);
    }
    // Every picture file must be what its name says, or no backend can load it.
    for (const std::string& file : c_.assets.files()) {
        // The ending decides which format is expected, and the format found in the file must
        // agree: a JPEG saved as ".png" is reported although it could be read as a picture.
        bool png = endsWith(file, ".png"), jpeg = endsWith(file, ".jpg");
        if (!png && !jpeg) continue;
        eng::ImageInfo info;
        if (!eng::ImageInfo::readFile(c_.assets.fullPath(file), info) ||
            info.format != (png ? eng::ImageInfo::Format::Png : eng::ImageInfo::Format::Jpeg))
            c_.fault(file, 0, png ? "is not a PNG picture" : "is not a JPEG picture");
    }
}

// Finds the picture behind each frames list and tests that the frames fit inside its real size,
// read from the picture file.
void PlistCheck::checkFramesLists() {
    for (const std::string& file : c_.assets.framesLists()) {
        // Used without a null test, so this relies on framesLists() naming readable dictionaries
        // and nothing else.
        const eng::Dictionary& root = c_.assets.plist(file)->asDictionary();
        // The picture, found as the engine finds it: "texture", the metadata's name, else the list's name.
        std::string picture = root.get("texture").asString();
        if (picture.empty()) picture = root.get("metadata").asDictionary().get("textureFileName").asString();
        if (picture.empty()) {
            // The 6 is the length of ".plist": "animation1.plist" gives "animation1.png". The
            // folder is still part of the name, so it needs no further search.
            picture = file.substr(0, file.size() - 6) + ".png";
        } else if (picture.find('/') == std::string::npos && c_.assets.hasFile(folderOf(file) + picture)) {
            // A bare name is first looked for beside the list; if it is not there, it stays as
            // written and is looked for from the top folder. A name that has a slash is taken as
            // it is.
            picture = folderOf(file) + picture;
        }
        eng::ImageInfo info;
        if (!c_.assets.hasFile(picture)) {
            c_.fault(file, 0, "picture " + picture + " of the frames does not exist");
            // Without the picture there is no size to hold the frames against.
            continue;
        }
        if (!eng::ImageInfo::readFile(c_.assets.fullPath(picture), info)) continue;  // reported with the file
        for (const auto& entry : root.get("frames").asDictionary()) {
            const eng::Dictionary& d = entry.second.asDictionary();
            const eng::Value *x = d.find("x"), *y = d.find("y"), *w = d.find("w"), *h = d.find("h");
            if (!x || !y || !w || !h) continue;  // rectangle texts are the engine's to judge
            // A frame may touch the edge but not cross it: in a picture 100 wide, x 90 with w 10
            // passes and w 11 is reported. An empty width or height is a fault as well.
            if (x->asDouble() < 0 || y->asDouble() < 0 || w->asDouble() <= 0 || h->asDouble() <= 0 ||
                x->asDouble() + w->asDouble() > info.width || y->asDouble() + h->asDouble() > info.height)
                c_.fault(file, lineOfKey(file, entry.first), "frame " + entry.first + " lies outside " + picture);
        }
    }
}

// Each key is an article number that completes the picture name, and its value is the reward the
// article gives. Both limits of the reward range are included.
void PlistCheck::checkCatalogue(const std::string& file, const std::string& picturePattern, int lowReward,
                                int highReward) {
    const eng::Dictionary* root = dictionaryOf(file);
    if (!root) return;
    for (const auto& entry : *root) {
        int row = lineOfKey(file, entry.first);
        int reward = 0;
        if (!ScriptCheck::readInt(entry.second.asString(), reward) || !c_.rewardIds.count(reward)) {
            // A reward without a row is reported once and not held against the range too. In
            // Food.plist, reward 413 with a row gets the range fault instead.
            c_.fault(file, row, "article " + entry.first + " names reward \"" + entry.second.asString() +
                                    "\", which has no row in csv/reward.csv");
        } else if (reward < lowReward || reward > highReward) {
            c_.fault(file, row, "article " + entry.first + " names reward " + std::to_string(reward) + ", outside " +
                                    std::to_string(lowReward) + " to " + std::to_string(highReward));
        }
        // Tested whatever the reward was, so both mistakes of an article show in one run.
        needPicture(file, row, replaced(picturePattern, entry.first), "article");
    }
}

// The root is an array here, so dictionaryOf cannot be used and its missing and unreadable cases
// are repeated.
void PlistCheck::checkHeadDress() {
    const std::string file = "headdress/HeadDress.plist";
    const eng::Value* root = c_.assets.plist(file);
    if (!root) {
        if (!c_.assets.malformedPlists().count(file)) c_.fault(file, 0, "missing");
        return;
    }
    if (!root->isArray()) {
        c_.fault(file, 0, "root is not an array");
        return;
    }
    for (const eng::Value& item : root->asArray()) {
        std::string number = item.asString();
        int row = lineOfString(file, number);
        // The numbers are compared as texts, as checkClothes stored them, with "0" among them.
        if (!c_.clothesNumbers.count(number))
            c_.fault(file, row, "clothes number \"" + number + "\" is in no clothes list");
        needPicture(file, row, "headdress/headdress_" + number + ".png", "head-dress");
    }
}

void PlistCheck::checkMysticalStore() {
    const std::string file = "mstore.plist";
    const eng::Dictionary* root = dictionaryOf(file);
    if (!root) return;
    const eng::Value* things = root->find("things");
    // An empty dictionary counts as a fault too, not as a store without goods.
    if (!things || !things->isDictionary() || things->asDictionary().empty()) {
        c_.fault(file, 0, "has no \"things\" dictionary of goods");
        return;
    }
    for (const auto& entry : things->asDictionary()) {
        int row = lineOfKey(file, entry.first);
        int reward = 0;
        // Unlike the catalogues, the goods may name any reward that has a row; there is no range
        // here.
        if (!ScriptCheck::readInt(entry.second.asString(), reward) || !c_.rewardIds.count(reward))
            c_.fault(file, row, "goods " + entry.first + " names reward \"" + entry.second.asString() +
                                    "\", which has no row in csv/reward.csv");
        needPicture(file, row, "Mthing_" + entry.first + ".png", "goods");
    }
}

// Works in two passes: first every entry by itself, then the path each schedule item takes through
// the entries as its level rises.
void PlistCheck::checkClassList() {
    const std::string file = "Class.plist";
    const eng::Dictionary* root = dictionaryOf(file);
    if (!root) return;
    std::set<int> activities;
    for (const auto& entry : *root) {
        int row = lineOfKey(file, entry.first);
        int key = 0, activity = 0;
        if (!ScriptCheck::readInt(entry.first, key) || key <= 0)
            c_.fault(file, row, "item key \"" + entry.first + "\" is not a positive number");
        // An entry that fails here is not added to the set, so it cannot count as the way to the
        // outing or the vacation below.
        if (!ScriptCheck::readInt(entry.second.asString(), activity) || !c_.rewardIds.count(activity)) {
            c_.fault(file, row, "item " + entry.first + " names activity \"" + entry.second.asString() +
                                    "\", which has no row in csv/reward.csv");
            continue;
        }
        activities.insert(activity);
    }
    for (int needed : {207, 332})
        if (!activities.count(needed))
            c_.fault(file, 0, "no item leads to activity " + std::to_string(needed) +
                                  (needed == 207 ? " (the outing)" : " (the vacation)"));
    // Walk each item's levels as the end of a period raises them: every level reads the entry of
    // (item key + level - 1), which must exist and must not be another item's entry.
    const std::set<int> items(scheduleItems().begin(), scheduleItems().end());
    // The items come from scheduleItems and not from the list, so an item that the list lacks
    // altogether is reported too, at level 1.
    for (int key : scheduleItems()) {
        std::set<int> levels;
        // The walk ends when a level comes up a second time, which is how the limits below stop
        // it; 25 ends a walk that no limit holds. Item 5 with activities from 11 to 74 reads
        // entries 5, 6, 7 and 8, then 5 is cut back to 4, which was already seen.
        for (int level = 1; levels.insert(level).second && level <= 25;) {
            std::string entry = std::to_string(key + level - 1);
            int activity = 0;
            // Level 1 is left out because there the entry is the item's own. Item 30 reaching
            // level 3 would read entry 32, which belongs to another item.
            if (level > 1 && items.count(key + level - 1)) {
                c_.fault(file, 0, "item " + std::to_string(key) + " at level " + std::to_string(level) +
                                      " would read the entry of item " + entry);
                break;
            }
            // Each level needs its own entry, since the activity found there decides how far the
            // level may rise.
            if (!ScriptCheck::readInt(root->get(entry).asString(), activity)) {
                c_.fault(file, 0, "item " + std::to_string(key) + " at level " + std::to_string(level) +
                                      " has no entry \"" + entry + "\"");
                break;
            }
            // The limit depends on the activity just read: 11 to 74 stop at level 4, 81 to 98 at
            // level 2, and 206 and 80 stay at level 1. Other activities go on to the next entry.
            int next = level + 1;
            if (next > 4 && activity >= 11 && activity <= 74) {
                next = 4;
            } else if (activity == 206 || activity == 80) {
                next = 1;
            } else if (next > 2 && activity >= 81 && activity <= 98) {
                next = 2;
            }
            if (activity == 207 || activity == 332) break;  // not played as periods
            level = next;
        }
    }
}

// The first key of each item; the gaps leave room for its higher levels, as 1 to 4 for item 1 and
// 30 to 31 for item 30. checkClassList, checkEventTables and checkActivityScenes all rely on this
// list.
const std::vector<int>& PlistCheck::scheduleItems() {
    static const std::vector<int> keys = {1, 5, 9, 13, 17, 21, 25, 29, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 49, 50};
    return keys;
}

void PlistCheck::checkEventTables() {
    // The items played as periods: the outing and the vacation are not.
    const eng::Value* classes = c_.assets.plist("Class.plist");
    // An item whose entry is absent or unreadable stays in, so the tables are still asked for its
    // event.
    std::vector<int> played;
    for (int key : scheduleItems()) {
        int activity = 0;
        if (classes && ScriptCheck::readInt(classes->asDictionary().get(std::to_string(key)).asString(), activity) &&
            (activity == 207 || activity == 332))
            continue;
        played.push_back(key);
    }
    for (const char* table : {"FirstEvent", "DailyEvent", "EndEvent", "runkup10", "runkup30"}) {
        const std::string file = std::string(table) + ".plist";
        const eng::Dictionary* root = dictionaryOf(file);
        if (!root) continue;
        // Lessons (1 to 28) reach both rank tables, jobs 30 to 47 the first one; all reach the others.
        const std::string name = table;
        for (int key : played) {
            // Item 17 needs an event in both rank tables, item 36 just in runkup10, and item 48 in
            // neither; the other three tables need all of them.
            bool reaches = name == "runkup10" ? key <= 28 || (key >= 30 && key <= 47)
                           : name == "runkup30" ? key <= 28 : true;
            if (reaches && !root->contains(std::to_string(key)))
                c_.fault(file, 0, "has no event for item " + std::to_string(key));
        }
        // Goes through what the table holds, not what it needs, so events of items outside the
        // played ones are checked and noted as well.
        for (const auto& entry : *root) {
            int id = 0;
            if (!ScriptCheck::readInt(entry.second.asString(), id) || id <= 0) {
                c_.fault(file, lineOfKey(file, entry.first),
                         "item " + entry.first + " names event \"" + entry.second.asString() + "\", not an event ID");
                continue;
            }
            // The first origin noted for an event is the one that stays, so an event in both
            // FirstEvent and DailyEvent is shown as started by FirstEvent.
            c_.eventStarted(id, file + " item " + entry.first);
        }
    }
}

// Goes down three levels: key, pool name, array of event IDs. A fault at one level skips just that
// branch, and the IDs that hold are noted as started.
void PlistCheck::checkActivityScenes(const std::string& file, bool outingKeys) {
    const eng::Dictionary* root = dictionaryOf(file);
    if (!root) return;
    const std::vector<int>& items = scheduleItems();
    for (const auto& [key, pools] : *root) {
        int item = 0;
        const int row = lineOfKey(file, key);
        // Prompt names must match exactly. For them item stays 0 and is not used further on.
        if (outingKeys) {
            const auto& keys = ActivityScenes::kOutingKeys;
            if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys)) {
                c_.fault(file, row, "\"" + key + "\" is not one of the outing's prompts (\"map first\", \"map\", \"map over\", \"forest\", \"castle\", \"crows\")");
                continue;
            }
        } else if (!ScriptCheck::readInt(key, item) || std::find(items.begin(), items.end(), item) == items.end()) {
            c_.fault(file, row, "\"" + key + "\" is not a schedule item");
            continue;
        }
        if (!pools.isDictionary()) {
            c_.fault(file, row, "item " + key + " wants a dictionary of pools (\"age 1\", \"age 2 from level 3\")");
            continue;
        }
        for (const auto& [name, scenes] : pools.asDictionary()) {
            int age = 0, level = 0;
            // The age and level are not needed here; the call serves to tell whether the name has
            // a form the game can read.
            if (!ActivityScenes::readPoolName(name, age, level)) {
                c_.fault(file, lineOfKey(file, name),
                         "item " + key + ": pool \"" + name + "\" is not \"age G\" or \"age G from level L\" (G 1-3, L 1-4)");
                continue;
            }
            // A pool that is there but empty has no scene to offer; leaving the pool out is the
            // way to have none.
            if (!scenes.isArray() || scenes.asArray().empty()) {
                c_.fault(file, lineOfKey(file, name), "item " + key + ", " + name + ": wants an array of event IDs");
                continue;
            }
            for (const std::string& text : scenes.asStrings()) {
                int id = 0;
                if (!ScriptCheck::readInt(text, id) || id <= 0) {
                    c_.fault(file, lineOfString(file, text),
                             "item " + key + ", " + name + ": \"" + text + "\" is not an event ID");
                    continue;
                }
                // The origin names file, key and pool, so a missing script can be traced back to
                // the pool that asks for it.
                c_.eventStarted(id, file + " item " + key + ", " + name);
            }
        }
    }
}

void PlistCheck::checkAlbumLists() {
    for (const char* name : {"cg_event.plist", "cg_holiday.plist", "cg_end.plist"}) {
        const std::string file = name;
        const eng::Value* root = c_.assets.plist(file);
        if (!root) {
            if (!c_.assets.malformedPlists().count(file)) c_.fault(file, 0, "missing");
            // Goes on with the next list, so all three are checked even if one is absent or has
            // the wrong root.
            continue;
        }
        if (!root->isArray()) {
            c_.fault(file, 0, "root is not an array");
            continue;
        }
        for (const eng::Value& item : root->asArray()) {
            std::string text = item.asString();
            int number = 0;
            int row = lineOfString(file, text);
            if (!ScriptCheck::readInt(text, number) || number <= 0) {
                c_.fault(file, row, "\"" + text + "\" is not a picture number");
                continue;
            }
            // Number 12 needs "cg/cg_12.jpg" and the thumbnail "cg/cg_12s.jpg". Number 110 alone
            // has its large picture as a PNG; its thumbnail is still a JPEG.
            needPicture(file, row, "cg/cg_" + text + (number == 110 ? ".png" : ".jpg"), "event");
            needPicture(file, row, "cg/cg_" + text + "s.jpg", "thumbnail");
        }
    }
}

void PlistCheck::checkAnimations() {
    // Frames the screens play, by animation number (periods of the schedule and the contests).
    const std::pair<std::vector<int>, int> groups[] = {
        {{2, 3, 4, 5, 6, 7, 8, 11, 12, 15, 18, 23}, 4}, {{1, 10, 13, 14, 16, 17}, 6}, {{9, 19, 22}, 8}, {{20}, 12}};
    // The second part of a group is the number of frames each of its animations must have. A new
    // animation has to be added to the group with its frame count, or it is not checked.
    for (const auto& group : groups) {
        for (int n : group.first) {
            const std::string file = "animation" + std::to_string(n) + ".plist";
            const std::set<std::string>* frames = c_.assets.framesOf(file);
            if (!frames) {
                // framesOf gives null both for an absent file and for one of another kind; hasFile
                // tells the two apart.
                c_.fault(file, 0, c_.assets.hasFile(file) ? "is not a frames list" : "missing");
                continue;
            }
            // Frames count from 1: animation 9 needs "qd9_1.png" to "qd9_8.png". Further frames in
            // the list are not reported.
            for (int k = 1; k <= group.second; ++k) {
                std::string frame = "qd" + std::to_string(n) + "_" + std::to_string(k) + ".png";
                if (!frames->count(frame)) c_.fault(file, 0, "has no frame " + frame);
            }
        }
    }
}

void PlistCheck::checkEventLayout() {
    const std::string file = "event_layout.plist";
    const std::set<std::string>* frames = c_.assets.framesOf(file);
    if (!frames) {
        c_.fault(file, 0, c_.assets.hasFile(file) ? "is not a frames list" : "missing");
        return;
    }
    // These frames are looked for in this list itself, so a loose picture of the same name does
    // not help.
    for (const char* frame : {"bg_bubble.png", "bg_tchoosen.png", "button_tchoosen1.png", "button_tchoosen2.png",
                              "img_bca.png", "img_bcb.png", "img_bcc.png"})
        if (!frames->count(frame)) c_.fault(file, 0, std::string("has no frame ") + frame);
}

void PlistCheck::checkWardrobe() {
    const std::string file = "Wardrobe.plist";
    const eng::Dictionary* root = dictionaryOf(file);
    if (!root) return;
    // Index 0 is eye and 1 is hair, as in kinds. A kind whose array is absent or empty keeps 0, so
    // the picture loops below ask for nothing on its account.
    size_t counts[2] = {0, 0};
    const char* kinds[2] = {"eye", "hair"};
    for (int k = 0; k < 2; ++k) {
        const eng::Value* list = root->find(kinds[k]);
        if (!list || !list->isArray() || list->asArray().empty()) {
            c_.fault(file, 0, std::string("has no \"") + kinds[k] + "\" array of colours");
            continue;
        }
        counts[k] = list->asArray().size();
        for (const eng::Value& colour : list->asArray())
            if (colour.asDictionary().get("name").asString().empty() ||
                colour.asDictionary().get("details").asString().empty())
                c_.fault(file, lineOfKey(file, kinds[k]), std::string("a \"") + kinds[k] +
                                                              "\" colour lacks its \"name\" or \"details\"");
    }
    // Colours are numbered from 1 by their place in the array. With 3 hair colours this asks for
    // 15 pictures, five for each, so adding a colour means adding its pictures.
    for (size_t h = 1; h <= counts[1]; ++h)
        for (const char* pattern : {"hair_1S_A_%s.png", "hair_1M_A_%s.png", "hair_1M_B_%s.png", "hair_1L_A_%s.png",
                                    "hair_1L_B_%s.png"})
            needPicture(file, 0, replaced(pattern, std::to_string(h)), "hair");
    // The daughter's open-eyed faces come in every eye colour (age group 1: faces 1, 3, 5; older: all but 0 and 4).
    for (int group = 1; group <= 3; ++group) {
        const std::string list = "character_2_" + std::to_string(group) + ".plist";
        const std::set<std::string>* frames = c_.assets.framesOf(list);
        if (!frames) {
            c_.fault(list, 0, "missing (the daughter's figure)");
            continue;
        }
        const std::string prefix = "emote_2_" + std::to_string(group) + "_";
        // Face 1 is entered beforehand, so its coloured pictures are asked for even if the list
        // has no such frame.
        std::set<int> faces = {1};
        for (const std::string& frame : *frames) {
            // The part between the prefix and ".png" is the face: "emote_2_1_3.png" gives 3 for
            // age group 1. Frames whose middle part is not a number are passed over.
            int e = 0;
            if (frame.compare(0, prefix.size(), prefix) == 0 && endsWith(frame, ".png") &&
                ScriptCheck::readInt(frame.substr(prefix.size(), frame.size() - prefix.size() - 4), e))
                faces.insert(e);
        }
        for (int e : faces) {
            bool coloured = group == 1 ? (e == 1 || e == 3 || e == 5) : (e != 0 && e != 4);
            if (!coloured) continue;
            // Face 3 of group 1 with 2 eye colours needs "emote_2_1_3_1.png" and
            // "emote_2_1_3_2.png". Faults name the character list with row 0, as no single line of
            // it is to blame.
            for (size_t k = 1; k <= counts[0]; ++k)
                needPicture(list, 0, prefix + std::to_string(e) + "_" + std::to_string(k) + ".png", "eye colour");
        }
    }
}

void PlistCheck::checkAttributeNames() {
    const std::string file = "AttributeName.plist";
    const eng::Dictionary* root = dictionaryOf(file);
    if (!root) return;
    // The keys come from Player, so an attribute added there is accepted here without a change.
    std::set<std::string> known(Player::attributeKeys().begin(), Player::attributeKeys().end());
    known.insert(Player::relationshipKeys().begin(), Player::relationshipKeys().end());
    // Added by hand, next to the keys taken from Player, so that its entry is not reported as
    // unknown.
    known.insert("goldChange");
    for (const auto& entry : *root)
        if (!known.count(entry.first))
            c_.fault(file, lineOfKey(file, entry.first), "\"" + entry.first + "\" is not an attribute key");
    // The one entry whose absence is a fault; a list that lacks some other attribute key still
    // passes.
    if (!root->contains("goldChange")) c_.fault(file, 0, "has no \"goldChange\" entry");
}

}  // namespace lint
