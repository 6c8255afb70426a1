#!/usr/bin/env python3
"""Runs a command with its standard output discarded and prints the CPU time it took (user and
system together) in microseconds, as the kernel counted it for that one process, and its exit
status. CPU time is what a busy machine inflates least, and the kernel counts it to the
microsecond, where GNU time prints hundredths. (Its peak resident memory is no use here: a
program started by Python counts Python's as its own; bench scripts take it from GNU time.)

Usage: cpu_time.py COMMAND [ARGUMENT...]   prints "MICROSECONDS STATUS"
"""
import os
import subprocess
import sys


def main(command):
    if not command:
        sys.exit(__doc__)
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(command, stdout=null)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    micros = round((usage.ru_utime + usage.ru_stime) * 1e6)
    print(micros, child.returncode)


if __name__ == "__main__":
    main(sys.argv[1:])
