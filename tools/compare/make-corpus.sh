#!/bin/sh
# Prints the comparison corpus (see CorpusFile.h). A case's group is its ID
# up to the last '-', which compare-corpus reports on its own:
#   base-*                 every value word of every setting, odd and real
#                          faces, sizes 1 to 1000, angles in steps of 15
#   latin-*, japanese-*,   generated where rasterisers and font mappers
#   other-*                part: Latin families, Japanese families and every
#                          other form of a face name (full name with its
#                          style, "@", letter case, full width, blanks, no
#                          such face), each crossed with -regular and
#                          -synthetic styles (bold, italic, both)
#   heldout-*              the same six groups drawn with another seed: never
#                          tuned on, reported apart
# The faces are the installed families and full names of the packages the
# builds install (fc-list) and the Windows faces of the substitution table.
# Usage: make-corpus.sh [--base]   (--base: the first group only)
here=$(cd "$(dirname "$0")" && pwd)
base='documentsize_x=2100	documentsize_y=2970	texttype=loginname'
n=0
case_() {  # case_ SIZE SETTINGS...
  n=$((n + 1)); canvas=$1; shift
  line=$(printf 'base-%03d\t%s\t%s' "$n" "$canvas" "$base")
  for setting in "$@"; do line=$(printf "%s\t%s" "$line" "$setting"); done
  printf '%s\n' "$line"
}
for w in regular bold italic bolditalic Bold; do case_ 300x300 size=36 fontstyle=$w; done
for w in black cyan magenta; do case_ 300x300 size=36 color=$w; done
for w in verylight light middle dark verydark; do case_ 300x300 size=36 color=magenta density=$w; done
for w in topleft centertop topright bottomleft centerbottom bottomright; do case_ 300x300 size=48 position=$w; done
for w in repeat repeatandrotatecarriagereturn; do case_ 300x300 size=36 repeat=$w angle=30; done
for w in loginname printjobname printjobtime loginnameandprintjobname loginnameandprintjobtime \
         printjobnameandprintjobtime loginnameandprintjobnameandprintjobtime; do case_ 300x300 size=36 texttype=$w; done
case_ 300x300 size=36 texttype=userdefined 'text=Hello, world'
for w in reversepatterns reversepatternsandbackgroundonly backgroundonly; do
  case_ 300x300 size=60 patterneffects=$w repeat=repeat angle=30
done
case_ 300x300 size=60 outline=on
case_ 300x300 size=60 reversepatterns=on repeat=repeat
case_ 300x300 size=36 orientation=landscape
case_ 300x300 size=36 linespace=20 repeat=repeat
# Odd faces, then the Windows faces the dialog offers.
long=NoSuchFamilyWithAVeryLongNameThatRunsToFiftyChars0  # 50 characters
for f in ' ' '%s%n%d%x' "$long" 'NoSuchFace Zq'; do
  for s in 36 90; do case_ 300x300 size=$s "font=$f"; done
done
for f in Arial 'Times New Roman' 'Courier New' 'ＭＳ Ｐゴシック' 'MS Gothic' 'Liberation Sans'; do
  for s in 36 90; do case_ 300x300 size=$s "font=$f"; done
  case_ 300x300 size=60 "font=$f" fontstyle=bold angle=30
done
for s in 1 2 3 4 5 6 7 8 9 10 11 12 14 16 18 20 24 28 32 36 40 44 48 54 60 72 90 100 120 150 200 300 500 1000; do
  case_ 300x300 size=$s
  case_ 300x300 size=$s 'font=ＭＳ Ｐゴシック'
done
a=-180
while [ $a -le 360 ]; do
  case_ 300x300 size=36 angle=$a
  case_ 300x300 size=90 angle=$a
  case_ 300x300 size=24 angle=$a repeat=repeat
  a=$((a + 15))
done
[ "${1:-}" = --base ] && exit 0

# The faces: "latin" or "japanese", a tab, and the name; full names as
# "full". Families and full names come from the files of the packages.
faces() {
  fc-list --format '%{family}\t%{fullname}\t%{file}\n' 2>/dev/null |
    grep -E '/(liberation|dejavu|ipafont-gothic|ipafont-mincho)/' | grep -v MathTeX |
    while IFS='	' read -r families fulls file; do
      case $file in *ipafont*) kind=japanese ;; *) kind=latin ;; esac
      printf '%s\n' "$families" | tr ',' '\n' | sed "s/^/$kind	/"
      printf '%s\n' "$fulls" | tr ',' '\n' | sed 's/^/full	/'
    done
  grep -v -e '^#' -e '^$' "$here/../../platform/font-substitutes.txt" | cut -d= -f1 |
    while read -r face; do
      case $face in *Gothic | *Mincho | *ゴシック | *明朝) kind=japanese ;; *) kind=latin ;; esac
      printf '%s\t%s\n' "$kind" "$face"
    done
}

faces | LC_ALL=C sort -u | LC_ALL=C awk -F'\t' '
function pick(list, count) { return list[1 + int(rand() * count)] }
function full_width(s,    out, i, c, cp) {  # ASCII letters and digits to their full-width forms
  out = ""
  for (i = 1; i <= length(s); ++i) {
    c = substr(s, i, 1)
    if (c ~ /[A-Za-z0-9]/) {
      cp = 65248 + ord[c]  # U+FEE0 above ASCII
      out = out sprintf("%c%c%c", 224 + int(cp / 4096), 128 + int(cp / 64) % 64, 128 + cp % 64)
    } else out = out c
  }
  return out
}
function lower_wide(s,    out, i, b) {  # full-width capitals (EF BC A1..BA) to small (EF BD 81..9A)
  out = ""
  for (i = 1; i <= length(s); ++i) {
    b = substr(s, i, 3)
    if (substr(b, 1, 2) == sprintf("%c%c", 239, 188) && ord[substr(b, 3, 1)] >= 161 && ord[substr(b, 3, 1)] <= 186) {
      out = out sprintf("%c%c%c", 239, 189, ord[substr(b, 3, 1)] - 32); i += 2
    } else out = out substr(s, i, 1)
  }
  return out
}
function form(kind,    name) {  # the k-th form of a face name a host may send
  if (kind == 0) return pick(fulls, nfull)
  if (kind == 1) return "@" pick(jp, njp)
  if (kind == 2) return "@" pick(latin, nlatin)
  if (kind == 3) return tolower(pick(latin, nlatin))
  if (kind == 4) return toupper(pick(latin, nlatin))
  if (kind == 5) return lower_wide(tolower(pick(jp, njp)))
  if (kind == 6) return full_width(pick(latin, nlatin))
  if (kind == 7) return pick(jp, njp) " "
  if (kind == 8) return pick(latin, nlatin) " "
  if (kind == 9) return " " pick(latin, nlatin)
  if (kind == 10) return toupper(pick(fulls, nfull))
  return pick(unknown, nunknown)
}
function page_height(W, H, pw, ph,    w, h, top) {
  if (ph > pw) return H - 30
  w = W - 30; h = w / (pw / ph)
  top = int((H - h) * 0.5)
  return int((H - h) * 0.5 + h) - top
}
# The size in points that gives this em on the page, as the renderer scales.
function size_for(em, W, H, pw, ph,    k, s) {
  k = page_height(W, H, pw, ph) * 100.0 / (72.0 * ph)
  if (k <= 0) return em
  s = int(em / k); if (s < 1) s = 1
  while (int(s * k) < em) ++s
  return s
}
function emit(group, i, faceSet, styled,    canvas, W, H, dx, dy, pw, ph, em, line, r, face, text, angle) {
  canvas = pick(canvases, ncanvas); split(canvas, wh, "x"); W = wh[1]; H = wh[2]
  r = pick(papers, npaper); split(r, pp, " "); dx = pp[1]; dy = pp[2]
  pw = int(dx * 100.0 / 254.0 + 0.5); ph = int(dy * 100.0 / 254.0 + 0.5)
  if (rand() < 0.2) { line = "orientation=landscape"; t = pw; pw = ph; ph = t } else line = ""
  em = (i % 3 != 2) ? 1 + (i * 7) % 48 : pick(spread, nspread)
  line = sprintf("%s-%04d\t%s\tdocumentsize_x=%d\tdocumentsize_y=%d%s\tsize=%d", group, i, canvas, dx, dy,
                 line == "" ? "" : "\t" line, size_for(em, W, H, pw, ph))
  if (faceSet == "latin") face = pick(latin, nlatin)
  else if (faceSet == "japanese") face = pick(jp, njp)
  else face = form(i % 12)
  line = line "\tfont=" face
  if (styled) line = line "\tfontstyle=" pick(styles, 3)
  else if (rand() < 0.5) line = line "\tfontstyle=regular"
  if (faceSet == "latin") text = rand() < 0.75 ? pick(latinTexts, nlt) : pick(jpTexts, njt)
  else if (faceSet == "japanese") text = rand() < 0.75 ? pick(jpTexts, njt) : pick(latinTexts, nlt)
  else text = rand() < 0.5 ? pick(jpTexts, njt) : pick(latinTexts, nlt)
  if (rand() < 0.15) line = line "\ttexttype=" pick(types, ntypes)
  else line = line "\ttexttype=userdefined\ttext=" text
  angle = rand() < 0.35 ? 0 : int(rand() * 1080) - 360
  if (angle) line = line "\tangle=" angle
  r = rand()
  if (r < 0.25) line = line "\trepeat=repeat"
  else if (r < 0.35) line = line "\trepeat=repeatandrotatecarriagereturn"
  if (r < 0.35 && rand() < 0.3) line = line "\tlinespace=" int(rand() * 40)
  if (r >= 0.35 && rand() < 0.4) line = line "\tposition=" pick(positions, npositions)
  if (rand() < 0.15) line = line "\tcolor=" pick(colors, 2) "\tdensity=" pick(densities, 5)
  print line
}
BEGIN {
  for (i = 1; i < 256; ++i) ord[sprintf("%c", i)] = i
  ncanvas = split("300x300 300x300 200x150 400x300 160x400 600x400 120x90 250x350", canvases, " ")
  npaper = split("2100,2970 2100,2970 2100,2970 2159,2794 1480,2100 1000,3000 4200,2970 2970,4200", papers, " ")
  for (i = 1; i <= npaper; ++i) sub(",", " ", papers[i])
  nspread = split("50 54 60 64 72 80 90 100 120 150 200 250 300 400", spread, " ")
  split("bold italic bolditalic", styles, " ")
  ntypes = split("loginname printjobname printjobtime loginnameandprintjobnameandprintjobtime", types, " ")
  npositions = split("topleft centertop topright bottomleft centerbottom bottomright", positions, " ")
  split("cyan magenta", colors, " ")
  split("verylight light middle dark verydark", densities, " ")
  nlt = split("username|Confidential|Hello, world|COPY 2024/05/01 12:30|Àéîõü çñ ßø|AVAWAY Tofu.|0123456789|!#$%&()*+,-./:;<=>?@[]^_{}~|Привет, мир|Ελληνικά|W.i.l.l|Mixed 複製 text", latinTexts, "|")
  njt = split("社外秘|コピー禁止|ひらがな カタカナ|ｺﾋﾟｰ禁止 ﾃｽﾄ|ＡＢＣ１２３|「複製」、禁止。・ー|行行行行行行行行行行|複製 Copy 2024年|関係者外秘　取扱注意|ﾊﾝｶｸ・ＺＥＮＫＡＫＵ|あア亜ｱ aA1１", jpTexts, "|")
  nunknown = split("NoSuchFace| |%s%n%d%x|Ｎｏ Ｓｕｃｈ|Wingdings|@@", unknown, "|")
}
$1 == "latin" { latin[++nlatin] = $2 }
$1 == "japanese" { jp[++njp] = $2 }
$1 == "full" { named[++nnamed] = $2 }
END {
  for (i = 1; i <= nlatin; ++i) family[latin[i]] = 1
  for (i = 1; i <= njp; ++i) family[jp[i]] = 1
  for (i = 1; i <= nnamed; ++i) if (!(named[i] in family)) fulls[++nfull] = named[i]
  split("latin japanese other", sets, " ")
  for (round = 0; round < 2; ++round) {
    srand(round ? 2357 : 23)
    for (s = 1; s <= 3; ++s)
      for (styled = 0; styled < 2; ++styled)
        for (i = 1; i <= (round ? 120 : 240); ++i)
          emit((round ? "heldout-" : "") sets[s] (styled ? "-synthetic" : "-regular"), i, sets[s], styled)
  }
}'
