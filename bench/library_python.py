"""The Python module's figures (not tests): one call over a million loans
against a plain numpy formula in doubles on the same arrays, then the same
loans as a partitioned table on a Dask LocalCluster of 1, 2 and 4 worker
processes, each checked cell for cell against one process.
    library_python.py [LOANS]"""

import os
import sys
import time

import numpy as np

import vermada

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "python"))
from test_dask import generated_loans, instalments_of_blocks  # noqa: E402

LOANS = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000


def best_of(runs, call):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        result = call()
        seconds = time.perf_counter() - start
        best = seconds if best is None or seconds < best else best
    return best, result


def numpy_formula(principal, rate, term, periods):
    """The annuity formula in doubles, rounded up to the cent: the floor a
    user would compare with.  The principal in whole units, as the entry
    has it, so that only the arithmetic differs."""
    with np.errstate(all="ignore"):
        r = rate / 100 / periods
        n = periods * term
        cents = np.ceil(np.rint(principal) * r / (1 - (1 + r) ** -n) * 100)
    return cents


def main():
    columns = generated_loans(LOANS)
    vermada_seconds, (cents, has_result) = best_of(3, lambda: vermada.instalments(*columns))
    numpy_seconds, formula = best_of(3, lambda: numpy_formula(*columns))
    differ = int(np.sum(has_result & (formula != cents)))
    print(f"{LOANS} loans in one call (best of 3):")
    print(f"  vermada.instalments              {vermada_seconds:.3f} s  {vermada_seconds / LOANS * 1e9:6.1f} ns a loan")
    print(f"  numpy formula in doubles         {numpy_seconds:.3f} s  {numpy_seconds / LOANS * 1e9:6.1f} ns a loan")
    print(f"  vermada takes {vermada_seconds / numpy_seconds:.1f} times as long; the doubles' cents differ "
          f"from the 80-bit ones on {differ} of {int(has_result.sum())} loans")

    import dask.array as da
    from distributed import Client, LocalCluster

    print(f"Dask LocalCluster, {LOANS} loans in 32 partitions already on the workers (best of 3):")
    one = None
    for workers in (1, 2, 4):
        with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                          dashboard_address=None) as cluster, Client(cluster) as client:
            table = client.persist([da.from_array(column, chunks=LOANS // 32) for column in columns])
            runs = iter(range(3))
            # each run a computation of its own, not the last one's answers
            seconds, answers = best_of(3, lambda: client.compute(
                instalments_of_blocks(*table, name=f"instalments-{next(runs)}")).result())
        same = np.array_equal(answers["cents"], cents) and np.array_equal(answers["has_result"], has_result)
        one = one or seconds
        print(f"  {workers} worker{'s' if workers > 1 else ' '}   {seconds:.3f} s  "
              f"{LOANS / seconds / 1e6:5.2f} million loans/s  {one / seconds:4.2f} x one worker  "
              f"{'same cells as one process' if same else 'CELLS DIFFER'}")


if __name__ == "__main__":
    main()
