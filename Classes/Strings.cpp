// The table of player texts and the choice of language. The Chinese column is the game's original
// wording where it has one (kept character for character, full-width marks and all), and a plain
// translation for the texts added since.
#include "Strings.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "eng/Log.h"

namespace {

// Turns a text key into the words shown on screen, in the language chosen at the moment of the
// call. The rows of kTable are the single source; index() maps each key to its row, and get()
// picks the column, falls back to English and keeps the result in a cache for that language. The
// format() overloads call get() first and then put values into a copy, so cached texts keep their
// marks. The language is one shared variable that setLanguage() changes, while parse(),
// fromLocale() and fromEnvironment() only work out a language and leave it to the caller to set
// it.
struct Entry {
    // Must be unique in the table: for two rows with the same key, index() keeps the later one,
    // while keys() lists both.
    const char* key;
    // Needed in every row, since it also stands in for an empty Chinese text.
    const char* english;
    const char* chinese;  // "" where the English serves both
};

// Both columns of a row need the same marks in the same order, because values are filled in by
// position and not by name. In save.restoredAtStart the first "%s" takes the time of the saves and
// the second the name of the damaged file, in either language.
const Entry kTable[] = {
    // title
    {"title.quit", "Are you sure you want to leave this lovely game?", "請注意：\n您確定要退出如此可\n愛的遊戲嗎？"},
    {"title.newGameCaution", "Caution: your previous game progress will be replaced, continue?", ""},
    // settings pop-up: the volume rows
    {"settings.music", "Music", "音樂"},
    {"settings.effects", "Effects", "音效"},
    // save and load
    {"load.saved", "Saved!", "Save complete！"},
    {"load.empty", "This slot is empty.", "Archive no content！"},
    {"load.replaceCaution", "Caution: your previous game progress will be replaced, continue?", ""},
    {"load.autosaveEmpty", "Empty: the game saves here by itself each time she comes home.",
     "空的：每次回家時遊戲會自動存在這裡。"},
    // saving: what the player is told when a save cannot be written or the save file was damaged
    {"save.couldNotSave", "Could not save: %s", "無法存檔：%s"},
    {"save.diskFull", "the disk is full or not writable", "磁碟已滿或無法寫入"},
    {"save.slotKept", "The slot keeps what it held.", "這個存檔位保留原來的內容。"},
    {"save.playingOn", "Your game goes on and is saved with the next save that gets through.",
     "遊戲會繼續，並在下一次成功存檔時一併保存。"},
    {"save.cannotSaveAtStart",
     "This game cannot save: %s.\nYou can play on without saving; nothing you do will be kept.",
     "這個遊戲無法存檔：%s。\n你可以繼續遊玩，但進度都不會保留。"},
    {"save.restoredAtStart",
     "Your save file was damaged. Your saves as they were on %s have been put back.\nThe damaged file is kept as %s",
     "存檔檔案已損壞，已恢復為 %s 時的存檔。\n損壞的檔案保存為 %s"},
    {"save.setAsideAtStart",
     "Your save file was damaged and no good copy of it was found. Your saves were set aside as %s\nA new save file "
     "has been started.",
     "存檔檔案已損壞，且找不到完好的備份。原來的存檔已另存為 %s\n已建立新的存檔檔案。"},
    // reading an event: its buttons, its history, the reading speeds of the settings
    {"reader.history", "History", "記錄"},
    {"reader.auto", "Auto", "自動"},
    {"reader.skip", "Skip", "快進"},
    {"reader.close", "Close", "關閉"},
    {"reader.historyEmpty", "Nothing has been said yet.", "還沒有說過話。"},
    {"reader.chosen", "Chosen", "已選"},
    {"settings.textSpeed", "Text speed", "文字速度"},
    {"settings.autoSpeed", "Auto speed", "自動速度"},
    {"settings.textSpeedNote", "Text speed is for captions; spoken pages show at once.", "文字速度只用於字幕；對話整頁即時顯示。"},
    {"speed.slow", "Slow", "慢"},
    {"speed.normal", "Normal", "普通"},
    {"speed.fast", "Fast", "快"},
    {"speed.instant", "Instant", "立即"},
    // stores
    {"store.tooPoor", "Sorry~ \n You do not \n have enough coins", "對不起~\n您的金幣\n不夠了"},
    {"store.wearNow", "You can wear it now, \n or put it in the wardrobe~", "現在就可以穿上，\n或放進衣櫃~"},
    {"store.bought", "Purchased!", ""},
    {"mystical.tooPoor", "Sorry~\nyou do not have\nenough gold left", "對不起~\n您的金幣餘\n额不足了"},
    {"mystical.bought", "Purchase complete!", "購買成功！"},
    // wardrobe and album
    {"wardrobe.noFit", "Sorry, size does not fit!", ""},
    {"album.special", "Explore these special \n endings by yourself.", ""},
    // tasks
    {"tasks.congratulation", "Congratulations!", "Congratulation！"},
    {"tasks.goldReceived", "%d gold coins received!", "%i gold goins received！"},
    // home
    {"home.videoFatigue", "The video took %d fatigue off her.", "观看广告减少您%d疲劳度"},
    {"home.videoTitle", "Note", "提示"},
    {"home.freeWhat", "a video: less fatigue", "看影片：減少疲勞"},
    {"home.age", "age %d", "%d歲"},
    {"home.fatigue", "Fatigue %s", "疲勞 %s"},
    {"gift.today", "today's gift", "今天的禮物"},
    {"gift.dayGold", "%d gold", "%d金幣"},
    {"gift.run", "Play on each day in a row: day 7 gives %d gold!", "連續每天遊玩：第七天送%d金幣！"},
    // months, as the planner and the save slots name them
    {"month.1", "January", "一月"},
    {"month.2", "February", "二月"},
    {"month.3", "March", "三月"},
    {"month.4", "April", "四月"},
    {"month.5", "May", "五月"},
    {"month.6", "June", "六月"},
    {"month.7", "July", "七月"},
    {"month.8", "August", "八月"},
    {"month.9", "September", "九月"},
    {"month.10", "October", "十月"},
    {"month.11", "November", "十一月"},
    {"month.12", "December", "十二月"},
    // festival: where she placed ("%s" her name)
    {"festival.first", "%s won first place!", "%s得了第一名！"},
    {"festival.second", "%s came second!", "%s得了第二名！"},
    {"festival.third", "%s came third!", "%s得了第三名！"},
    {"festival.none", "%s was not among the first three this time.", "%s這次沒有進入前三名。"},
    // town places, as their screens name them
    {"place.5", "Inner City", "內城"},
    {"place.7", "Public Square", "廣場"},
    {"place.8", "Business Street", "商店街"},
    {"place.9", "Forest Park", "森林公園"},
    {"place.10", "Skid Row", "貧民街"},
    {"place.12", "Church", "教堂"},
    {"place.14", "Enchanted Alley", "魔法小巷"},
    {"place.23", "Jungle Bar", "叢林酒吧"},
    {"place.24", "Grocery Store", "雜貨店"},
    {"place.25", "Secluded Valley Pond", "幽谷池塘"},
    // the tips strip along the bottom of the screens
    {"tips.1", "Earn money by working.", "打工可以賺錢。"},
    {"tips.2", "Earn popularity at the Inner City.", "在內城可以提升聲望。"},
    {"tips.3", "Dialogue, vacation, and shopping can increase emotion and care.",
     "談話、度假和購物可以增進感情與關懷。"},
    {"tips.4", "Work and study can increase fatigue level.", "打工和學習會增加疲勞。"},
    {"tips.5", "You will be sick and unable to study or work when your fatigue is higher than stamina",
     "疲勞高於體力時她會生病，無法學習或打工"},
    {"tips.6", "Vacation, rest, or eating can decrease fatigue level.", "度假、休息或吃東西可以減少疲勞。"},
    {"tips.7", "Hang out at different places will trigger different events.", "到不同的地方逛逛會遇到不同的事件。"},
    {"tips.8", "All gold coins will be accumulated to the next game.", "所有金幣都會累積到下一局遊戲。"},
    {"tips.9", "You can save pictures in the album and use it as your wallpaper!",
     "你可以把相簿裡的圖片存下來當作桌布！"},
    // planner
    {"planner.perDay", "/day", "/天"},
    {"planner.hintFirst", "Tap a day of the first ten days, then choose what she does.",
     "點一下前十天中的一天，再選擇她要做什麼。"},
    {"planner.hintSecond", "Now tap a day of the middle ten days.", "現在點一下中間十天中的一天。"},
    {"planner.hintThird", "Now tap a day from the 21st on.", "現在點一下二十一日以後的一天。"},
    {"planner.hintDone", "All planned! Tap Confirm to start the month.", "都安排好了！點「確認」開始這個月。"},
    {"planner.locked", "Locked", "未開放"},
    // what an item whose reward row changes nothing holds instead
    {"planner.does.49", "A day in town", "到鎮上走走"},
    {"planner.does.50", "A holiday trip", "外出度假"},
    // what opens a locked item, short enough to read on its tile (its notice tells the whole story)
    {"planner.unlock.13", "Visit the Inner City", "去一趟內城"},
    {"planner.unlock.34", "Ask at the Bakery in town", "到鎮上的麵包店問問"},
    {"planner.unlock.36", "Find the woodcutters", "去找鎮上的樵夫"},
    {"planner.unlock.38", "Ask at the Tailor Shop in town", "到鎮上的裁縫店問問"},
    {"planner.unlock.40", "Get to know the town first", "先熟悉這個小鎮"},
    {"planner.unlock.42", "Ask at the Library in town", "到鎮上的圖書館問問"},
    {"planner.unlock.44", "Show courage in town", "在鎮上展現勇氣"},
    {"planner.unlock.46", "Find the shop in town", "在鎮上找到這家店"},
    // the first month's guide
    {"guide.plan", "Welcome home! Tap Plan to choose what she does this month.",
     "歡迎回家！點「計劃」安排她這個月做什麼。"},
    {"guide.day", "Tap one of the pulsing days to plan that third of the month.",
     "點一下跳動的日子，安排這三分之一個月。"},
    {"guide.category", "Lessons teach, jobs earn gold, rest takes fatigue away. Pick one.",
     "上課學習，打工賺錢，休息消除疲勞。選一個吧。"},
    {"guide.tile", "Each card says its price a day and what it raises and lowers. Tap one.",
     "每張卡片寫著每天的價錢和增減的屬性。點一張吧。"},
    {"guide.locked", "This one is still locked. Tap OK and choose another.", "這個還沒開放。點「OK」再選別的。"},
    {"guide.confirm", "All three thirds are planned. Tap Confirm to start the month.",
     "三段都安排好了。點「確認」開始這個月。"},
    {"guide.watch", "The days now pass on their own. Watch how she grows!", "日子會自己過去。看看她的成長吧！"},
    {"guide.summary", "Her month in numbers. Tap the close button to go home.", "這是她這個月的成長。點關閉按鈕回家。"},
    {"guide.gift", "A gift comes each day you play. Tap Collect.", "每天遊玩都有禮物。點「領取」。"},
    {"guide.out", "Tap Out to visit the town's store. Enjoy your years together!",
     "點「外出」去鎮上的商店。祝你們共度美好時光！"},
};

// Read on each call of get(). A text fetched before a change of language keeps its old wording
// until the caller asks for it again.
Strings::Language current = Strings::Language::English;

// Built on the first call and then only read. The map holds pointers into kTable, which is
// constant and lives as long as the program, so they stay valid.
const std::map<std::string, const Entry*>& index() {
    static const std::map<std::string, const Entry*> byKey = [] {
        std::map<std::string, const Entry*> m;
        for (const Entry& e : kTable) m[e.key] = &e;
        return m;
    }();
    return byKey;
}

// The formats hold one "%d" (or the original's "%i"); anything else is shown as written.
std::string fill(const std::string& pattern, const std::string& value) {
    // The marks are tried in this order and only the first one found is replaced, once. Each is
    // two characters long, hence the + 2: "%d gold" with "50" has its mark at 0 and becomes "" +
    // "50" + " gold".
    for (const char* mark : {"%d", "%i", "%s"}) {
        size_t at = pattern.find(mark);
        if (at != std::string::npos) return pattern.substr(0, at) + value + pattern.substr(at + 2);
    }
    // Without a mark the value is dropped and the pattern is shown alone.
    return pattern;
}

}  // namespace

// Asks the index directly, so a key that is not there causes no warning and leaves nothing in the
// caches of get().
bool Strings::has(const std::string& key) { return index().count(key) > 0; }

// The returned reference stays good after later calls: entries are never removed from the caches,
// and a std::map does not move its elements when it grows.
const std::string& Strings::get(const std::string& key) {
    static std::map<std::string, std::string> texts[2];
    // One cache for each language, so a switch cannot bring back a text stored for the other one.
    std::map<std::string, std::string>& cache = texts[current == Language::Chinese ? 1 : 0];
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    auto entry = index().find(key);
    std::string text;
    if (entry == index().end()) {
        eng::logWarningf("no player text is called \"%s\"", key.c_str());
        // The key itself is cached like a real text, so the warning above comes once per language
        // and not on every redraw that asks for it.
        text = key;
    } else {
        const Entry& e = *entry->second;
        // The test on *e.chinese looks at the first character, which is the terminating zero in an
        // empty text. In Chinese, "store.bought" has "" there and gives "Purchased!", while
        // "mystical.bought" gives its own Chinese wording.
        text = current == Language::Chinese && *e.chinese ? e.chinese : e.english;
    }
    return cache.emplace(key, text).first->second;
}

// The number becomes plain decimal digits, without grouping or padding, so the kind of mark in the
// pattern does not matter: "gift.dayGold" with 50 gives "50 gold".
std::string Strings::format(const std::string& key, long long number) { return fill(get(key), std::to_string(number)); }

// The text goes in as it is. No printf is involved, so a percent sign inside a name has no special
// meaning.
std::string Strings::format(const std::string& key, const std::string& text) { return fill(get(key), text); }

// Fills only "%s" marks, from left to right. With "a %s b %s" and the texts "xx" and "y", the
// first mark is found at 2 and the search goes on from 4; the second is found at 7, giving "a xx b
// y".
std::string Strings::format(const std::string& key, std::initializer_list<std::string> texts) {
    std::string out = get(key);
    size_t from = 0;
    for (const std::string& text : texts) {
        const size_t at = out.find("%s", from);
        // More texts than marks: the rest are ignored. With fewer texts than marks, the marks left
        // over stay visible in the result.
        if (at == std::string::npos) break;
        out.replace(at, 2, text);
        // Continues behind the inserted text, so a "%s" that came in with a value is not taken for
        // a mark of the pattern.
        from = at + text.size();
    }
    return out;
}

// Both caches are kept, as each holds texts of its own language only.
void Strings::setLanguage(Language language) { current = language; }

Strings::Language Strings::language() { return current; }

// Writes to `out` only when it returns true, so a caller can preset a default and keep it when the
// name is unknown.
bool Strings::parse(const std::string& name, Language& out) {
    std::string lower;
    // Lowers A to Z by hand, which gives the same result whatever C locale is set.
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // rfind(x, 0) == 0 tests for a prefix: "en_US.UTF-8" is lowered to "en_us.utf-8" and matches
    // "en_". "C" and "POSIX" are the names of the plain system locale and count as English.
    if (lower == "en" || lower == "english" || lower.rfind("en_", 0) == 0 || lower == "c" || lower == "posix") {
        out = Language::English;
        return true;
    }
    if (lower == "zh" || lower == "chinese" || lower.rfind("zh_", 0) == 0 || lower.rfind("zh-", 0) == 0) {
        out = Language::Chinese;
        return true;
    }
    return false;
}

// Unlike parse() this cannot fail: an empty or unknown value means English. The comparison is
// case-sensitive and looks at the first two characters only.
Strings::Language Strings::fromLocale(const std::string& locale) {
    return locale.rfind("zh", 0) == 0 ? Language::Chinese : Language::English;
}

Strings::Language Strings::fromEnvironment() {
    // The order is the usual POSIX precedence, and the first value that is set decides, even if a
    // later one names another language: LC_ALL=C with LANG=zh_TW.UTF-8 gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as not set, so an empty LC_ALL lets LANG decide.
        if (value && *value) return fromLocale(value);
    }
    return Language::English;
}

// Walks the table and not index(), whose map is sorted as text and would put "month.10" before
// "month.2".
std::vector<std::string> Strings::keys() {
    std::vector<std::string> all;
    for (const Entry& e : kTable) all.push_back(e.key);
    return all;
}
