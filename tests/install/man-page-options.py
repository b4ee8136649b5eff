#!/usr/bin/python3
"""The man pages against the programs: every option a page names is one its program takes, and
every option the program's help lists is on its page; for a program with commands, each command's
options stand in the page's synopsis of that command.

    man-page-options.py PROGRAM PAGE.scd [PROGRAM PAGE.scd]...

PROGRAM is run, never with a window: its --help, each command's --help, and, for an option that a
program taking Qt's own options (its help says so) does not list, PROGRAM OPTION VALUE --version,
which such a program only answers for an option it takes. Prints what does not match; exit status
0 when everything does, 1 otherwise."""
import os
import re
import subprocess
import sys

OPTION = re.compile(r"\*(--?[A-Za-z][A-Za-z0-9-]*)\*")


def run(program, *args):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=60, env=env)


def help_options(text):
    """The options of a help text's option lines ("  -o,--output OUT   ...", "  -h, --help  ...")."""
    found = set()
    for line in text.splitlines():
        m = re.match(r"^\s+(-\S.*?)(\s{2,}|$)", line)
        if m:
            found.update(re.findall(r"(?<![\w-])(--?[A-Za-z][\w-]*)", m.group(1)))
    return found


def commands(text):
    """The commands of a help text's "Commands:" section."""
    names, inside = [], False
    for line in text.splitlines():
        if line.strip() == "Commands:":
            inside = True
        elif inside and re.match(r"^  [a-z]", line):
            names.append(line.split()[0])
        elif inside and line and not line.startswith(" "):
            inside = False
    return names


def check(program, page_path):
    problems = []
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    named = set(OPTION.findall(page))
    name = os.path.basename(page_path).split(".")[0]
    main = run(program, "--help")
    if main.returncode != 0:
        return [f"{program} --help: status {main.returncode}"]
    takes = {"": help_options(main.stdout)}
    for command in commands(main.stdout):
        answer = run(program, command, "--help")
        if answer.returncode != 0:
            problems.append(f"{program} {command} --help: status {answer.returncode}")
        takes[command] = help_options(answer.stdout)
    every = set().union(*takes.values())
    qt = "Qt's own options" in main.stdout

    for option in sorted(named - every):
        # Qt's own options are not in the help: such a program still answers --version after one.
        if qt and run(program, option, "x", "--version").returncode == 0:
            continue
        problems.append(f"{name}(1) names {option}, which {os.path.basename(program)} does not take")
    for option in sorted(every - named):
        problems.append(f"{os.path.basename(program)} takes {option}, which {name}(1) does not name")

    # Each command's synopsis names its long options.
    for command, options in takes.items():
        if not command:
            continue
        synopsis = set()
        for line in page.splitlines():
            if line.startswith(f"*{name}* *{command}*"):
                synopsis.update(OPTION.findall(line))
        for option in sorted(o for o in options if o.startswith("--") and o != "--help"):
            if option not in synopsis:
                problems.append(f"{name}(1): the synopsis of {command} does not name {option}")
        for option in sorted(synopsis - options):
            problems.append(f"{name}(1): the synopsis of {command} names {option}, which {command} does not take")
    return problems


def main(argv):
    if len(argv) < 3 or len(argv) % 2 == 0:
        print(__doc__, file=sys.stderr)
        return 2
    problems = []
    for k in range(1, len(argv), 2):
        problems += check(argv[k], argv[k + 1])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
