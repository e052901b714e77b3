/*
 * libvermada: the loan repayment calculator's engine for other programs.
 *
 * The instalment of a loan, the repayment table and the three questions
 * (how much can be borrowed, at what rate, for how long), to the cent, in
 * the 80-bit extended arithmetic of the Vermada calculator window: the same
 * figures, bit for bit, as the window and vermada-calc.
 *
 * C11 and C++.  Every function is thread-safe and reentrant: the library
 * keeps no state between calls, and each call saves the caller's
 * floating-point environment (rounding, precision, exceptions and their
 * flags), computes in its own and restores the caller's before it returns;
 * errno is left as it was.  No function throws, aborts, prints or reads a
 * file.  A function that refuses returns a nonzero status and, where it
 * takes a vermada_outcome, says why there.
 *
 * Texts are UTF-8.  Amounts of money are whole cents in a long long.  See
 * vermada(3).
 */
#ifndef VERMADA_VERMADA_H
#define VERMADA_VERMADA_H

#include <stddef.h>

#define VERMADA_VERSION_MAJOR 1
#define VERMADA_VERSION_MINOR 0
#define VERMADA_VERSION_PATCH 0
#define VERMADA_VERSION_STRING "1.0.0"

#if defined(_WIN32) && !defined(VERMADA_STATIC)
#if defined(VERMADA_BUILDING_LIBRARY)
#define VERMADA_API __declspec(dllexport)
#else
#define VERMADA_API __declspec(dllimport)
#endif
#else
#define VERMADA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What a function returns. */
enum vermada_status {
    VERMADA_OK = 0,
    /* The loan has no result, the table or the question is refused: the
       outcome says why. */
    VERMADA_NO_RESULT = 1,
    /* A NULL pointer where a text or an answer goes, a separator other than
       '.' or ',', a number of instalments a year that is not one of the
       ten, NaN, an unknown format: the call was not made. */
    VERMADA_INVALID_ARGUMENT = 2,
    /* The caller's buffer is too small; the size needed is given back. */
    VERMADA_BUFFER_TOO_SMALL = 3,
    VERMADA_OUT_OF_MEMORY = 4,
    /* A callback returned nonzero. */
    VERMADA_STOPPED = 5,
    /* A fault of the library's own: please report it. */
    VERMADA_INTERNAL_ERROR = 6
};

/* A status in words ("no result", ...); never NULL. */
VERMADA_API const char *vermada_status_text(int status);

/* The library's version, "1.0.0": that of the library loaded, which may be
   newer than the header's VERMADA_VERSION_STRING. */
VERMADA_API const char *vermada_version(void);

/* ---- What a call said ------------------------------------------------- */

/* The entries, in the order the window reads them. */
enum vermada_entry { VERMADA_PRINCIPAL = 0, VERMADA_RATE = 1, VERMADA_TERM = 2 };

/*
 * What a call said besides its answer: the entry messages the window shows
 * (each moves the focus to its entry), the error report if an error left
 * the reading, and one line that says why there is no result.  Made by
 * the caller, one for each thread that uses it; each call that takes one
 * replaces what it held.  Its texts stay valid until the next call with it
 * or vermada_outcome_free.
 */
typedef struct vermada_outcome vermada_outcome;

/* NULL when there is no memory for it. */
VERMADA_API vermada_outcome *vermada_outcome_new(void);
/* NULL is fine. */
VERMADA_API void vermada_outcome_free(vermada_outcome *outcome);

/* The status the last call returned. */
VERMADA_API int vermada_outcome_status(const vermada_outcome *outcome);
/* The entry messages shown, in order ("Enter please nonzero value for
   Principal"); the error report is not one of them. */
VERMADA_API size_t vermada_outcome_message_count(const vermada_outcome *outcome);
/* Message `index`; NULL past the last. */
VERMADA_API const char *vermada_outcome_message(const vermada_outcome *outcome, size_t index);
/* The entry message `index` moved the focus to (enum vermada_entry); -1
   past the last. */
VERMADA_API int vermada_outcome_focus(const vermada_outcome *outcome, size_t index);
/* The error report the window shows ("Floating point overflow."), NULL
   when none: the entries after the one that raised it were not read. */
VERMADA_API const char *vermada_outcome_error_report(const vermada_outcome *outcome);
/* Why the call has no result, in one line without a line end: the error
   report, the refusal's reason, the argument that is wrong; "" after
   VERMADA_OK. */
VERMADA_API const char *vermada_outcome_reason(const vermada_outcome *outcome);

/* ---- The instalment ----------------------------------------------------- */

/*
 * The window's Calculate Instalment over the three entry texts (principal,
 * rate in percent a year, term in years), each NUL-terminated, read with
 * `decimal_separator` '.' or ','; `periods_per_year` is one of 1, 2, 3, 4,
 * 6, 12, 24, 26, 52, 365.  An empty, invalid or negative entry gets its
 * message and the calculation goes on with what the entry holds (0, or
 * the negative number), as in the window.
 *
 * Returns VERMADA_OK with *cents set (the instalment, rounded up to the
 * cent) where the window shows a result, also after entry messages;
 * VERMADA_NO_RESULT where it shows none (a rate or term of 0, an error
 * report); VERMADA_INVALID_ARGUMENT for a NULL text or cents, another
 * separator or another period.  *messages, when `messages` is not NULL,
 * is the number of entry messages shown (0 for an invalid argument).
 */
VERMADA_API int vermada_calculate(const char *principal, const char *rate, const char *term, int periods_per_year,
                                  char decimal_separator, long long *cents, int *messages);

/* The same over texts given with their sizes, which may hold NUL bytes;
   the outcome, when not NULL, gets the messages and the reason. */
VERMADA_API int vermada_calculate_n(const char *principal, size_t principal_size, const char *rate,
                                    size_t rate_size, const char *term, size_t term_size, int periods_per_year,
                                    char decimal_separator, long long *cents, vermada_outcome *outcome);

/*
 * The instalment from numbers: exactly what vermada_calculate gives for
 * texts that the entries read as these doubles (vermada_entry_value).  As
 * the entries store them: the principal rounded to whole units, half to
 * even, in extended precision (2^63 units or more is an error report, as
 * is an infinity anywhere); the rate in percent divided by 100 in extended
 * precision and stored as a double; the term in years as it is.  A
 * negative number gets its entry's message and still takes part.
 * VERMADA_INVALID_ARGUMENT for NaN.
 */
VERMADA_API int vermada_instalment(double principal, double rate_percent, double term_years, int periods_per_year,
                                   long long *cents, vermada_outcome *outcome);

/*
 * vermada_instalment over `count` loans in arrays: has_result[i] is 1 with
 * cents[i] set, or 0 with cents[i] = 0 where the loan has no result or an
 * argument is wrong (NaN, an unknown period).  VERMADA_INVALID_ARGUMENT
 * when any argument was wrong (every loan is still answered) or an array
 * is NULL with count > 0; the outcome names the first.
 */
VERMADA_API int vermada_instalments(size_t count, const double *principal, const double *rate_percent,
                                    const double *term_years, const int *periods_per_year, long long *cents,
                                    unsigned char *has_result, vermada_outcome *outcome);

/*
 * The double an entry reads from a text: *value is what the entry holds
 * afterwards.  VERMADA_OK for a number (a negative one with its message in
 * the outcome); VERMADA_NO_RESULT for an empty text or one that is not a
 * number (*value 0, the message in the outcome) and for one beyond the
 * range of a double (*value untouched, the error report).  `entry` names
 * the entry in its message.
 */
VERMADA_API int vermada_entry_value(int entry, const char *text, size_t size, char decimal_separator,
                                    double *value, vermada_outcome *outcome);

/* ---- Amounts -------------------------------------------------------------- */

/* An amount as vermada-calc takes one: whole units, optionally the
   separator or '.' (as results are written) and one or two digits ("599.56",
   "700", "0,5", and "0.5" with ','). NUL-terminated; VERMADA_NO_RESULT for
   anything else or beyond the range of cents. */
VERMADA_API int vermada_parse_amount(const char *text, char decimal_separator, long long *cents);

/* What to type when vermada_parse_amount refuses an amount, in words, into
   the caller's buffer ("type the amount as digits, ..."). */
VERMADA_API int vermada_amount_advice(char decimal_separator, char *buffer, size_t size);

/* Cents as the result is shown: "599.56", "-0.44", always with '.'.  At
   most VERMADA_AMOUNT_SIZE bytes with the NUL. */
#define VERMADA_AMOUNT_SIZE 24
VERMADA_API int vermada_format_amount(long long cents, char *buffer, size_t size);

/* ---- The three questions -------------------------------------------------- */

/*
 * Each question takes the two other entries as texts, read as the window
 * reads them; an entry with a message is refused (VERMADA_NO_RESULT, the
 * messages in the outcome), as is a question without an answer (the
 * reason).  The answers are those of vermada-calc --solve.
 */

/* The largest whole principal whose instalment is at most
   `instalment_cents` (that of one unit more is above it). */
VERMADA_API int vermada_solve_principal(long long instalment_cents, const char *rate, const char *term,
                                        int periods_per_year, char decimal_separator, long long *principal_units,
                                        vermada_outcome *outcome);

/* The rate in percent with the fewest decimals, then the smallest, whose
   instalment is exactly `instalment_cents`, as text with the separator
   ("6", "6,125"), into `rate` of `rate_size` bytes: VERMADA_RATE_SIZE is
   always enough. */
#define VERMADA_RATE_SIZE 48
VERMADA_API int vermada_solve_rate(long long instalment_cents, const char *principal, const char *term,
                                   int periods_per_year, char decimal_separator, char *rate, size_t rate_size,
                                   vermada_outcome *outcome);

/* How many payments of `instalment_cents` clear the loan and the last
   payment, what is owed then; each row's interest as in the table. */
VERMADA_API int vermada_solve_term(long long instalment_cents, const char *principal, const char *rate,
                                   int periods_per_year, char decimal_separator, long long *payments,
                                   long long *last_cents, vermada_outcome *outcome);

/* ---- The repayment table -------------------------------------------------- */

/*
 * Each row's interest is the balance times the rate exactly as typed,
 * over 100 and the instalments a year, rounded to the nearest cent (halves
 * away from zero); each row pays the instalment, the last one what is
 * owed, so the balance ends at 0.  The rows of vermada-calc --schedule.
 */
typedef struct vermada_table vermada_table;

typedef struct vermada_row {
    long long number; /* 1 for the first payment */
    int year, month, day; /* the payment's date; 0 in a table without dates */
    long long payment_cents;
    long long interest_cents;
    long long principal_cents;
    long long balance_cents; /* owed after the payment */
} vermada_row;

typedef struct vermada_totals {
    long long rows;
    long long payment_cents;
    long long interest_cents;
    long long principal_cents;
} vermada_totals;

/* What paying the extra saves against the table without it. */
typedef struct vermada_saving {
    long long rows;
    long long payment_cents;
    long long interest_cents;
} vermada_saving;

/*
 * The table of a loan: *table is set with VERMADA_OK, NULL otherwise.
 * `extra_cents`, when not NULL, is paid with every instalment (the table
 * then has its saving); `first_payment`, when not NULL, is the first
 * payment's date, "YYYY-MM-DD" from 1900-01-01 to 9999-12-31, and gives
 * every row its date.  Refused (VERMADA_NO_RESULT) for an entry with a
 * message, a loan without an instalment, a principal or instalment that
 * is not positive, more than 100,000 rows, amounts beyond 64 bits of
 * cents, a row whose date would fall after 9999-12-31;
 * VERMADA_INVALID_ARGUMENT for a first payment that is not such a date.
 */
VERMADA_API int vermada_table_new(vermada_table **table, const char *principal, const char *rate, const char *term,
                                  int periods_per_year, char decimal_separator, const long long *extra_cents,
                                  const char *first_payment, vermada_outcome *outcome);

/* The table at a given payment: how long it takes and the last payment.
   Refused as well for a payment no more than the interest. */
VERMADA_API int vermada_table_at_payment(vermada_table **table, long long payment_cents, const char *principal,
                                         const char *rate, int periods_per_year, char decimal_separator,
                                         const char *first_payment, vermada_outcome *outcome);

/* NULL is fine. */
VERMADA_API void vermada_table_free(vermada_table *table);

/* The number of rows. */
VERMADA_API long long vermada_table_rows(const vermada_table *table);
/* 1 when the rows have dates, else 0. */
VERMADA_API int vermada_table_has_dates(const vermada_table *table);
VERMADA_API int vermada_table_totals(const vermada_table *table, vermada_totals *totals);
/* VERMADA_OK with the saving of a table with an extra payment;
   VERMADA_NO_RESULT for any other. */
VERMADA_API int vermada_table_saving(const vermada_table *table, vermada_saving *saving);

/* Called for each row in order; a nonzero return stops the walk
   (VERMADA_STOPPED).  It runs in the caller's floating-point environment
   and must not unwind (throw, longjmp) through the library. */
typedef int (*vermada_row_callback)(void *context, const vermada_row *row);
VERMADA_API int vermada_table_each_row(const vermada_table *table, vermada_row_callback callback, void *context);

/* Every row into `rows`, of `capacity` rows; *count (when not NULL) is the
   number of rows, also with VERMADA_BUFFER_TOO_SMALL, when none is copied. */
VERMADA_API int vermada_table_copy_rows(const vermada_table *table, vermada_row *rows, size_t capacity,
                                        size_t *count);

/* The table written out as vermada-calc writes it. */
enum vermada_format {
    /* a header line, the rows, the total line and the saving's if any, in
       right-aligned columns separated by spaces, LF line ends */
    VERMADA_FORMAT_TEXT = 0,
    /* RFC 4180: the same cells, ',' between them, '.' in amounts, CRLF */
    VERMADA_FORMAT_CSV = 1,
    /* the same with ';' between cells and ',' in amounts, as spreadsheets
       read CSV where numbers are written with a decimal comma */
    VERMADA_FORMAT_CSV_DECIMAL_COMMA = 2
};

/* Called with each piece of the text, about 64 KiB at a time, not
   NUL-terminated; a nonzero return stops it (VERMADA_STOPPED).  As the
   row callback, in the caller's floating-point environment. */
typedef int (*vermada_write_callback)(void *context, const char *text, size_t size);
VERMADA_API int vermada_table_write(const vermada_table *table, int format, vermada_write_callback write,
                                    void *context);

/* The whole text into `buffer` of `size` bytes, NUL-terminated; *length
   (when not NULL) is its length without the NUL, also with
   VERMADA_BUFFER_TOO_SMALL, when the buffer is left as it was. */
VERMADA_API int vermada_table_text(const vermada_table *table, int format, char *buffer, size_t size,
                                   size_t *length);

#ifdef __cplusplus
}
#endif

#endif /* VERMADA_VERMADA_H */
