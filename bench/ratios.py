#!/usr/bin/env python3
"""Turns Google Benchmark JSON results into a table of ratios to std::list
and std::deque, per operation, with the memory per record and the fitted
complexities. Each time is the median of the repetitions when there are any,
and, over several result files (separate runs), the median of those. With
--chart it also writes the times as a data file for gnuplot: one line per
operation, then the time of the module, std::list and std::deque in ns.

    ratios.py [--chart CHART.dat] RESULTS.json [RESULTS.json ...]
"""
import json
import statistics
import sys

IMPLS = ("module", "std::list", "std::deque")
SIZED = {"listing": "1000", "fill_and_release": "1000000", "size_and_predicates": "1000000"}


def ns_per_operation(b):
    if "items_per_second" in b:
        return 1e9 / b["items_per_second"]
    return b["cpu_time"]  # in ns: the benchmarks without items keep that unit


def read(path, times, memory, complexity):
    """Adds one result file's time per operation to times[op][impl] (a list
    with one entry per file), and its memory and complexity figures."""
    runs = json.load(open(path))["benchmarks"]
    has_median = any(b.get("aggregate_name") == "median" for b in runs)
    for b in runs:
        parts = b.get("run_name", b["name"]).split("/")
        op, impl = parts[0], parts[1] if len(parts) > 1 else ""
        if b.get("aggregate_name") == "BigO":
            complexity.setdefault(op, {})[impl.replace("_BigO", "")] = b.get("big_o", "?")
            continue
        if "heap_bytes_per_record" in b and b.get("aggregate_name", "median") == "median":
            memory[impl] = b["heap_bytes_per_record"]
            continue
        if has_median and b.get("aggregate_name") != "median":
            continue
        if not has_median and b.get("run_type") != "iteration":
            continue
        arg = parts[2] if len(parts) > 2 else None
        if op.startswith("workload") and arg is not None:
            op = "%s (%s)" % (op, arg)  # both sizes of the workload, each a row
        elif arg is not None and SIZED.get(op) != arg:
            continue
        times.setdefault(op, {}).setdefault(impl, []).append(ns_per_operation(b))


def main():
    args = sys.argv[1:]
    chart_path = None
    if args[:1] == ["--chart"]:
        chart_path, args = args[1], args[2:]
    samples, memory, complexity = {}, {}, {}
    for path in args:
        read(path, samples, memory, complexity)
    times = {op: {impl: statistics.median(values) for impl, values in row.items()}
             for op, row in samples.items()}

    print("| operation | module | std::list | std::deque | module / std::list | module / std::deque |")
    print("|---|---:|---:|---:|---:|---:|")
    order = ["insert_front", "insert_back", "remove_front", "remove_back", "pair_front_front",
             "pair_back_back", "pair_back_front", "pair_front_back", "demo_pattern", "query_ends",
             "size_and_predicates", "fill_and_release", "listing"] + [
                 "%s (%s)" % (op, n) for n in (1000, 200000)
                 for op in ("workload", "workload_fill", "workload_pairs", "workload_drain")]
    rows = [(op, row) for op, row in sorted(times.items(), key=lambda item: order.index(item[0])
                                            if item[0] in order else len(order))
            if "module" in row and "std::list" in row]
    if chart_path is not None:
        with open(chart_path, "w") as chart:
            for op, row in rows:
                chart.write(op + "".join(" %.3f" % row[i] if i in row else " -" for i in IMPLS) + "\n")
    for op, row in rows:
        m, l = row["module"], row["std::list"]
        d = row.get("std::deque")
        d_text = f"{d:.2f} ns" if d else "-"
        d_ratio = f"{m / d:.2f}x" if d else "-"
        print(f"| {op} | {m:.2f} ns | {l:.2f} ns | {d_text} | {m / l:.2f}x | {d_ratio} |")
    print()
    print("| heap bytes per record, 1,000,000 records | " +
          " | ".join(f"{i}: {memory[i]:.1f}" for i in IMPLS if i in memory) + " |")
    for op, row in complexity.items():
        print(f"| fitted complexity of {op} | " +
              " | ".join(f"{i}: {row[i]}" for i in IMPLS if i in row) + " |")


if __name__ == "__main__":
    main()
