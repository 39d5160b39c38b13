#!/bin/sh
# The scene pictures of the pictures tool: every background, event picture, figure, hair, clothes,
# head-dress, portrait, animation and title picture the game names is listed at its size, numbered
# pictures follow the data folder, frames lists hold exactly the frames the screens ask for, and
# what is written is a real PNG or JPEG of the listed size.
# Usage: scene_pictures_test.sh PICTURES DATA_DIR WORKDIR
set -u
PICTURES=$1
DATA=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
is_png() { [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = "89504e470d0a1a0a" ]; }
is_jpeg() { [ "$(od -An -tx1 -N3 "$1" | tr -d ' \n')" = "ffd8ff" ]; }
# Width and height from a JPEG's start-of-frame segment.
jpeg_size() {
    od -An -tu1 -v -N65536 "$1" | tr -s ' \n' '\n\n' | grep -v '^$' | awk '
        { b[NR - 1] = $1 }
        END {
            i = 2
            while (i + 9 < NR) {
                if (b[i] != 255) break
                m = b[i + 1]
                if (m >= 192 && m <= 194) { print b[i + 7] * 256 + b[i + 8], b[i + 5] * 256 + b[i + 6]; exit }
                i += 2 + b[i + 2] * 256 + b[i + 3]
            }
        }'
}
# The numbers of an array property list of number texts, one a line.
numbers_of() { sed -n 's:.*<string>\([0-9][0-9]*\)</string>.*:\1:p' "$1"; }
# The clothes numbers (keys of the age-group dictionaries) of a clothes list.
clothes_of() { awk '/<key>clothes_/ { inside = 1; next } inside && /<key>/ { gsub(/.*<key>|<\/key>.*/, ""); print }' "$1"; }

"$PICTURES" --list --data "$DATA" > "$WORK/list.txt" 2> "$WORK/list.err" || fail "--list exits 0"
size_of() { awk -v n="$1" '$1 == n { print $3, $4; exit }' "$WORK/list.txt"; }
expect() {  # NAME WIDTH HEIGHT
    got=$(size_of "$1")
    [ "$got" = "$2 $3" ] || fail "$1 is listed at $2 x $3 (is '${got}')"
}

# Backgrounds: screens and places; the place screen cuts 768 x 1136 from its pictures.
for n in 2 3 4 6 13 16 17 18 19 20 21 22 27 50 51; do expect "bg_$n.jpg" 640 1136; done
for n in 5 7 8 9 10 12 14 15 23 24 25; do expect "bg_$n.jpg" 768 1136; done
for name in begin2.jpg help_1.jpg help_2.jpg help_3.jpg help_4.jpg help_5.jpg logozorvan.png loading_bg.png; do
    expect "$name" 640 1136
done
for name in beginword1.png beginword2.png beginword3.png loading_cat1.png loading_text.png login_logo.png; do
    [ -n "$(size_of "$name")" ] || fail "$name is listed"
done

# Event pictures and thumbnails for every album entry of the data, plus the fixed ones.
for list in cg_event.plist cg_holiday.plist cg_end.plist; do
    [ -n "$(numbers_of "$DATA/$list")" ] || fail "$list has numbers"
    for n in $(numbers_of "$DATA/$list"); do
        expect "cg/cg_$n.jpg" 640 1136
        expect "cg/cg_${n}s.jpg" 160 160
    done
done
for n in 1 2 56; do expect "cg/cg_$n.jpg" 640 1136; done
expect "cg/cg_110.png" 640 1136

# Figures: a frames list per character and age group; faces in every eye colour; hair layers in
# every hair colour; the whole dressed figure, its icon and head-dresses per clothes number.
for c in 2 3 4 5 6 7 8 9; do
    for a in 1 2 3; do
        grep -q "^character_${c}_$a.plist figures .* character_${c}_${a}_frames.png\$" "$WORK/list.txt" ||
            fail "character_${c}_$a.plist is listed with its sheet"
    done
done
eyes=$(awk '/<key>eye<\/key>/ { on = 1 } /<key>hair<\/key>/ { on = 0 } on && /<key>name<\/key>/ { n++ } END { print n + 0 }' "$DATA/Wardrobe.plist")
hairs=$(awk '/<key>hair<\/key>/ { on = 1 } on && /<key>name<\/key>/ { n++ } END { print n + 0 }' "$DATA/Wardrobe.plist")
[ "$eyes" -gt 0 ] && [ "$hairs" -gt 0 ] || fail "the wardrobe offers colours"
k=1
while [ "$k" -le "$eyes" ]; do
    for e in 1 3 5; do expect "emote_2_1_${e}_$k.png" 200 180; done
    for a in 2 3; do for e in 1 2 3 5 6; do expect "emote_2_${a}_${e}_$k.png" 200 180; done; done
    k=$((k + 1))
done
[ -z "$(size_of emote_2_1_2_1.png)" ] || fail "age group 1 has no coloured face for expression 2"
[ -z "$(size_of emote_2_2_4_1.png)" ] || fail "expression 4 has no coloured face"
[ -z "$(size_of "emote_2_2_1_$((eyes + 1)).png")" ] || fail "no face beyond the eye colours offered"
h=1
while [ "$h" -le "$hairs" ]; do
    for piece in hair_1S_A hair_1M_A hair_1M_B hair_1L_A hair_1L_B; do
        [ -n "$(size_of "${piece}_$h.png")" ] || fail "${piece}_$h.png is listed"
    done
    h=$((h + 1))
done
clothes=$(clothes_of "$DATA/Clothes.plist"; clothes_of "$DATA/Clothes_out.plist")
[ -n "$clothes" ] || fail "the clothes lists have numbers"
for d in $clothes; do
    expect "cloth/cloth_$d.png" 560 896
    expect "cloth/clothicon_$d.png" 112 112
done
for d in $(numbers_of "$DATA/headdress/HeadDress.plist"); do
    [ -n "$(size_of "headdress/headdress_$d.png")" ] || fail "headdress/headdress_$d.png is listed"
done
for name in xt_1.png xt_3.png xt_4.png xt_5.png xt_6.png; do expect "$name" 200 200; done
for c in 2 7 8 9; do for a in 1 2 3; do expect "xt_${c}_$a.png" 200 200; done; done
for a in 1 2 3; do expect "stat_headpic$a.png" 160 160; done

# Animations: the frame counts the execution and festival screens play.
for n in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 22 23; do
    grep -q "^animation$n.plist animations " "$WORK/list.txt" || fail "animation$n.plist is listed"
done

# Draw a sample and check what reaches the disk.
"$PICTURES" --out "$WORK/out" --data "$DATA" \
    --only 'bg_5.jpg,bg_3.jpg,cg/cg_1.jpg,cg/cg_1s.jpg,cg/cg_110.png,animation*,character_2_*,cloth/cloth_1.png,hair_1M_B_1.png,headdress/*,xt_2_1.png,help_1.jpg,beginword1.png' \
    > /dev/null 2> "$WORK/draw.err" || fail "drawing the sample exits 0"
for name in bg_5.jpg bg_3.jpg cg/cg_1.jpg cg/cg_1s.jpg help_1.jpg; do
    file="$WORK/out/$name"
    is_jpeg "$file" || { fail "$name is a JPEG file"; continue; }
    [ "$(jpeg_size "$file")" = "$(size_of "$name")" ] || fail "$name is $(size_of "$name") (is $(jpeg_size "$file"))"
done
for name in cg/cg_110.png cloth/cloth_1.png hair_1M_B_1.png xt_2_1.png beginword1.png; do
    file="$WORK/out/$name"
    is_png "$file" || { fail "$name is a PNG file"; continue; }
    [ "$(png_size "$file")" = "$(size_of "$name")" ] || fail "$name is $(size_of "$name") (is $(png_size "$file"))"
done
for d in $(numbers_of "$DATA/headdress/HeadDress.plist"); do
    is_png "$WORK/out/headdress/headdress_$d.png" || fail "headdress_$d.png is written"
done

# The frames a list names, one a line, and whether each lies inside the list's picture.
frames_of() { sed -n 's:.*<key>\([^<]*\.png\)</key>.*:\1:p' "$1"; }
frames_inside() {
    set -- "$1" "$(png_size "$2")"
    awk -v size="$2" 'BEGIN { split(size, s, " ") }
        /<key>x<\/key>/ { getline; gsub(/[^0-9]/, ""); x = $0 } /<key>y<\/key>/ { getline; gsub(/[^0-9]/, ""); y = $0 }
        /<key>w<\/key>/ { getline; gsub(/[^0-9]/, ""); w = $0 }
        /<key>h<\/key>/ { getline; gsub(/[^0-9]/, ""); if (x + w > s[1] || y + $0 > s[2]) bad++ ; n++ }
        END { exit (n > 0 && bad == 0) ? 0 : 1 }' "$1"
}
expect_frames() {  # LIST PICTURE FRAME...
    list="$WORK/out/$1"
    picture="$WORK/out/$2"
    shift 2
    [ -f "$list" ] && is_png "$picture" || { fail "$(basename "$list") and its picture are written"; return; }
    printf '%s\n' "$@" | sort > "$WORK/want.txt"
    frames_of "$list" | sort > "$WORK/got.txt"
    cmp -s "$WORK/want.txt" "$WORK/got.txt" || fail "$(basename "$list") holds exactly $* (holds $(tr '\n' ' ' < "$WORK/got.txt"))"
    frames_inside "$list" "$picture" || fail "every frame of $(basename "$list") lies inside its picture"
}
seq_frames() { i=1; while [ "$i" -le "$2" ]; do echo "qd$1_$i.png"; i=$((i + 1)); done; }
for entry in 1:6 2:4 3:4 4:4 5:4 6:4 7:4 8:4 9:8 10:6 11:4 12:4 13:6 14:6 15:4 16:6 17:6 18:4 19:8 20:12 22:8 23:4; do
    n=${entry%%:*}
    # shellcheck disable=SC2046
    expect_frames "animation$n.plist" "animation$n.png" $(seq_frames "$n" "${entry#*:}")
done
for a in 1 2 3; do
    expect_frames "character_2_$a.plist" "character_2_${a}_frames.png" "character_2_$a.png" \
        emote_2_${a}_0.png emote_2_${a}_1.png emote_2_${a}_2.png emote_2_${a}_3.png emote_2_${a}_4.png \
        emote_2_${a}_5.png emote_2_${a}_6.png
done

# Numbered pictures follow the data folder: a new album entry and a new clothes number get
# pictures; a malformed entry is reported and skipped.
mkdir -p "$WORK/data/headdress"
cp "$DATA"/*.plist "$WORK/data/"
cp "$DATA/headdress/HeadDress.plist" "$WORK/data/headdress/"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<array>\n<string>7</string>\n<string>abc</string>\n<string>205</string>\n</array>\n</plist>\n' \
    > "$WORK/data/cg_event.plist"
sed 's:<key>clothes_3</key>:<key>clothes_3</key><dict><key>99</key><string>530</string></dict><key>unused_3</key>:' \
    "$DATA/Clothes_out.plist" > "$WORK/data/Clothes_out.plist"
"$PICTURES" --list --data "$WORK/data" > "$WORK/list2.txt" 2> "$WORK/list2.err" || fail "--list with changed data exits 0"
grep -q '^cg/cg_205.jpg cgs 640 1136 ' "$WORK/list2.txt" || fail "a new album entry gets a picture"
grep -q '^cg/cg_205s.jpg ' "$WORK/list2.txt" || fail "a new album entry gets a thumbnail"
grep -q '^cloth/cloth_99.png figures 560 896 ' "$WORK/list2.txt" || fail "a new clothes number gets a figure"
grep -q '"abc" is not a picture number' "$WORK/list2.err" || fail "a malformed album entry is reported"
grep -q '^cg/cg_1.jpg ' "$WORK/list2.txt" || fail "the prologue's picture stays when the album list drops it"
if grep -q '^cg/cg_1s.jpg ' "$WORK/list2.txt"; then fail "a picture outside the album lists has no thumbnail"; fi

# Every activity title says the activity's name from the reward rows (a one-level item without
# its " I"), and a renamed row renames its picture.
"$PICTURES" --labels --data "$DATA" > "$WORK/labels.txt" 2> "$WORK/labels.err" || fail "--labels exits 0"
[ "$(grep -c '^class[0-9]*s.png' "$WORK/labels.txt")" -ge 50 ] || fail "every activity title is labelled"
awk -F';' 'NR == FNR { if (FNR > 1) name[$1] = $2; next }
           /^class[0-9]+s\.png/ { split($0, f, "\t"); id = f[1]; gsub(/^class|s.png$/, "", id)
             if (id == 100) { if (f[2] != "Short of gold") print "class100s.png says " f[2]; next }
             want = name[id]; plain = want; sub(/ I$/, "", plain)
             if (f[2] != want && f[2] != plain) print f[1] " says \"" f[2] "\", its row is \"" want "\"" }' \
    "$DATA/../csv/reward.txt" "$WORK/labels.txt" > "$WORK/label_faults.txt"
[ -s "$WORK/label_faults.txt" ] && fail "activity titles disagree with the data: $(head -3 "$WORK/label_faults.txt")"
# Every store and witch's article is drawn as the thing its row names, not a stand-in parcel.
grep -q '^food_1.png	' "$WORK/labels.txt" || fail "store articles carry their names"
grep "no drawing for the article\|names no reward row" "$WORK/labels.err" && fail "every article has a drawing of its own"
mkdir -p "$WORK/renamed/data" "$WORK/renamed/csv"
cp "$DATA"/*.plist "$WORK/renamed/data/"
sed 's/;Magic \(I*V*\);/;Starlight Arts \1;/' "$DATA/../csv/reward.txt" > "$WORK/renamed/csv/reward.txt"
"$PICTURES" --labels --data "$WORK/renamed/data" 2> /dev/null | grep -q "^class31s.png	Starlight Arts I$" ||
    fail "a renamed reward row renames its activity title"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "scene pictures: all checks passed"
