#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program with its standard output on a new pseudo-terminal, as a
# person would see it, and copies what it wrote there to this script's
# standard output. The terminal is raw, so the bytes arrive as written (no
# newline becomes CR LF). Standard error stays a pipe and is copied to ours;
# with --stderr it is a terminal of its own too.
# Exits with the program's status; gives up after 60 seconds.
# Usage: on_terminal.py [--stderr] PROGRAM [ARGUMENT...]
import os
import select
import subprocess
import sys
import time
import tty

DEADLINE = 60.0


def terminal():
    master, slave = os.openpty()
    tty.setraw(slave)
    return master, slave


def main():
    args = sys.argv[1:]
    err_terminal = args[:1] == ["--stderr"]
    if err_terminal:
        args = args[1:]
    master, slave = terminal()
    if err_terminal:
        err_master, err_slave = terminal()
    child = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=slave,
                             stderr=err_slave if err_terminal else subprocess.PIPE)
    os.close(slave)
    if err_terminal:
        os.close(err_slave)
    out = bytearray()
    err = bytearray()
    streams = {master: out, (err_master if err_terminal else child.stderr.fileno()): err}
    end = time.monotonic() + DEADLINE
    while streams:
        left = end - time.monotonic()
        if left <= 0:
            child.kill()
            sys.stderr.write("on_terminal.py: the program did not end in time\n")
            return 124
        ready, _, _ = select.select(list(streams), [], [], left)
        for fd in ready:
            try:
                data = os.read(fd, 65536)
            except OSError:  # EIO: the terminal's last writer has gone
                data = b""
            if data:
                streams[fd].extend(data)
            else:
                del streams[fd]
    status = child.wait(timeout=max(end - time.monotonic(), 1))
    os.close(master)
    if err_terminal:
        os.close(err_master)
    sys.stdout.buffer.write(out)
    sys.stderr.buffer.write(err)
    return status


if __name__ == "__main__":
    sys.exit(main())
