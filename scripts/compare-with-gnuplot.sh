#!/usr/bin/env bash
# Whole-process timings of velmora against gnuplot drawing the same surface into a PNG of the same size.
#
#   scripts/compare-with-gnuplot.sh [OPTION]... [VELMORA]
#
# VELMORA is the headless program to time (default $VELMORA, else build/bin/velmora, the release preset's; the
# program preset's build-program/bin/velmora, optimised across files, is what users get and draws the large
# grids about twice as fast, so say which one a figure is of). Each row below is
# drawn by both programs, started as fresh processes in turn (velmora, gnuplot, velmora, gnuplot, ...) after one
# untimed warm-up pair; the ratio velmora/gnuplot is taken pair by pair, so that a machine whose speed drifts
# during the call still gives a fair ratio, and every figure printed is the median over the runs (with the
# least and greatest ratio beside it: a wide spread says the machine was busy).
#
# Rows (the picture in pixels, the grid in cells; the default row passes neither --size nor the segments):
#   default    500 x 500, 30 x 30 cells         velmora --render OUT
#   2000-300   2000 x 2000, 300 x 300 cells     velmora --render OUT --size 2000x2000 --segm-x 300 --segm-y 300
#   2000-1000  2000 x 2000, 1000 x 1000 cells
#   8000-300   8000 x 8000, 300 x 300 cells
#   data-1000  500 x 500, a 1000 x 1000 matrix file of the default formula sampled over -2 ... 2 each way
#              (made here by awk, numbers in %.17g, spaces between them, no x row or y column):
#              velmora --render OUT --data FILE --bound-x1 -2 --bound-x2 2 --bound-y1 -2 --bound-y2 2
#
# gnuplot draws the default formula -4*exp(-x**2-y**2) over [-2:2] x [-2:2] as a pm3d surface with the same
# corners (samples and isosamples = cells + 1 each way), its hidden parts hidden (pm3d depthorder), with
# nothing else on the page (no border, tics, key or colour box), through the libgd "png" terminal at the same
# size in its default 8-bit palette: the fastest of gnuplot's PNG terminals here (truecolor takes about 1.5 x as
# long, pngcairo 4 x at 2000 x 2000 and 8 x at 8000 x 8000; --terminal picks another). For the data row:
# splot 'FILE' matrix with pm3d.
# Each gnuplot script is written to the work folder and printed with --commands.
#
# Printed per row: the median wall seconds of each, the median ratio velmora/gnuplot (least and greatest),
# velmora's CPUs used (user + system seconds over wall, median of the runs), the peak resident memory of each
# (the operating system's account of the finished process) and the PNG's bytes per pixel of each.
#
# Options:
#   --runs N       timed runs of each program a row (default 7)
#   --rows LIST    the rows to run, by name, comma-separated (default all, in the order above)
#   --cpus LIST    runs both programs under "taskset -c LIST" (e.g. 0,1: pinned to two CPUs)
#   --terminal T   gnuplot's terminal and its options before the size (default png; e.g. 'png truecolor' or
#                  pngcairo)
#   --work DIR     writes the pictures, the matrix and the gnuplot scripts into DIR and keeps them (default a
#                  new folder under ${TMPDIR:-/tmp}, removed at the end)
#   --commands     prints each row's two commands (one per line, shell-quoted) and the gnuplot scripts
#                  instead of timing them, so that any other timer can run the same; the folder with the
#                  scripts and the matrix is then kept
#   -h, --help     prints this text
#
# Needs bash, gnuplot (gnuplot-nox), python3 (the timer: os.wait4 gives each run's own user and system time and
# peak memory, a monotonic clock its wall time), awk, and taskset (util-linux) for --cpus. None of them is
# needed to build or test velmora. The machine should otherwise be quiet: other work on it moves the figures.
set -euo pipefail

usage() { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; }

runs=7
rows_wanted=default,2000-300,2000-1000,8000-300,data-1000
cpus=
terminal=png
work=
print_commands=no
velmora=
while (($#)); do
  case $1 in
    --runs) runs=${2:?--runs needs a number}; shift 2 ;;
    --rows) rows_wanted=${2:?--rows needs a list}; shift 2 ;;
    --cpus) cpus=${2:?--cpus needs a list of CPUs}; shift 2 ;;
    --terminal) terminal=${2:?--terminal needs a gnuplot terminal}; shift 2 ;;
    --work) work=${2:?--work needs a folder}; shift 2 ;;
    --commands) print_commands=yes; shift ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "compare-with-gnuplot: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) [[ -z $velmora ]] || { echo "compare-with-gnuplot: one program only" >&2; exit 2; }
       velmora=$1; shift ;;
  esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "compare-with-gnuplot: --runs wants a whole number above 0" >&2; exit 2; }
repo=$(cd "$(dirname "$0")/.." && pwd)
velmora=${velmora:-${VELMORA:-$repo/build/bin/velmora}}
[[ -x $velmora ]] || { echo "compare-with-gnuplot: no program at $velmora (build the release preset)" >&2; exit 2; }
velmora=$(cd "$(dirname "$velmora")" && pwd)/$(basename "$velmora")
command -v gnuplot >/dev/null || { echo "compare-with-gnuplot: gnuplot is not installed (gnuplot-nox)" >&2; exit 2; }
python=${PYTHON:-/usr/bin/python3}

if [[ -n $work ]]; then
  mkdir -p "$work"
  work=$(cd "$work" && pwd)
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/compare-with-gnuplot.XXXXXX")
  if [[ $print_commands == yes ]]; then
    echo "# the commands' files are kept in $work"
  else
    trap 'rm -rf "$work"' EXIT
  fi
fi

IFS=, read -r -a rows <<<"$rows_wanted"
for row in "${rows[@]}"; do
  case $row in
    default | 2000-300 | 2000-1000 | 8000-300 | data-1000) ;;
    *) echo "compare-with-gnuplot: no row $row (see --help)" >&2; exit 2 ;;
  esac
done

pin=()
[[ -z $cpus ]] || pin=(taskset -c "$cpus")

# The timer: A and B in turn, warm-up pair first; prints one line of figures (see the header of this script).
cat >"$work/paired.py" <<'PY'
import os, statistics, sys, time

runs, warmup, stderr_file = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
rest = sys.argv[4:]
split = rest.index("::")
commands = (rest[:split], rest[split + 1:])
quiet = [(os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
         (os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0),
         (os.POSIX_SPAWN_OPEN, 2, stderr_file, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)]

def run(argv):
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=quiet)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        with open(stderr_file, errors="replace") as err:
            sys.exit("compare-with-gnuplot: %s ended with %d:\n%s"
                     % (" ".join(argv), os.waitstatus_to_exitcode(status), err.read()))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss

for _ in range(warmup):
    for argv in commands:
        run(argv)
figures = ([], [])
for _ in range(runs):
    for argv, kept in zip(commands, figures):
        kept.append(run(argv))
wall_a = [f[0] for f in figures[0]]
wall_b = [f[0] for f in figures[1]]
ratios = [a / b for a, b in zip(wall_a, wall_b)]
median = statistics.median
print("%.4f %.4f %.3f %.3f %.3f %.2f %d %d" % (
    median(wall_a), median(wall_b), median(ratios), min(ratios), max(ratios),
    median(f[1] / f[0] for f in figures[0]),
    median(f[2] for f in figures[0]), median(f[2] for f in figures[1])))
PY

matrix_file=$work/matrix-1000.txt
# The default formula at 1000 x 1000 points over -2 ... 2 each way, row j at y_j, column i at x_i.
make_matrix() {
  [[ -s $matrix_file ]] && return
  awk -v n=1000 'BEGIN {
    for (j = 0; j < n; ++j) {
      y = -2 + 4 * j / (n - 1)
      for (i = 0; i < n; ++i) {
        x = -2 + 4 * i / (n - 1)
        printf "%s%.17g", (i ? " " : ""), -4 * exp(-x * x - y * y)
      }
      printf "\n"
    }
  }' >"$matrix_file"
}

# gnuplot's script for a picture of SIZE pixels a side: the formula at POINTS corners a side, or the matrix.
gnuplot_script() {
  local size=$1 points=$2 script=$3 out=$4
  {
    echo "set terminal $terminal size $size,$size"
    echo "set output '$out'"
    echo "unset border"
    echo "unset tics"
    echo "unset key"
    echo "unset colorbox"
    echo "set pm3d depthorder"
    if [[ $points == matrix ]]; then
      echo "splot '$matrix_file' matrix with pm3d"
    else
      echo "f(x, y) = -4*exp(-x**2-y**2)"
      echo "set samples $points, $points"
      echo "set isosamples $points, $points"
      echo "set xrange [-2:2]"
      echo "set yrange [-2:2]"
      echo "splot f(x, y) with pm3d"
    fi
  } >"$script"
}

bytes_per_pixel() { awk -v bytes="$(stat -c %s "$1")" -v pixels="$2" 'BEGIN { printf "%.3f", bytes / pixels }'; }

if [[ $print_commands == no ]]; then
  echo "velmora: $velmora ($("$velmora" --version | head -n 1))"
  echo "gnuplot: $(gnuplot --version), terminal $terminal; $(nproc) CPUs usable${cpus:+, pinned to CPUs $cpus}; load $(cut -d ' ' -f 1-3 /proc/loadavg)"
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'); $runs run(s) of each a row after one warm-up pair, medians"
  echo
  echo "| row | velmora s | gnuplot s | velmora/gnuplot (least-greatest) | velmora CPUs | velmora peak MiB | gnuplot peak MiB | velmora B/px | gnuplot B/px |"
  echo "|---|---|---|---|---|---|---|---|---|"
fi

for row in "${rows[@]}"; do
  velmora_args=()
  case $row in
    default) size=500 points=31 ;;
    2000-300) size=2000 points=301 velmora_args=(--size 2000x2000 --segm-x 300 --segm-y 300) ;;
    2000-1000) size=2000 points=1001 velmora_args=(--size 2000x2000 --segm-x 1000 --segm-y 1000) ;;
    8000-300) size=8000 points=301 velmora_args=(--size 8000x8000 --segm-x 300 --segm-y 300) ;;
    data-1000)
      size=500 points=matrix
      make_matrix
      velmora_args=(--data "$matrix_file" --bound-x1 -2 --bound-x2 2 --bound-y1 -2 --bound-y2 2)
      ;;
  esac
  velmora_png=$work/$row-velmora.png
  gnuplot_png=$work/$row-gnuplot.png
  script=$work/$row.gp
  gnuplot_script "$size" "$points" "$script" "$gnuplot_png"
  velmora_command=("${pin[@]}" "$velmora" --render "$velmora_png" "${velmora_args[@]}")
  gnuplot_command=("${pin[@]}" gnuplot "$script")
  if [[ $print_commands == yes ]]; then
    echo "# $row"
    printf '%q ' "${velmora_command[@]}"; echo
    printf '%q ' "${gnuplot_command[@]}"; echo
    sed 's/^/#   /' "$script"
    continue
  fi
  read -r wall_v wall_g ratio least greatest cpus_used peak_v peak_g < <(
    "$python" "$work/paired.py" "$runs" 1 "$work/stderr.txt" "${velmora_command[@]}" :: "${gnuplot_command[@]}"
  ) || exit 1
  [[ -n ${ratio:-} ]] || exit 1
  pixels=$((size * size))
  printf '| %s | %s | %s | %s (%s-%s) | %s | %.1f | %.1f | %s | %s |\n' "$row" "$wall_v" "$wall_g" "$ratio" \
    "$least" "$greatest" "$cpus_used" "$(awk "BEGIN { print $peak_v / 1024 }")" \
    "$(awk "BEGIN { print $peak_g / 1024 }")" "$(bytes_per_pixel "$velmora_png" "$pixels")" \
    "$(bytes_per_pixel "$gnuplot_png" "$pixels")"
done
