"""Generated loans as texts, the entries' way: ordinary ones and the edge
cases the window has messages or no result for, in either separator."""

import random

PERIODS = (1, 2, 3, 4, 6, 12, 24, 26, 52, 365)
NAMES = {1: "yearly", 2: "six monthly", 3: "four monthly", 4: "quarterly", 6: "bimonthly", 12: "monthly",
         24: "twice monthly", 26: "fortnightly", 52: "weekly", 365: "daily"}


def _principal(rng):
    return rng.choice([
        str(rng.randint(1, 10**6)),
        f"{rng.randint(1, 10**5)}.{rng.randint(0, 99):02d}",
        f"{rng.randint(1, 999)}.5",
        f"{rng.randint(1, 9)}e{rng.randint(2, 15)}",
        "", " ", "abc", "-5", f"-{rng.randint(1, 10**4)}", "0", "1e400", "9223372036854775808",
        f"  {rng.randint(1, 10**6)}  ", "1e18",
    ])


def _rate(rng):
    return rng.choice([
        str(rng.randint(0, 25)),
        f"{rng.randint(0, 20)}.{rng.randint(0, 999):03d}",
        f"{rng.randint(0, 20)}.{rng.randint(1, 99)}",
        "0", "", "x", "-1", "1e-3", "0.0000001", "500", "1e400",
    ])


def _term(rng):
    return rng.choice([
        str(rng.randint(1, 40)),
        f"{rng.randint(0, 30)}.{rng.randint(1, 9)}",
        "0.5", "1e1", "0", "", "-2", "1e300",
    ])


def generated(count, seed, separator="."):
    """(principal, rate, term, periods_per_year) texts; mostly ordinary loans."""
    rng = random.Random(seed)
    loans = []
    for i in range(count):
        ordinary = i % 4 != 0
        principal = str(rng.randint(1000, 10**6)) if ordinary else _principal(rng)
        rate = f"{rng.randint(0, 20)}.{rng.randint(0, 99):02d}" if ordinary else _rate(rng)
        term = str(rng.randint(1, 30)) if ordinary else _term(rng)
        texts = [text.replace(".", separator) for text in (principal, rate, term)]
        loans.append((*texts, rng.choice(PERIODS)))
    return loans
