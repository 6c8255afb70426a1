#!/usr/bin/env python3
"""Learners type their names at a console: velkor.exe and velkor-progress.exe under Wine, in a
pseudo-terminal that Wine's console reads keys from and shows its text on, as a terminal window
would. Checks the names in records.txt, byte for byte, and on the screen of both programs.

Usage: windows_console_test.py VELKOR_EXE PROGRESS_EXE [WINE COMMAND...]
Exits 0 when the checks pass, 1 when one fails, 77 (skipped) without Wine.
"""

import os
import pty
import re
import select
import shutil
import signal
import sys
import tempfile
import time
import tty

SKIPPED = 77
# For a prompt or for a program to end: under a second, but Wine may first make its folder.
WAIT_SECONDS = 120

# Typed at the name prompt, and the name as it is kept: in records.txt as its UTF-8.
TYPED = [
    ("Zo\u00eb", "Zo\u00eb"),
    ("\u0141ukasz", "\u0141ukasz"),
    # 256 bytes of UTF-8: the last character is left out whole, not cut after its first byte.
    ("a" * 254 + "\u00eb", "a" * 254),
]
# A name from a pipe, in Latin-1, with the screen still the console: its bytes stay as they are.
PIPED = b"Zo\xeb"
# records.txt's line with the name, byte for byte, for each of the names.
RECORDS_LINES = [
    b"Test results for Zo\xc3\xab:\r\n",
    b"Test results for \xc5\x81ukasz:\r\n",
    b"Test results for " + b"a" * 254 + b":\r\n",
    b"Test results for Zo\xeb:\r\n",
]
# A name of 9,000 bytes, which velkor-progress shows in more than one piece of its output: at
# least one of the pieces ends within a character, whatever comes before the name.
LONG_NAME = "\u20ac" * 3000


class Failure(Exception):
    pass


class Screen:
    """A program started under Wine in `folder`, on a pseudo-terminal as its console. Its
    standard input is the console too, or a pipe if `piped`."""

    def __init__(self, wine, program, folder, piped=False):
        reading, self.pipe = os.pipe() if piped else (None, None)
        self.pid, self.terminal = pty.fork()
        if self.pid == 0:
            # A terminal window hands on each key as it is typed, Enter as CR, and leaves the
            # echo to the console; the pseudo-terminal starts out turning CR into LF instead.
            try:
                tty.setraw(0)
                if piped:
                    os.dup2(reading, 0)
                os.chdir(folder)
                os.environ["LC_ALL"] = "C.UTF-8"  # the terminal's characters are UTF-8
                os.execvp(wine[0], wine + [program])
            finally:
                os._exit(127)
        if piped:
            os.close(reading)
        self.output = b""
        self.status = None

    def text(self):
        """What the screen shows, without the terminal's control sequences and blanks, which
        Wine's console may write as moves of the cursor."""
        plain = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", self.output)
        return re.sub(rb"\s+", b"", plain).decode("utf-8", errors="replace")

    def wait_for(self, shown):
        deadline = time.monotonic() + WAIT_SECONDS
        while shown not in self.text():
            if not self._read(deadline):
                raise Failure(f"{shown!r} not shown; the screen: {self.text()!r}")

    def type(self, keys):
        os.write(self.terminal, keys.encode("utf-8"))

    def send(self, lines):
        """Writes `lines` to the pipe that is standard input, and closes it."""
        os.write(self.pipe, lines)
        os.close(self.pipe)

    def finish(self):
        """Waits for the program to end and reads the rest of what it shows."""
        deadline = time.monotonic() + WAIT_SECONDS
        while self.status is None:
            ended, status = os.waitpid(self.pid, os.WNOHANG)
            if ended == self.pid:
                self.status = status
            elif time.monotonic() > deadline:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
                raise Failure(f"the program did not end; the screen: {self.text()!r}")
            else:
                self._read(time.monotonic() + 0.1)
        while self._read(time.monotonic() + 0.2):
            pass
        os.close(self.terminal)
        if self.status != 0:
            raise Failure(f"the program ended with status {self.status}: {self.text()!r}")

    def _read(self, deadline):
        """Reads what is shown until `deadline`; false if nothing was."""
        ready, _, _ = select.select([self.terminal], [], [], max(0, deadline - time.monotonic()))
        try:
            chunk = os.read(self.terminal, 4096) if ready else b""
        except OSError:  # the program and its console have ended
            chunk = b""
        self.output += chunk
        return bool(chunk)


def expect_shown(screen, shown):
    if shown not in screen.text():
        raise Failure(f"{shown!r} not shown; the screen: {screen.text()!r}")


def practise(wine, velkor, folder, typed, kept):
    """Plays one round as `typed`, answering 1 to every problem, and says no to another."""
    screen = Screen(wine, velkor, folder)
    screen.wait_for("Whatisyourname?")
    screen.type(typed + "\r" + "1\r" * 10 + "n\r")
    screen.finish()
    expect_shown(screen, "Testresultsfor" + kept + ":")


def practise_from_pipe(wine, velkor, folder, name):
    """Plays one round with the lines from a pipe, each prompt shown before its line comes."""
    screen = Screen(wine, velkor, folder, piped=True)
    screen.wait_for("Whatisyourname?")
    screen.send(name + b"\r\n" + b"1\r\n" * 10 + b"n\r\n")
    screen.finish()
    expect_shown(screen, "Doyouwanttogoagain?(yorn)")


def end_at_the_name(wine, velkor, folder):
    """Ctrl+Z and Enter at the name prompt end input: the program ends and logs nothing."""
    screen = Screen(wine, velkor, folder)
    screen.wait_for("Whatisyourname?")
    screen.type("\x1a\r")
    screen.finish()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    velkor, progress = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    wine = sys.argv[3:]
    if not wine or shutil.which(wine[-1]) is None:
        print("skipped: Wine is missing")
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="velkor-console-") as folder:
        records = os.path.join(folder, "records.txt")
        try:
            for typed, kept in TYPED:
                practise(wine, velkor, folder, typed, kept)
            practise_from_pipe(wine, velkor, folder, PIPED)
            end_at_the_name(wine, velkor, folder)
            with open(records, "rb") as log:
                blocks = log.read()
            written = [line for line in blocks.splitlines(True) if b"Test results for " in line]
            if written != RECORDS_LINES:
                raise Failure(f"records.txt holds {written!r}, not {RECORDS_LINES!r}")
            # One more learner, in a copy of the drill's first block.
            separator = blocks.splitlines(True)[0]
            first = blocks[: blocks.index(separator, len(separator))]
            with open(records, "ab") as log:
                log.write(first.replace(b"Zo\xc3\xab", LONG_NAME.encode("utf-8")))
            table = Screen(wine, progress, folder)
            table.finish()
            # The table shortens a long name to its twenty columns, between whole characters.
            for name in [kept for _, kept in TYPED[:2]] + ["\u20ac" * 19 + "\u2026"]:
                expect_shown(table, name)
            if "\u00c3" in table.text() or "\ufffd" in table.text():
                raise Failure(f"velkor-progress showed broken characters: {table.text()!r}")
        except Failure as failure:
            print(f"FAILED: {failure}")
            return 1
    print("names typed at the console are kept and shown as typed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
