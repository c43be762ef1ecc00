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
from pty_harness import (CANONICAL_ASKED, CANONICAL_MADE, CC, IFLAG, LFLAG, LOST, ONE_BYTE_WRITES, PROMPT,
                         RAW_ASKED, RAW_MADE, SHIMS, SIGINT_RESTORED, SKIPPED, SLOW_SIGACTION, SLOW_TCSETATTR,
                         STOP_AFTER_EINTR, Job, check_setups, TIMEOUT, Missed, case_from_command_line, describe,
                         fail)

ESCAPE_F5 = b"\x1b[15~"
# With standard output the terminal the key comes from, the wait has the
# terminal mark pastes (bracketed paste) while it waits, and no longer after.
MARKED = b"\x1b[?2004h"
UNMARKED = b"\x1b[?2004l"
WAITED = MARKED + UNMARKED + b"\r\n"  # a wait on a key, and the newline after it
ENDED = MARKED + UNMARKED  # a wait that a signal ended
STOPPED = UNMARKED + MARKED  # a stop and a continue, after the key's first byte
SHOWN_AGAIN = STOPPED + PROMPT  # a stop and a continue before it
WAITED_AFTER_STOP = MARKED + SHOWN_AGAIN + UNMARKED + b"\r\n"  # a stop and a continue, then the key
TEXT = b"ls -l\n"  # typed after the key: the shell's, however soon it comes
# Where each kind of key ends is the key grammar's table
# (key_grammar_test.cpp); these rows pin what only a terminal shows: the
# reads of one byte that leave the rest of a write in the terminal's input,
# and the terminal's own time limit ending a lone Escape but not a paste.
PASTE_START = b"\x1b[200~echo one"
PASTE_END = b"\r\x1b[201~"
ATTEMPTS = 5  # for the cases that must catch the demo inside the short window after a key

def stop_and_continue(job, before, stop, change=None, may_miss=False, check=None):
    """Stops the demo, checks that the terminal holds the user's settings
    while it is stopped (after the user changes them with change, if given),
    and anything else check looks at, and continues it. Returns the user's
    settings as they now are. With may_miss, a demo that ended before the
    stop came is a miss."""
    stop()
    event = job.next_event()
    if may_miss and event is not None and describe(event) == ("exit", 0):
        raise Missed()
    if event is None or describe(event) != ("stopped", signal.SIGTSTP):
        fail("after the stop: %r, not stopped by SIGTSTP" % (event and describe(event),))
    if job.settings() != before:
        fail("while stopped the terminal is %r, not %r" % (job.settings(), before))
    if check is not None:
        check()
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


def key_then_text(data):
    """A key and text after it in one write, as fast as typing can come."""
    def act(job, before, raw):
        os.write(job.master, data + TEXT)
        return before
    return act


def paste_in_two_writes(job, before, raw):
    """A paste whose end comes long after its start, then text: the paste
    is one key, waited for past the terminal's tenth of a second. The third
    switch to raw settings (the wait's, the rest of the key's, the paste's)
    says the demo reads inside the paste."""
    os.write(job.master, PASTE_START)
    for _ in range(3):
        job.wait_mark(RAW_MADE)
    time.sleep(0.3)  # longer than the wait for the rest of a key; more only adds to it
    os.write(job.master, PASTE_END + TEXT)
    return before


def text_20ms_after_key(job, before, raw):
    """Text typed 20 ms after the key: the key alone ends the wait. The text
    is echoed or not as it comes before or after the settings are back."""
    os.write(job.master, b"x")
    time.sleep(0.02)
    os.write(job.master, TEXT)
    return before


def stop_after_escape(job, before, raw):
    """A stop while the demo waits to see whether an Escape is alone: the key
    has begun, so the prompt is not shown again, and the Escape still ends
    the wait once nothing follows it."""
    os.write(job.master, b"\x1b")
    job.wait_for_window(raw)
    return stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP), may_miss=True)


def hang_up_while_stopped(job, before, raw):
    """Stopped at the wait, the terminal closes: the shell's SIGHUP and
    SIGCONT come together, and the handler of the stop runs first, with the
    hang-up held back while every write fails. It must give up on them and
    let SIGHUP end the demo."""
    os.kill(job.pid, signal.SIGTSTP)
    job.expect_event(("stopped", signal.SIGTSTP), "after the stop")
    os.close(job.master)
    job.master = job.out_master = None
    os.kill(job.pid, signal.SIGHUP)
    os.kill(job.pid, signal.SIGCONT)
    return before


def sibling_runs_through_stop(job, before, raw):
    """A stop of the demo alone stops no other process of its group."""
    before = stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP),
                               check=lambda: expect_running(job.sibling()))
    return key(job, before, job.wait_for_raw_mode())


def expect_running(pid):
    if process_state(pid) == "T":
        fail("the demo's stop stopped process %d of its group too" % pid)


def key_on_prompt_shown_again(job, before, raw):
    """A key typed the moment the prompt shows again after a continue: the
    terminal is raw by then, so it is not echoed. tcsetattr is slowed down,
    so that a prompt shown before the settings are made would be seen long
    before they take effect."""
    before = stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP))
    job.read_until(PROMPT)
    os.write(job.master, b"x")
    return before


def stop_with_output_hung_up(job, before, raw):
    """Standard output on a terminal of its own that hangs up, and a stop
    that lands after the wait's read failed with EINTR: the handler's
    writes fail, and the wait must still see the EINTR, and go on."""
    job.hang_up_output()
    before = stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP))
    # The stand-in's own stop follows the continue so closely that the
    # kernel may tell the parent of the continue alone: it is seen in /proc.
    deadline = time.monotonic() + TIMEOUT
    while process_state(job.pid) != "T":
        if time.monotonic() > deadline:
            fail("the demo did not stop after the read's EINTR")
        time.sleep(0.001)
    os.kill(job.pid, signal.SIGCONT)
    job.poll_settings(lambda a: a == raw, "the demo did not make the terminal raw again")
    while True:
        event = job.next_event(0.3)
        if event is None:
            break
        if describe(event) not in (("stopped", signal.SIGTSTP), ("continued", 0)):
            fail("the wait ended without a key: %r" % (describe(event),))
    return key(job, before, raw)


def process_state(pid):
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()[0]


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


def ctrl_c_in_blocked_end_mark(job, before, raw):
    """The wait is over, the settings are the user's again, and the end of
    paste marking blocks on suspended output: Ctrl-C must still end the
    demo, as no signal is held back during that write."""
    termios.tcflow(job.slave, termios.TCOOFF)
    os.write(job.master, b"x")
    job.poll_settings(lambda a: a == before, "the demo did not put the settings back")
    job.wait_for_blocked_on(1, "writing the end of paste marking")
    os.write(job.master, b"\x03")
    return before


def stop_in_blocked_end_mark(job, before, raw):
    """A stop and a continue while the end of paste marking blocks on
    suspended output: the handled stop interrupts the write, which goes on
    from where it was once the output resumes, rather than being given up."""
    termios.tcflow(job.slave, termios.TCOOFF)
    os.write(job.master, b"x")
    job.poll_settings(lambda a: a == before, "the demo did not put the settings back")
    job.wait_for_blocked_on(1, "writing the end of paste marking")
    before = stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP))
    termios.tcflow(job.slave, termios.TCOON)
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
    """The start of a control sequence, and a stop while the demo reads the
    rest of it, the sequence held open by parameter bytes every 30 ms;
    returns once the demo has made the terminal raw again after continuing."""
    os.write(job.master, b"\x1b[")
    job.wait_mark(RAW_MADE)  # the wait itself made raw
    job.wait_mark(RAW_MADE)  # the wait for the rest of the key
    for _ in range(20):
        os.write(job.master, b"1")
        time.sleep(0.03)  # the stop, too, comes while the demo waits for more
    before = stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP), may_miss=True)
    if not job.wait_mark(RAW_MADE):
        raise Missed()  # it had left the window: it ended without making the terminal raw again
    return before


def stop_in_window_then_rest(job, before, raw):
    """The rest of a key after a stop in the wait for it is still part of
    the key."""
    before = stop_in_rest_of_key(job, before)
    os.write(job.master, b"5~")
    return before


def stop_in_window_rest_later(job, before, raw):
    """The start of a control sequence and a stop while the demo reads the
    rest of it; after it continues, the rest comes a byte at a time, 30 ms
    apart, once the demo waits for it again: only a wait for each byte as
    long as before the stop, a tenth of a second, takes it all. A harness
    held up for most of that tenth is a miss, not a fault."""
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
    for byte in b"5~":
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
    job.wait_mark(SIGINT_RESTORED)
    os.write(job.master, b"\x03")
    return before


def stop_after_final_restore(job, before, raw):
    """A stop just as the user's settings are put back, for good."""
    os.write(job.master, b"x")
    job.wait_mark(CANONICAL_MADE)
    return stop_and_continue(job, before, lambda: os.kill(job.pid, signal.SIGTSTP))


def sigterm_in_sigint_restore(job, before, raw):
    """SIGTERM while the handler of Ctrl-C puts the settings back: the first
    signal is the one that ends the demo."""
    os.write(job.master, b"\x03")
    job.wait_mark(CANONICAL_ASKED)
    os.kill(job.pid, signal.SIGTERM)
    return before


def sighup_in_sigint_restore(job, before, raw):
    """A hang-up while the handler of Ctrl-C puts the settings back: the
    demo ends once, by the first signal, the terminal as it was."""
    os.write(job.master, b"\x03")
    job.wait_mark(CANONICAL_ASKED)
    os.kill(job.pid, signal.SIGHUP)
    return before


def stop_in_raw_switch(job, before, raw):
    """A stop while the wait's settings are being made, and a new interrupt
    key chosen while stopped: the wait must take the new key."""
    job.wait_mark(RAW_ASKED)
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
    out: the wait's handler is gone, and cannot interrupt the write.
    The terminal's echo of the Ctrl-Z waits in the kernel while the output
    is suspended, and goes out before the newline only if the output
    resumes before the continued demo starts its write again: the row's
    loose bytes."""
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


# Each row names its fields: pins, what behaviour of the wait the row
# pins; action, what the case does once the demo waits at the prompt (None:
# the key was typed before the demo started); ending, how the demo ended;
# echo, what the terminal shows after the prompt (on a terminal, the prompt
# again after each continue in the wait for the key); left, what is left in
# the terminal's input for the shell; setup, how the terminal and the job
# differ from a plain interactive run (pty_harness.SETUPS); report, the
# demo's standard error, where the setup sends it to a file; loose, bytes
# that may come once anywhere in the echo, or not at all.
Case = collections.namedtuple("Case", "pins action ending echo left setup report loose",
                              defaults=(b"", (), b"", b""))
EXITED = ("exit", 0)
FAILED = ("exit", 1)


def killed_by(sig):
    return ("signal", sig)


IO_ERROR = LOST + b"Input/output error\n"
WOULD_BLOCK = LOST + b"Resource temporarily unavailable\n"
CASES = {
    "key_letter": Case(
        pins="a letter is one key",
        action=write(b"x"), ending=EXITED, echo=WAITED),
    "key_lone_escape": Case(
        pins="a lone Escape ends the wait once the terminal's tenth of a second passes with nothing",
        action=write(b"\x1b"), ending=EXITED, echo=WAITED),
    "key_arrow_then_text": Case(
        pins="text in the same write as a sequence stays in the terminal's input",
        action=key_then_text(b"\x1b[A"), ending=EXITED, echo=WAITED, left=TEXT),
    "key_paste_in_two_writes_then_text": Case(
        pins="a paste is one key however long its end takes, and text after it is the shell's",
        action=paste_in_two_writes, ending=EXITED, echo=WAITED, left=TEXT, setup=(SLOW_TCSETATTR,)),
    "escape_in_pieces": Case(
        pins="an escape sequence whose bytes come 30 ms apart is still one key",
        action=escape_in_pieces, ending=EXITED, echo=WAITED),
    "text_20ms_after_key": Case(
        pins="text typed 20 ms after a key is the shell's",
        action=text_20ms_after_key, ending=EXITED, echo=WAITED, left=TEXT, loose=b"ls -l\r\n"),
    "second_key_later": Case(
        pins="a second key is the shell's, and echoed once the settings are back",
        action=second_key_later, ending=EXITED, echo=WAITED + b"y", left=b"y"),
    "ctrl_s": Case(
        pins="Ctrl-S is a key, not flow control",
        action=write(b"\x13"), ending=EXITED, echo=WAITED),
    "ctrl_q": Case(
        pins="Ctrl-Q is a key, not flow control",
        action=write(b"\x11"), ending=EXITED, echo=WAITED),
    "ctrl_c": Case(
        pins="Ctrl-C ends the demo by SIGINT, the terminal put back",
        action=write(b"\x03"), ending=killed_by(signal.SIGINT), echo=ENDED),
    "ctrl_backslash": Case(
        pins="Ctrl-\\ ends the demo by SIGQUIT, the terminal put back",
        action=write(b"\x1c"), ending=killed_by(signal.SIGQUIT), echo=ENDED),
    "sigterm": Case(
        pins="SIGTERM ends the demo, the terminal put back",
        action=send(signal.SIGTERM), ending=killed_by(signal.SIGTERM), echo=ENDED),
    "sighup": Case(
        pins="SIGHUP ends the demo, the terminal put back",
        action=send(signal.SIGHUP), ending=killed_by(signal.SIGHUP), echo=ENDED),
    "sigint_ignored": Case(
        pins="SIGINT ignored by the parent stays ignored during the wait",
        action=ctrl_c_then_key, ending=EXITED, echo=WAITED, setup=("ignore_sigint",)),
    "vmin_zero": Case(
        pins="the wait blocks for its key even where the user's VMIN is 0",
        action=key, ending=EXITED, echo=WAITED, setup=("vmin_zero",)),
    "term_dumb": Case(
        pins="a dumb terminal is not asked to mark pastes",
        action=key, ending=EXITED, echo=b"\r\n", setup=("term_dumb",)),
    "term_empty": Case(
        pins="a TERM set but empty names no terminal, which is not asked to mark pastes",
        action=key, ending=EXITED, echo=b"\r\n", setup=("term_empty",)),
    "stop_and_continue": Case(
        pins="Ctrl-Z stops with the settings back; the continue shows the prompt again and waits on",
        action=stops_then_key(1), ending=EXITED, echo=WAITED_AFTER_STOP),
    "stop_not_awaited": Case(
        pins="a stop and a continue, whether or not the stop is seen (as under valgrind)",
        action=stop_not_awaited, ending=EXITED, echo=WAITED_AFTER_STOP),
    "stop_during_final_newline": Case(
        pins="a stop after the wait, in the blocked newline, is any program's stop",
        action=stop_during_final_newline, ending=EXITED, echo=b"\r\n", setup=("term_dumb",), loose=b"^Z"),
    "stop_during_newline_input_piped": Case(
        pins="with input a pipe no handler is left to cut the newline short",
        action=stop_during_newline_input_piped, ending=EXITED, echo=b"\r\n", setup=("input_pipe",)),
    "stop_twice_settings_changed": Case(
        pins="settings the user changes while stopped are the ones put back",
        action=stops_then_key(2, new_erase), ending=EXITED, echo=MARKED + SHOWN_AGAIN * 2 + UNMARKED + b"\r\n"),
    "stop_after_escape": Case(
        pins="a key begun is not prompted for again, and a lone Escape still ends the wait",
        action=stop_after_escape, ending=EXITED, echo=MARKED + STOPPED + UNMARKED + b"\r\n"),
    "parent_blocked_signal": Case(
        pins="a signal the parent blocked stays blocked, and pending",
        action=key, ending=EXITED, echo=WAITED, setup=("sigusr1_pending",)),
    "parent_blocked_signal_stop": Case(
        pins="a stop leaves the parent's blocked signal blocked",
        action=stops_then_key(1), ending=EXITED, echo=WAITED_AFTER_STOP, setup=("sigusr1_pending",)),
    "output_redirected": Case(
        pins="with output in a file, the terminal shows nothing and the file is the golden output",
        action=key, ending=EXITED, echo=b"", setup=("output_to_file",)),
    "output_redirected_escape_sequence": Case(
        pins="an escape sequence is one key with the output in a file",
        action=write(ESCAPE_F5), ending=EXITED, echo=b"", setup=("output_to_file",)),
    "output_redirected_settings_changed": Case(
        pins="no prompt again on a terminal that is not the output",
        action=stops_then_key(1, new_erase), ending=EXITED, echo=b"", setup=("output_to_file",)),
    "output_redirected_stop_stderr_on_terminal": Case(
        pins="standard output, not standard error, decides and gets the prompt shown again",
        action=stops_then_key(1), ending=EXITED, echo=b"", setup=("output_to_file", "stderr_on_terminal")),
    "stderr_redirected_stop": Case(
        pins="the prompt shown again goes to standard output, with standard error elsewhere",
        action=stops_then_key(1), ending=EXITED, echo=WAITED_AFTER_STOP, setup=("stderr_to_file",)),
    "input_write_only": Case(
        pins="a terminal that cannot be read ends the wait at once, the terminal as found",
        action=None, ending=EXITED, echo=WAITED, setup=("input_write_only",)),
    "key_typed_early": Case(
        pins="a key typed while the demo prints ends the wait",
        action=None, ending=EXITED, echo=WAITED, setup=("key_typed_early",)),
    "output_on_another_terminal": Case(
        pins="pastes are asked to be marked only by the terminal the key comes from",
        action=key, ending=EXITED, echo=b"\r\n", setup=("output_elsewhere",)),
    "output_hangs_up": Case(
        pins="the output's terminal gone during the wait: status 1 and its cause",
        action=hangup_then_key, ending=FAILED, echo=b"", setup=("output_elsewhere",), report=IO_ERROR),
    "output_suspended": Case(
        pins="lost output is reported before the wait, and the wait still happens",
        action=key, ending=FAILED, echo=b"", setup=("output_nonblocking", "suspended", "reported_before_key"),
        report=WOULD_BLOCK),
    "newline_suspended": Case(
        pins="the newline after the key lost: status 1 and its cause",
        action=newline_suspended, ending=FAILED, echo=b"", setup=("output_nonblocking", "term_dumb"),
        report=WOULD_BLOCK),
    "typed_while_stopped": Case(
        pins="what is typed while stopped is the shell's",
        action=typed_while_stopped, ending=killed_by(signal.SIGTERM), echo=MARKED + PROMPT + UNMARKED, left=b"ab"),
    "hang_up_while_stopped": Case(
        pins="the terminal closed while stopped: SIGHUP ends the demo, no write retried for ever",
        action=hang_up_while_stopped, ending=killed_by(signal.SIGHUP), echo=b"", setup=("hung_up",)),
    "sibling_runs_through_stop": Case(
        pins="a stop stops the demo alone, not its process group",
        action=sibling_runs_through_stop, ending=EXITED, echo=WAITED_AFTER_STOP, setup=("sibling",)),
    "prompt_shown_again_one_byte_a_write": Case(
        pins="the prompt shown again is whole and once under writes of one byte",
        action=stops_then_key(1), ending=EXITED, echo=WAITED_AFTER_STOP, setup=(ONE_BYTE_WRITES,)),
    "key_on_prompt_shown_again": Case(
        pins="raw mode is back before the prompt shows again: a key typed on it is not echoed",
        action=key_on_prompt_shown_again, ending=EXITED, echo=UNMARKED + b"\r\n", setup=(SLOW_TCSETATTR,)),
    "stop_after_eintr_output_hung_up": Case(
        pins="the stop's handler keeps errno: a read's EINTR stays EINTR, and the wait goes on",
        action=stop_with_output_hung_up, ending=FAILED, echo=b"", setup=("output_elsewhere", STOP_AFTER_EINTR),
        report=IO_ERROR),
    "ctrl_c_after_wait": Case(
        pins="Ctrl-C in the blocked newline after the wait ends the demo",
        action=ctrl_c_after_wait, ending=killed_by(signal.SIGINT), echo=b"", setup=("term_dumb",)),
    "ctrl_c_in_blocked_end_mark": Case(
        pins="Ctrl-C while the end of paste marking blocks ends the demo",
        action=ctrl_c_in_blocked_end_mark, ending=killed_by(signal.SIGINT), echo=MARKED),
    "stop_in_blocked_end_mark": Case(
        pins="a write a handled stop interrupts is retried, not given up",
        action=stop_in_blocked_end_mark, ending=EXITED, echo=WAITED),
    "ctrl_c_ignored_after_wait": Case(
        pins="SIGINT ignored by the parent is ignored again once the wait is over",
        action=ctrl_c_ignored_after_wait, ending=EXITED, echo=b"\r\n", setup=("ignore_sigint", "term_dumb")),
    "stop_in_window_then_rest": Case(
        pins="the rest of a sequence after a stop in the middle of it is still the key",
        action=stop_in_window_then_rest, ending=EXITED, echo=MARKED + STOPPED + UNMARKED + b"\r\n",
        setup=(SLOW_TCSETATTR,)),
    "stop_after_final_restore": Case(
        pins="a stop just as the settings go back for good",
        action=stop_after_final_restore, ending=EXITED, echo=WAITED, setup=(SLOW_TCSETATTR,)),
    "ctrl_c_while_handlers_go": Case(
        pins="Ctrl-C as SIGINT's disposition goes back finds the settings already the user's",
        action=ctrl_c_while_handlers_go, ending=killed_by(signal.SIGINT), echo=ENDED + b"^C",
        setup=(SLOW_SIGACTION,)),
    "stop_in_window_rest_later": Case(
        pins="after a stop, each byte of the sequence is waited for as long as before it",
        action=stop_in_window_rest_later, ending=EXITED, echo=MARKED + STOPPED + UNMARKED + b"\r\n",
        setup=(SLOW_TCSETATTR,)),
    "sigterm_in_sigint_restore": Case(
        pins="of two signals, the first ends the demo",
        action=sigterm_in_sigint_restore, ending=killed_by(signal.SIGINT), echo=ENDED, setup=(SLOW_TCSETATTR,)),
    "sighup_in_sigint_restore": Case(
        pins="a hang-up in another signal's restore ends the demo once",
        action=sighup_in_sigint_restore, ending=killed_by(signal.SIGINT), echo=ENDED, setup=(SLOW_TCSETATTR,)),
    "stop_in_raw_switch": Case(
        pins="a stop in the first switch to raw mode, and a new interrupt key chosen meanwhile",
        action=stop_in_raw_switch, ending=killed_by(signal.SIGINT), echo=MARKED + SHOWN_AGAIN + UNMARKED,
        setup=(SLOW_TCSETATTR, "at_first_switch")),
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
        CASES["signal_" + _name[3:].lower()] = Case(
            pins="%s ends the demo, the terminal put back" % _name, action=send(_number),
            ending=killed_by(_number), echo=ENDED)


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
        # The terminal takes in input apart from the write, later under
        # load: its echo says it has, before the demo can change the settings.
        job.read_until(b"x")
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


def check_terminal(job, case, before):
    """What the terminal shows after the prompt, its settings, and what is
    left in its input."""
    termios.tcflow(job.slave, termios.TCOON)
    after = job.drain()
    if case.loose and after != case.echo:
        after = after.replace(case.loose, b"", 1)
    if after != case.echo:
        fail("after the prompt came %r, not %r" % (after, case.echo))
    if job.settings() != before:
        fail("the terminal was left as %r, not %r" % (job.settings(), before))
    left = job.left_input()
    if left != case.left:
        fail("%r was left in the terminal's input, not %r" % (left, case.left))


def attempt(demo, case, work):
    job = Job(demo, case.setup, work)
    try:
        before, raw = start(job, case)
        if case.action is not None:
            before = case.action(job, before, raw)
        status = job.next_event()
        # A stop before the end is the action's to judge; some are seen
        # only after it, such as a stop that followed a continue at once.
        while status is not None and describe(status)[0] in ("continued", "stopped"):
            status = job.next_event()
        if status is None:
            fail("the demo did not end")
        if describe(status) != case.ending:
            fail("ended with %r, not %r" % (describe(status), case.ending))
        if "hung_up" not in case.setup:
            check_terminal(job, case, before)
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
