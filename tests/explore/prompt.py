#!/usr/bin/env python3
"""The learner's program at its prompt, on a pseudo-terminal.

usage: prompt.py EXPLORE EDITING CASE    (EDITING: ON where built with libedit)
       prompt.py --list

Each case types lines at the prompt and waits for what each one gives; a
refused line is reported and the prompt comes again. Each case ends with
the status it names and the terminal's settings as they were before. The
terminal is 80 columns by 24 lines unless the case sets its size; a case
with a frame to fit wants that frame, from its marker to the next prompt,
to fit the terminal with the line typed and the next prompt.
"""
import fcntl
import os
import select
import struct
import signal
import sys
import termios
import time

TIMEOUT = 20.0
PROMPT = b"deque> "
UP = b"\x1b[A"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


SEVEN_NODES = [(b"", PROMPT), (b"cria_Deque\r", b"dq = cria_Deque()"), (b"", PROMPT)] + [
    step for n in range(1, 8) for step in (
        (b"insereFinal_Deque %d %s %d 8.25 7\r"
         % (n, b'"Gabriela Albuquerque de Souza"' if n == 4 else b"x", n),
         b"[%d] line %d:" % (n + 1, n + 1)),
        (b"", PROMPT))]

# A case: the steps, each (what to type, what must come back before the next
# step), the way it must end, and whether it needs libedit.
CASES = {
    "refused_line_goes_on": dict(
        steps=[(b"", PROMPT),
               (b"insere_Deque 1 a 1 1 1\r", b"standard input:1: unknown operation 'insere_Deque'"),
               (b"", PROMPT),
               (b"cria_Deque\r", b"[2] line 2: dq = cria_Deque()"),
               (b"", PROMPT),
               (b"insereFinal_Deque 7 \"Ana Maria\" 9 8.25 7\r",
                b"#1 (new)  {7, \"Ana Maria\", 9, 8.25, 7}"),
               (b"", PROMPT)],
        end=(b"\x04", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=False),
    "history_recalls_a_line": dict(
        steps=[(b"", PROMPT),
               (b"cria_Deque\r", b"dq = cria_Deque()"),
               (b"", PROMPT),
               (UP + b"\r", b"standard input:2: the deque of line 1 is still held"),
               (b"", PROMPT)],
        end=(b"\x04", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=True),
    "refused_libera_keeps_the_deque": dict(
        steps=[(b"", PROMPT),
               (b"cria_Deque\r", b"dq = cria_Deque()"),
               (b"", PROMPT),
               (b"libera_Deque x\r", b"standard input:2: libera_Deque takes no arguments, not 1"),
               (b"", PROMPT),
               (b"tamanho_Deque\r", b"[3] line 3: tamanho_Deque(dq)"),
               (b"", PROMPT)],
        end=(b"\x04", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=False),
    "empty_line_not_in_history": dict(
        steps=[(b"", PROMPT),
               (b"cria_Deque\r", b"dq = cria_Deque()"),
               (b"", PROMPT),
               (b"\r", PROMPT),
               (UP + b"\r", b"standard input:3: the deque of line 1 is still held"),
               (b"", PROMPT)],
        end=(b"\x04", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=True),
    "help_then_a_suggestion": dict(
        steps=[(b"", PROMPT),
               (b"help\r", b"insereFinal_Deque M N A B C"),
               (b"", PROMPT),
               (b"insere_Deque 1 a 1 1 1\r", b"did you mean insereFinal_Deque? (help lists them)"),
               (b"", PROMPT)],
        end=(b"\x04", b"", ("exit", 0)),
        editing=False),
    "new_deque_after_libera": dict(
        steps=[(b"", PROMPT),
               (b"cria_Deque\r", b"dq = cria_Deque()"),
               (b"", PROMPT),
               (b"libera_Deque\r", b"libera_Deque(dq)"),
               (b"", PROMPT),
               (b"cria_Deque\r", b"[3] line 3: dq = cria_Deque()"),
               (b"", PROMPT)],
        end=(b"\x04", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=False),
    # Seven nodes, the most a frame draws, one with the longest name: the
    # compact frame of the last insertion fits 80 by 24, and wraps at a
    # narrower terminal's width.
    "seven_nodes_fit_the_terminal": dict(
        steps=SEVEN_NODES, fit=b"[8] line 8:",
        end=(b"\x04", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=False),
    "seven_nodes_wrap_at_its_width": dict(
        steps=SEVEN_NODES, fit=b"[8] line 8:", size=(50, 40),
        end=(b"\x04", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=False),
    "full_frames_when_asked": dict(
        args=["--full"],
        steps=[(b"", PROMPT),
               (b"cria_Deque\r", b"dq = cria_Deque()"),
               (b"", PROMPT),
               (b"insereFinal_Deque 7 a 9 8.25 7\r", b"| ant    NULL"),
               (b"", PROMPT)],
        end=(b"\x04", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=False),
    # Ctrl-C gives up the line being typed, which is neither run nor
    # counted, and the deque stays; on an empty line it says how to end,
    # and a second one ends as the end of the input does.
    "interrupt_clears_the_line": dict(
        steps=[(b"", PROMPT),
               (b"cria_Deque\r", b"dq = cria_Deque()"),
               (b"", PROMPT),
               (b"insereFinal_Deque 1 a 1 1 1", b"1 1 1"),
               (b"\x03", PROMPT),
               (b"tamanho_Deque\r", b"[2] line 2: tamanho_Deque(dq)\r\n    returns 0"),
               (b"", PROMPT),
               (b"\x03", b"(Ctrl-C again, or Ctrl-D, ends the session)"),
               (b"", PROMPT)],
        end=(b"\x03", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=False),
    # Ctrl-D after a Ctrl-C ends too; in a file, Ctrl-C ends the run.
    "interrupt_then_end_of_input": dict(
        steps=[(b"", PROMPT),
               (b"cria_Deque\r", b"dq = cria_Deque()"),
               (b"", PROMPT),
               (b"\x03", b"(Ctrl-C again, or Ctrl-D, ends the session)"),
               (b"", PROMPT)],
        end=(b"\x04", b"end of input: libera_Deque(dq)", ("exit", 0)),
        editing=False),
}


# Everything the program wrote, for the checks that read a whole frame.
TRANSCRIPT = bytearray()


def read_until(master, seen, marker):
    deadline = time.monotonic() + TIMEOUT
    while marker not in seen:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([master], [], [], left)[0]:
            fail("no %r after %r" % (marker, seen[-600:]))
        try:
            chunk = os.read(master, 4096)
        except OSError:
            chunk = b""
        if not chunk:
            fail("the program ended before %r; it printed %r" % (marker, seen[-600:]))
        seen += chunk
        TRANSCRIPT.extend(chunk)
    return seen[seen.index(marker) + len(marker):]


def typed(master, editing, data):
    """Types data at the prompt. libedit prints its prompt first and only
    then leaves canonical mode, as it reads the line's first byte: until it
    has, the terminal itself would take a Ctrl-D as the end of a line, which
    reaches libedit as a NUL byte, so each line waits for it."""
    deadline = time.monotonic() + TIMEOUT
    while editing == "ON" and termios.tcgetattr(master)[3] & termios.ICANON:
        if time.monotonic() > deadline:
            fail("libedit never took the terminal out of canonical mode")
        time.sleep(0.001)
    os.write(master, data)


def check_fit(seen, marker, columns, rows):
    """The frame from its last marker to the prompt after it, with the
    line typed above it and the next prompt below, fits the terminal."""
    start = seen.rindex(marker)
    frame = seen[start:seen.index(PROMPT, start)].decode()
    lines = frame.replace("\r", "").split("\n")
    if lines[-1] == "":
        lines.pop()
    if len(lines) + 2 > rows:
        fail("the frame takes %d lines, and with the line typed and the next"
             " prompt does not fit %d:\n%s" % (len(lines), rows, frame))
    wide = [line for line in lines if len(line) > columns]
    if wide:
        fail("lines wider than %d columns: %r" % (columns, wide))
    if "prox" not in frame or "Gabriela" not in frame:
        fail("the frame does not draw the chain:\n%s" % frame)


def ending(status):
    if os.WIFSIGNALED(status):
        return ("signal", os.WTERMSIG(status))
    return ("exit", os.WEXITSTATUS(status))


def main():
    if sys.argv[1:] == ["--list"]:
        print(";".join(CASES))
        return 0
    explore, editing, name = sys.argv[1:4]
    case = CASES[name]
    if case["editing"] and editing != "ON":
        print("skipped: built without libedit, so no history to recall")
        return 77
    # The terminal's settings are read before the program starts: once it
    # runs, libedit may have changed them already.
    master, slave = os.openpty()
    columns, rows = case.get("size", (80, 24))
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
    before = termios.tcgetattr(master)
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(slave, fd)
        os.close(slave)
        os.environ["TERM"] = "xterm"
        os.environ["LC_ALL"] = "C"  # the ASCII frames, whatever the caller's locale
        os.execv(explore, [explore] + case.get("args", []) + ["-"])
    os.close(slave)
    seen = b""
    for keys, wanted in case["steps"]:
        typed(master, editing, keys)
        seen = read_until(master, seen, wanted)
    if "fit" in case:
        check_fit(bytes(TRANSCRIPT), case["fit"], columns, rows)
    keys, wanted, want_end = case["end"]
    typed(master, editing, keys)
    seen = read_until(master, seen, wanted)
    deadline = time.monotonic() + TIMEOUT
    while True:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            fail("the program did not end after %r" % keys)
        if select.select([master], [], [], 0.05)[0]:
            try:
                os.read(master, 4096)
            except OSError:
                pass
    after = termios.tcgetattr(master)
    if ending(status) != want_end:
        fail("the program ended by %r, not %r" % (ending(status), want_end))
    if after != before:
        fail("the terminal's settings were %r before and %r after" % (before, after))
    print("%s: ended by %r, the terminal as it was" % (name, want_end))
    return 0


if __name__ == "__main__":
    sys.exit(main())
