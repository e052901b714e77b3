/* A C program built against an installed libvermada: the known cases and
   a refusal, through the installed header and library alone. */
#include <vermada/vermada.h>

#include <stdio.h>
#include <string.h>

/* Counts failed expectations. main turns the count into its exit status. */
static int failures = 0;

/* Logs and counts instead of stopping, so every case runs and is printed. */
static void expect(int ok, const char *what)
{
    if (!ok) {
        fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

int main(void)
{
    static const struct {
        const char *principal, *rate, *term;
        int per_year;
        int status;
        const char *result;
        int messages;
    } cases[] = {
        {"100000", "6", "30", 12, VERMADA_OK, "599.56", 0},
        {"1000", "12", "1", 1, VERMADA_OK, "1120.00", 0},
        {"1000", "5", "1", 1, VERMADA_OK, "1050.01", 0},
        {"1000", "10", "1", 365, VERMADA_OK, "2.88", 0},
        {"", "12", "1", 12, VERMADA_OK, "0.00", 1},
        {"1000", "0", "1", 12, VERMADA_NO_RESULT, NULL, 0},
    };
    size_t i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        long long cents = -1;
        int messages = -1;
        /* The text starts empty. It is formatted on every case, but it is printed and compared
           only where a result is expected. */
        char text[VERMADA_AMOUNT_SIZE] = "";
        const int status = vermada_calculate(cases[i].principal, cases[i].rate, cases[i].term, cases[i].per_year,
                                             '.', &cents, &messages);
        /* cents is formatted even after a refusal, when it may still hold the -1 seed. Only an OK
           status prints it. */
        vermada_format_amount(cents, text, sizeof text);
        printf("%s %s %s %d: status %d, %s, %d messages\n", cases[i].principal, cases[i].rate, cases[i].term,
               cases[i].per_year, status, status == VERMADA_OK ? text : "-", messages);
        expect(status == cases[i].status, "status");
        expect(messages == cases[i].messages, "messages");
        if (cases[i].result)
            expect(strcmp(text, cases[i].result) == 0, cases[i].result);
    }

    {
        /* The outcome belongs to the caller and is freed below. */
        vermada_outcome *outcome = vermada_outcome_new();
        char rate[VERMADA_RATE_SIZE];
        const int status = vermada_solve_rate(20000, "100000", "30", 12, '.', rate, sizeof rate, outcome);
        printf("rate for 200.00: status %d: %s\n", status, vermada_outcome_reason(outcome));
        expect(status == VERMADA_NO_RESULT, "a refusal");
        expect(strcmp(vermada_outcome_reason(outcome), "360 instalments of 200.00 pay back only 72000.00 of 100000") == 0,
               "its reason");
        vermada_outcome_free(outcome);
    }
    {
        /* A null extra payment, first payment date and outcome give a plain table. Its totals are
           360 rows and 115832.17 of interest. */
        vermada_table *table = NULL;
        vermada_totals totals;
        expect(vermada_table_new(&table, "100000", "6", "30", 12, '.', NULL, NULL, NULL) == VERMADA_OK, "a table");
        vermada_table_totals(table, &totals);
        expect(totals.rows == 360 && totals.interest_cents == 11583217, "its totals");
        vermada_table_free(table);
    }
    expect(strcmp(vermada_version(), VERMADA_VERSION_STRING) == 0, "the version");
    printf("%s\n", failures ? "failed" : "passed");
    /* A nonzero exit status marks any failure to the build. */
    return failures != 0;
}
