"""N processes of `tavrel-cli records --part K/N` together write exactly what one process
writes: the parts run on Dask's distributed scheduler (a LocalCluster of two worker processes,
as Debian's python3-distributed provides it) or under GNU parallel, and their outputs joined in
part order must equal the single run's byte for byte, for fixed and RDW files, JSON Lines and
CSV, with --skip/--count, and with more parts than records. The RDW parts start from an index
written once (--index-out), as the Dask example does, and once without it.

Usage: parts_check.py dask|parallel TAVREL_CLI GENERATOR COPYBOOK
Exit 77 (skipped) when the engine is not installed.
"""

import logging
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77


def run_part(command, part, parts):
    """One part, run on a worker: its output and the worker's process id."""
    result = subprocess.run([*command, "--part", f"{part}/{parts}"], capture_output=True,
                            check=False)
    if result.returncode != 0:
        raise RuntimeError(f"part {part}/{parts}: exit {result.returncode}: "
                           f"{result.stderr.decode(errors='replace')}")
    return os.getpid(), result.stdout


def cases(cli, copybook, work):
    """(name, the single command, the parts' extra options, parts)."""
    fixed, rdw = os.path.join(work, "fixed.dat"), os.path.join(work, "rdw.dat")
    base = [cli, "records", "--copybook", copybook]
    index = os.path.join(work, "rdw.idx")
    subprocess.run([*base, "--format", "rdw", "--index-out", index, "--index-every", "100", rdw],
                   check=True)
    indexed = ["--index", index]
    return [
        ("fixed, JSON Lines, 4 parts", [*base, fixed], [], 4),
        ("fixed, JSON Lines, 7 parts", [*base, fixed], [], 7),
        ("RDW, JSON Lines, 5 parts", [*base, "--format", "rdw", rdw], [], 5),
        ("RDW from the index, JSON Lines, 5 parts", [*base, "--format", "rdw", rdw], indexed, 5),
        ("fixed, CSV, 3 parts", [*base, "--csv", fixed], [], 3),
        ("RDW from the index, --skip 123 --count 2000, 6 parts",
         [*base, "--format", "rdw", "--skip", "123", "--count", "2000", rdw], indexed, 6),
        ("RDW from the index, CSV, --skip 2995, 8 parts",
         [*base, "--format", "rdw", "--csv", "--skip", "2995", rdw], indexed, 8),
        ("fixed, --count 3, 5 parts", [*base, "--count", "3", fixed], [], 5),
    ]


def dask_runs(jobs):
    try:
        from distributed import Client, LocalCluster
    except ImportError:
        print("python3-distributed is not installed: the Dask run is skipped")
        sys.exit(SKIPPED)
    results = []
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None,
                      silence_logs=logging.ERROR) as cluster, Client(cluster) as client:
        for name, command, extra, parts in jobs:
            futures = client.map(run_part, [[*command, *extra]] * parts, range(1, parts + 1),
                                 [parts] * parts)
            done = client.gather(futures)
            results.append((b"".join(out for _, out in done), {pid for pid, _ in done}))
    return results


def parallel_runs(jobs):
    if shutil.which("parallel") is None:
        print("GNU parallel is not installed: the parallel run is skipped")
        sys.exit(SKIPPED)
    results = []
    for name, command, extra, parts in jobs:
        # -k keeps the parts' outputs in part order; {} is the part number.
        line = ["parallel", "-k", "--halt", "now,fail=1", "-j2", *command, *extra, "--part",
                "{}/" + str(parts), ":::", *map(str, range(1, parts + 1))]
        result = subprocess.run(line, capture_output=True, check=False)
        if result.returncode != 0:
            raise RuntimeError(f"{name}: {result.stderr.decode(errors='replace')}")
        results.append((result.stdout, None))
    return results


def main():
    engine, cli, generator, copybook = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as work:
        for form in ("fixed", "rdw"):
            subprocess.run([sys.executable, generator, os.path.join(work, f"{form}.dat"),
                            "--records", "3000", "--format", form], check=True)
        jobs = cases(os.path.abspath(cli), copybook, work)
        runs = dask_runs(jobs) if engine == "dask" else parallel_runs(jobs)
        failures = 0
        for (name, command, _, parts), (joined, workers) in zip(jobs, runs):
            single = subprocess.run(command, capture_output=True, check=True).stdout
            lines = single.count(b"\n")
            same = joined == single and lines > 0
            where = f" on {len(workers)} worker processes" if workers else ""
            print(f"{engine}: {name}{where}: {lines} lines, "
                  f"{'identical' if same else 'DIFFERENT'} to one process's output")
            if not same:
                failures += 1
                print(f"  one process: {len(single)} bytes, joined parts: {len(joined)} bytes")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
