#!/usr/bin/env python3
"""Drives the demo's final pause through a pseudo-terminal, one case of the
table below at a time:

    pause_pty.py DEMO GOLDEN CASE
    pause_pty.py --list

The demo runs as a foreground job of its own under a small stand-in for a
shell (a session leader that owns the terminal), so that job control works as
in a real terminal. The job is held at a gate until the terminal is ready:
its settings are recorded (and changed, where a case says so) before the demo
starts, so the baseline is always the user's and never the wait's.

Every case checks how the demo ended (exit status or signal), what appeared
on the terminal after the prompt, that the wait really waited with echo,
canonical mode and flow control off, that the terminal's settings afterwards
are exactly the user's, and every byte left in the terminal's input. Where
a case sends standard error to a file, the report there is checked too.
"""
import collections
import os
import signal
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from pause_common import (CC, IFLAG, LFLAG, LOST, PROMPT, SHIMS, SKIPPED, SLOW_SIGACTION, SLOW_TCSETATTR, Job,
                          check_setups, TIMEOUT, Missed, case_from_command_line, describe, fail)

ESCAPE_F5 = b"\x1b[15~"
ATTEMPTS = 5  # for the cases that must catch the demo inside the short window after a key

def stop_and_continue(job, before, stop, change=None, may_miss=False):
    """Stops the demo, checks that the terminal holds the user's settings
    while it is stopped (after the user changes them with change, if given),
    and continues it. Returns the user's settings as they now are. With
    may_miss, a demo that ended before the stop came is a miss."""
    stop()
    event = job.next_event()
    if may_miss and event is not None and describe(event) == ("exit", 0):
        raise Missed()
    if event is None or describe(event) != ("stopped", signal.SIGTSTP):
        fail("after the stop: %r, not stopped by SIGTSTP" % (event and describe(event),))
    if job.settings() != before:
        fail("while stopped the terminal is %r, not %r" % (job.settings(), before))
    if change is not None:
        before = change(job.settings())
        job.set_settings(before)
    os.kill(job.pid, signal.SIGCONT)
    event = job.next_event()
    if event is None:
        fail("nothing happened after SIGCONT")
    if describe(event) != ("continued", 0):
        # A process that ends at once after continuing may never be seen
        # continued: its end is the next event, and the case's to judge.
        job.pushed_back = event
    return before


def new_erase(attrs):
    attrs[CC][termios.VERASE] = b"\x08"
    return attrs


NEW_INTR = b"\x07"  # Ctrl-G


def new_intr(attrs):
    attrs[CC][termios.VINTR] = NEW_INTR
    return attrs


def key(job, before, raw):
    os.write(job.master, b"x")
    return before


def escape(job, before, raw):
    os.write(job.master, ESCAPE_F5)
    return before


def escape_in_pieces(job, before, raw):
    os.write(job.master, b"\x1b")
    job.wait_for_window(raw)
    for piece in (b"[1", b"5~"):
        time.sleep(0.03)
        os.write(job.master, piece)
    return before


def second_key_later(job, before, raw):
    os.write(job.master, b"x")
    job.poll_settings(lambda a: a != raw, "the demo did not take the key")
    time.sleep(0.5)
    os.write(job.master, b"y")
    return before


def second_key_soon(job, before, raw):
    """A second key 150 ms after the demo starts to wait for the rest of the
    first: the rest of a key comes within a tenth of a second, so by then
    the demo has put the settings back, and the second key is the shell's.
    A demo seen still in its wait at 150 ms has a longer window than that,
    or was held up; a miss either way, which the attempts tell apart."""
    read_call = job.wait_for_blocked_on(0, "reading the key")
    os.write(job.master, b"x")
    job.poll_settings(lambda a: a != raw, "the demo did not take the key")
    deadline = time.monotonic() + TIMEOUT
    while job.blocked_in() != (read_call, 0):
        if time.monotonic() > deadline:
            fail("the demo never waited for the rest of the key")
        time.sleep(0.001)
    time.sleep(0.15)
    if job.settings() != before:
        raise Missed()
    os.write(job.master, b"y")
    return before


def stop_in_window(job, before, raw):
    os.write(job.master, b"x")
    job.wait_for_window(raw)
    time.sleep(0.02)
    return stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP), may_miss=True)


def newline_suspended(job, before, raw):
    """Output suspended during the wait: the newline after the key cannot be
    written."""
    termios.tcflow(job.slave, termios.TCOOFF)
    return key(job, before, raw)


def hangup_then_key(job, before, raw):
    job.hang_up_output()
    return key(job, before, raw)


def typed_while_stopped(job, before, raw):
    """Stopped at the wait, the user types; then SIGTERM, and the demo goes
    on only to end by it. What was typed is the shell's."""
    os.write(job.master, b"\x1a")
    job.expect_event(("stopped", signal.SIGTSTP), "after Ctrl-Z")
    os.write(job.master, b"ab")
    # The terminal echoes input when it takes it in, which happens apart from
    # the write; the user sees the echo before doing anything more.
    job.read_until(b"ab")
    os.kill(job.pid, signal.SIGTERM)
    os.kill(job.pid, signal.SIGCONT)
    return before


def ctrl_c_after_wait(job, before, raw):
    """The wait is over and the final newline blocks on suspended output:
    Ctrl-C must still end the demo."""
    termios.tcflow(job.slave, termios.TCOOFF)
    os.write(job.master, b"x")
    job.poll_settings(lambda a: a == before, "the demo did not put the settings back")
    os.write(job.master, b"\x03")
    return before


def ctrl_c_ignored_after_wait(job, before, raw):
    """SIGINT ignored by the parent: once the wait is over and the final
    newline blocks on suspended output, Ctrl-C must stay ignored as the
    parent asked, and the newline goes out once the output resumes."""
    termios.tcflow(job.slave, termios.TCOOFF)
    os.write(job.master, b"x")
    job.wait_for_blocked_on(1, "writing the newline")
    os.write(job.master, b"\x03")
    job.expect_still_waiting()
    termios.tcflow(job.slave, termios.TCOON)
    return before


def stop_during_newline_input_piped(job, before, raw):
    """Standard input a pipe and output the terminal: the wait handles no
    signals then, so a stop while the final newline blocks on suspended
    output stops the demo as any program, and the write goes on once it
    continues and the output resumes; a handler left installed would cut
    the write short with EINTR."""
    termios.tcflow(job.slave, termios.TCOOFF)
    os.write(job.input_w, b"k")
    job.wait_for_blocked_on(1, "writing the newline")
    before = stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP))
    termios.tcflow(job.slave, termios.TCOON)
    return before


def stop_in_rest_of_key(job, before):
    """An escape byte, and a stop while the demo reads the rest of the key,
    the window held open by bytes of the same key every 30 ms; returns once
    the demo has made the terminal raw again after continuing."""
    os.write(job.master, b"\x1b")
    job.wait_mark(b"R")  # the wait itself made raw
    job.wait_mark(b"R")  # the short wait for the rest of the key
    for _ in range(20):
        os.write(job.master, b"[")
        time.sleep(0.03)  # the stop, too, comes while the demo waits for more
    before = stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP), may_miss=True)
    if not job.wait_mark(b"R"):
        raise Missed()  # it had left the window: it ended without making the terminal raw again
    return before


def stop_in_window_then_rest(job, before, raw):
    """The rest of a key after a stop in the wait for it is still part of
    the key."""
    before = stop_in_rest_of_key(job, before)
    os.write(job.master, ESCAPE_F5[1:])
    return before


def stop_in_window_rest_later(job, before, raw):
    """An escape byte and a stop while the demo reads the rest of the key;
    after it continues, the rest comes a byte at a time, 30 ms apart, once
    the demo waits for it again: only a wait as long as the first, a tenth
    of a second, takes it all. A harness held up for most of that tenth is
    a miss, not a fault."""
    read_call = job.wait_for_blocked_on(0, "reading the key")
    before = stop_in_rest_of_key(job, before)
    deadline = time.monotonic() + TIMEOUT
    while job.blocked_in() != (read_call, 0):
        event = job.next_event(0)
        if event is not None or time.monotonic() > deadline:
            job.pushed_back = event
            raise Missed()  # it left the window before the harness saw it there
        time.sleep(0.001)
    last = time.monotonic()
    for byte in ESCAPE_F5[1:]:
        os.write(job.master, bytes([byte]))
        if time.monotonic() - last > 0.08:
            raise Missed()
        time.sleep(0.03)
        last = time.monotonic()
    return before


def ctrl_c_while_handlers_go(job, before, raw):
    """Ctrl-C just after SIGINT's own disposition is put back at the end of
    the wait: it ends the demo by the signal, and the terminal must already
    have the user's settings."""
    os.write(job.master, b"x")
    job.wait_mark(b"i")
    os.write(job.master, b"\x03")
    return before


def stop_after_final_restore(job, before, raw):
    """A stop just as the user's settings are put back, for good."""
    os.write(job.master, b"x")
    job.wait_mark(b"C")
    return stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP))


def sigterm_in_sigint_restore(job, before, raw):
    """SIGTERM while the handler of Ctrl-C puts the settings back: the first
    signal is the one that ends the demo."""
    os.write(job.master, b"\x03")
    job.wait_mark(b"c")
    os.kill(job.pid, signal.SIGTERM)
    return before


def stop_in_raw_switch(job, before, raw):
    """A stop while the wait's settings are being made, and a new interrupt
    key chosen while stopped: the wait must take the new key."""
    job.wait_mark(b"r")
    before = stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP), new_intr)
    job.wait_for_raw_mode()
    job.wait_quiet()  # a switch interrupted by the stop would end only now
    os.write(job.master, NEW_INTR)
    return before


def write(data):
    def act(job, before, raw):
        os.write(job.master, data)
        return before
    return act


def send(sig):
    def act(job, before, raw):
        os.kill(job.pid, sig)
        return before
    return act


def ctrl_c_then_key(job, before, raw):
    os.write(job.master, b"\x03")
    job.expect_still_waiting()
    return key(job, before, raw)


def stops_then_key(rounds, change=None):
    def act(job, before, raw):
        ctrl_z = lambda: os.write(job.master, b"\x1a")
        for turn in range(rounds):
            before = stop_and_continue(job, before, ctrl_z, change if turn == 0 else None)
            raw = job.wait_for_raw_mode()
            job.expect_still_waiting()
        return key(job, before, raw)
    return act


def stop_during_final_newline(job, before, raw):
    """A key with the output suspended (Ctrl-S), so that the newline after
    it blocks; a Ctrl-Z then, once the wait is over, must stop the demo as
    any program, and on continuing and resuming the output the newline goes
    out: the wait's handler is gone, and cannot interrupt the write."""
    termios.tcflow(job.slave, termios.TCOOFF)
    os.write(job.master, b"x")
    job.wait_for_blocked_on(1, "writing the newline")
    before = stop_and_continue(job, before, lambda: os.write(job.master, b"\x1a"))
    termios.tcflow(job.slave, termios.TCOON)
    return before


def stop_not_awaited(job, before, raw):
    """Ctrl-Z, then SIGCONT whether or not the stop is seen, then a key.
    Natively this is a stop and a continue; under valgrind, which cannot
    stop a program from its own handler, the handler still runs through,
    and valgrind sees every step of it."""
    os.write(job.master, b"\x1a")
    event = job.next_event(2.0)
    os.kill(job.pid, signal.SIGCONT)
    if event is not None:
        if describe(event) != ("stopped", signal.SIGTSTP):
            fail("after the stop: %r, not stopped by SIGTSTP" % (describe(event),))
        event = job.next_event()
        if event is None or describe(event) != ("continued", 0):
            fail("after SIGCONT: %r, not continued" % (event and describe(event),))
    return key(job, before, job.wait_for_raw_mode())


# action: what the case does once the demo waits at the prompt (None: the key
# was typed before the demo started); ending: ("exit", status) or ("signal",
# number); echo: what the terminal shows after the prompt (on a terminal, the
# prompt again after each continue in the wait for the key); left: what is left
# in the terminal's input for the shell; setup: how the terminal and the job
# differ from a plain interactive run; report: the demo's standard error,
# where the setup sends it to a file.
Case = collections.namedtuple("Case", "action ending echo left setup report",
                              defaults=(b"", (), b""))
CASES = {
    "key": Case(key, ("exit", 0), b"\r\n"),
    "escape_sequence": Case(escape, ("exit", 0), b"\r\n"),
    "escape_in_pieces": Case(escape_in_pieces, ("exit", 0), b"\r\n"),
    "second_key_later": Case(second_key_later, ("exit", 0), b"\r\ny", b"y"),
    "second_key_soon": Case(second_key_soon, ("exit", 0), b"\r\ny", b"y"),
    "ctrl_s": Case(write(b"\x13"), ("exit", 0), b"\r\n"),
    "ctrl_q": Case(write(b"\x11"), ("exit", 0), b"\r\n"),
    "ctrl_c": Case(write(b"\x03"), ("signal", signal.SIGINT), b""),
    "ctrl_backslash": Case(write(b"\x1c"), ("signal", signal.SIGQUIT), b""),
    "sigterm": Case(send(signal.SIGTERM), ("signal", signal.SIGTERM), b""),
    "sighup": Case(send(signal.SIGHUP), ("signal", signal.SIGHUP), b""),
    "sigint_ignored": Case(ctrl_c_then_key, ("exit", 0), b"\r\n", b"", ("ignore_sigint",)),
    "vmin_zero": Case(key, ("exit", 0), b"\r\n", b"", ("vmin_zero",)),
    "stop_and_continue": Case(stops_then_key(1), ("exit", 0), PROMPT + b"\r\n"),
    "stop_not_awaited": Case(stop_not_awaited, ("exit", 0), PROMPT + b"\r\n"),
    "stop_during_final_newline": Case(stop_during_final_newline, ("exit", 0), b"\r\n"),
    "stop_during_newline_input_piped": Case(stop_during_newline_input_piped, ("exit", 0), b"\r\n", b"",
                                            ("input_pipe",)),
    "stop_twice_settings_changed": Case(stops_then_key(2, new_erase), ("exit", 0), PROMPT * 2 + b"\r\n"),
    "stop_in_window": Case(stop_in_window, ("exit", 0), b"\r\n"),
    "parent_blocked_signal": Case(key, ("exit", 0), b"\r\n", b"", ("sigusr1_pending",)),
    "parent_blocked_signal_stop": Case(stops_then_key(1), ("exit", 0), PROMPT + b"\r\n", b"",
                                       ("sigusr1_pending",)),
    "output_redirected": Case(key, ("exit", 0), b"", b"", ("output_to_file",)),
    "output_redirected_escape_sequence": Case(escape, ("exit", 0), b"", b"", ("output_to_file",)),
    "output_redirected_settings_changed": Case(stops_then_key(1, new_erase), ("exit", 0), b"", b"",
                                               ("output_to_file",)),
    "input_write_only": Case(None, ("exit", 0), b"\r\n", b"", ("input_write_only",)),
    "key_typed_early": Case(None, ("exit", 0), b"\r\n", b"", ("key_typed_early",)),
    "output_hangs_up": Case(hangup_then_key, ("exit", 1), b"", b"", ("output_elsewhere",),
                            LOST + b"Input/output error\n"),
    "output_suspended": Case(key, ("exit", 1), b"", b"",
                             ("output_nonblocking", "suspended", "reported_before_key"),
                             LOST + b"Resource temporarily unavailable\n"),
    "newline_suspended": Case(newline_suspended, ("exit", 1), b"", b"", ("output_nonblocking",),
                              LOST + b"Resource temporarily unavailable\n"),
    "typed_while_stopped": Case(typed_while_stopped, ("signal", signal.SIGTERM), PROMPT, b"ab"),
    "ctrl_c_after_wait": Case(ctrl_c_after_wait, ("signal", signal.SIGINT), b""),
    "ctrl_c_ignored_after_wait": Case(ctrl_c_ignored_after_wait, ("exit", 0), b"\r\n", b"", ("ignore_sigint",)),
    "stop_in_window_then_rest": Case(stop_in_window_then_rest, ("exit", 0), b"\r\n", b"",
                                     (SLOW_TCSETATTR,)),
    "stop_after_final_restore": Case(stop_after_final_restore, ("exit", 0), b"\r\n", b"",
                                     (SLOW_TCSETATTR,)),
    "ctrl_c_while_handlers_go": Case(ctrl_c_while_handlers_go, ("signal", signal.SIGINT), b"^C", b"",
                                     (SLOW_SIGACTION,)),
    "stop_in_window_rest_later": Case(stop_in_window_rest_later, ("exit", 0), b"\r\n", b"",
                                      (SLOW_TCSETATTR,)),
    "sigterm_in_sigint_restore": Case(sigterm_in_sigint_restore, ("signal", signal.SIGINT), b"",
                                      b"", (SLOW_TCSETATTR,)),
    "stop_in_raw_switch": Case(stop_in_raw_switch, ("signal", signal.SIGINT), PROMPT, b"",
                               (SLOW_TCSETATTR, "at_first_switch")),
}
# Every other signal whose default action ends the process, sent during the
# wait: the terminal is put back, then the signal ends the demo. SIGKILL,
# which nothing can catch, is the one left out.
ENDING_SIGNALS = ["SIGPIPE", "SIGALRM", "SIGUSR1", "SIGUSR2", "SIGVTALRM", "SIGPROF", "SIGXCPU", "SIGXFSZ",
                  "SIGPOLL", "SIGPWR", "SIGSTKFLT", "SIGSYS", "SIGTRAP", "SIGABRT", "SIGBUS", "SIGFPE", "SIGILL",
                  "SIGSEGV", "SIGRTMIN", "SIGRTMAX"]
for _name in ENDING_SIGNALS:
    if hasattr(signal, _name):
        _number = getattr(signal, _name)
        CASES["signal_" + _name[3:].lower()] = Case(send(_number), ("signal", _number), b"")


def start(job, case):
    """Prepares the terminal, starts the demo and brings it to its wait.
    Returns the user's settings and the wait's."""
    if "vmin_zero" in case.setup:
        attrs = job.settings()
        attrs[CC][termios.VMIN] = 0
        attrs[CC][termios.VTIME] = 0
        job.set_settings(attrs)
    before = job.settings()
    if (not before[LFLAG] & termios.ECHO or not before[LFLAG] & termios.ICANON
            or not before[IFLAG] & termios.IXON):
        fail("the terminal did not start in canonical mode with echo and flow control")
    if "key_typed_early" in case.setup:
        os.write(job.master, b"x")
    if "suspended" in case.setup:
        termios.tcflow(job.slave, termios.TCOOFF)
    job.release()
    if "output_to_file" not in case.setup and "suspended" not in case.setup:
        job.read_until(PROMPT)
    if case.action is None or "at_first_switch" in case.setup or "input_pipe" in case.setup:
        return before, None
    raw = job.wait_for_raw_mode()
    job.expect_still_waiting()
    if "reported_before_key" in case.setup and job.read_report() != case.report:
        fail("while the demo waits standard error is %r, not %r" % (job.read_report(), case.report))
    return before, raw


def attempt(demo, case, work):
    job = Job(demo, case.setup, work)
    try:
        before, raw = start(job, case)
        if case.action is not None:
            before = case.action(job, before, raw)
        status = job.next_event()
        while status is not None and describe(status) == ("continued", 0):
            status = job.next_event()
        if status is None:
            fail("the demo did not end")
        termios.tcflow(job.slave, termios.TCOON)
        after = job.drain()
        if describe(status) != case.ending:
            fail("ended with %r, not %r" % (describe(status), case.ending))
        if after != case.echo:
            fail("after the prompt came %r, not %r" % (after, case.echo))
        if job.settings() != before:
            fail("the terminal was left as %r, not %r" % (job.settings(), before))
        left = job.left_input()
        if left != case.left:
            fail("%r was left in the terminal's input, not %r" % (left, case.left))
        report = job.read_report()
        if report != case.report:
            fail("standard error was %r, not %r" % (report, case.report))
    finally:
        job.kill()


def run(demo, golden, name):
    case = CASES[name]
    for word, variable in SHIMS.items():
        if word in case.setup and not os.environ.get(variable):
            print("skipped: %s needs %s preloaded, which this build lacks" % (name, word))
            sys.exit(SKIPPED)
    with tempfile.TemporaryDirectory() as work:
        for _ in range(ATTEMPTS):
            try:
                attempt(demo, case, work)
                break
            except Missed:
                continue
        else:
            fail("the demo was never caught inside the window after a key")
        if "output_to_file" in case.setup:
            with open(os.path.join(work, "output"), "rb") as got, open(golden, "rb") as expected:
                if got.read() != expected.read():
                    fail("the redirected output differs from " + golden)
    print("ok:", name)


def main():
    check_setups(CASES)
    run(*case_from_command_line(CASES))


if __name__ == "__main__":
    main()
