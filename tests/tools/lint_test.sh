#!/bin/bash
# The lint command line on small asset folders made with the project's own packer: a good folder
# passes (listing the scripts it lacks), and each kind of fault is reported with its file and row.
# Usage: lint_test.sh LINT PACK FIXTURE_DB WORKDIR   (FIXTURE_DB: the test helper lint_fixture_db)
set -u
LINT=$1
PACK=$2
FIXTURE_DB=$3
WORK=$4
# The small test pictures the build writes (tests/data/sprites/make_pictures.py).
DATA=$(cd "${5:?the folder of the sprite test pictures}" && pwd)
unset HEARTH_CSV_KEY HEARTH_EVENT_KEY
rm -rf "$WORK"
mkdir -p "$WORK"
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# --- property-list writers: one entry per line, so faults can name the line of a key ---
plist_open() { printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n'; }
dict_plist() {  # FILE KEY VALUE ...
    local file=$1; shift
    { plist_open; echo '<dict>'
      while [ $# -ge 2 ]; do echo "<key>$1</key><string>$2</string>"; shift 2; done
      echo '</dict>'; echo '</plist>'; } > "$file"
}
array_plist() {  # FILE VALUE ...
    local file=$1; shift
    { plist_open; echo '<array>'
      for v in "$@"; do echo "<string>$v</string>"; done
      echo '</array>'; echo '</plist>'; } > "$file"
}
frames_plist() {  # FILE PICTURE FRAME ...   (each frame the 1 x 1 square at the origin)
    local file=$1 picture=$2; shift 2
    { plist_open; echo "<dict><key>texture</key><string>$picture</string><key>frames</key><dict>"
      for f in "$@"; do
          echo "<key>$f</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>w</key><integer>1</integer><key>h</key><integer>1</integer></dict>"
      done
      echo '</dict></dict>'; echo '</plist>'; } > "$file"
}
png() { for p in "$@"; do mkdir -p "$(dirname "$p")"; cp "$DATA/picture.png" "$p"; done; }
jpg() { for p in "$@"; do mkdir -p "$(dirname "$p")"; cp "$DATA/photo.jpg" "$p"; done; }

# --- the good folder: plain sources in src/, the shipped form in assets/ ---
make_good() {
    local S=$1/src A=$1/assets
    mkdir -p "$S" "$A/csv" "$A/music" "$A/cg" "$A/cloth" "$A/headdress"
    cat > "$S/reward.txt" <<'TXT'
ID;name;goldChange;brains;tired
5;Bread;-10;1|3;
11;Lesson;-5;2;1
100;Filler;0;;-1
207;Outing;0;;
332;Vacation;-1500;;-20
420;Lamp;-50;3;
546;Dress;0;;
600;Coat;-80;;
700;Ring;-100;5;-2|-6
TXT
    # Every activity of the schedule items, so that each item can reach its top level.
    for a in $(seq 12 14) $(seq 21 24) $(seq 31 34) $(seq 41 44) $(seq 51 54) $(seq 61 64) $(seq 71 75) $(seq 80 98) 206; do
        echo "$a;Activity $a;-5;1;1"
    done >> "$S/reward.txt"
    { echo 'ID;title;details;gold'; for i in $(seq 1 40); do echo "$i;Task $i;Do thing $i;100"; done; } > "$S/task.txt"
    printf 'endID;priority;brains;event\n6;1;300;0\n35;9;;\n' > "$S/EndEvent.txt"
    cat > "$S/event_101.txt" <<'TXT'
ID;command;jump;note;a4;a5;a6;a7;a8
2;scene;0;;home;;Home
3;music;0;;3
4;in;0;;1;3;left;left;1
5;say;0;;3;Hello $girlname.|Second page
6;emote;0;;left;1
7;choose;0;;0||Stay||9;0||Take it||10;
8;fin;0;;
9;word;0;;A quiet evening
10;reward;0;;5
11;cgin;0;;1;0
12;cgout;0;;
13;move;0;;left;right
14;out;0;;right;right
15;say;0;;aside;The end
16;fin;0;;
TXT
    printf '101\t{"scene":["main"],"only":1,"priority":2}\n7001\t{"date":["1|3|n"],"attribute":{"brains":50}}\n' > "$S/triggers.tsv"

    jpg "$A/bg_home.jpg" "$A/cg/cg_1.jpg" "$A/cg/cg_1s.jpg"
    png "$A/xt_3.png" "$A/anim.png" "$A/layout.png" "$A/figure.png" "$A/food_1.png" "$A/thing_1.png" \
        "$A/Mthing_ring.png" "$A/cloth/cloth_1.png" "$A/cloth/clothicon_1.png" "$A/cloth/clothicon_0.png" "$A/headdress/headdress_1.png"
    for h in hair_1S_A_1 hair_1M_A_1 hair_1M_B_1 hair_1L_A_1 hair_1L_B_1 emote_2_1_1_1 emote_2_2_1_1 emote_2_3_1_1; do
        png "$A/$h.png"
    done
    : > "$A/music/3-music.ogg"
    frames_plist "$A/character_3_1.plist" figure.png character_3_1.png emote_3_1_1.png
    for a in 1 2 3; do frames_plist "$A/character_2_$a.plist" figure.png "character_2_$a.png"; done
    for n in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 22 23; do
        frames_plist "$A/animation$n.plist" anim.png $(for k in $(seq 1 12); do echo "qd${n}_$k.png"; done)
    done
    frames_plist "$A/event_layout.plist" layout.png bg_bubble.png bg_tchoosen.png button_tchoosen1.png \
        button_tchoosen2.png img_bca.png img_bcb.png img_bcc.png
    cat > "$A/Clothes.plist" <<'TXT'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
<key>clothes_1</key><dict>
<key>1</key><string>600</string>
</dict>
<key>clothes_2</key><dict></dict>
<key>clothes_3</key><dict></dict>
</dict>
</plist>
TXT
    dict_plist "$A/Clothes_out.plist"
    dict_plist "$A/Food.plist" 1 5
    dict_plist "$A/Appliance.plist" 1 420
    array_plist "$A/headdress/HeadDress.plist" 1
    printf '%s\n' "$(plist_open)" '<dict><key>things</key><dict>' '<key>ring</key><string>700</string>' \
        '</dict></dict>' '</plist>' > "$A/mstore.plist"
    # Lessons 1, 5, ..., 25 with four levels each, jobs 29 to 47, rest 48 (206), outing 49, vacation 50.
    local classes=() key level
    for key in 1 5 9 13 17 21 25; do
        for level in 0 1 2 3; do classes+=($((key + level)) $(((key - 1) / 4 * 10 + 11 + level))); done
    done
    classes+=(29 80); for key in $(seq 30 47); do classes+=($key $((key + 51))); done
    classes+=(48 206 49 207 50 332 99 100)
    dict_plist "$A/Class.plist" "${classes[@]}"
    local played="1 5 9 13 17 21 25 29 30 32 34 36 38 40 42 44 46 48" lessons="1 5 9 13 17 21 25"
    dict_plist "$A/FirstEvent.plist" $(for key in $played; do echo "$key 101"; done)
    dict_plist "$A/DailyEvent.plist" $(for key in $played; do echo "$key 5101"; done)
    dict_plist "$A/EndEvent.plist" $(for key in $played; do echo "$key 101"; done)
    dict_plist "$A/runkup10.plist" $(for key in $lessons 30 32 34 36 38 40 42 44 46; do echo "$key 101"; done)
    dict_plist "$A/runkup30.plist" $(for key in $lessons; do echo "$key 101"; done)
    printf '%s\n' "$(plist_open)" '<dict>' '<key>1</key><dict>' \
        '<key>age 1</key><array><string>5101</string></array>' '</dict>' '</dict>' '</plist>' > "$A/ActivityScenes.plist"
    array_plist "$A/cg_event.plist" 1
    array_plist "$A/cg_holiday.plist"
    array_plist "$A/cg_end.plist"
    printf '%s\n' "$(plist_open)" '<dict>' \
        '<key>eye</key><array><dict><key>name</key><string>Blue</string><key>details</key><string>Calm</string></dict></array>' \
        '<key>hair</key><array><dict><key>name</key><string>Brown</string><key>details</key><string>Warm</string></dict></array>' \
        '</dict>' '</plist>' > "$A/Wardrobe.plist"
    printf '%s\n' "$(plist_open)" '<dict><key>3</key><dict><key>1</key><string>{10,20}</string></dict></dict>' \
        '</plist>' > "$A/emotePosition.plist"
    dict_plist "$A/AttributeName.plist" brains Brains tired Fatigue goldChange Gold
    dict_plist "$A/LockClasses.plist" 13 'Open it in town'
    array_plist "$A/endname.plist" Ending
    array_plist "$A/charactername.plist" Leo
    array_plist "$A/classname.plist" Letters
    # The pictures the screens name, as the build draws them.
    local picture
    for picture in $("$LINT" --screen-pictures "$A"); do
        case $picture in *.jpg) jpg "$A/$picture" ;; *) png "$A/$picture" ;; esac
    done
}

# Packs every plain table and script and rebuilds the trigger database from src/triggers.tsv.
ship() {
    local S=$1/src A=$1/assets f
    for f in "$S"/*.txt; do "$PACK" "$f" "$A/csv/$(basename "$f" .txt).csv" > /dev/null || fail "pack $f"; done
    "$FIXTURE_DB" "$A/database.sqlite" < "$S/triggers.tsv" || fail "trigger database of $1"
}

make_good "$WORK/good"
ship "$WORK/good"
out=$("$LINT" --allow-missing "$WORK/good/assets" 2> "$WORK/good/stderr.txt"); rc=$?
[ -s "$WORK/good/stderr.txt" ] && fail "lint on the good folder wrote to standard error"
[ $rc -eq 0 ] || { fail "the good folder passes (exit $rc)"; echo "$out"; }
for line in 'missing scripts (not yet written):' '  csv/event_102.csv (end of the new-game setup)' \
            '  csv/event_7001.csv (trigger row 2 of database.sqlite)' '  csv/event_5101.csv (DailyEvent.plist item 1)' \
            '  csv/event_96.csv (ending 6 of csv/EndEvent.csv)' '  csv/event_962.csv (rival choice of ending 6)'; do
    printf '%s\n' "$out" | grep -qxF -- "$line" || fail "the good folder lists \"$line\""
done
printf '%s\n' "$out" | grep -q 'csv/event_101.csv (' && fail "a written script is not listed as missing"
printf '%s\n' "$out" | grep -qx 'lint: 0 fault(s), 0 warning(s), 1 script(s) written, [0-9]* missing script(s)' || fail "the summary counts written and missing scripts"
# Without --allow-missing, an event the game can start but has no script for is a fault.
strict=$("$LINT" "$WORK/good/assets" 2>&1) && fail "a missing script fails a folder"
printf '%s\n' "$strict" | grep -qxF 'csv/event_102.csv:0: missing: end of the new-game setup starts this event' ||
    fail "a missing script is named as a fault"
written=$("$LINT" --scripts --allow-missing "$WORK/good/assets" 2>&1)
printf '%s\n' "$written" | grep -qxF '  csv/event_101.csv (new game, after the prologue)' || fail "--scripts lists the written scripts"

# --- each fault kind: a change to a copy of the good folder, and the line lint must print ---
script_row() { sed -i "$2s/.*/$3/" "$1/src/event_101.txt"; }
c_undecodable()    { printf 'abc' > "$1/src/skip"; ship "$1"; printf 'not base64!' > "$1/assets/csv/event_101.csv"; }
c_wrong_key()      { HEARTH_CSV_KEY=anotherKey "$PACK" "$1/src/event_101.txt" "$1/assets/csv/event_101.csv" > /dev/null; }
c_unknown_command(){ script_row "$1" 6 '6;dance;0;;'; }
c_no_command()     { script_row "$1" 6 '6;;0;;'; }
c_music_kind()     { script_row "$1" 3 '3;music;0;;loud'; }
c_music_missing()  { script_row "$1" 3 '3;music;0;;4'; }
c_sound_effect()   { script_row "$1" 3 '3;music;0;;28'; }
c_jump_outside()   { script_row "$1" 6 '6;emote;99;;left;1'; }
c_jump_kind()      { script_row "$1" 6 '6;emote;x;;left;1'; }
c_two_part_choice(){ script_row "$1" 7 '7;choose;0;;0||Stay||9;5||Take it;'; }
c_choice_jump()    { script_row "$1" 7 '7;choose;0;;0||Stay||40;5||Take it||10;'; }
c_choice_reward()  { script_row "$1" 7 '7;choose;0;;0||Stay||9;77||Take it||10;'; }
c_no_fin()         { script_row "$1" 16 '16;say;0;;aside;Bye'; }
c_loop()           { script_row "$1" 15 '15;say;14;;aside;Again'; }
c_choice_past_end(){ script_row "$1" 16 '16;choose;0;;0||Stay||0;0||Go||8;'; }
c_background()     { script_row "$1" 2 '2;scene;0;;nowhere;;Home'; }
c_no_background()  { script_row "$1" 2 '2;scene;0;;;;Home'; }
c_reward_row()     { script_row "$1" 10 '10;reward;0;;999'; }
c_cg_missing()     { script_row "$1" 11 '11;cgin;0;;2;0'; }
c_portrait()       { script_row "$1" 5 '5;say;0;;8;Hi'; }
c_no_text()        { script_row "$1" 5 '5;say;0;;3;'; }
c_figure_face()    { script_row "$1" 4 '4;in;0;;1;3;left;left;7'; }
c_figure_list()    { script_row "$1" 4 '4;in;0;;2;3;left;left;1'; }
c_figure_age()     { script_row "$1" 4 '4;in;0;;5;3;left;left;1'; }
c_range()          { sed -i 's/^5;Bread;-10;1|3;/5;Bread;-10;3|3;/' "$1/src/reward.txt"; }
c_negative_range() { sed -i 's/^700;Ring;-100;5;-2|-6/700;Ring;-100;5;-6|-2/' "$1/src/reward.txt"; }
c_reward_text()    { sed -i 's/^11;Lesson;-5;2;1/11;Lesson;-5;two;1/' "$1/src/reward.txt"; }
c_reward_repeat()  { echo '5;Bread again;-10;1;' >> "$1/src/reward.txt"; }
c_reward_huge()    { sed -i 's/^11;Lesson;-5;2;1/11;Lesson;-5;-9223372036854775808;1/' "$1/src/reward.txt"; }
c_range_huge()     { sed -i 's/^5;Bread;-10;1|3;/5;Bread;-10;-2147483648|3;/' "$1/src/reward.txt"; }
c_jump_negative()  { script_row "$1" 6 '6;emote;-2147483648;;left;1'; }
c_heading_jump()   { script_row "$1" 1 'ID;command;-2147483648;note;a4;a5;a6;a7;a8'; }
c_choice_negative(){ script_row "$1" 7 '7;choose;0;;0||Stay||-2147483648;5||Take it||10;'; }
c_task_missing()   { sed -i '/^40;/d' "$1/src/task.txt"; }
c_ending_person()  { printf 'endID;others_num;opinion\n6;3;50\n' > "$1/src/EndEvent.txt"; }
c_ending_huge()    { printf 'endID;priority;brains;event\n999999999;1;300;0\n35;9;;\n' > "$1/src/EndEvent.txt"; }
c_not_json()       { printf '101\t{"scene":["main"],\n' > "$1/src/triggers.tsv"; }
c_unknown_key()    { printf '101\t{"scene":["main"],"weather":"rain"}\n' > "$1/src/triggers.tsv"; }
c_person_range()   { printf '101\t{"opinion_top":3}\n' > "$1/src/triggers.tsv"; }
c_zero_opinion()   { printf '101\t{"opinion_num":[{"ID":4,"num":0}]}\n' > "$1/src/triggers.tsv"; }
c_subject_range()  { printf '101\t{"subject_num":[{"ID":19,"num":3}]}\n' > "$1/src/triggers.tsv"; }
c_date_month()     { printf '101\t{"date":["n|13|1"]}\n' > "$1/src/triggers.tsv"; }
c_date_zero()      { printf '101\t{"date":["1|03|1"]}\n' > "$1/src/triggers.tsv"; }
c_attribute_name() { printf '101\t{"attribute":{"luck":5}}\n' > "$1/src/triggers.tsv"; }
c_scene_name()     { printf '101\t{"scene":["garden"]}\n' > "$1/src/triggers.tsv"; }
c_no_tests()       { printf '101\t{"priority":3}\n' > "$1/src/triggers.tsv"; }
c_else_number()    { printf '101\t{"scene":["main"],"else":[61101]}\n' > "$1/src/triggers.tsv"; }
c_celebration()    { printf '101\t{"scene":["celebrations"]}\n' > "$1/src/triggers.tsv"; }
c_trigger_id()     { printf '0101\t{"scene":["main"]}\n' > "$1/src/triggers.tsv"; }
c_long_lines()     { script_row "$1" 5 '5;say;0;;3;This page is far too long for the speech bubble to hold, so its last words are never seen'; }
c_long_title()     { script_row "$1" 2 '2;scene;0;;home;;The house by the square'; }
c_caption_cut()    { script_row "$1" 9 '9;word;0;;A quiet evening in the house by the square'; }
c_long_choice()    { script_row "$1" 7 '7;choose;0;;0||Walk all the way round the lake, past the old mill and the chapel, and back again before supper time||9;5||Take it||10;'; }
c_empty_slot()     { script_row "$1" 6 '6;emote;0;;right;1'; }
c_missing_face()   { script_row "$1" 6 '6;emote;0;;left;5'; }
c_repeated_text()  { script_row "$1" 15 '15;say;0;;aside;The lamps go out one by one.'
                     printf 'ID;command;jump;note;a4;a5\n2;say;0;;aside;The lamps go out one by one.\n3;fin;0;;\n' > "$1/src/event_7002.txt"; }
c_no_such_day()    { printf '101\t{"date":["n|2,4|31"]}\n' > "$1/src/triggers.tsv"; }
c_needs_itself()   { printf '101\t{"scene":["main"],"task":["101"]}\n' > "$1/src/triggers.tsv"; }
c_needs_unseen()   { printf '101\t{"scene":["main"],"task":["102|103"],"else":["102","103"]}\n' > "$1/src/triggers.tsv"; }
c_periods()        { printf '101\t{"subject_num":[{"ID":2,"num":300}]}\n' > "$1/src/triggers.tsv"; }
c_clothes_picture(){ sed -i 's|^<key>1</key><string>600</string>|<key>1</key><string>600</string>\n<key>2</key><string>600</string>|' "$1/assets/Clothes.plist"; }
c_clothes_reward() { sed -i 's|<string>600</string>|<string>546</string>|' "$1/assets/Clothes.plist"; sed -i 's/^546;Dress/546;Dress/' "$1/src/reward.txt"; sed -i 's/^600;/431;/' "$1/src/reward.txt"; sed -i 's|<string>546</string>|<string>431</string>|' "$1/assets/Clothes.plist"; }
c_headdress()      { array_plist "$1/assets/headdress/HeadDress.plist" 1 9; png "$1/assets/headdress/headdress_9.png"; }
c_food_reward()    { dict_plist "$1/assets/Food.plist" 1 420; }
c_food_picture()   { dict_plist "$1/assets/Food.plist" 1 5 2 5; }
c_class_activity() { sed -i 's|<key>1</key><string>11</string>|<key>1</key><string>19</string>|' "$1/assets/Class.plist"; }
c_no_outing()      { sed -i 's|<key>49</key><string>207</string>|<key>49</key><string>206</string>|' "$1/assets/Class.plist"; }
c_class_level()    { sed -i '/<key>3<\/key>/d' "$1/assets/Class.plist"; }
c_class_overlap()  { sed -i 's|<key>29</key><string>80</string>|<key>29</key><string>75</string>|' "$1/assets/Class.plist"; }
c_event_table()    { sed -i 's|<key>1</key><string>101</string>|<key>1</key><string>soon</string>|' "$1/assets/FirstEvent.plist"; }
c_event_item()     { sed -i '/<key>5<\/key>/d' "$1/assets/DailyEvent.plist"; }
c_scene_item()     { sed -i 's|^<key>1</key><dict>|<key>7</key><dict>|' "$1/assets/ActivityScenes.plist"; }
c_scene_pool()     { sed -i 's|<key>age 1</key>|<key>age 1 at level 2</key>|' "$1/assets/ActivityScenes.plist"; }
c_scene_event()    { sed -i 's|<string>5101</string></array>|<string>5101</string><string>later</string></array>|' "$1/assets/ActivityScenes.plist"; }
c_outing_key()     { printf '%s\n' "$(plist_open)" '<dict>' '<key>park</key><dict>' \
                         '<key>age 1</key><array><string>5101</string></array>' '</dict>' '</dict>' '</plist>' \
                         > "$1/assets/OutingScenes.plist"; }
c_rank_item()      { sed -i '/<key>30<\/key>/d' "$1/assets/runkup10.plist"; }
c_animation()      { frames_plist "$1/assets/animation5.plist" anim.png qd5_1.png qd5_2.png qd5_3.png; }
c_frame_outside()  { sed -i '0,/<integer>1<\/integer>/s//<integer>900<\/integer>/' "$1/assets/character_3_1.plist"; }
c_frames_picture() { rm "$1/assets/layout.png"; }
c_holiday_cg()     { array_plist "$1/assets/cg_event.plist"; array_plist "$1/assets/cg_holiday.plist" 1; }
c_long_page()      { script_row "$1" 15 '15;say;0;;aside;The end came slowly, $girlname, over many long and quiet winter evenings by the stove, with tea.'; }
c_album()          { array_plist "$1/assets/cg_event.plist" 1 3; jpg "$1/assets/cg/cg_3.jpg"; }
c_named_file()     { dict_plist "$1/assets/LockClasses.plist" 13 'Open it in town' icon lock_icon.png; }
c_fake_jpeg()      { printf 'just text' > "$1/assets/bg_home.jpg"; }
c_bad_plist()      { printf '<plist><dict><key>a</key>' > "$1/assets/classname.plist"; }
c_missing_table()  { rm "$1/src/task.txt" "$1/assets/csv/task.csv"; }
c_missing_db()     { : > "$1/src/triggers.tsv"; }
c_attribute_list() { dict_plist "$1/assets/AttributeName.plist" brains Brains luck Luck; }
c_wardrobe_hair()  { rm "$1/assets/hair_1L_B_1.png"; }
c_eye_colour()     { rm "$1/assets/emote_2_2_1_1.png"; }
c_extra_field()    { script_row "$1" 15 '15;say;0;;aside;Damp wood hisses; dry wood sings.'; }
c_split_phrase()   { script_row "$1" 15 '15;say;0;;aside;Into the waves up|to her knees.'; }
c_branch_number()  { script_row "$1" 16 '16;fin;0;;7001'; }
c_screen_picture() { rm "$1/assets/monthcou_sbsay2.png"; }

while IFS= read -r entry; do
    [ -z "$entry" ] && continue
    name=${entry%%@@*}
    expected=${entry#*@@}
    D=$WORK/$name
    rm -rf "$D"
    cp -r "$WORK/good" "$D"
    "$name" "$D"
    case $name in c_undecodable|c_wrong_key) ;; *) ship "$D" ;; esac
    [ "$name" = c_missing_db ] && rm -f "$D/assets/database.sqlite"
    out=$("$LINT" --allow-missing "$D/assets" 2> "$D/stderr.txt"); rc=$?
    [ $rc -eq 1 ] || fail "$name: exit $rc, not 1"
    [ -s "$D/stderr.txt" ] && fail "$name: lint wrote to standard error: $(head -c 300 "$D/stderr.txt")"
    # An expectation ending in "..." is the start of a line (the rest comes from the JSON reader).
    if [ "${expected%...}" != "$expected" ]; then
        printf '%s\n' "$out" | awk -v p="${expected%...}" 'index($0, p) == 1 { found = 1 } END { exit !found }'
    else
        printf '%s\n' "$out" | grep -qxF -- "$expected"
    fi || { fail "$name: no line \"$expected\""; printf '%s\n' "$out" | grep -v '^  ' | head -5; }
done <<'CASES'
c_undecodable@@csv/event_101.csv:0: does not decode: not base64 text
c_wrong_key@@csv/event_101.csv:0: does not decode to UTF-8 text under the CSV key
c_unknown_command@@csv/event_101.csv:6: unknown command "dance"
c_no_command@@csv/event_101.csv:6: row has no command
c_music_kind@@csv/event_101.csv:3: music: sound number "loud" is not a positive number
c_music_missing@@csv/event_101.csv:3: music: sound music/4-music.ogg does not exist
c_sound_effect@@csv/event_101.csv:3: music: sound music/28-sound.ogg does not exist
c_jump_outside@@csv/event_101.csv:6: jump to row 99 is past the last row (16)
c_jump_kind@@csv/event_101.csv:6: jump "x" is not a row number
c_two_part_choice@@csv/event_101.csv:7: choose: choice 2 "5||Take it" does not have three parts (reward||text||jump)
c_choice_jump@@csv/event_101.csv:7: choose: choice 1 jump to row 40 is past the last row (16)
c_choice_reward@@csv/event_101.csv:7: choose: choice 2 reward ID 77 has no row in csv/reward.csv
c_no_fin@@csv/event_101.csv:16: runs past the last row without reaching "fin"
c_loop@@csv/event_101.csv:15: loops without ever reaching "fin"
c_choice_past_end@@csv/event_101.csv:16: runs past the last row without reaching "fin"
c_background@@csv/event_101.csv:2: scene: picture bg_nowhere.jpg does not exist
c_no_background@@csv/event_101.csv:2: scene: no background name
c_reward_row@@csv/event_101.csv:10: reward: reward ID 999 has no row in csv/reward.csv
c_cg_missing@@csv/event_101.csv:11: cgin: picture cg/cg_2.jpg does not exist
c_portrait@@csv/event_101.csv:5: say: portrait xt_8_2.png does not exist
c_no_text@@csv/event_101.csv:5: say: no text
c_figure_face@@csv/event_101.csv:4: in: frame emote_3_1_7.png is not in character_3_1.plist
c_figure_list@@csv/event_101.csv:4: in: frames list character_3_2.plist does not exist
c_figure_age@@csv/event_101.csv:4: in: age "5" is not 0 to 3
c_range@@csv/reward.csv:2: field brains range "3|3" has no positive draw size
c_negative_range@@csv/reward.csv:10: field tired range "-6|-2" has no positive draw size
c_reward_text@@csv/reward.csv:3: field brains "two" is not a number or a range
c_reward_repeat@@csv/reward.csv:59: reward ID 5 repeats row 2
c_reward_huge@@csv/reward.csv:3: field brains "-9223372036854775808" is outside -2147483647 to 2147483647
c_range_huge@@csv/reward.csv:2: field brains range "-2147483648|3" is not two whole numbers
c_jump_negative@@csv/event_101.csv:6: jump "-2147483648" is not a row number
c_heading_jump@@csv/event_101.csv:1: jump "-2147483648" is not a row number
c_choice_negative@@csv/event_101.csv:7: choose: choice 1 jump "-2147483648" is not a row number
c_task_missing@@csv/task.csv:0: has no row for task 40
c_ending_person@@csv/EndEvent.csv:2: "others_num" "3" is not a person 4 to 9
c_ending_huge@@csv/EndEvent.csv:2: ending number 999999999 is too large: its event 9999999999 is no event number
c_not_json@@database.sqlite:1: event 101: condition is not JSON (...
c_unknown_key@@database.sqlite:1: event 101: unknown key "weather"
c_person_range@@database.sqlite:1: event 101: "opinion_top" 3 is not a person 4 to 9
c_zero_opinion@@database.sqlite:1: event 101: "opinion_num" entry {"ID":4,"num":0} needs a non-zero "num"
c_subject_range@@database.sqlite:1: event 101: "subject_num" entry {"ID":19,"num":3} needs "ID" 1 to 18
c_date_month@@database.sqlite:1: event 101: "date" entry "n|13|1" has month "13" outside 1 to 12
c_date_zero@@database.sqlite:1: event 101: "date" entry "1|03|1" has month "03" outside 1 to 12
c_attribute_name@@database.sqlite:1: event 101: "attribute" names the unknown attribute "luck"
c_scene_name@@database.sqlite:1: event 101: "scene" entry "garden" is not a scene the game asks for
c_no_tests@@database.sqlite:1: event 101: condition has no tests, so it never fires
c_else_number@@database.sqlite:1: event 101: "else" entry 61101 is not event ID text
c_celebration@@database.sqlite:1: event 101: the national day plays only 1402, 1411, 1711, 1718 or 1815 for "celebrations"
c_trigger_id@@database.sqlite:1: event "0101" is not an event ID in plain decimal
c_long_lines@@csv/event_101.csv:5: say: page 1 needs 5 lines, the bubble shows 3
c_long_title@@csv/event_101.csv:2: scene: place title "The house by the square" runs past the right edge of the screen
c_caption_cut@@csv/event_101.csv:9: word: caption line 1 is longer than one label (33 bytes) and is cut mid-word
c_long_choice@@csv/event_101.csv:7: choose: choice 1 text needs 4 lines, its box shows 3
c_empty_slot@@csv/event_101.csv:6: emote: slot "right" holds no figure: no earlier row brings one in
c_missing_face@@csv/event_101.csv:6: emote: frame emote_3_1_5.png is not in character_3_1.plist
c_repeated_text@@csv/event_7002.csv:2: say: the same text as csv/event_101.csv: "The lamps go out one by one."
c_no_such_day@@database.sqlite:1: event 101: "date" entry "n|2,4|31" names no day that its months have
c_needs_itself@@database.sqlite:1: event 101: "task" entry "101" can never be seen before this event (it names the event itself)
c_needs_unseen@@database.sqlite:1: event 101: "task" entry "102|103" can never be seen before this event ("else" or "only" forbids it)
c_periods@@database.sqlite:1: event 101: "subject_num" entry {"ID":2,"num":300} asks for more periods than a game has (216)
c_clothes_picture@@Clothes.plist:6: clothes picture cloth/cloth_2.png does not exist
c_clothes_reward@@Clothes.plist:5: clothes 1 names reward 431, below the clothes rewards (432 on)
c_headdress@@headdress/HeadDress.plist:5: clothes number "9" is in no clothes list
c_food_reward@@Food.plist:4: article 1 names reward 420, outside 1 to 412
c_food_picture@@Food.plist:5: article picture food_2.png does not exist
c_class_activity@@Class.plist:4: item 1 names activity "19", which has no row in csv/reward.csv
c_no_outing@@Class.plist:0: no item leads to activity 207 (the outing)
c_class_level@@Class.plist:0: item 1 at level 3 has no entry "3"
c_class_overlap@@Class.plist:0: item 29 at level 2 would read the entry of item 30
c_event_table@@FirstEvent.plist:4: item 1 names event "soon", not an event ID
c_event_item@@DailyEvent.plist:0: has no event for item 5
c_rank_item@@runkup10.plist:0: has no event for item 30
c_scene_item@@ActivityScenes.plist:4: "7" is not a schedule item
c_scene_pool@@ActivityScenes.plist:5: item 1: pool "age 1 at level 2" is not "age G" or "age G from level L" (G 1-3, L 1-4)
c_scene_event@@ActivityScenes.plist:5: item 1, age 1: "later" is not an event ID
c_outing_key@@OutingScenes.plist:4: "park" is not one of the outing's prompts ("map first", "map", "map over", "forest", "castle", "crows")
c_animation@@animation5.plist:0: has no frame qd5_4.png
c_frame_outside@@character_3_1.plist:4: frame character_3_1.png lies outside figure.png
c_frames_picture@@event_layout.plist:0: picture layout.png of the frames does not exist
c_album@@cg_event.plist:5: thumbnail picture cg/cg_3s.jpg does not exist
c_holiday_cg@@csv/event_101.csv:11: cgin: picture 1 is a holiday picture (cg_holiday.plist), and event 101 is not a holiday
c_long_page@@csv/event_101.csv:15: say: page 1 does not fit the bubble...
c_named_file@@LockClasses.plist:5: named picture lock_icon.png does not exist
c_fake_jpeg@@bg_home.jpg:0: is not a JPEG picture
c_bad_plist@@classname.plist:0: is not a readable property list
c_missing_table@@csv/task.csv:0: missing
c_missing_db@@database.sqlite:0: missing
c_attribute_list@@AttributeName.plist:0: has no "goldChange" entry
c_wardrobe_hair@@Wardrobe.plist:0: hair picture hair_1L_B_1.png does not exist
c_eye_colour@@character_2_2.plist:0: eye colour picture emote_2_2_1_1.png does not exist
c_screen_picture@@monthcou_sbsay2.png:0: missing (the execution screen shows it)
c_extra_field@@csv/event_101.csv:15: say: field 7 "dry wood sings." lies past the command's last column and is never shown (a ";" in the text?)
c_split_phrase@@csv/event_101.csv:15: say: the break after page 1 splits a phrase ("Into the waves up|to her knees."): break at the end of a sentence or clause
c_branch_number@@csv/event_101.csv:16: fin: branch number "7001" is not this event's number followed by a digit 1 to 9
CASES

# A "fin" that names its branch (the event's number and one more digit) is sound.
D=$WORK/c_branch_named
rm -rf "$D"; cp -r "$WORK/good" "$D"
script_row "$D" 8 '8;fin;0;;1011'
ship "$D"
"$LINT" --allow-missing "$D/assets" > "$D/out.txt" 2>&1 || fail "c_branch_named: a named branch fails: $(grep -v '^  ' "$D/out.txt" | head -3)"

# A branch that gives its choice's reward again is worth a look, not a failure.
D=$WORK/c_reward_twice
rm -rf "$D"; cp -r "$WORK/good" "$D"
script_row "$D" 7 '7;choose;0;;0||Stay||9;5||Take it||10;'
ship "$D"
out=$("$LINT" --allow-missing "$D/assets" 2>&1); rc=$?
[ $rc -eq 0 ] || fail "c_reward_twice: exit $rc, not 0"
printf '%s\n' "$out" | grep -qxF 'csv/event_101.csv:7: warning: choose: choice 2 gives reward 5, and row 10 of its branch gives it again' ||
    fail "c_reward_twice: no warning line"

"$LINT" > /dev/null 2>&1; [ $? -eq 2 ] || fail "lint without a folder is a usage error"
"$LINT" "$WORK/nowhere" > "$WORK/nowhere.txt"; [ $? -eq 1 ] || fail "a missing folder fails"
grep -qxF "$WORK/nowhere:0: is not a readable folder" "$WORK/nowhere.txt" || fail "a missing folder is named"

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "lint: all checks passed"
