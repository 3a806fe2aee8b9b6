# The memory table of bench/run.sh, from lines "1 build Memory/WHAT bytes":
# what each build's process held before the first varied paint, and how
# much more at each quarter of the paints and at its peak. Linux counts the
# resident set; Wine the committed private regions (GetProcessMemoryInfo
# answers 0 there). The goals, on <= 16 MiB and plain <= 4 MiB after
# 10,000 paints, are reported, not enforced.

function mib(bytes) { return sprintf("%9.1f", bytes / 1048576) }

{
  build = $2; what = $3; sub(/^Memory\//, "", what)
  held[build, what] = $4
  if (what ~ /^[0-9]+$/ && !(what in isQuarter)) { isQuarter[what] = 1; quarters[++count] = what }
}

END {
  label["on"] = "Linux on, resident"; label["plain"] = "Linux plain, resident"; label["wine"] = "Wine, private bytes"
  goal["on"] = 16; goal["plain"] = 4
  printf "Memory after %d varied paints (sizes, angles, three repeat modes, faces, styles, four canvases), MiB:\n", paints
  printf "start, then growth over it after each number of paints\n"
  header = sprintf("%-22s %9s", "build", "start")
  for (i = 1; i <= count; i++) header = header sprintf(" %9s", "+" quarters[i])
  print header sprintf(" %9s  %s", "+peak", "goal")
  split("on plain wine", order, " ")
  for (k = 1; k <= 3; k++) {
    b = order[k]
    if (!((b, "start") in held)) { printf "%-22s %9s\n", label[b], "missing"; continue }
    line = sprintf("%-22s %s", label[b], mib(held[b, "start"]))
    for (i = 1; i <= count; i++) line = line ((b, quarters[i]) in held ? " " mib(held[b, quarters[i]]) : sprintf(" %9s", "-"))
    line = line ((b, "peak") in held ? " " mib(held[b, "peak"]) : sprintf(" %9s", "-"))
    last = quarters[count]
    if (b in goal && last + 0 >= 10000)
      line = line sprintf("  <=%d %s", goal[b], held[b, last] <= goal[b] * 1048576 ? "met" : "NOT MET")
    print line
  }
}
