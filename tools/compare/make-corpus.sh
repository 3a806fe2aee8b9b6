#!/bin/sh
# Prints the comparison corpus (see CorpusFile.h): every value word of every
# setting, odd and real faces, sizes 1 to 1000, angles in steps of 15, one
# copy and tiled, on an A4 page.
base='documentsize_x=2100	documentsize_y=2970	texttype=loginname'
n=0
case_() {  # case_ SIZE SETTINGS...
  n=$((n + 1)); canvas=$1; shift
  line=$(printf 'c%03d\t%s\t%s' "$n" "$canvas" "$base")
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
