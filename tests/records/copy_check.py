#!/usr/bin/env python3
"""Copybooks with COPY members read by tavrel-cli give the layout of GnuCOBOL's own expansion.

For each case, `cobc -E -std=ibm` expands a program that copies the copybook (with the same
REPLACING that --replace gives); the text it prints between WORKING-STORAGE and PROCEDURE
DIVISION is read by tavrel-cli in free format, and its --layout must equal the one tavrel-cli
reads from the original copybook with its members. Usage: copy_check.py CLI COBC FOLDER
"""

import os
import subprocess
import sys
import tempfile

# The copybook, then the --replace options given with it.
CASES = [
    ("orders.cpy", []),
    ("tagged.cpy", [(":DATA1:", "STOCK")]),
]

PROGRAM = """       IDENTIFICATION DIVISION.
       PROGRAM-ID. COPYCHK.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       COPY "{copybook}"{replacing}.
       PROCEDURE DIVISION.
           STOP RUN.
"""


def layout(cli, args):
    run = subprocess.run([cli, "records", *args, "--layout"], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"tavrel-cli {' '.join(args)} failed: {run.stderr}")
    return run.stdout


def expanded(cobc, folder, copybook, replaces, work):
    replacing = ""
    if replaces:
        replacing = "\n           REPLACING " + "\n           ".join(
            f"=={old}== BY =={new}==" for old, new in replaces)
    program = os.path.join(work, "copychk.cob")
    with open(program, "w") as out:
        out.write(PROGRAM.format(copybook=copybook, replacing=replacing))
    run = subprocess.run([cobc, "-E", "-std=ibm", "-I", folder, program], capture_output=True,
                         text=True)
    if run.returncode != 0:
        raise SystemExit(f"cobc -E refused {copybook}: {run.stderr}")
    lines = run.stdout.splitlines()
    start = next(i for i, line in enumerate(lines) if "WORKING-STORAGE SECTION" in line)
    end = next(i for i, line in enumerate(lines) if "PROCEDURE DIVISION" in line)
    text = "\n".join(line for line in lines[start + 1:end] if not line.startswith("#"))
    path = os.path.join(work, "expanded.cpy")
    with open(path, "w") as out:
        out.write(text + "\n")
    return path, text


def main():
    cli, cobc, folder = sys.argv[1:4]
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for copybook, replaces in CASES:
            path, text = expanded(cobc, folder, copybook, replaces, work)
            if "COPY" in text.upper().split():
                raise SystemExit(f"cobc left a COPY in {copybook}:\n{text}")
            theirs = layout(cli, ["--copybook", path, "--free-format"])
            options = ["--copybook", os.path.join(folder, copybook), "--copy-path", folder]
            for old, new in replaces:
                options += ["--replace", f"{old}={new}"]
            ours = layout(cli, options)
            fields = len(ours.splitlines()) - 2
            if ours != theirs:
                failures += 1
                print(f"{copybook}: the layouts differ\n--- with members:\n{ours}"
                      f"--- cobc -E:\n{theirs}")
            else:
                print(f"{copybook}: {fields} items, the same layout as cobc -E")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
