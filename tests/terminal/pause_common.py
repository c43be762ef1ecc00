"""What the two tables of pause cases share: the prompt and the report of
lost output as the demo prints them, the time any step may take, the way a
case fails, and the command line of a script with a table of cases."""
import sys

PROMPT = b"Press any key to continue . . . "
TIMEOUT = 20.0
LOST = b"student_deque_demo: cannot write the output: "


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def case_from_command_line(cases):
    """`script --list` prints the names of the cases, for the build to make
    a test of each, and exits; `script DEMO GOLDEN CASE` returns those three."""
    if sys.argv[1:] == ["--list"]:
        print(";".join(cases))
        sys.exit(0)
    demo, golden, name = sys.argv[1:4]
    if name not in cases:
        fail("unknown case %r; the cases are %s" % (name, ", ".join(cases)))
    return demo, golden, name
