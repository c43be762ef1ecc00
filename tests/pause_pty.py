#!/usr/bin/env python3
"""Drives the demo through a pseudo-terminal to check its final pause.

    pause_pty.py DEMO key        one keypress, without Enter, ends the wait
    pause_pty.py DEMO interrupt  Ctrl-C at the prompt ends the process by SIGINT

Either way the terminal must have had echo and canonical mode off during the
wait, and must have them on again once the demo is gone.
"""
import os
import select
import signal
import sys
import termios
import time

PROMPT = b"Press any key to continue . . . "
TIMEOUT = 20.0


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def start(demo):
    master, slave = os.openpty()
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.login_tty(slave)
        os.execv(demo, [demo])
    return pid, master, slave


def read_until(master, marker, seen):
    deadline = time.monotonic() + TIMEOUT
    while marker not in seen:
        if time.monotonic() > deadline:
            fail("no %r in %r" % (marker, seen[-200:]))
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(master, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                fail("output ended before %r: %r" % (marker, seen[-200:]))
            seen += chunk
    return seen


def drain(master):
    data = b""
    while True:
        ready, _, _ = select.select([master], [], [], 0.5)
        if not ready:
            return data
        try:
            chunk = os.read(master, 4096)
        except OSError:
            return data
        if not chunk:
            return data
        data += chunk


def lflag(slave):
    return termios.tcgetattr(slave)[3]


def wait_for_raw_mode(slave):
    deadline = time.monotonic() + TIMEOUT
    while lflag(slave) & (termios.ECHO | termios.ICANON):
        if time.monotonic() > deadline:
            fail("echo or canonical mode still on during the wait")
        time.sleep(0.01)


def wait_exit(pid):
    deadline = time.monotonic() + TIMEOUT
    while True:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            return status
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            fail("the demo did not end")
        time.sleep(0.01)


def main():
    demo, mode = sys.argv[1], sys.argv[2]
    pid, master, slave = start(demo)
    if not lflag(slave) & termios.ECHO or not lflag(slave) & termios.ICANON:
        fail("the terminal did not start in canonical mode with echo")
    read_until(master, PROMPT, b"")
    wait_for_raw_mode(slave)
    time.sleep(0.3)
    if os.waitpid(pid, os.WNOHANG)[0] != 0:
        fail("the demo did not wait at the prompt")

    os.write(master, b"x" if mode == "key" else b"\x03")
    status = wait_exit(pid)
    after = drain(master)

    if mode == "key":
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            fail("exit status %r, not 0" % status)
        if after != b"\r\n":
            fail("after the key came %r, not one newline (no echo)" % after)
    else:
        if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signal.SIGINT:
            fail("status %r: not ended by SIGINT" % status)

    flags = lflag(slave)
    if not flags & termios.ECHO or not flags & termios.ICANON:
        fail("echo or canonical mode left off after the demo")
    print("ok:", mode)


if __name__ == "__main__":
    main()
