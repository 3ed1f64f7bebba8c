#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program with its standard output on a new pseudo-terminal, as a
# person would see it, and copies what it wrote there to this script's
# standard output. The terminal is raw, so the bytes arrive as written (no
# newline becomes CR LF). Standard error stays a pipe and is copied to ours.
# Exits with the program's status; gives up after 60 seconds.
# Usage: on_terminal.py PROGRAM [ARGUMENT...]
import os
import select
import subprocess
import sys
import time
import tty

DEADLINE = 60.0


def main():
    master, slave = os.openpty()
    tty.setraw(slave)
    child = subprocess.Popen(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=slave,
                             stderr=subprocess.PIPE)
    os.close(slave)
    out = bytearray()
    err = bytearray()
    streams = {master: out, child.stderr.fileno(): err}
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
    sys.stdout.buffer.write(out)
    sys.stderr.buffer.write(err)
    return status


if __name__ == "__main__":
    sys.exit(main())
