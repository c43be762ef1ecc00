#!/usr/bin/env python3
"""The Windows learner's program at a console, under wine.

usage: windows_console.py WINE_RUN EXPLORE CODEPAGE

wine gives a program run in a pseudo-terminal a console of its own, drawn
on that terminal. There, after chcp CODEPAGE, the program's prompt takes
an accented name as typed, the frames show it as typed, the drawing is box
drawing only where the code page is UTF-8 (65001), Ctrl-Z then Enter ends
the input, and the console's code page is as it was after the program.
"""
import os
import pty
import re
import select
import sys
import termios
import time

# The first program under wine may wait for wine to make its prefix.
TIMEOUT = 180.0
NAME = "Jos\u00e9"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def screen(raw):
    """What the console drew, as text: a cursor moved right is blanks, and
    the other controls are dropped."""
    text = raw.decode("utf-8", "replace")
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
    return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b[()][0-9A-Za-z]|\r", "", text)


def main():
    wine_run, explore, codepage = sys.argv[1:4]
    # Run from its own directory, by its name alone: cmd takes no quotes
    # from wine's command line, so a path with a blank could not be given.
    command = "chcp %s >nul & %s --compact - & chcp" % (codepage, os.path.basename(explore))
    pid, master = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm"
        os.environ["LC_ALL"] = "C.UTF-8"  # wine draws its console on the terminal in UTF-8
        os.chdir(os.path.dirname(os.path.abspath(explore)))
        os.execv(wine_run, [wine_run, "cmd", "/c", command])
    seen = b""

    def until(marker, after=0):
        """Waits for marker on the console after the offset after; returns
        the offset just past it."""
        nonlocal seen
        deadline = time.monotonic() + TIMEOUT
        while marker not in screen(seen)[after:]:
            left = deadline - time.monotonic()
            if left <= 0:
                fail("no %r on the console; it shows:\n%s" % (marker, screen(seen)[-2000:]))
            if select.select([master], [], [], min(left, 0.5))[0]:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    fail("the console closed before %r; it showed:\n%s" % (marker, screen(seen)[-2000:]))
                seen += chunk
        return screen(seen).index(marker, after) + len(marker)

    def typed(data):
        """wine's console takes the terminal out of canonical mode once it
        reads; until then the terminal would make Enter a line feed."""
        deadline = time.monotonic() + TIMEOUT
        while termios.tcgetattr(master)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                fail("wine's console never took the terminal out of canonical mode")
            time.sleep(0.01)
        os.write(master, data)

    shown = until("deque>")
    typed(b"cria_Deque\r")
    shown = until("deque>", until("cria_Deque()", shown))
    typed(('insereFinal_Deque 1 "%s" 9 8 7\r' % NAME).encode())
    shown = until('{1, "%s", 9, 8, 7}' % NAME, shown)
    shown = until("deque>", shown)
    frame = screen(seen)
    boxes = "\u250c\u2500 #1" in frame
    if boxes != (codepage == "65001"):
        fail("in code page %s the drawing is %s:\n%s" % (codepage, "box drawing" if boxes else "ASCII", frame[-1500:]))
    # The terminal would take Ctrl-Z for a stop of wine itself: there it is
    # the console's key, as on Windows.
    attrs = termios.tcgetattr(master)
    attrs[6][termios.VSUSP] = b"\0"
    termios.tcsetattr(master, termios.TCSANOW, attrs)
    typed(b"\x1a\r")
    until("Active code page: %s" % codepage, until("end of input: libera_Deque(dq)", shown))
    _, status = os.waitpid(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        fail("cmd ended with %r" % status)
    print("code page %s: %r read and drawn as typed, %s, the code page as it was" %
          (codepage, NAME, "box drawing" if boxes else "ASCII"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
