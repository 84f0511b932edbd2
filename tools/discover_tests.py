#!/usr/bin/env python3
"""Lists a test program's tests and writes them as ctest tests, run after each build of the program.

A sanitized test program costs about a tenth of a CPU-second to start and end (its shadow memory, the leak
check over tens of megabytes of check data), more than most of its tests take. With --group N, the tests of a
suite run N at a time in one process: each test's fixture sets up what it needs, so they do not depend on
running alone. The tests of a parameterised suite (the long tables of cases) keep a process each, so that
they still spread over the cores.
"""

import argparse
import subprocess
import sys


def cmake_quote(text):
    """A CMake bracket argument holding `text` as it stands."""
    level = 0
    # A closing "]" of the text would end the bracket early, as would "]]" inside it.
    while "]" + "=" * level + "]" in text + "]":
        level += 1
    eq = "=" * level
    return "[" + eq + "[" + text + "]" + eq + "]"


def list_tests(program, test_filter, timeout):
    """[(suite, [test, ...])] in the program's order; the suite names end without their dot."""
    command = [program, "--gtest_list_tests"]
    if test_filter:
        command.append("--gtest_filter=" + test_filter)
    try:
        listed = subprocess.run(command, capture_output=True, text=True, timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        sys.exit(f"discover_tests: {program} did not list its tests within {timeout} s")
    if listed.returncode != 0:
        sys.exit(f"discover_tests: {program} --gtest_list_tests failed ({listed.returncode}):\n"
                 + listed.stdout + listed.stderr)
    suites = []
    for line in listed.stdout.splitlines():
        name = line.split("#", 1)[0].rstrip()
        if not name.strip():
            continue
        if not line.startswith(" "):
            # "Running main() from ..." and such are not suite lines: those end with a dot.
            if name.endswith("."):
                suites.append((name[:-1], []))
        elif suites:
            suites[-1][1].append(name.strip())
    return suites


def groups_of(suites, size):
    """(ctest name, gtest filter, alone, a table's case) for each process to run."""
    for suite, tests in suites:
        table = "/" in suite
        if size <= 1 or table or len(tests) == 1:
            for test in tests:
                yield f"{suite}.{test}", f"{suite}.{test}", True, table
            continue
        chunks = [tests[i:i + size] for i in range(0, len(tests), size)]
        for number, chunk in enumerate(chunks, 1):
            name = suite if len(chunks) == 1 else f"{suite}#{number}"
            yield name, ":".join(f"{suite}.{test}" for test in chunk), False, False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--filter", default="")
    parser.add_argument("--label", required=True)
    parser.add_argument("--timeout", type=int, default=120, help="seconds each test may take")
    parser.add_argument("--cost", type=float, default=0)
    parser.add_argument("--processors", default="1")
    parser.add_argument("--group", type=int, default=1, help="tests of a suite run in one process")
    parser.add_argument("--environment", default="", help="ENVIRONMENT_MODIFICATION of each test")
    parser.add_argument("--directory", required=True, help="where the tests run")
    parser.add_argument("--discovery-timeout", type=int, default=60)
    args = parser.parse_args()

    lines = []
    suites = list_tests(args.program, args.filter, args.discovery_timeout)
    for name, test_filter, single, table in groups_of(suites, args.group):
        count = test_filter.count(":") + 1
        lines.append(f"add_test({cmake_quote(name)} {cmake_quote(args.program)} "
                     f"{cmake_quote('--gtest_filter=' + test_filter)})")
        properties = [
            ("WORKING_DIRECTORY", args.directory),
            ("LABELS", args.label),
            ("TIMEOUT", str(args.timeout * count)),
            # A table's cases play whole scenes or matches: started first, the short tests fill in around
            # them.
            ("COST", f"{args.cost + (5 if table else 0):g}"),
            ("PROCESSORS", args.processors),
        ]
        # A skipped test shows as skipped when it runs alone; in a process with others it passes with them.
        if single:
            properties.append(("SKIP_REGULAR_EXPRESSION", r"\[  SKIPPED \]"))
        if args.environment:
            properties.append(("ENVIRONMENT_MODIFICATION", args.environment))
        lines.append(f"set_tests_properties({cmake_quote(name)} PROPERTIES "
                     + " ".join(f"{key} {cmake_quote(value)}" for key, value in properties) + ")")
    with open(args.out, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
