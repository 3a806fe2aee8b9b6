# The timing table of bench/run.sh, from lines "turn build name value" (value
# in microseconds, negative when the paint answered 0). Per row and build:
# the median over the turns and the spread (upper - lower quartile) /
# median; per pair of builds, the median of the ratios taken within each
# turn, where the builds ran one right after the other. A-E rows are held to Wine/on >= 10, cold
# sizes to >= 5 (reported, the run does not fail on them).

function sort_list(list, n,    i, j, t) {
  for (i = 2; i <= n; i++)
    for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
}

function median(list, n) {
  sort_list(list, n)
  return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
}

# The value at a fraction of a sorted list, between its two nearest ranks.
function quantile(list, n, fraction,    at, below) {
  at = fraction * (n - 1) + 1; below = int(at)
  return below >= n ? list[n] : list[below] + (at - below) * (list[below + 1] - list[below])
}

# The turns' values of one build and name into list; their count, or -1
# when a turn answered with an error.
function gather(build, name, list,    r, n) {
  n = 0
  for (r = 1; r <= turns; r++) {
    if (!((build, name, r) in value)) continue
    if (value[build, name, r] < 0) return -1
    list[++n] = value[build, name, r]
  }
  return n
}

function time_cell(build, name,    list, n, m) {
  n = gather(build, name, list)
  if (n <= 0) return sprintf("%10s %6s", n < 0 ? "error" : "-", "")
  m = median(list, n)
  return sprintf("%10.1f %5.0f%%", m, m > 0 ? 100 * (quantile(list, n, 0.75) - quantile(list, n, 0.25)) / m : 0)
}

# The ratios top / bottom within each turn; their count.
function ratios(top_build, top, bottom_build, bottom, list,    r, n, a, b) {
  n = 0
  for (r = 1; r <= turns; r++) {
    if (!((top_build, top, r) in value) || !((bottom_build, bottom, r) in value)) continue
    a = value[top_build, top, r]; b = value[bottom_build, bottom, r]
    if (a > 0 && b > 0) list[++n] = a / b
  }
  return n
}

function ratio_cell(top_build, top, bottom_build, bottom,    list, n) {
  n = ratios(top_build, top, bottom_build, bottom, list)
  return n ? sprintf("%7.2f", median(list, n)) : sprintf("%7s", "-")
}

function range_cell(top_build, top, bottom_build, bottom,    list, n, m) {
  n = ratios(top_build, top, bottom_build, bottom, list)
  if (!n) return sprintf("%7s %13s", "-", "")
  m = median(list, n)
  return sprintf("%7.2f %13s", m, sprintf("(%.1f-%.1f)", quantile(list, n, 0.25), quantile(list, n, 0.75)))
}

function goal_cell(row, name,    list, n, goal) {
  goal = row ~ /^cold-/ ? 5 : row ~ /^[A-E]$/ ? 10 : 0
  if (!goal) return ""
  n = ratios("wine", name, "on", name, list)
  if (!n) return sprintf(">=%d ?", goal)
  return sprintf(">=%d %s", goal, median(list, n) >= goal ? "met" : "NOT MET")
}

{
  value[$2, $3, $1] = $4
  if ($1 > turns) turns = $1
  if (!($3 in seen)) { seen[$3] = 1; if ($3 !~ /^Floor\//) names[++count] = $3 }
}

END {
  printf "%-11s %-8s %17s %17s %17s %21s %7s %7s %7s %7s  %s\n", "row", "canvas", "on us  spread", "plain us  spread",
         "Wine us  spread", "Wine/on (quartiles)", "W/plain", "on/flr", "pl/flr", "W/flr", "goal"
  for (i = 1; i <= count; i++) {
    name = names[i]
    split(name, part, "/")
    if (part[1] == "First") { row = "first " part[2]; canvas = "300x200"; floor = "" }
    else { row = part[2]; canvas = part[3]; floor = "Floor/" part[2] "/" part[3] }
    line = sprintf("%-11s %-8s %s %s %s %s %s", row, canvas, time_cell("on", name), time_cell("plain", name),
                   time_cell("wine", name), range_cell("wine", name, "on", name), ratio_cell("wine", name, "plain", name))
    if (floor != "")
      line = line sprintf(" %s %s %s", ratio_cell("on", name, "on", floor), ratio_cell("plain", name, "plain", floor),
                          ratio_cell("wine", name, "wine", floor))
    else
      line = line sprintf(" %7s %7s %7s", "", "", "")
    print line "  " goal_cell(row, name)
  }
}
