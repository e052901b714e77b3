"""Loan instalments, repayment tables and their questions, to the cent.

The figures of the Vermada calculator window, bit for bit: its 80-bit
extended arithmetic through libvermada.  Texts go in as the window's entries
read them; amounts come out as :class:`decimal.Decimal` (scalars) or int64
cents (arrays).  A question without an answer raises :class:`Refused`.

>>> import vermada
>>> vermada.calculate("100000", "6", "30", 12)
Decimal('599.56')
>>> cents, has_result = vermada.instalments([100000, 1000], [6, 0], 30, 12)
>>> cents.tolist(), has_result.tolist()
([59956, 0], [True, False])
"""

from decimal import Decimal
from typing import List, NamedTuple, Optional, Tuple

import numpy as np

from . import _vermada

__all__ = [
    "PERIODS_PER_YEAR",
    "Calculation",
    "Refused",
    "Table",
    "calculate",
    "calculate_run",
    "instalments",
    "read_number",
    "schedule",
    "solve_principal",
    "solve_rate",
    "solve_term",
]

__version__ = _vermada.version()

#: The instalments a year the periods have, yearly to daily.
PERIODS_PER_YEAR = (1, 2, 3, 4, 6, 12, 24, 26, 52, 365)

_ENTRIES = ("principal", "rate", "term")


class Refused(ValueError):
    """The library's refusal: a question without an answer, a table the loan
    has none of, an entry with a message.  ``reason`` says why in one line;
    ``messages`` are the entry messages the window would show.

    >>> try:
    ...     vermada.solve_rate("200", "100000", "30", 12)
    ... except vermada.Refused as refused:
    ...     print(refused.reason)
    360 instalments of 200.00 pay back only 72000.00 of 100000
    """

    def __init__(self, reason: str, messages: Optional[List[str]] = None):
        super().__init__(reason)
        self.reason = reason
        self.messages = list(messages or [])


class Calculation(NamedTuple):
    """What the window's Calculate shows: the result, or None, after the
    entry messages (each with the entry it moves the focus to) and the error
    report, if an error stopped the reading."""

    result: Optional[Decimal]
    messages: List[str]
    focus: List[str]
    error_report: Optional[str]


def _amount(cents: int) -> Decimal:
    return Decimal(_vermada.format_amount(cents))


def _separator(separator: str) -> str:
    if separator not in (".", ","):
        raise ValueError(f"the decimal separator is {separator!r}: '.' or ','")
    return separator


def _period(periods_per_year) -> int:
    if isinstance(periods_per_year, bool) or int(periods_per_year) != periods_per_year or \
            int(periods_per_year) not in PERIODS_PER_YEAR:
        raise ValueError(f"periods_per_year is {periods_per_year!r}: one of {PERIODS_PER_YEAR}")
    return int(periods_per_year)


def _texts(*texts: str) -> None:
    for text in texts:
        if not isinstance(text, str):
            raise TypeError(f"an entry is a text, not {type(text).__name__}: {text!r}")


def _terminated(*texts: Optional[str]) -> None:
    # These calls take C strings: a NUL would end the text early, unseen.
    for text in texts:
        if text is not None and "\0" in text:
            raise ValueError(f"the text {text!r} holds a NUL")


def _cents_of(instalment: str, separator: str, what: str = "instalment") -> int:
    _texts(instalment)
    _terminated(instalment)
    cents = _vermada.parse_amount(instalment, separator)
    if cents is None:
        raise Refused(f"the {what} {instalment!r} is not an amount: {_vermada.amount_advice(separator)}")
    return cents


def _answer(said, refuse_messages: bool = True):
    status, value, messages, _focus, error_report, reason = said
    if status == _vermada.INVALID_ARGUMENT:
        raise ValueError(reason)
    if status != _vermada.OK:
        raise Refused(reason, messages + ([error_report] if error_report else []))
    return value


def calculate_run(principal: str, rate: str, term: str, periods_per_year: int,
                  separator: str = ".") -> Calculation:
    """The window's Calculate Instalment over the three entry texts, with
    what it says on the way.

    >>> vermada.calculate_run("", "12", "1", 12)
    Calculation(result=Decimal('0.00'), messages=['Enter please nonzero value for Principal'], \
focus=['principal'], error_report=None)
    """
    _texts(principal, rate, term)
    status, cents, messages, focus, error_report, reason = _vermada.calculate(
        principal, rate, term, _period(periods_per_year), _separator(separator))
    if status == _vermada.INVALID_ARGUMENT:
        raise ValueError(reason)
    return Calculation(_amount(cents) if status == _vermada.OK else None, messages,
                       [_ENTRIES[entry] for entry in focus], error_report)


def calculate(principal: str, rate: str, term: str, periods_per_year: int,
              separator: str = ".") -> Optional[Decimal]:
    """The instalment as the window shows it, from the entries' texts: the
    principal, the rate in percent a year and the term in years, read with
    `separator` ("." or ","); `periods_per_year` is one of PERIODS_PER_YEAR.
    None where the window shows no result (a rate or term of 0, an error
    report).  An entry with a message still takes part, as in the window:
    see calculate_run for the messages.

    >>> vermada.calculate("1000", "5", "1", 1)
    Decimal('1050.01')
    >>> vermada.calculate("1000,5", "6,25", "1,5", 4, separator=",")
    Decimal('175.90')
    >>> print(vermada.calculate("1000", "0", "1", 12))
    None
    """
    return calculate_run(principal, rate, term, periods_per_year, separator).result


def read_number(text: str, separator: str = ".") -> Optional[float]:
    """The double an entry reads from `text`: the number that instalments()
    takes for it.  None for an empty text and one that is not a number
    (the entry then holds 0, after its message); Refused, with the window's
    error report, for one beyond the range of a double.

    >>> vermada.read_number("6,25", ",")
    6.25
    >>> print(vermada.read_number("6%"))
    None
    """
    _texts(text)
    status, value, messages, _focus, error_report, reason = _vermada.read_number(text, _separator(separator))
    if status == _vermada.INVALID_ARGUMENT:
        raise ValueError(reason)
    if error_report:
        raise Refused(error_report, [error_report])
    return value if status == _vermada.OK else None


def instalments(principal, rate_percent, term_years, periods_per_year) -> Tuple[np.ndarray, np.ndarray]:
    """The instalments of many loans in one call, from numbers: numpy arrays
    or scalars, broadcast against each other.  Returns ``(cents,
    has_result)``: int64 cents, and where the loan has a result.

    Each element is what calculate() gives for texts that the entries read
    as these doubles (read_number): the principal is rounded to whole units,
    half to even, in extended precision; the rate in percent is divided by
    100 in extended precision and stored as a double; the term is taken as
    it is.  A principal of 2^63 or more, an infinity and NaN have no
    result.  The GIL is released while the loans are computed.

    >>> cents, has_result = vermada.instalments(1000, [12, 5, 10], 1, [1, 1, 365])
    >>> cents
    array([112000, 105001,    288])
    >>> has_result
    array([ True,  True,  True])
    """
    arrays = np.broadcast_arrays(np.asarray(principal, dtype=np.float64),
                                 np.asarray(rate_percent, dtype=np.float64),
                                 np.asarray(term_years, dtype=np.float64),
                                 np.asarray(periods_per_year))
    shape = arrays[0].shape
    periods = arrays[3]
    if periods.dtype.kind not in "iu" or periods.dtype == np.bool_:
        if periods.dtype.kind == "f" and np.all(periods == np.trunc(periods)):
            periods = periods.astype(np.int64)
        else:
            raise ValueError(f"periods_per_year must be whole numbers, not {periods.dtype}")
    known = np.isin(periods, PERIODS_PER_YEAR)
    if not np.all(known):
        first = periods[~known].flat[0]
        raise ValueError(f"periods_per_year has {first!r}: one of {PERIODS_PER_YEAR}")
    flat = [np.ascontiguousarray(a, dtype=np.float64).reshape(-1) for a in arrays[:3]]
    count = flat[0].size
    cents = np.empty(count, dtype=np.int64)
    has_result = np.empty(count, dtype=np.uint8)
    _vermada.instalments(flat[0], flat[1], flat[2],
                         np.ascontiguousarray(periods, dtype=np.intc).reshape(-1), cents, has_result)
    return cents.reshape(shape), has_result.view(np.bool_).reshape(shape)


def solve_principal(instalment: str, rate: str, term: str, periods_per_year: int,
                    separator: str = ".") -> int:
    """How much can be borrowed: the largest whole principal whose
    instalment is at most `instalment` (an amount as vermada-calc takes it),
    at the rate and term as the entries read them.

    >>> vermada.solve_principal("599.56", "6", "30", 12)
    100001
    """
    _texts(rate, term)
    _terminated(rate, term)
    cents = _cents_of(instalment, _separator(separator))
    return _answer(_vermada.solve_principal(cents, rate, term, _period(periods_per_year), separator))


def solve_rate(instalment: str, principal: str, term: str, periods_per_year: int,
               separator: str = ".") -> str:
    """The rate in percent, with the fewest decimals and then the smallest,
    whose instalment is exactly `instalment`, as it is typed with the
    separator.  Refused where no rate gives it exactly, with the nearest
    rates on either side in the reason.

    >>> vermada.solve_rate("599.56", "100000", "30", 12)
    '6'
    >>> vermada.solve_rate("600", "100000", "30", 12, separator=",")
    '6,0069'
    """
    _texts(principal, term)
    _terminated(principal, term)
    cents = _cents_of(instalment, _separator(separator))
    return _answer(_vermada.solve_rate(cents, principal, term, _period(periods_per_year), separator))


def solve_term(instalment: str, principal: str, rate: str, periods_per_year: int,
               separator: str = ".") -> Tuple[int, Decimal]:
    """How long at this payment: the number of payments of `instalment`
    that clear the loan, and the last one, what is owed then; each row's
    interest as in the repayment table.

    >>> vermada.solve_term("700", "100000", "6", 12)
    (252, Decimal('125.15'))
    """
    _texts(principal, rate)
    _terminated(principal, rate)
    cents = _cents_of(instalment, _separator(separator))
    payments, last = _answer(_vermada.solve_term(cents, principal, rate, _period(periods_per_year), separator))
    return payments, _amount(last)


class Table:
    """The repayment table of a loan, as vermada-calc --schedule has it:
    each row's interest is the balance times the rate as typed over the
    instalments a year, rounded to the cent, halves away from zero; the
    last row pays what is owed.  Refused (vermada.Refused) for a loan
    without a table.

    `extra` (an amount) is paid with every instalment, and the table then
    says what that saves; `first_payment` ("YYYY-MM-DD") gives every row its
    date.

    >>> table = vermada.Table("100000", "6", "30", 12)
    >>> len(table), table.totals["interest"]
    (360, Decimal('115832.17'))
    >>> table.rows[-1]
    (360, 59013, 294, 58719, 0)
    """

    _FORMATS = {"text": 0, "csv": 1, "csv-decimal-comma": 2}

    def __init__(self, principal: str, rate: str, term: str, periods_per_year: int,
                 separator: str = ".", *, extra: Optional[str] = None,
                 first_payment: Optional[str] = None):
        _texts(principal, rate, term)
        _terminated(principal, rate, term, first_payment)
        extra_cents = None if extra is None else _cents_of(extra, _separator(separator), "extra payment")
        self._table = _answer(_vermada.table(principal, rate, term, _period(periods_per_year),
                                             _separator(separator), extra_cents, first_payment))
        self._rows = None

    @classmethod
    def at_payment(cls, payment: str, principal: str, rate: str, periods_per_year: int,
                   separator: str = ".", *, first_payment: Optional[str] = None) -> "Table":
        """The table at a given payment: how long it takes and the last
        payment, as vermada-calc --schedule --payment.

        >>> table = vermada.Table.at_payment("1000", "100000", "6", 12)
        >>> len(table), vermada.Table.amount(table.rows["payment_cents"][-1])
        (139, Decimal('975.73'))
        """
        _texts(principal, rate)
        _terminated(principal, rate, first_payment)
        cents = _cents_of(payment, _separator(separator), "payment")
        table = cls.__new__(cls)
        table._table = _answer(_vermada.table_at_payment(cents, principal, rate, _period(periods_per_year),
                                                         separator, first_payment))
        table._rows = None
        return table

    @staticmethod
    def amount(cents) -> Decimal:
        """Cents as a Decimal amount.

        >>> vermada.Table.amount(59956)
        Decimal('599.56')
        """
        return _amount(int(cents))

    @property
    def rows(self) -> np.ndarray:
        """The rows as a numpy structured array: number, date (datetime64[D],
        in a table with dates), payment_cents, interest_cents,
        principal_cents, balance_cents, the amounts in int64 cents.

        >>> vermada.Table("1000", "12", "1", 12, first_payment="2024-01-31").rows[1]["date"]
        numpy.datetime64('2024-02-29')
        """
        if self._rows is None:
            columns = self._table.columns()
            dtype = [(name, "datetime64[D]" if name == "date" else np.int64) for name in columns]
            rows = np.empty(self._table.rows, dtype=dtype)
            for name, values in columns.items():
                rows[name] = values.astype("datetime64[D]") if name == "date" else values
            rows.flags.writeable = False
            self._rows = rows
        return self._rows

    def __len__(self) -> int:
        return self._table.rows

    def __iter__(self):
        return iter(self.rows)

    @property
    def totals(self) -> dict:
        """The total line: rows, and payment, interest and principal as Decimal.

        >>> vermada.Table("1000", "12", "1", 12).totals["payment"]
        Decimal('1066.19')
        """
        rows, payment, interest, principal = self._table.totals()
        return {"rows": rows, "payment": _amount(payment), "interest": _amount(interest),
                "principal": _amount(principal)}

    @property
    def saving(self) -> Optional[dict]:
        """What the extra payment saves: rows, payment, interest; None without one.

        >>> vermada.Table("100000", "6", "30", 12, extra="100").saving["interest"]
        Decimal('39896.57')
        """
        saving = self._table.saving()
        if saving is None:
            return None
        rows, payment, interest = saving
        return {"rows": rows, "payment": _amount(payment), "interest": _amount(interest)}

    def text(self, format: str = "text") -> str:
        """The table as vermada-calc writes it: "text" (right-aligned columns),
        "csv" (RFC 4180) or "csv-decimal-comma" (";" between cells, "," in
        amounts).

        >>> print(vermada.Table("1000", "12", "1", 1).text())
        number payment interest principal balance
             1 1120.00   120.00   1000.00    0.00
         total 1120.00   120.00   1000.00
        <BLANKLINE>
        """
        if format not in self._FORMATS:
            raise ValueError(f"the format is {format!r}: one of {sorted(self._FORMATS)}")
        return self._table.text(self._FORMATS[format])

    def frame(self):
        """The rows as a pandas DataFrame, where pandas is installed (an
        ImportError says so where it is not).

        >>> vermada.Table("1000", "12", "1", 12).frame()["interest_cents"].sum()  # doctest: +SKIP
        6619
        """
        try:
            import pandas
        except ImportError as error:
            raise ImportError("Table.frame() needs pandas; Table.rows is the same table as a numpy array") \
                from error
        return pandas.DataFrame(self.rows)


def schedule(principal: str, rate: str, term: str, periods_per_year: int, separator: str = ".", *,
             extra: Optional[str] = None, first_payment: Optional[str] = None) -> np.ndarray:
    """The repayment table's rows as a numpy structured array (Table.rows).

    >>> rows = vermada.schedule("100000", "6", "30", 12)
    >>> int(rows["interest_cents"].sum())
    11583217
    """
    return Table(principal, rate, term, periods_per_year, separator, extra=extra,
                 first_payment=first_payment).rows
