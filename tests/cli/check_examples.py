"""Runs every example of tavrel-cli written in the documentation and compares what it prints
with the output written under it.

Usage: check_examples.py TAVREL_CLI [--files DIR] [--pages DIR] FILE...

In a Markdown file an example is a line "$ COMMAND" inside a fenced code block, where COMMAND
names tavrel-cli; the lines after it, up to the next "$ " line or the end of the block, are its
output. In an scdoc manual page an example is an entry of the EXAMPLES section, "*COMMAND*",
whose text begins with "Prints": either "Prints *OUTPUT*." (or "Prints *OUTPUT*: remark") for
one line, or "Prints:" followed by
a literal block of lines. Output lines that begin with "tavrel-cli: " are expected on standard
error, the others on standard output, each stream in the order written. Commands run in bash in
an empty directory, with the tavrel-cli under test first in PATH; with --files, the files of DIR
(the copybooks and data files the examples name) are copied there first. The manual page's
RECORDS section holds examples as EXAMPLES does.

Each FILE must hold at least one example. With --pages, every Markdown page of DIR is read too,
found when the check runs so that a new page is checked without being named anywhere; a page
without examples is fine there, but a page that no FILE named README.md links is a failure:
the README is where a reader finds every page.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile


class Example:
    def __init__(self, where, command, output):
        self.where = where
        self.command = command
        self.output = output


def markdown_examples(path):
    examples = []
    in_block = False
    current = None
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    for number, line in enumerate(lines, 1):
        if line.lstrip().startswith("```"):
            in_block = not in_block
            current = None
            continue
        if not in_block:
            continue
        if line.startswith("$ "):
            current = None
            if "tavrel-cli" in line:
                current = Example(f"{path}:{number}", line[2:], [])
                examples.append(current)
        elif current is not None:
            current.output.append(line)
    return examples


def scd_unescaped(text):
    return re.sub(r"\\(.)", r"\1", text)


def scd_examples(path):
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    examples = []
    section = None
    number = 0
    while number < len(lines):
        line = lines[number]
        number += 1
        if line.startswith("# "):
            section = line[2:].strip()
            continue
        entry = re.fullmatch(r"\*(.+)\*", line)
        if section not in ("EXAMPLES", "RECORDS") or not entry or number >= len(lines):
            continue
        where = f"{path}:{number}"
        command = scd_unescaped(entry.group(1))
        text = lines[number]
        # The bold output, then "." or a colon and a remark.
        one_line = re.fullmatch(r"\tPrints \*((?:\\.|[^*\\])*)\*(?:\.|:.*)", text)
        if one_line:
            examples.append(Example(where, command, [scd_unescaped(one_line.group(1))]))
        elif text == "\tPrints:":
            # A literal block follows, indented by a tab, after an empty line.
            at = number + 1
            while at < len(lines) and lines[at].strip() == "":
                at += 1
            if at >= len(lines) or lines[at] != "\t```":
                raise ValueError(f"{where}: 'Prints:' without a literal block")
            output = []
            at += 1
            while at < len(lines) and lines[at] != "\t```":
                output.append(lines[at][1:] if lines[at].startswith("\t") else lines[at])
                at += 1
            examples.append(Example(where, command, output))
            number = at + 1
        elif text.lstrip().startswith("Prints"):
            raise ValueError(f"{where}: 'Prints' is neither 'Prints *OUTPUT*.' nor 'Prints:'")
    return examples


def expected_streams(output):
    # A code block may end with empty lines that are no output.
    while output and output[-1] == "":
        output = output[:-1]
    err = [line for line in output if line.startswith("tavrel-cli: ")]
    out = [line for line in output if not line.startswith("tavrel-cli: ")]
    joined = lambda lines: "".join(line + "\n" for line in lines)
    return joined(out), joined(err)


def run(example, cli_dir, work):
    env = dict(os.environ, PATH=cli_dir + os.pathsep + os.environ.get("PATH", ""), LC_ALL="C.UTF-8")
    # Generous: the Dask example's cluster starts slowly on a loaded machine; only a hang should
    # end here.
    result = subprocess.run(["bash", "--norc", "--noprofile", "-c", example.command], cwd=work,
                            env=env, capture_output=True, timeout=300, check=False)
    return result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


def main():
    cli = os.path.abspath(sys.argv[1])
    paths = sys.argv[2:]
    files = None
    pages = []
    while paths[:1] in (["--files"], ["--pages"]):
        if paths[0] == "--files":
            files = paths[1]
        else:
            pages += [os.path.join(paths[1], name) for name in sorted(os.listdir(paths[1]))
                      if name.endswith(".md")]
        paths = paths[2:]
    failures = 0
    readmes = [path for path in paths if os.path.basename(path) == "README.md"]
    for readme in readmes:
        with open(readme, encoding="utf-8") as file:
            linked = set(re.findall(r"\]\(([^)#]+)", file.read()))
        for page in pages:
            relative = os.path.relpath(page, os.path.dirname(os.path.abspath(readme)))
            if relative not in linked:
                failures += 1
                print(f"{readme}: no link to {relative}; add one under 'More'")
    for path in paths + pages:
        examples = scd_examples(path) if path.endswith(".scd") else markdown_examples(path)
        if not examples and path not in pages:
            print(f"{path}: no examples found")
            failures += 1
        for example in examples:
            with tempfile.TemporaryDirectory() as work:
                # The command must be the one under test, whatever PATH holds.
                os.symlink(cli, os.path.join(work, "tavrel-cli"))
                for name in sorted(os.listdir(files)) if files else []:
                    if os.path.isfile(os.path.join(files, name)):
                        shutil.copy(os.path.join(files, name), work)
                out, err = run(example, work, work)
            want_out, want_err = expected_streams(example.output)
            if (out, err) != (want_out, want_err):
                failures += 1
                print(f"{example.where}: $ {example.command}")
                if out != want_out:
                    print(f"  standard output written:\n{want_out}  printed:\n{out}")
                if err != want_err:
                    print(f"  standard error written:\n{want_err}  printed:\n{err}")
        print(f"{path}: {len(examples)} examples")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
