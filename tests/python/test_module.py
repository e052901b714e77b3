"""The Python package against vermada-calc --batch and --solve on
generated loans, texts and numpy arrays alike, and what it refuses."""

import decimal
import doctest
import os
import re
import subprocess
import sys
import threading
import time
import types
from decimal import Decimal

import numpy as np
import pytest

import vermada
from loans import NAMES, generated

CALC = os.environ["VERMADA_CALC"]
NO_RESULT = "no result: the instalment cannot be calculated from these entries"


def batch(loans, separator):
    """Each loan's line of vermada-calc --batch: the result, then its messages."""
    lines = "".join(f"{p}\t{r}\t{t}\t{m}\n" for p, r, t, m in loans)
    out = subprocess.run([CALC, "--batch", f"--decimal-separator={separator}"], input=lines.encode(),
                         capture_output=True, check=False).stdout.decode().split("\n")
    assert out[-1] == ""
    answers = [line.split("\t") for line in out[:-1]]
    assert len(answers) == len(loans)
    return answers


def expected_fields(run):
    """The batch line of a calculate_run: the result, its messages, the error
    report, and the reason where it has neither a result nor a message."""
    fields = run.messages + ([run.error_report] if run.error_report else [])
    if run.result is None and not fields:
        fields = [NO_RESULT]
    return [str(run.result) if run.result is not None else ""] + fields


def entry_number(text, separator):
    """What an entry holds after reading `text`: the number, 0 after a
    message, an infinity where the error report stops the reading."""
    try:
        number = vermada.read_number(text, separator)
    except vermada.Refused:
        return float("-inf") if text.strip().startswith("-") else float("inf")
    return 0.0 if number is None else number


@pytest.mark.parametrize("separator", [".", ","])
def test_texts_and_arrays_answer_as_the_batch(separator):
    loans = generated(3000, seed=29 if separator == "." else 30, separator=separator)
    lines = batch(loans, separator)
    runs = [vermada.calculate_run(*loan, separator=separator) for loan in loans]
    for loan, line, run in zip(loans, lines, runs):
        assert expected_fields(run) == line, loan
        assert vermada.calculate(*loan, separator=separator) == run.result

    numbers = np.array([[entry_number(text, separator) for text in loan[:3]] for loan in loans])
    periods = np.array([loan[3] for loan in loans])
    cents, has_result = vermada.instalments(numbers[:, 0], numbers[:, 1], numbers[:, 2], periods)
    assert cents.dtype == np.int64 and has_result.dtype == np.bool_
    for i, run in enumerate(runs):
        assert bool(has_result[i]) == (run.result is not None), loans[i]
        if run.result is not None:
            assert Decimal(int(cents[i])).scaleb(-2) == run.result, loans[i]
        else:
            assert cents[i] == 0

    # scalars: the same, one loan at a time
    for i in range(0, len(loans), 37):
        one, has = vermada.instalments(*numbers[i], periods[i])
        assert one.shape == () and int(one) == cents[i] and bool(has) == has_result[i]


def test_arrays_broadcast_and_keep_their_shape():
    cents, has_result = vermada.instalments([[100000], [1000]], [6, 12], 30, 12)
    assert cents.shape == (2, 2)
    assert cents[0, 0] == 59956 and has_result.all()
    cents, has_result = vermada.instalments(np.array([1000.0, np.nan, np.inf]), 12, 1, 1)
    assert cents.tolist() == [112000, 0, 0] and has_result.tolist() == [True, False, False]
    # a strided view is read as it is
    principal = np.arange(20, dtype=np.float64)[::2] * 1000
    assert np.array_equal(vermada.instalments(principal, 6, 1, 12)[0],
                          vermada.instalments(principal.copy(), 6, 1, 12)[0])
    with pytest.raises(ValueError, match="periods_per_year has 7"):
        vermada.instalments([1000, 1000], 6, 1, [12, 7])
    with pytest.raises(ValueError, match="whole numbers"):
        vermada.instalments(1000, 6, 1, 12.5)


def test_known_cases():
    assert vermada.calculate("100000", "6", "30", 12) == Decimal("599.56")
    assert vermada.calculate("1000", "12", "1", 1) == Decimal("1120.00")
    assert vermada.calculate("1000", "5", "1", 1) == Decimal("1050.01")
    assert vermada.calculate("1000", "10", "1", 365) == Decimal("2.88")
    run = vermada.calculate_run("", "12", "1", 12)
    assert run.result == Decimal("0.00") and len(run.messages) == 1 and run.focus == ["principal"]
    assert vermada.calculate("1000", "0", "1", 12) is None
    # exact whatever the caller's decimal context
    with decimal.localcontext() as context:
        context.prec = 3
        assert str(vermada.calculate("1000000000000000", "5", "30", 12)) == "5368216230121.39"


QUESTIONS = [
    ("principal", "599.56", "6", "30", 12),
    ("rate", "599.56", "100000", "30", 12),
    ("rate", "600", "100000", "30", 12),
    ("term", "700", "100000", "6", 12),
    ("rate", "200", "100000", "30", 12),
    ("term", "400", "100000", "6", 12),
    ("principal", "1", "6", "30", 12),
    ("rate", "6999999999", "1152921504606846976", "30", 12),
    ("principal", "599.56", "", "30", 12),
]
# and each question over generated loans, some without an answer
GENERATED = [loan for loan in generated(24, seed=5) if loan[0].isdigit() and loan[2].isdigit()]
QUESTIONS += [("rate", str(int(p) // 150), p, t, n) for p, _, t, n in GENERATED]
QUESTIONS += [("term", str(int(p) // 100), p, r, n) for p, r, _, n in GENERATED]
QUESTIONS += [("principal", str(int(p) // 150), r, t, n) for p, r, t, n in GENERATED]


@pytest.mark.parametrize("question, instalment, first, second, periods", QUESTIONS)
def test_questions_answer_as_vermada_calc_solve(question, instalment, first, second, periods):
    done = subprocess.run([CALC, "--solve", question, "--instalment", instalment, first, second, NAMES[periods]],
                          capture_output=True, check=False, text=True)
    solve = {"principal": vermada.solve_principal, "rate": vermada.solve_rate, "term": vermada.solve_term}[question]
    if done.returncode != 0:
        with pytest.raises(vermada.Refused) as refused:
            solve(instalment, first, second, periods)
        # vermada-calc says why on standard error: the reason, or the messages
        said = done.stderr
        assert refused.value.reason.removeprefix("an entry has a message: ") in said or \
            all(message in said for message in refused.value.messages)
        return
    answer = solve(instalment, first, second, periods)
    if question == "term":
        assert answer == (int(done.stdout.split("\t")[0]), Decimal(done.stdout.split("\t")[1]))
    else:
        assert str(answer) == done.stdout.strip()


def test_questions_with_the_decimal_comma():
    assert vermada.solve_rate("600", "100000", "30", 12, separator=",") == "6,0069"
    assert vermada.solve_term("700,5", "100000", "6", 12, separator=",") == (251, Decimal("575.45"))


@pytest.mark.parametrize("options", [
    [], ["--extra", "100"], ["--first-payment", "2024-01-31"], ["--payment", "1000"],
])
def test_tables_are_vermada_calc_schedule(options):
    loan = ["100000", "6", "30", "monthly"] if "--payment" not in options else ["100000", "6", "monthly"]
    for csv in ([], ["--csv"]):
        out = subprocess.run([CALC, "--schedule", *csv, *options, *loan], capture_output=True, check=True).stdout
        if "--payment" in options:
            table = vermada.Table.at_payment("1000", "100000", "6", 12)
        else:
            table = vermada.Table("100000", "6", "30", 12, extra="100" if "--extra" in options else None,
                                  first_payment="2024-01-31" if "--first-payment" in options else None)
        assert table.text("csv" if csv else "text").encode() == out
    rows = table.rows
    assert len(rows) == len(table) == table.totals["rows"]
    assert Decimal(int(rows["payment_cents"].sum())).scaleb(-2) == table.totals["payment"]
    assert rows["balance_cents"][-1] == 0


def test_table_rows_and_dates():
    rows = vermada.schedule("1000", "12", "1", 12, first_payment="2024-01-31")
    assert rows.dtype.names == ("number", "date", "payment_cents", "interest_cents", "principal_cents",
                                "balance_cents")
    assert str(rows["date"][1]) == "2024-02-29" and rows["number"][-1] == 12
    assert vermada.schedule("1000", "12", "1", 12).dtype.names[1] == "payment_cents"
    assert vermada.Table("100000", "6", "30", 12, extra="100").saving == \
        {"rows": 108, "payment": Decimal("39896.57"), "interest": Decimal("39896.57")}
    assert vermada.Table("100000", "6", "30", 12).saving is None
    assert vermada.Table("1000", "12", "1", 12).text("csv-decimal-comma").startswith(
        "number;payment;interest;principal;balance\r\n1;88,85;10,00;78,85;921,15\r\n")


def test_a_frame_where_pandas_is(monkeypatch):
    table = vermada.Table("1000", "12", "1", 12)
    frames = []
    monkeypatch.setitem(sys.modules, "pandas", types.SimpleNamespace(DataFrame=lambda rows: frames.append(rows)))
    table.frame()
    assert frames and frames[0] is table.rows
    monkeypatch.setitem(sys.modules, "pandas", None)  # not installed
    with pytest.raises(ImportError, match="needs pandas"):
        table.frame()


@pytest.mark.parametrize("call, error, match", [
    (lambda: vermada.Table("1000", "0", "1", 12), vermada.Refused, "the loan has no instalment"),
    (lambda: vermada.Table("1000", "", "1", 12), vermada.Refused, "an entry has a message"),
    (lambda: vermada.Table("1000", "12", "1", 12, first_payment="2024-13-01"), ValueError, "not a date"),
    (lambda: vermada.Table.at_payment("400", "100000", "6", 12), vermada.Refused, "never clears"),
    (lambda: vermada.solve_principal("5.999", "6", "30", 12), vermada.Refused, "not an amount"),
    (lambda: vermada.solve_rate("599.56", "100000", "30", 7), ValueError, "periods_per_year is 7"),
    (lambda: vermada.calculate("1000", "6", "1", 12, separator=";"), ValueError, "decimal separator"),
    (lambda: vermada.calculate(1000, "6", "1", 12), TypeError, "a text"),
    (lambda: vermada.solve_term("700", "100000\0", "6", 12), ValueError, "NUL"),
    (lambda: vermada.read_number("1e400"), vermada.Refused, "Floating point overflow"),
    (lambda: vermada.Table("1000", "12", "1", 12).text("xml"), ValueError, "format"),
])
def test_refusals_and_wrong_arguments(call, error, match):
    with pytest.raises(error, match=match):
        call()
    assert issubclass(vermada.Refused, ValueError)


def test_a_text_with_nul_reads_as_its_characters():
    assert vermada.calculate("100000\0", "6", "30", 12) == Decimal("0.00")
    assert vermada.calculate_run("100000\0", "6", "30", 12).messages == [
        "Principal is invalid (enter digital value please)."]


def test_the_gil_is_left_to_other_threads():
    # The loans' own call, without the numpy steps around it that leave the
    # GIL themselves.
    count = 2_000_000
    principal, rate, term = np.full(count, 100000.0), np.full(count, 6.0), np.full(count, 30.0)
    periods = np.full(count, 12, dtype=np.intc)
    cents, has_result = np.empty(count, dtype=np.int64), np.empty(count, dtype=np.uint8)
    window = {}

    def compute():
        window["start"] = time.perf_counter()
        vermada._vermada.instalments(principal, rate, term, periods, cents, has_result)
        window["end"] = time.perf_counter()

    worker = threading.Thread(target=compute)
    ticks = []
    worker.start()
    while worker.is_alive():
        ticks.append(time.perf_counter())
    worker.join()
    # Held, it would let this thread run only as the call begins.
    inside = [tick for tick in ticks if window["start"] < tick < window["end"]]
    covered = (inside[-1] - inside[0]) / (window["end"] - window["start"]) if len(inside) > 1 else 0
    assert covered > 0.5, f"this thread ran through {covered:.0%} of the call"
    assert (cents == 59956).all()


def test_every_docstring_example():
    failures, tried = doctest.testmod(vermada, extraglobs={"vermada": vermada}, report=True)[:2]
    assert tried > 20 and failures == 0


def test_stubs_name_what_the_package_has():
    here = os.path.dirname(vermada.__file__)
    stubs = open(os.path.join(here, "__init__.pyi")).read()
    for name in vermada.__all__:
        assert re.search(rf"^(def |class )?{name}\b", stubs, re.MULTILINE), name
    assert os.path.exists(os.path.join(here, "py.typed"))
    assert vermada.__version__ == "1.0.0"
