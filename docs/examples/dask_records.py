"""Runs a `tavrel-cli records` command as N parts on Dask's distributed scheduler and writes the
parts' outputs in order: together they are the single command's output.

Usage: python3 dask_records.py N TAVREL-CLI-COMMAND...   (the command without --part)
"""

import logging
import os
import subprocess
import sys
import tempfile

from distributed import Client, LocalCluster


def run_part(command, part, parts):
    """One part on a worker: the K-th of N parts of the records, cut at record boundaries."""
    return subprocess.run([*command, "--part", f"{part}/{parts}"], capture_output=True,
                          check=True).stdout


def is_rdw(command):
    return any(a == "--format=rdw" or (a == "--format" and b == "rdw")
               for a, b in zip(command, command[1:] + [""]))


def main():
    parts, command = int(sys.argv[1]), sys.argv[2:]
    with tempfile.TemporaryDirectory() as work:
        if is_rdw(command):
            # One pass over the descriptor words writes where the records start; each part then
            # seeks straight to its first record instead of reading every word before it. On a
            # cluster, write the index where every worker reads it, beside the data.
            index = os.path.join(work, "records.idx")
            subprocess.run([*command, "--index-out", index], check=True)
            command = [*command, "--index", index]
        # Two worker processes of one thread each; on a cluster, Client("scheduler:8786")
        # instead. Only errors are logged: a busy machine's warnings would mix with the output.
        with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                          dashboard_address=None,
                          silence_logs=logging.ERROR) as cluster, Client(cluster) as client:
            futures = client.map(run_part, [command] * parts, range(1, parts + 1),
                                 [parts] * parts)
            for output in client.gather(futures):
                sys.stdout.buffer.write(output)


if __name__ == "__main__":
    main()
