#!/usr/bin/env python3
"""Time and peak memory of the learner's program against the number of calls.

usage: explore_scaling.py EXPLORE CALLS...

For each count, a sequence of that many calls (two insertions for each
removal, so that the chain grows to a third of the calls, with a query and a
size after each) is run once as text and once as a page, both with the
steps inside each call shown (the changes always are), both thrown away;
the time is the process's user and system time, and the peak memory its
largest resident set, both from the kernel's account of the finished
child. Per 1,000 calls, both should stay flat as the count grows: the
frames draw a bounded number of nodes, and the memory is the chain's.
"""
import os
import sys
import tempfile

PATTERN = [
    "insereFinal_Deque 1 \"Ana Maria\" 9.5 7.8 8.5",
    "consultaFinal_Deque",
    "insereInicio_Deque 2 Tolva 1 2 3",
    "tamanho_Deque",
    "removeFinal_Deque",
    "Deque_vazia",
]


def sequence(calls):
    lines = ["cria_Deque"]
    while len(lines) < calls - 1:
        lines.append(PATTERN[(len(lines) - 1) % len(PATTERN)])
    lines.append("libera_Deque")
    return "\n".join(lines) + "\n"


def measure(command, source):
    """CPU seconds and peak resident KiB of one run, its output discarded."""
    with open(source, "rb") as stdin, open(os.devnull, "wb") as stdout:
        pid = os.fork()
        if pid == 0:
            os.dup2(stdin.fileno(), 0)
            os.dup2(stdout.fileno(), 1)
            os.execv(command[0], command)
        _, status, usage = os.wait4(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit("%s failed on %s" % (" ".join(command), source))
    # ru_maxrss is in KiB on Linux.
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def main():
    explore = sys.argv[1]
    counts = [int(n) for n in sys.argv[2:]]
    print("%9s %12s %12s %12s %12s %14s" % ("calls", "text s", "text KiB", "page s", "page KiB",
                                            "page s/1000"))
    with tempfile.TemporaryDirectory() as work:
        for calls in counts:
            source = os.path.join(work, "calls-%d.txt" % calls)
            with open(source, "w") as out:
                out.write(sequence(calls))
            text_s, text_kib = measure([explore, "--ascii", "--steps", "-"], source)
            page_s, page_kib = measure([explore, "--html", "--steps", "-"], source)
            print("%9d %12.3f %12d %12.3f %12d %14.4f" % (calls, text_s, text_kib, page_s, page_kib,
                                                        page_s * 1000 / calls))


if __name__ == "__main__":
    main()
