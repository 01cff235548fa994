"""The installed bash completion of tavrel-cli: what _tavrel_cli offers for a partly typed
command line, and that every name it offers for an option's argument is one the command takes.

Usage: check_completion.py COMPLETION_SCRIPT TAVREL_CLI
"""

import os
import shutil
import subprocess
import sys
import tempfile

COPYBOOK = "       01  R.\n           05  F PIC X.\n"

# (words typed so far, the last one being completed) -> the exact completions, in any order.
CASES = [
    (["--from", ""], None),  # checked against the command below
    (["--from", "zo"], ["zoned_ebcdic", "zoned_ascii"]),
    # bash splits --from=pa into --from, = and pa; without = in COMP_WORDBREAKS it does not.
    (["--from", "="], None),
    (["--from", "=", "pa"], ["packed"]),
    (["--from=pa"], ["--from=packed"]),
    (["--only", "i"], ["int"]),
    (["--only", "ebcdic_"], ["ebcdic_info"]),
    (["--ebcdic-cp", "11"], ["1140", "1141", "1142", "1143", "1144", "1145", "1146", "1147",
                             "1148", "1149"]),
    (["--oem-cp", "8"], ["850", "852", "858", "866"]),
    (["--endian", ""], ["big", "little"]),
    (["--invalid", ""], ["abort", "fail", "warn", "ignore"]),
    (["--sign", "-"], ["-"]),
    (["--mode", "c"], ["comp3"]),
    (["--inv"], ["--invalid"]),
    (["--json", "--o"], ["--oem-cp", "--only"]),
    (["--e"], ["--ebcdic-cp", "--endian"]),
    # Values complete nothing, and after -- every word is a value.
    (["12"], []),
    (["--", "--"], []),
    (["--from", "hex", "--", "--f"], []),
    # The first word may name a subcommand, whose own options then complete.
    (["re"], ["records"]),
    ([""], ["records", "field"]),
    (["field", "--fl"], ["--float"]),
    (["field", "--float", ""], ["ibm", "ieee"]),
    (["field", "--trim="], ["--trim=both", "--trim=left", "--trim=right", "--trim=none"]),
    (["field", "--ebcdic-cp", "27"], ["273", "277", "278"]),
    (["field", "--encoding", ""], ["ebcdic", "ascii"]),
    (["field", "--invalid", "w"], ["warn"]),
    (["field", "--from"], []),
    (["field", "PIC 9", ""], []),
    (["field", "--", "--f"], []),
    # A value-mode option is no subcommand's: the words after it are the value mode's.
    (["--from", "hex", "re"], []),
    (["records", "--fo"], ["--format"]),
    (["records", "--format", ""], ["fixed", "rdw", "lines"]),
    (["records", "--float="], ["--float=ibm", "--float=ieee"]),
    (["records", "--endian", "l"], ["little"]),
    (["records", "--trim", "n"], ["none"]),
    (["records", "--invalid", ""], ["abort", "fail", "warn", "ignore"]),
    (["records", "--encoding", "a"], ["ascii"]),
    (["records", "--ebcdic-cp", "50"], ["500"]),
    (["records", "--skip", ""], []),
    # File names after the options that take a file, and for the data file.
    (["records", "--copybook", "acc"], ["accounts.cpy", "accounts.dat"]),
    (["records", "--copybook=acc"], ["--copybook=accounts.cpy", "--copybook=accounts.dat"]),
    (["records", "--copybook", "=", "acc"], ["accounts.cpy", "accounts.dat"]),
    (["records", "--index", "accounts.c"], ["accounts.cpy"]),
    (["records", "--copybook", "accounts.cpy", "accounts.d"], ["accounts.dat"]),
    (["records", "--", "-"], ["-rdw.dat"]),
]

# Options of a subcommand whose every offered name it must take, with the rest of a command
# line that reads one input.
SUBCOMMAND_CHOICES = {
    "records": (["--format", "--encoding", "--ebcdic-cp", "--float", "--endian", "--trim",
                 "--invalid"], ["--copybook", "accounts.cpy", "--count", "0", "accounts.dat"]),
    "field": (["--encoding", "--ebcdic-cp", "--float", "--endian", "--trim", "--invalid"],
              ["PIC X", "40"]),
}

# Options whose every offered name the command must take, with what else it then needs.
CHOICE_OPTIONS = {"--from": [], "--sign": [], "--mode": [], "--only": [], "--ebcdic-cp": [],
                  "--oem-cp": [], "--endian": ["--from", "bytes"], "--invalid": []}


# The directory the completions run in (file names complete from it), and the subcommands run
# in, with the files the records command line names.
FILES = None


def complete(script, words):
    """What _tavrel_cli puts in COMPREPLY for `tavrel-cli WORDS`, as bash splits them."""
    quoted = " ".join("'" + w.replace("'", "'\\''") + "'" for w in ["tavrel-cli"] + words)
    program = (
        f"source '{script}'\n"
        f"COMP_WORDS=({quoted})\n"
        f"COMP_CWORD={len(words)}\n"
        "_tavrel_cli\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\"\n"
    )
    run = subprocess.run(["bash", "--norc", "--noprofile", "-c", program], capture_output=True,
                         text=True, check=False, cwd=FILES)
    if run.returncode != 0 or run.stderr:
        raise AssertionError(f"bash failed for {words}: {run.stderr}")
    return [line for line in run.stdout.split("\n") if line]


def main():
    global FILES
    script, cli = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    FILES = tempfile.mkdtemp()
    for name in ["accounts.cpy", "accounts.dat", "-rdw.dat"]:
        with open(os.path.join(FILES, name), "w", encoding="ascii") as file:
            file.write(COPYBOOK if name.endswith(".cpy") else "")
    failures = []
    for words, expected in CASES:
        got = complete(script, words)
        if expected is not None and sorted(got) != sorted(expected):
            failures.append(f"tavrel-cli {' '.join(words)}<TAB>: expected {expected}, got {got}")
    binding = subprocess.run(["bash", "--norc", "-c", f"source '{script}'; complete -p tavrel-cli"],
                             capture_output=True, text=True, check=False)
    if "_tavrel_cli" not in binding.stdout:
        failures.append(f"tavrel-cli is not bound to _tavrel_cli: {binding.stdout}{binding.stderr}")

    for option, needs in CHOICE_OPTIONS.items():
        names = complete(script, [option, ""])
        if len(names) < 2:
            failures.append(f"{option} completes only {names}")
        if complete(script, [option, "="]) != names:
            failures.append(f"{option}= completes otherwise than {option}")
        for name in names:
            run = subprocess.run([cli, *needs, option, name, "00"], capture_output=True,
                                 text=True, check=False)
            # A refused value (1) is fine here; a usage error (2) means the name is unknown.
            if run.returncode == 2:
                failures.append(f"{option} {name}: {run.stderr.strip()}")

    for command, (options, rest) in SUBCOMMAND_CHOICES.items():
        for option in options:
            names = complete(script, [command, option, ""])
            if len(names) < 2:
                failures.append(f"{command} {option} completes only {names}")
            for name in names:
                run = subprocess.run([cli, command, option, name, *rest], capture_output=True,
                                     text=True, check=False, cwd=FILES)
                if run.returncode == 2:
                    failures.append(f"{command} {option} {name}: {run.stderr.strip()}")

    shutil.rmtree(FILES)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
