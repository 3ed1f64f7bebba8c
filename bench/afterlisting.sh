# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by bench/run: what the window costs once it has shown its listing,
# against a bare text box holding the same text. Each program shows the
# listing, then stays up $after_idle_ms ms taking events, as a window the user
# only looks at, and prints the CPU time of its whole run and of that stay
# (--idle, see bench/window/afterlisting.h); its peak resident set is
# plumdeck-bench-measure's. The two run in turns; the figures are medians, the
# peak RSS the largest of each program's runs. The CPU of the whole run counts
# the window's search of the player, which a box given its text does without,
# so that figure has no goal.
#
# Uses bench/run's helpers (row, field, say, calc, thousands, mib, meets,
# median_of) and its $cli, $measure, $work, $window and $floor_window.

after_idle_ms=2000
after_runs=5

cpu_ms() { calc "%.2f ms" "$1 * 1000"; }
ratio_of() { calc "%.2f" "$1 / ($2 > 0 ? $2 : 1e-6)"; }

after_figures() { # after_figures PROGRAM ARG...: one run, "CPU_S IDLE_CPU_S PEAK_KIB"
    line=$("$measure" --runs 1 --warmup 0 --stdout "$work/after-out" -- "$@" --idle "$after_idle_ms")
    out=$(cat "$work/after-out")
    echo "$(field cpu_seconds "$out") $(field idle_cpu_seconds "$out") $(field peak_rss_kib "$line")"
}

say "Window after the listing against a bare box ($after_runs runs each of ${after_idle_ms} ms after it, in turns) ..."
for shape in "w10000 10000" "s100000 100000"; do
    set -- $shape
    tree=$work/$1
    lines=$2
    "$cli" list "$tree" >"$work/after.txt"
    for side in window floor; do
        : >"$work/after-$side-cpu"
        : >"$work/after-$side-idle"
        eval "${side}_peak=0"
    done
    k=0
    while [ "$k" -le "$after_runs" ]; do
        for side in window floor; do
            if [ "$side" = window ]; then
                set -- $(after_figures "$window" "$lines" "$tree")
            else
                set -- $(after_figures "$floor_window" "$work/after.txt")
            fi
            [ "$#" = 3 ] || { say "$side gave no CPU figures after the listing of $lines lines"; exit 1; }
            if [ "$k" -gt 0 ]; then # run 0 is the warm-up
                echo "$1" >>"$work/after-$side-cpu"
                echo "$2" >>"$work/after-$side-idle"
                eval "peak=\$${side}_peak"
                if [ "$3" -gt "$peak" ]; then eval "${side}_peak=\$3"; fi
            fi
        done
        k=$((k + 1))
    done
    what="window after the listing, $(thousands "$lines") lines"
    w_idle=$(median_of "$work/after-window-idle")
    f_idle=$(median_of "$work/after-floor-idle")
    ratio=$(ratio_of "$w_idle" "$f_idle")
    row "$what: CPU in the $(calc "%g" "$after_idle_ms / 1000") s after it / bare QPlainTextEdit" \
        "$(cpu_ms "$w_idle") / $(cpu_ms "$f_idle"): **$ratio**" "≤ 1.1" "$(meets "$ratio <= 1.1")"
    ratio=$(ratio_of "$window_peak" "$floor_peak")
    row "$what: peak RSS / bare QPlainTextEdit" \
        "$(mib "$window_peak") / $(mib "$floor_peak"): **$ratio**" "≤ 1.1" "$(meets "$ratio <= 1.1")"
    w_cpu=$(median_of "$work/after-window-cpu")
    f_cpu=$(median_of "$work/after-floor-cpu")
    row "window, $(thousands "$lines") lines: CPU of the whole run, the search included / bare QPlainTextEdit" \
        "$(cpu_ms "$w_cpu") / $(cpu_ms "$f_cpu"): **$(ratio_of "$w_cpu" "$f_cpu")**" "no goal" "—"
done
