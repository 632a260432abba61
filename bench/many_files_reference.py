#!/usr/bin/env python3
"""The reference for bench/many-files: one python3 process converting every
file named on its command line into a KOR file beside it, with the layout
the benchmark's files use (point number in columns 1-8, easting 9-21,
northing 22-34, height 35-45), each output made new as the program makes
it (an existing one is refused), and one line per file on standard error."""

import sys


def number(field):
    text = field.strip()
    return float(text) if text else 0.0


def record(line):
    point = line[0:8].strip()[-12:]
    return "%12s   %15.3f%15.3f%11.3f\r\n" % (
        point, number(line[8:21]), number(line[21:34]), number(line[34:45]))


def main():
    status = 0
    for name in sys.argv[1:]:
        dot = name.rfind(".")
        output = (name[:dot] if dot > name.rfind("/") else name) + ".KOR"
        try:
            with open(name, "r", encoding="latin-1", newline="") as source:
                lines = source.read().split("\r\n")
            if lines and lines[-1] == "":
                lines.pop()
            with open(output, "x", encoding="latin-1", newline="") as target:
                target.write("".join(record(line) for line in lines))
            sys.stderr.write("%s -> %s: %d Punkte\n" % (name, output, len(lines)))
        except OSError as error:
            sys.stderr.write("%s: %s\n" % (name, error))
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
