// Saving and loading the player: per-slot keys ("name_slot"), the special layouts of the schedule
// progress, the store's stock and the album, and the lasting values shared by every slot.
// Depends on Player, KivUtils (collection encodings) and the engine's KeyValueStore.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "KivUtils.h"
#include "Player.h"
#include "Strings.h"
#include "eng/Log.h"
#include "eng/TextFormat.h"

namespace {

// Far beyond any calendar a game reaches (2046 to 2051, ages 12 to 18), yet safe for arithmetic.
constexpr int kMaxSavedYear = 9999;
constexpr int kMaxSavedAge = 200;

// These names are both the keys in storeDict and part of the stored key names, so renaming one
// would cut existing saves off from their stock.
const char* const kStockLists[] = {"foods", "things", "clothes"};

// Album list name in imageDict -> its lasting key.
const std::pair<const char*, const char*> kAlbumLists[] = {
    {"event", "ImageDict_eventArray"},
    {"holiday", "ImageDict_holidayArray"},
    {"end", "ImageDict_endArray"},
};

std::string indexed(const char* format, int i) {
    return eng::format(format, i);
}

std::string indexed(const char* format, const char* list, int i) {
    return eng::format(format, list, i);
}

// Per-slot values of one key each, and per-slot collections whose keys all start "name_slot_".
const char* const kSlotScalars[] = {
    "years", "months", "days", "age", "birth_months", "birth_days", "call", "name", "constellation",
    "bloodtype", "lastShowTVDate", "classDic_count", "storeDict_storeYear", "storeDict_storeMonth",
    "storeDict_foods_count", "storeDict_things_count", "storeDict_clothes_count",
};
const char* const kSlotCollections[] = {"dataDict", "opinionDict", "nowDressingDict", "dayEventArray",
                                        "eventArray", "helpDict", "mThingsDic"};

bool startsWith(const std::string& text, size_t at, const std::string& prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

// After `prefix` at the start of `key`: one or more digits, then `slotPart`; where `slotPart`
// ends, or std::string::npos when the key is not of that form.
size_t afterIndexed(const std::string& key, const std::string& prefix, const std::string& slotPart) {
    if (!startsWith(key, 0, prefix)) return std::string::npos;
    size_t at = prefix.size();
    const size_t digits = at;
    while (at < key.size() && key[at] >= '0' && key[at] <= '9') ++at;
    if (at == digits || !startsWith(key, at, slotPart)) return std::string::npos;
    return at + slotPart.size();
}

// Whether a key is one that a save of the slot writes, in any game (the layouts of PlayerSave).
// The slot's names are made once per save, since every key of the store is asked.
class SlotKeys {
public:
    explicit SlotKeys(int slot)
        : s_(std::to_string(slot)), keyTail_("_key_" + s_), keyEnd_("_" + s_), slotPart_("_" + s_ + "_") {
        for (const char* name : kSlotScalars) scalars_.push_back(std::string(name) + "_" + s_);
        for (const char* name : kSlotCollections) collections_.push_back(std::string(name) + slotPart_);
        for (const char* list : kStockLists) stockPrefixes_.push_back(std::string("storeDict_") + list + "_");
    }

    bool owns(const std::string& key) const {
        // Each of the slot's keys ends in "_s" or holds "_s_": most keys of the store are not asked further.
        const bool endsInSlot = key.size() > keyEnd_.size() &&
                                key.compare(key.size() - keyEnd_.size(), keyEnd_.size(), keyEnd_) == 0;
        if (!endsInSlot && key.find(slotPart_) == std::string::npos) return false;
        for (const std::string& scalar : scalars_)
            if (key == scalar) return true;
        for (const std::string& prefix : collections_)
            if (startsWith(key, 0, prefix)) return true;
        // classDic_n_key_s, and the array classDic_n_s (its _count and elements).
        if (afterIndexed(key, kClassPrefix, keyTail_) == key.size()) return true;
        if (afterIndexed(key, kClassPrefix, slotPart_) != std::string::npos) return true;
        // storeDict_L_i_s: a stock entry dictionary (its _count, _j_key and _j).
        for (const std::string& prefix : stockPrefixes_)
            if (afterIndexed(key, prefix, slotPart_) != std::string::npos) return true;
        return false;
    }

private:
    inline static const std::string kClassPrefix = "classDic_";
    std::string s_, keyTail_, keyEnd_, slotPart_;
    std::vector<std::string> scalars_, collections_, stockPrefixes_;
};

eng::Value::Array valuesOf(const std::vector<std::string>& texts) {
    return eng::Value::Array(texts.begin(), texts.end());
}

}  // namespace

std::string Player::saveUnForeverDataWithFileID(const std::string& key) const {
    return key + "_" + std::to_string(fileID);
}

bool Player::saveProfile(int slot) {
    fileID = slot;
    // The slot is replaced whole: what an earlier game left there and this one does not write
    // (a stock list, the store's stamps, a longer collection's tail) must not come back on load.
    // The first save of a slot asks every key of the store; later ones know what the last wrote.
    std::unordered_set<std::string> held;
    auto known = slotWrites_.find(slot);
    if (known != slotWrites_.end() && known->second.generation == store_.generation()) {
        held.swap(known->second.keys);
    } else {
        const SlotKeys slotKeys(slot);
        for (std::string& key : store_.keysWhere([&](const std::string& k) { return slotKeys.owns(k); }))
            held.insert(std::move(key));
    }
    SlotWrites& written = slotWrites_[slot];
    written.keys.clear();
    store_.setBool("playerInfo", true);

    // Only the slot's own keys are noted: they are the slot's to take back, the lasting values stay.
    store_.noteWrittenKeys(&written.keys);

    const std::pair<const char*, int> integers[] = {
        {"years", years}, {"months", months}, {"days", days},
        {"age", age},     {"birth_months", birth_months}, {"birth_days", birth_days},
    };
    for (const auto& [key, value] : integers) store_.setInt(saveUnForeverDataWithFileID(key), value);
    store_.setString(saveUnForeverDataWithFileID("call"), call);
    store_.setString(saveUnForeverDataWithFileID("name"), name);
    store_.setString(saveUnForeverDataWithFileID("constellation"), constellation);
    store_.setString(saveUnForeverDataWithFileID("bloodtype"), bloodtype);
    store_.setInt(saveUnForeverDataWithFileID("lastShowTVDate"), lastShowTVDate);

    KivUtils::saveDictionary(saveUnForeverDataWithFileID("dataDict"), dataDict, store_);
    KivUtils::saveDictionary(saveUnForeverDataWithFileID("opinionDict"), opinionDict, store_);
    KivUtils::saveDictionary(saveUnForeverDataWithFileID("nowDressingDict"), nowDressingDict, store_);
    KivUtils::saveArray(saveUnForeverDataWithFileID("dayEventArray"), dayEventArray, store_);
    KivUtils::saveArray(saveUnForeverDataWithFileID("eventArray"), eventArray, store_);
    KivUtils::saveDictionary(saveUnForeverDataWithFileID("helpDict"), helpDict, store_);
    KivUtils::saveDictionary(saveUnForeverDataWithFileID("mThingsDic"), mThingsDic, store_);
    saveClassDic();
    saveStoreDict();
    store_.noteWrittenKeys(nullptr);

    store_.setString("gameVersion", gameVersion);
    store_.setInt("gold", gold);
    store_.setBool("Yelna_isMusicOn", isMusicOn);
    store_.setBool("Yelna_isEffectOn", isEffectOn);
    store_.setBool(kOpeningSeenKey, openingSeen);
    store_.setBool(kGuideDoneKey, guideDone);
    KivUtils::saveDictionary("_TaskDic", _TaskDic, store_);
    KivUtils::saveArray("clothesArray", clothesArray, store_);

    saveImageDict();
    for (const std::string& key : held)
        if (!written.keys.count(key)) store_.remove(key);
    written.generation = store_.generation();

    // One transaction: the slot and the lasting values are either all written or not at all.
    if (store_.flush(chosenSave_)) {
        saveFailureLogged_ = false;
        if (onSaveWritten) onSaveWritten(slot);
        return true;
    }
    // Nothing is lost: the store keeps every change pending, and the next save that gets through
    // (automatic or chosen) writes this one's changes with its own. Said once per failing streak.
    if (!saveFailureLogged_)
        eng::logWarningf("save to slot %d could not be written (%s); it will be written with the next save", slot,
                         store_.lastFlushProblem().c_str());
    saveFailureLogged_ = true;
    return false;
}

bool Player::saveChosenSlot(int slot) {
    const int previousSlot = fileID;
    eng::KeyValueStore::PendingSnapshot before = store_.pendingSnapshot();
    chosenSave_ = true;  // "Save complete" is a promise: this one waits until the disk holds it
    const bool saved = saveProfile(slot);
    chosenSave_ = false;
    if (saved) return true;
    // Taken back: the slot keeps what it held, as the player was told. The lasting values and
    // slot 0 go with the next automatic save, which writes them again from memory; whatever was
    // pending before stays pending.
    store_.restorePending(std::move(before));  // what the slot's last save wrote is known no more
    fileID = previousSlot;
    return false;
}

std::string Player::saveFailureMessage() const { return saveFailureMessage(store_.lastFlushProblem()); }

std::string Player::saveFailureMessage(const std::string& problem) {
    return Strings::format("save.couldNotSave", problem.empty() ? Strings::get("save.diskFull") : problem);
}

void Player::loadModelProfile(int slot) {
    fileID = slot;
    // A damaged save can hold any integer; the calendar is read into the range a game can reach, so
    // that the rules' date and age arithmetic stays defined.
    auto calendar = [this](const char* field, int lo, int hi) {
        const std::string key = saveUnForeverDataWithFileID(field);
        int value = store_.getInt(key);
        if (value >= lo && value <= hi) return value;
        int kept = std::clamp(value, lo, hi);
        eng::logWarningf("save slot %d: %s = %d is out of range; read as %d", fileID, key.c_str(), value, kept);
        return kept;
    };
    years = calendar("years", 0, kMaxSavedYear);
    months = calendar("months", 0, 12);
    days = calendar("days", 0, 31);
    age = calendar("age", 0, kMaxSavedAge);
    birth_months = calendar("birth_months", 0, 12);
    birth_days = calendar("birth_days", 0, 31);
    // A store edited by hand or damaged must not carry terminal escapes into the event lines.
    call = KivUtils::printableText(store_.getString(saveUnForeverDataWithFileID("call")));
    name = KivUtils::printableText(store_.getString(saveUnForeverDataWithFileID("name")));
    constellation = store_.getString(saveUnForeverDataWithFileID("constellation"));
    bloodtype = store_.getString(saveUnForeverDataWithFileID("bloodtype"));
    lastShowTVDate = store_.getInt(saveUnForeverDataWithFileID("lastShowTVDate"));
    dataDict = KivUtils::loadDictionary(saveUnForeverDataWithFileID("dataDict"), store_);
    opinionDict = KivUtils::loadDictionary(saveUnForeverDataWithFileID("opinionDict"), store_);
    nowDressingDict = KivUtils::loadDictionary(saveUnForeverDataWithFileID("nowDressingDict"), store_);
    dayEventArray = KivUtils::loadArray(saveUnForeverDataWithFileID("dayEventArray"), store_);
    eventArray = KivUtils::loadArray(saveUnForeverDataWithFileID("eventArray"), store_);
    helpDict = KivUtils::loadDictionary(saveUnForeverDataWithFileID("helpDict"), store_);
    mThingsDic = KivUtils::loadDictionary(saveUnForeverDataWithFileID("mThingsDic"), store_);
    loadClassDic();
    loadStoreDict();
    monthChangeDict = eng::Dictionary();
    changeDisplayDict = eng::Dictionary();
}

void Player::loadForeverProfile() {
    gameVersion = store_.getString("gameVersion");
    gold = store_.getInt("gold");
    isMusicOn = store_.getBool("Yelna_isMusicOn");
    isEffectOn = store_.getBool("Yelna_isEffectOn");
    openingSeen = store_.getBool(kOpeningSeenKey);
    guideDone = store_.getBool(kGuideDoneKey);
    clothesArray = KivUtils::loadArray("clothesArray", store_);
    _TaskDic = KivUtils::loadDictionary("_TaskDic", store_);
    loadImageDict();
}

void Player::rememberOpeningSeen() {
    openingSeen = true;
    store_.setBool(kOpeningSeenKey, true);
    if (!store_.flush()) eng::logWarningf("the prologue's flag could not be written (%s)", store_.lastFlushProblem().c_str());
}

void Player::rememberGuideDone() {
    guideDone = true;
    store_.setBool(kGuideDoneKey, true);
    if (!store_.flush()) eng::logWarningf("the guide's flag could not be written (%s)", store_.lastFlushProblem().c_str());
}

// Flattens the dictionary into numbered items. If item "5" is at position 1 and the slot is 2,
// "classDic_1_2" names its progress array and "classDic_1_key_2" holds "5". The count of items
// goes under "classDic_count_2".
void Player::saveClassDic() {
    store_.setInt(saveUnForeverDataWithFileID("classDic_count"), static_cast<int>(classDic.size()));
    int n = 0;
    for (const auto& [key, progress] : classDic) {
        KivUtils::saveArray(saveUnForeverDataWithFileID(indexed("classDic_%i", n)), progress.asArray(),
                            store_);
        store_.setString(saveUnForeverDataWithFileID(indexed("classDic_%i_key", n)), key);
        ++n;
    }
}

// Rebuilds the dictionary from position 0 up to the saved count. Items that a longer, earlier save
// left beyond the count are not read, and a count of zero or less gives an empty dictionary.
void Player::loadClassDic() {
    classDic = eng::Dictionary();
    const int count = store_.getInt(saveUnForeverDataWithFileID("classDic_count"));
    for (int n = 0; n < count; ++n) {
        const std::string keyName = saveUnForeverDataWithFileID(indexed("classDic_%i_key", n));
        if (!store_.contains(keyName)) break;  // a damaged count: stop at the first missing item
        const std::vector<std::string> progress =
            KivUtils::loadArray(saveUnForeverDataWithFileID(indexed("classDic_%i", n)), store_);
        classDic.set(store_.getString(keyName), eng::Value(valuesOf(progress)));
    }
}

// Stores each article of a stock list as a dictionary of its own, numbered from 0: the third food
// in slot 2 goes under "storeDict_foods_2_2", where the first 2 is the position and the last the
// slot.
void Player::saveStoreDict() {
    for (const char* stamp : {"storeYear", "storeMonth"}) {
        if (const eng::Value* v = storeDict.find(stamp)) {
            store_.setString(saveUnForeverDataWithFileID(std::string("storeDict_") + stamp),
                             v->asString());
        }
    }
    for (const char* list : kStockLists) {
        const eng::Value* stock = storeDict.find(list);
        if (!stock) continue;
        const eng::Value::Array& entries = stock->asArray();
        for (size_t i = 0; i < entries.size(); ++i) {
            KivUtils::saveDictionary(
                saveUnForeverDataWithFileID(indexed("storeDict_%s_%i", list, static_cast<int>(i))),
                entries[i].asDictionary(), store_);
        }
        // Tells loadStoreDict where to stop, so articles left over from a longer, earlier stock
        // are not read back.
        store_.setInt(saveUnForeverDataWithFileID(std::string("storeDict_") + list + "_count"),
                      static_cast<int>(entries.size()));
    }
}

// Afterwards storeDict holds all three lists and both stamps, whatever the slot contained; a list
// without readable articles is empty.
void Player::loadStoreDict() {
    storeDict = eng::Dictionary();
    for (const char* list : kStockLists) {
        const int count =
            store_.getInt(saveUnForeverDataWithFileID(std::string("storeDict_") + list + "_count"));
        eng::Value::Array entries;
        for (int i = 0; i < count; ++i) {
            const std::string entryName = saveUnForeverDataWithFileID(indexed("storeDict_%s_%i", list, i));
            // An article counts as saved when the "_count" key beside its name exists. The first
            // gap ends the list, so the articles kept are those before it.
            if (!store_.contains(entryName + "_count")) break;  // a damaged count
            entries.emplace_back(KivUtils::loadDictionary(entryName, store_));
        }
        // The array is not used again in this pass, so it can be moved instead of copied.
        storeDict.set(list, eng::Value(std::move(entries)));
    }
    for (const char* stamp : {"storeYear", "storeMonth"}) {
        storeDict.set(stamp, eng::Value(store_.getString(
                                 saveUnForeverDataWithFileID(std::string("storeDict_") + stamp))));
    }
}

// The album keys have no slot number, so pictures collected in one game are there in all the
// others.
void Player::saveImageDict() {
    for (const auto& [list, key] : kAlbumLists) {
        KivUtils::saveArray(key, imageDict.get(list).asArray(), store_);
    }
}

void Player::loadImageDict() {
    imageDict = eng::Dictionary();
    for (const auto& [list, key] : kAlbumLists) {
        // Each list is set even when nothing was loaded for it, which gives the same three keys
        // that newWorld creates.
        imageDict.set(list, eng::Value(valuesOf(KivUtils::loadArray(key, store_))));
    }
}
