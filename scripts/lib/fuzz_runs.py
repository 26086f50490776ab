#!/usr/bin/env python3
"""The long robustness runs of scripts/fuzz.

Runs the random call program under Wine with fresh seeds, in processes of at
most --per-process calls, several at a time. Every distinct fault (its kind, the
entry point and, for a crash, the exception code) is reduced to the shortest
call list that still shows it: the program writes the list of the faulting
process up to the faulting call (--dump), and the list is cut down by replaying
shorter ones (--replay) -- first the faulting call alone, then the shortest
suffix that still faults, then delta debugging over what is left. Then each
libFuzzer target of the host build runs for --fuzz-seconds.

Must run inside scripts/lib/wine-session (one wineserver) on an X display.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

FAULT_LINE = re.compile(r"^FAULT (\S+) (\S+) (.*) at call (\d+)$", re.M)


def parse_fault(output):
    """(signature, call number, summary line) of the run's report, or None."""
    found = FAULT_LINE.findall(output)
    if not found:
        return None
    kind, op, detail, call = found[-1]
    code = re.search(r"code=(0x[0-9a-f]+)", detail)
    signature = f"{kind} {op}" + (f" {code.group(1)}" if code else "")
    return signature, int(call), f"FAULT {kind} {op} {detail} at call {call}"


class Runner:
    def __init__(self, wine, exe, hang_ms, profile):
        self.wine, self.exe, self.hang_ms, self.profile = wine, exe, hang_ms, profile

    def run(self, args, hang_ms=None, timeout=600):
        command = [self.wine, self.exe, "--hang-ms", str(hang_ms or self.hang_ms)] + args
        # The output goes to a file, not a pipe: Wine's background services,
        # when a run starts them, inherit the streams and would keep a pipe
        # open long after the program has ended.
        with tempfile.TemporaryFile() as out:
            try:
                code = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=out,
                                      stderr=subprocess.STDOUT, timeout=timeout).returncode
                timed_out = False
            except subprocess.TimeoutExpired:
                code, timed_out = -1, True
            out.seek(0)
            output = out.read().decode("utf-8", "replace")
        if timed_out:
            output += "\nFAULT timeout process - at call 0\n"
        return code, output

    def seed_run(self, seed, calls):
        code, output = self.run(["--seed", str(seed), "--calls", str(calls), "--profile", self.profile])
        return seed, calls, code, output

    def dump(self, seed, calls, path):
        code, output = self.run(["--seed", str(seed), "--calls", str(calls), "--profile", self.profile,
                                 "--dump", path])
        return code == 0

    def replay(self, lines, workdir, hang_ms=None):
        fd, path = tempfile.mkstemp(suffix=".calls", dir=workdir)
        with os.fdopen(fd, "w") as f:
            f.write("\n".join(lines) + "\n")
        code, output = self.run(["--replay", path], hang_ms=hang_ms, timeout=120)
        os.unlink(path)
        return code, output


def reduce_calls(runner, lines, signature, workdir, log):
    """The shortest list found that still gives the fault with this signature."""
    tests = [0]

    def faults(candidate):
        tests[0] += 1
        _, output = runner.replay(candidate, workdir)
        fault = parse_fault(output)
        return fault is not None and fault[0] == signature

    if not faults(lines):
        log(f"    the full list of {len(lines)} calls does not fault again in a fresh process")
        return None, tests[0]
    last = lines[-1]
    if faults([last]):
        return [last], tests[0]
    # The shortest suffix that still faults (binary search on its start).
    low, high = 0, len(lines) - 1  # lines[high:] may not fault, lines[low:] does
    while high - low > 1:
        middle = (low + high) // 2
        if faults(lines[middle:]):
            low = middle
        else:
            high = middle
    current = lines[low:]
    # Delta debugging over everything before the faulting call.
    body, chunks = current[:-1], 2
    while body and chunks <= len(body):
        size = max(1, len(body) // chunks)
        removed = False
        for start in range(0, len(body), size):
            candidate = body[:start] + body[start + size:]
            if faults(candidate + [last]):
                body, chunks, removed = candidate, max(chunks - 1, 2), True
                break
        if not removed:
            if size == 1:
                break
            chunks = min(len(body), chunks * 2)
    return body + [last], tests[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--calls", type=int, default=100000)
    parser.add_argument("--per-process", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=None, help="first seed (default: from the clock)")
    parser.add_argument("--profile", default="hostile", choices=["hostile", "moderate"])
    parser.add_argument("--hang-ms", type=int, default=2000)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--max-reduce", type=int, default=12, help="distinct faults to reduce at most")
    parser.add_argument("--reduce", default="crash,hang,exception",
                        help="the kinds of fault to reduce (comma-separated)")
    parser.add_argument("--fuzz-seconds", type=int, default=60)
    parser.add_argument("--wine", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--fuzz-dir", required=True, help="the libFuzzer build")
    parser.add_argument("--corpus", required=True, help="the seed corpora")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    report_path = os.path.join(args.out, "summary.txt")
    report = open(report_path, "w")

    def log(text):
        print(text, flush=True)
        report.write(text + "\n")
        report.flush()

    first_seed = args.seed if args.seed is not None else int(time.time()) % 1000000000
    runner = Runner(args.wine, args.exe, args.hang_ms, args.profile)
    jobs = []
    remaining, seed = args.calls, first_seed
    while remaining > 0:
        n = min(args.per_process, remaining)
        jobs.append((seed, n))
        remaining -= n
        seed += 1
    log(f"random runs: {args.calls} calls, profile {args.profile}, {len(jobs)} processes, "
        f"seeds {first_seed}..{seed - 1}, hang limit {args.hang_ms} ms")

    faults = {}  # signature -> list of (seed, call number, summary)
    calls_run = 0
    started = time.time()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, n, code, output in pool.map(lambda job: runner.seed_run(*job), jobs):
            fault = parse_fault(output)
            if fault:
                signature, call, summary = fault
                faults.setdefault(signature, []).append((seed, call, summary))
                calls_run += call
                log(f"  seed {seed}: {summary}")
            elif code != 0 or "clean:" not in output:
                faults.setdefault(f"exit {code}", []).append((seed, 0, output[-300:]))
                # What the process printed last (the platform's own message,
                # when it ended the process) is all there is to go on.
                path = os.path.join(args.out, f"exit-{seed}.txt")
                with open(path, "w") as f:
                    f.write(output)
                last = [l for l in output.splitlines() if l.strip() and "fixme:" not in l][-3:]
                log(f"  seed {seed}: exit status {code} without a report ({path})")
                for line in last:
                    log("      " + line.strip()[:300])
            else:
                calls_run += n
    log(f"{calls_run} calls made in {time.time() - started:.0f} s; "
        f"{sum(len(v) for v in faults.values())} processes faulted, {len(faults)} distinct faults")

    workdir = tempfile.mkdtemp(prefix="reduce-", dir=args.out)
    for number, (signature, hits) in enumerate(sorted(faults.items(), key=lambda kv: -len(kv[1]))):
        log(f"\nfault {number + 1}: {signature} ({len(hits)} processes)")
        if (number >= args.max_reduce or signature.startswith(("exit", "timeout"))
                or signature.split()[0] not in args.reduce.split(",")):
            log("    not reduced")
            continue
        seed, call, summary = min(hits, key=lambda h: h[1])
        dump_path = os.path.join(workdir, f"seed-{seed}.calls")
        if not runner.dump(seed, call, dump_path):
            log("    the call list could not be written")
            continue
        with open(dump_path) as f:
            lines = [line.rstrip("\n") for line in f if line.strip()]
        reduced, tests = reduce_calls(runner, lines, signature, workdir, log)
        if not reduced:
            continue
        base = os.path.join(args.out, f"fault-{number + 1}")
        with open(base + ".calls", "w") as f:
            f.write("\n".join(reduced) + "\n")
        _, output = runner.replay(reduced, workdir)
        with open(base + ".txt", "w") as f:
            f.write(output)
        log(f"    seed {seed}, call {call}: reduced from {len(lines)} to {len(reduced)} calls "
            f"in {tests} replays ({base}.calls)")
        ring = [l for l in output.splitlines() if l.startswith("  #") and "[setup]" not in l]
        for line in ring:
            log("    " + line.strip()[:400])
    shutil.rmtree(workdir, ignore_errors=True)

    fuzz_failed = 0
    # libFuzzer reads -max_total_time=0 as "no limit": 0 seconds means none.
    fuzz_targets = sorted(os.listdir(args.fuzz_dir)) if os.path.isdir(args.fuzz_dir) and args.fuzz_seconds > 0 else []
    for target in fuzz_targets:
        exe = os.path.join(args.fuzz_dir, target)
        if not (target.startswith("fuzz_") and os.access(exe, os.X_OK) and os.path.isfile(exe)):
            continue
        name = target[len("fuzz_"):]
        work = os.path.join(args.out, "corpus", name)
        os.makedirs(work, exist_ok=True)
        seeds = os.path.join(args.corpus, name)
        command = [exe, f"-max_total_time={args.fuzz_seconds}", "-print_final_stats=1",
                   f"-artifact_prefix={args.out}/{name}-", work] + ([seeds] if os.path.isdir(seeds) else [])
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = done.stdout.decode("utf-8", "replace")
        runs = re.search(r"stat::number_of_executed_units:\s*(\d+)", output)
        verdict = "clean" if done.returncode == 0 else f"FAILED (exit {done.returncode})"
        log(f"libFuzzer {name}: {runs.group(1) if runs else '?'} inputs in {args.fuzz_seconds} s: {verdict}")
        if done.returncode != 0:
            fuzz_failed += 1
            log("\n".join(output.splitlines()[-30:]))

    log(f"\nsummary: {calls_run} random calls, {len(faults)} distinct faults; "
        f"libFuzzer targets failing: {fuzz_failed}; details in {args.out}")
    return 0 if not faults and not fuzz_failed else 1


if __name__ == "__main__":
    sys.exit(main())
