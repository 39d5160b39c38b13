#!/bin/sh
# The pictures tool end to end: every interface picture the game names is drawn, at the size its
# list line gives and within sane bounds; digit strips hold ten cells of the sizes their labels
# use; JPEG names are JPEG files; frames lists point inside their picture; data-driven names
# follow the data; bad data and bad arguments are reported; contact tiles a family.
# Usage: pictures_test.sh PICTURES CONTACT WORKDIR DATADIR
set -u
PICTURES=$1
CONTACT=$2
WORK=$3
DATA=$4
rm -rf "$WORK"
mkdir -p "$WORK/out"
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# Width and height of a PNG from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
is_png() { [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = "89504e470d0a1a0a" ]; }
is_jpeg() { [ "$(od -An -tx1 -N3 "$1" | tr -d ' \n')" = "ffd8ff" ]; }

"$PICTURES" --out "$WORK/out" --data "$DATA" > "$WORK/run.txt" 2> "$WORK/run.err" || fail "pictures exits 0"
"$PICTURES" --list --data "$DATA" > "$WORK/list.txt" || fail "pictures --list exits 0"
[ -s "$WORK/list.txt" ] || fail "the list is not empty"

# Every listed output exists, in its format, at its listed size.
while read -r name family width height pattern picture; do
    file="$WORK/out/$name"
    [ -f "$file" ] || { fail "$name is drawn"; continue; }
    case "$name" in
    *.jpg) is_jpeg "$file" || fail "$name is a JPEG file" ;;
    *.png)
        is_png "$file" || fail "$name is a PNG file"
        [ "$(png_size "$file")" = "$width $height" ] || fail "$name is $width x $height (is $(png_size "$file"))"
        ;;
    *.plist)
        [ -n "$picture" ] && is_png "$WORK/out/$picture" || fail "$name has its picture $picture"
        [ "$(png_size "$WORK/out/$picture")" = "$width $height" ] || fail "$picture of $name is $width x $height"
        grep -q "<string>$(basename "$picture")</string>" "$file" || fail "$name names its picture"
        ;;
    esac
    [ "$width" -ge 8 ] && [ "$width" -le 2048 ] && [ "$height" -ge 8 ] && [ "$height" -le 2048 ] ||
        fail "$name has a sane size ($width x $height)"
done < "$WORK/list.txt"
if find "$WORK/out" -name '*.tmp*' | grep -q .; then fail "no temporary files are left"; fi

size_of() { awk -v n="$1" '$1 == n {print $3, $4}' "$WORK/list.txt"; }

# The interface pictures the screens name (a picture missing from the tool fails here).
for name in \
    backback.png bg_0.png bg_22_1.png bg_22_2.png bg_22_3.png bg_22_4.png bg_3_1.png bg_3_2.png bg_3_3.png \
    bg_3_4.png bg_3_5.png bg_3_6.png bg_3_7.png bg_3_8.png bg_bubble.png bg_corritor.png bg_create.png \
    bg_credits.png bg_gem.png bg_gem2.png bg_gift.png bg_main_date.png bg_main_datemask.png bg_main_money.png \
    bg_plan.png bg_planup.png bg_popup1.png bg_popup2.png bg_rade1.png bg_scenename.png bg_shop.png \
    bg_shop2.png bg_shop3.png bg_shopmoney.png bg_shopup.png bg_statnew.png bg_tchoosen.png bg_ward.png \
    bg_wardrobe.png bg_wave.png bg_wavetips.png birthday01.png birthday02.png birthicon.png blackstreet1.png \
    blackstreet2.png blank.png blood_bg.png button_album.png button_album_ending.png button_album_event.png \
    button_album_vacation.png button_blood_a1.png button_blood_a2.png button_blood_ab1.png button_blood_ab2.png \
    button_blood_b1.png button_blood_b2.png button_blood_o1.png button_blood_o2.png button_buy_coin.png \
    button_buy_now.png button_buy_wardrobe.png button_cancel.png button_classbg1.png button_close.png \
    button_confirm.png button_confirmbig.png button_continue.png button_credits.png button_done.png \
    button_eye.png button_gift.png button_gotta.png button_hair.png button_help1.png button_hospa.png \
    button_hospb.png button_itembg1.png button_main_menu.png button_main_misson.png button_main_out1.png \
    button_main_out2.png button_main_plan1.png button_main_plan2.png button_main_setup1.png \
    button_main_setup2.png button_main_sound1.png button_main_sound2.png button_main_stat1.png \
    button_main_stat2.png button_main_talk1.png button_main_talk2.png button_main_wardrobe1.png \
    button_main_wardrobe2.png button_more1.png button_name1.png button_name2.png button_newgame.png \
    button_next.png button_obja.png button_obja_2.png button_objb.png button_objb_2.png button_objc.png \
    button_plan_cancel.png button_plan_cofirm.png button_plan_no.png button_pre.png button_saveto.png \
    button_setup1.png button_share.png button_share1.png button_shop_cloth.png button_shop_commodity.png \
    button_shop_food.png button_talka1.png button_talka2.png button_talkb1.png button_talkb2.png \
    button_talkc1.png button_talkc2.png button_tchoosen1.png button_tchoosen2.png button_wardrobebg1.png \
    choos_1.png choos_2.png christmasicon.png dance_1.png dance_2.png day_notouch.png day_touch.png \
    defaultsaveload.png divine100_1.png divine100_2.png divine_1.png divine_2.png echo_off.png echo_on.png \
    end_961.png end_962.png endbox.png first_1.png freecoin.png freedomsaveload.png gamename.png gift_fin.png \
    gift_money.png gift_next.png gift_title.png gift_today.png goaround1.png goaround2.png img_alarm.png \
    img_bca.png img_bcb.png img_bcc.png img_blood_a.png img_blood_ab.png img_blood_b.png img_blood_o.png \
    img_class.png img_classprice.png img_createb.png img_name.png img_obj.png img_sound.png img_stat.png \
    img_stat_pl.png img_used.png join_1.png join_2.png login_bg.png magic_1.png magic_2.png month_notouch.png \
    month_touch.png monthcou.png monthcou_bg.png monthcou_sb.png monthcou_sbsay1.png monthcou_sbsay2.png \
    monthcou_sbsay3.png nationalday.png nationicon.png nodivine_1.png nodivine_2.png nojoin_1.png nojoin_2.png \
    plantilea1.png plantilea2.png plantileb1.png plantileb2.png plantilec1.png plantilec2.png save_s.png \
    saveloadoff.png saveloadon.png savetitle.png second_1.png shoot_1.png shoot_2.png springday.png \
    springicon.png stat_heart.png stat_heart2.png task_bg.png task_finish.png task_finish_1.png task_title.png \
    third_1.png white.png witch1.png witch2.png wolf1.png wolf2.png event_layout.plist album_lock.png \
    class100s.png class991s.png class992s.png class993s.png; do
    [ -n "$(size_of "$name")" ] || fail "$name is among the pictures"
done
for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
    for k in 1 2; do [ -n "$(size_of "att${i}_$k.png")" ] || fail "att${i}_$k.png is among the pictures"; done
done
for i in 1 2 3 4 5; do
    for k in 1 2; do [ -n "$(size_of "wc_$i$k.png")" ] || fail "wc_$i$k.png is among the pictures"; done
done
for i in 1 2 3 4 5 6; do [ -n "$(size_of "bg_statcha$i.png")" ] || fail "bg_statcha$i.png is among the pictures"; done
for n in 1 5 9 13 17 21 25 29 30 32 34 36 38 40 42 44 46 48 49 50; do
    for name in "aclass/aclass_$n.png" "aclass/aclass_${n}_2.png" "sh_$n.png"; do
        [ -n "$(size_of "$name")" ] || fail "$name is among the pictures"
    done
done
# Blank and white sheets are cut to the window (up to 640 x 1136) and to 384 x 568 grid units.
for name in blank.png white.png; do
    set -- $(size_of "$name")
    [ "${1:-0}" -ge 768 ] && [ "${2:-0}" -ge 1136 ] || fail "$name covers 768 x 1136"
done

# Digit strips: ten cells "0".."9", each of the cell size (grid units times 2) its labels use.
while read -r name cw ch; do
    [ "$(size_of "$name")" = "$((cw * 10)) $ch" ] || fail "$name holds ten $cw x $ch cells (is $(size_of "$name"))"
done <<'STRIPS'
number_plana.png 24 40
number_planb.png 24 40
number_planc.png 24 40
number_pland.png 24 40
number_plane.png 24 40
number_planf.png 24 40
number_classprice.png 24 32
number_classprice2.png 24 32
number_moneyshop.png 24 32
number_money.png 32 48
number_newym.png 16 26
number_newday.png 52 64
number_stadd.png 56 80
number_streduce.png 56 80
number_stat1.png 16 24
number_stat3.png 16 24
number_age.png 20 32
number_birth.png 20 32
STRIPS
# Drawn strips carry ink: an empty strip of any of these sizes compresses to well under 1 KB.
for f in "$WORK"/out/number_*.png; do
    [ "$(wc -c < "$f")" -gt 1500 ] || fail "$(basename "$f") has digits drawn on it"
done

# Data-driven names: the fixture's Class.plist activities, Food/Appliance/mstore articles, Wardrobe colours.
for name in class11s.png class12s.png class15s.png class39s.png class109s.png food_1.png food_3.png \
    thing_2.png Mthing_crystal.png Mthing_potion.png emoteicon_2.png hairicon_1.png; do
    [ -n "$(size_of "$name")" ] || fail "$name follows the data"
done
[ -z "$(size_of food_4.png)" ] || fail "no food picture beyond the data"
[ -z "$(size_of hairicon_2.png)" ] || fail "no hair icon beyond the data"

# The event layout frames list: every frame lies inside its picture.
awk '/<key>frames<\/key>/{f=1} f && /<key>[a-z_0-9]*\.png<\/key>/{n++} END{print n+0}' \
    "$WORK/out/event_layout.plist" | grep -qx 7 || fail "event_layout.plist lists its 7 frames"
set -- $(size_of event_layout.plist)
pw=$1; ph=$2
tr -d '\t\n ' < "$WORK/out/event_layout.plist" | grep -o '<key>x</key><integer>[0-9]*</integer><key>y</key><integer>[0-9]*</integer><key>w</key><integer>[0-9]*</integer><key>h</key><integer>[0-9]*</integer>' |
    sed 's/[^0-9]\+/ /g' | while read -r x y w h; do
        [ $((x + w)) -le "$pw" ] && [ $((y + h)) -le "$ph" ] || echo "outside"
    done | grep -q outside && fail "event layout frames lie inside the picture"

# A shipped event layout list with its own rectangles: its picture is drawn to them, the list kept.
mkdir -p "$WORK/layout" "$WORK/layoutout"
cp "$DATA"/*.plist "$WORK/layout/"
cat > "$WORK/layout/event_layout.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>texture</key><string>event_layout.png</string><key>frames</key><dict>
<key>bg_bubble.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>w</key><integer>300</integer><key>h</key><integer>100</integer></dict>
<key>img_bca.png</key><dict><key>x</key><integer>310</integer><key>y</key><integer>20</integer><key>w</key><integer>52</integer><key>h</key><integer>52</integer></dict>
</dict></dict></plist>
PLIST
"$PICTURES" --out "$WORK/layoutout" --data "$WORK/layout" --only 'event_layout*' > /dev/null || fail "a shipped layout list exits 0"
[ -f "$WORK/layoutout/event_layout.png" ] && [ "$(png_size "$WORK/layoutout/event_layout.png")" = "362 100" ] ||
    fail "the shipped layout's picture covers its rectangles (362 x 100)"
[ ! -f "$WORK/layoutout/event_layout.plist" ] || fail "the shipped layout list is left to the data"

# Bad data: a malformed list is reported by name and the rest is still drawn.
mkdir -p "$WORK/bad"
cp "$DATA"/*.plist "$WORK/bad/"
printf '<plist><dict><key>1</key>' > "$WORK/bad/Food.plist"
# (Only the interface buttons and the food are drawn here: the whole set was drawn above.)
"$PICTURES" --out "$WORK/badout" --data "$WORK/bad" --only 'button_*,food_*' > /dev/null 2> "$WORK/bad.err" \
  || fail "malformed data still exits 0"
grep -q "Food.plist" "$WORK/bad.err" || fail "the malformed Food.plist is reported"
[ -f "$WORK/badout/button_close.png" ] || fail "pictures are drawn despite malformed data"
if ls "$WORK/badout" | grep -q '^food_'; then fail "no food pictures from a malformed list"; fi

# The speech bubble leaves no slot behind the portrait (which sits over its corner, and narration
# has none): where a slot was drawn, the bubble is its own light cream.
python3 - "$WORK/out/bg_bubble.png" <<'PY' || fail "the speech bubble draws no portrait slot"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, chunks = 8, {}
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    chunks.setdefault(kind, b'')
    chunks[kind] += data[pos + 8:pos + 8 + n]
    pos += 12 + n
w, h, depth, colour = struct.unpack('>IIBB', chunks[b'IHDR'][:10])
assert depth == 8 and colour == 6, (depth, colour)
raw, stride, rows, prev = zlib.decompress(chunks[b'IDAT']), w * 4, [], bytearray(w * 4)
for y in range(h):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], prev[i - 4] if i >= 4 else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
def px(x, y): return tuple(rows[y][x * 4:x * 4 + 4])
slot, text = px(89, 100), px(400, 100)
assert max(abs(p - q) for p, q in zip(slot, text)) <= 6, (slot, text)
PY

# Arguments: --only narrows the run; a pattern that matches nothing and a missing --out fail.
"$PICTURES" --out "$WORK/only" --data "$DATA" --only 'number_*,button_close.png' > /dev/null || fail "--only exits 0"
[ "$(find "$WORK/only" -type f | wc -l)" -eq 19 ] || fail "--only draws just the 18 strips and the close button"
if "$PICTURES" --out "$WORK/none" --only 'nothing_*' > /dev/null 2>&1; then fail "--only matching nothing fails"; fi
if "$PICTURES" --data "$DATA" > /dev/null 2>&1; then fail "a missing --out fails"; fi
# A --data folder that is not there is an error, not a run on built-in defaults.
"$PICTURES" --out "$WORK/nodata" --data "$WORK/nowhere" > /dev/null 2> "$WORK/nodata.err"
[ $? -eq 1 ] || fail "a missing --data folder exits 1"
grep -qF -- "--data $WORK/nowhere is not a folder" "$WORK/nodata.err" || fail "a missing --data folder is named"
[ -e "$WORK/nodata" ] && fail "nothing is drawn without the data folder"

# Contact: the 18 digit strips tile into 8 columns and 3 rows of 232 x 266 pixels (12 pixel margin).
"$CONTACT" "$WORK/out" digits "$WORK/digits.png" > /dev/null || fail "contact exits 0"
[ "$(png_size "$WORK/digits.png")" = "1868 810" ] || fail "the digits sheet tiles 18 strips (is $(png_size "$WORK/digits.png"))"
"$CONTACT" "$WORK/out" buttons "$WORK/buttons.png" > /dev/null || fail "contact of buttons exits 0"
is_png "$WORK/buttons.png" || fail "the buttons sheet is a PNG file"
if "$CONTACT" "$WORK/out" nonsense "$WORK/x.png" > /dev/null 2>&1; then fail "an unknown family fails"; fi
if "$CONTACT" "$WORK/nowhere" all "$WORK/x.png" > /dev/null 2>&1; then fail "a missing folder fails"; fi
# A family too many for one picture is cut into numbered pages (488 tiles, 61 rows of 8, a page).
mkdir -p "$WORK/many"
for i in $(seq 1 500); do cp "$WORK/out/button_close.png" "$WORK/many/button_$i.png"; done
"$CONTACT" "$WORK/many" buttons "$WORK/many.png" > "$WORK/many.txt" || fail "contact of 500 pictures exits 0"
grep -qF "contact: 500 pictures of buttons in $WORK/many-1.png to $WORK/many-2.png" "$WORK/many.txt" \
    || fail "contact names its pages ($(cat "$WORK/many.txt"))"
[ "$(png_size "$WORK/many-1.png")" = "1868 16238" ] || fail "page 1 holds 61 rows (is $(png_size "$WORK/many-1.png"))"
[ "$(png_size "$WORK/many-2.png")" = "1868 544" ] || fail "page 2 holds the last 12 (is $(png_size "$WORK/many-2.png"))"
if "$CONTACT" "$WORK/out" cgs "$WORK/x.png" > /dev/null 2>&1 && ! ls "$WORK/out/cg" > /dev/null 2>&1; then
    fail "an empty family fails"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "pictures: all checks passed"
