"""The vectorised call over a partitioned table of loans on a Dask
LocalCluster of worker processes, cell for cell against one process."""

import os

import dask.array as da
import numpy as np
from distributed import Client, LocalCluster

import vermada

LOANS = int(os.environ.get("VERMADA_DASK_LOANS", "100000"))
WORKERS = int(os.environ.get("VERMADA_DASK_WORKERS", "2"))

ANSWER = np.dtype([("cents", np.int64), ("has_result", np.bool_)])


def generated_loans(count, seed=29):
    """Principals with cents, rates with decimals, whole and half terms,
    every period, and some loans without a result (a zero rate, NaN)."""
    rng = np.random.default_rng(seed)
    principal = rng.integers(1000, 10**6, count) + rng.choice([0.0, 0.25, 0.5], count)
    rate = rng.integers(0, 2000, count) / 100
    term = rng.integers(1, 31, count) + rng.choice([0.0, 0.5], count)
    periods = rng.choice(vermada.PERIODS_PER_YEAR, count)
    principal[::997] = np.nan
    return principal, rate, term, periods


def instalments_of_blocks(principal, rate, term, periods, name=None):
    """The loans as one table partitioned by rows: each block is answered
    by one call on a worker.  `name`, when given, names the result's
    partitions (each computation its own)."""
    def block(p, r, t, m):
        cents, has_result = vermada.instalments(p, r, t, m)
        answers = np.empty(p.shape, dtype=ANSWER)
        answers["cents"], answers["has_result"] = cents, has_result
        return answers

    return da.map_blocks(block, principal, rate, term, periods, dtype=ANSWER, name=name)


def test_a_cluster_of_processes_answers_as_one_process():
    columns = generated_loans(LOANS)
    cents, has_result = vermada.instalments(*columns)
    chunks = max(LOANS // (4 * WORKERS), 1)
    with LocalCluster(n_workers=WORKERS, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as client:
        workers = client.run(os.getpid)
        assert len(workers) == WORKERS and os.getpid() not in workers.values()
        table = [da.from_array(column, chunks=chunks) for column in columns]
        answers = client.compute(instalments_of_blocks(*table)).result()
    assert np.array_equal(answers["cents"], cents)
    assert np.array_equal(answers["has_result"], has_result)
    assert has_result.sum() > LOANS * 0.9 and not has_result[::997].any()
