// ReviewGame: the late-game, grown-up and ill presets of the screens opened by name.
#include "ReviewGame.h"

#include <string>

#include "GameManager.h"
#include "Player.h"

// Overwrites parts of the shared player so that a screen can be viewed in a state that ordinary
// play takes long to reach. prepare picks a preset from the "game" option and then applies the
// illness separately, so the two can be combined. That order matters, because makeIll derives the
// fatigue from the stamina that makeLate may just have set. Other option values change nothing.
void ReviewGame::prepare(const OpenRequest& request) {
    Player& player = *GameManager::sharedGameManager()->player;
    const std::string game = request.option("game");
    if (game == "late") {
        makeLate(player);
        GameManager::sharedGameManager()->checkTaskComplicated();
    } else if (game == "14" || game == "16") {
        makeAged(player, std::stoi(game));
    }
    if (request.option("home") == "ill") makeIll(player);
}

void ReviewGame::makeLate(Player& p) {
    p.years = 2051;
    p.months = 12;
    p.days = 1;
    p.age = 17;
    p.birth_months = 4;
    p.birth_days = 23;
    p.bloodtype = "AB";
    p.setConstellation();
    const std::pair<const char*, const char*> attributes[] = {
        {"height", "163"},        {"weight", "48"},        {"bust", "84"},          {"waist", "58"},
        {"hips", "86"},           {"physical_power", "612"}, {"brains", "1500"},    {"force", "348"},
        {"magic", "455"},         {"glamour", "702"},      {"temperament", "640"},  {"proper_pride", "287"},
        {"morality", "531"},      {"feel", "433"},         {"thoughtfulness", "415"}, {"popularity", "389"},
        {"sin", "12"},            {"magic_value", "120"},  {"tired", "36.5"},
    };
    for (const auto& [key, value] : attributes) p.dataDict.set(key, value);
    const std::pair<const char*, const char*> feelings[] = {
        {"girl1Feel", "9.000000"}, {"girl2Feel", "0.000000"}, {"girl3Feel", "-3.000000"},
        {"boy1Feel", "14.000000"}, {"boy2Feel", "5.000000"},  {"boy3Feel", "0.000000"},
    };
    for (const auto& [key, value] : feelings) p.opinionDict.set(key, value);
    for (const char* item : {"32", "34"}) {
        p.classDic.set(item, eng::Value(eng::Value::Array{eng::Value("2"), eng::Value("14")}));
    }
    // Appended without looking for duplicates, so a second call on the same player would list each
    // id twice.
    for (const char* id : {"1701", "5701", "61401", "61701", "1605", "2013"}) p.eventArray.push_back(id);
}

// A game in the spring she is `age`, for looking at how she has grown: 14 in 2048, 16 in 2050.
void ReviewGame::makeAged(Player& p, int age) {
    // Counts from age 12 in 2046: age 14 gives 2046 + 14 - 12 = 2048. The late preset fits the
    // same line, with 17 in 2051.
    p.years = 2046 + age - 12;
    p.months = 5;
    p.days = 1;
    p.age = age;
    p.birth_months = 4;
    p.birth_days = 23;
    p.setConstellation();
}

void ReviewGame::makeIll(Player& p) {
    const double stamina = p.dataDict.get("physical_power").asDouble();
    // The stamina's fraction is cut off so that the appended ".6" forms one valid decimal: a
    // stamina of 612 gives "636.6".
    p.dataDict.set("tired", std::to_string(static_cast<int>(stamina) + 24) + ".6");
}
