// Seeded random entries typed into the real window: whatever is typed, the
// messages keep their forms and order, and the result is the engine's or
// nothing.  VERMADA_RANDOM_SEED and VERMADA_RANDOM_RUNS override the
// defaults; a failure names its seed and run.

#include "application.h"
#include "runs/calculate_run.h"
#include "calc/errors.h"
#include "calc/instalment.h"
#include "calc/recording_entry.h"
#include "os/decimal_separator.h"
#include "test_support.h"

#include <QClipboard>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <random>

namespace {

using vermada::testing_support::BoxCloser;
using vermada::testing_support::Log;
using vermada::testing_support::RecordingField;
using vermada::testing_support::RecordingMessages;
using vermada::testing_support::WindowDriver;

// Texts a person might type, and some nobody should.
class TextMaker {
public:
    // A seeded Mersenne Twister: the same seed gives the same texts and the same picks, which is
    // what lets a failure be rerun from its seed.
    explicit TextMaker(std::uint32_t seed) : random_(seed) {}

    QString Make()
    {
        // Out of 20: 1 empty, 1 of up to three spaces, 2 garbage, 1 long, 2 number-like and the
        // other 13 plain.
        switch (Pick(20)) {
        case 0: return {};
        case 1: return QString(int(Pick(4)), QLatin1Char(' '));
        case 2: case 3: return Garbage();
        case 4: return Long();
        case 5: case 6: return Number();
        default: return Plain();
        }
    }

    // A uniform pick from 0 to n - 1; n must be at least 1. The test itself also draws from this,
    // so its option clicks are part of the seeded sequence too.
    std::uint32_t Pick(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_); }

private:
    // Between none and `most` random digits.
    QString Digits(int most)
    {
        QString d;
        for (int i = int(Pick(most + 1)); i > 0; --i)
            d += QChar(u'0' + Pick(10));
        return d;
    }

    // What most people type: digits, maybe the locale's decimal separator.
    QString Plain()
    {
        // The first digit is 1 to 9, so a plain text never starts with a zero.
        QString t = QChar(u'1' + Pick(9)) + Digits(5);
        // Half carry the locale's separator; with no digits drawn after it, the text ends in the
        // separator.
        if (Pick(2) == 0)
            t += QString::fromStdString(vermada::locale::DecimalSeparator()) + Digits(3);
        return t;
    }

    QString Number()
    {
        // The empty sign fills three of six places; "--" gives a doubled sign.
        static const QStringList signs = {"", "", "", "-", "+", "--"};
        static const QStringList separators = {".", ",", "", ""};
        // A third get one leading space: Pick(3) == 0 turns into a count of 0 or 1.
        QString t = QString(int(Pick(3) == 0), QLatin1Char(' ')) + signs[Pick(signs.size())] + Digits(7);
        // Either separator is used whatever the locale, and half the time there is none; the
        // digits on either side may both be empty.
        t += separators[Pick(separators.size())] + Digits(4);
        // A quarter get an exponent; "e-" with "-330" gives a doubled sign, and the empty size
        // leaves a bare "e".
        if (Pick(4) == 0) {
            static const QStringList exps = {"e", "E", "e-", "e+", "E-"};
            static const QStringList sizes = {"", "1", "2", "19", "308", "309", "400", "499", "500", "5000", "-330"};
            t += exps[Pick(exps.size())] + sizes[Pick(sizes.size())];
        }
        if (Pick(5) == 0)
            t += QLatin1Char(' ');
        return t;
    }

    QString Garbage()
    {
        // Digits, signs, separators, letters, punctuation and a few non-ASCII characters; any text
        // holding one of the latter is pasted, not typed.
        static const QString alphabet = QStringLiteral("0123456789.,eE+- xX$%\u00e9\u066b\u00a0\u4e00#;'\"\\");
        QString t;
        for (int i = int(Pick(12)); i > 0; --i)
            t += alphabet[Pick(alphabet.size())];
        return t;
    }

    QString Long()
    {
        switch (Pick(3)) {
        // Pick(5000) adds 200 to 5199 zeros, so every long text is well over 40 characters and
        // always pasted.
        case 0: return QStringLiteral("1") + QString(int(200 + Pick(5000)), QLatin1Char('0'));
        case 1: return QStringLiteral("0.") + QString(int(200 + Pick(5000)), QLatin1Char('0')) + QStringLiteral("1");
        // 200 to 3199 nines.
        default: return QString(int(200 + Pick(3000)), QChar(u'9'));
        }
    }

    std::mt19937 random_;
};

} // namespace

// Drives the real window with seeded texts and checks each press against the engine run on the
// same texts.
class RandomEntriesTest : public QObject, private WindowDriver {
    Q_OBJECT

    // Short plain texts are typed key by key; long ones, and those with
    // characters no key types, are pasted.
    void putText(const char* field, const QString& text)
    {
        // Only printable ASCII, from space to tilde, counts as typeable.
        const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
        // type() selects the old text, deletes it and types the new one key by key.
        if (text.size() <= 40 && typeable) {
            type(field, text);
            return;
        }
        // Pasting over the whole selection replaces the field's text in one step, also for texts
        // of thousands of characters.
        QLineEdit* e = edit(field);
        e->setFocus();
        e->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }

private slots:
    // Each test function gets a new window, closed again by cleanup.
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

    void randomEntriesKeepTheRules()
    {
        // A seed that is set but not a number reads as 0.
        const std::uint32_t seed = qEnvironmentVariableIsSet("VERMADA_RANDOM_SEED")
                                       ? qEnvironmentVariable("VERMADA_RANDOM_SEED").toUInt()
                                       : 20261215u;
        // A run count that is set but not a number reads as 0, which leaves only the closing
        // check.
        const int runs = qEnvironmentVariableIsSet("VERMADA_RANDOM_RUNS")
                             ? qEnvironmentVariableIntValue("VERMADA_RANDOM_RUNS")
                             : 2000;
        TextMaker maker(seed);
        // Polling every millisecond closes each error report box during the press that raised it.
        BoxCloser closer(1);
        const std::string separator = vermada::locale::DecimalSeparator();
        // An optional minus, a whole part with no leading zero other than a single 0, a point and
        // exactly two decimals: "599.56" and "0.00" match, "00.5" does not.
        const QRegularExpression wellFormed(QStringLiteral("^-?(0|[1-9][0-9]*)\\.[0-9]{2}$"));
        // options[5] is the monthly option that the closing check relies on.
        const QList<QRadioButton*> options = window->findChildren<QRadioButton*>();
        const QStringList labels = {"Principal", "Rate", "Term of Loan"};
        const char* fields[] = {"edPrincipal", "edRate", "edTerm"};

        int withResult = 0, withMessages = 0;
        for (int run = 0; run < runs; ++run) {
            const QString where = QStringLiteral("seed %1, run %2").arg(seed).arg(run);
            for (const char* field : fields)
                putText(field, maker.Make());
            // A third of the runs click a random option; the others keep the option of the run
            // before.
            if (maker.Pick(3) == 0)
                QTest::mouseClick(options[int(maker.Pick(options.size()))], Qt::LeftButton);
            messages.clear();
            // Boxes counted before the press, so that only this press's error report is looked at.
            const qsizetype reportsBefore = closer.seen.size();
            press();

            // What the engine says for the texts the fields hold now.
            const QString texts[] = {edit(fields[0])->text(), edit(fields[1])->text(), edit(fields[2])->text()};
            Log expectedMessages, focusMoves;
            // The engine's messages for the same texts are collected here, in the order it gives
            // them.
            RecordingMessages expected(expectedMessages);
            RecordingField p("edPrincipal", texts[0].toStdString(), focusMoves),
                r("edRate", texts[1].toStdString(), focusMoves), t("edTerm", texts[2].toStdString(), focusMoves);
            std::optional<std::string> expectedResult;
            QString expectedReport;
            // The period count is the checked option's Tag, such as 12 for monthly.
            int perYear = 0;
            for (QRadioButton* o : options)
                if (o->isChecked())
                    perYear = o->property("Tag").toInt();
            // The same texts, period and separator go to the engine's command; its optional error
            // report and optional cents are what the window must show.
            const auto command = vermada::runs::CalculateCommand({p, r, t}, perYear, expected, separator);
            if (command.entries.errorReport)
                expectedReport = QString::fromStdString(*command.entries.errorReport);
            if (command.instalmentCents)
                expectedResult = vermada::FormatInstalment(*command.instalmentCents);
            // Each text is cut to 60 characters so that the failure text of a long entry stays
            // readable.
            const QString context = where + ": [" + texts[0].left(60) + "] [" + texts[1].left(60) + "] [" +
                                    texts[2].left(60) + "] m=" + QString::number(perYear);

            // Messages: the three forms, in field order, at most one per field.
            int lastField = -1;
            for (const QString& m : messages.shown) {
                int field = -1;
                for (int f = 0; f < 3; ++f)
                    if (m == "Enter please nonzero value for " + labels[f] ||
                        m == labels[f] + " is invalid (enter digital value please)." ||
                        m == "Enter please positive value for " + labels[f])
                        field = f;
                QVERIFY2(field > lastField, qPrintable(context + ": message " + m));
                lastField = field;
            }
            QStringList expectedShown;
            for (const std::string& m : expectedMessages)
                expectedShown << QString::fromStdString(m);
            // Besides the forms and order, the window's messages must be exactly the engine's.
            QVERIFY2(messages.shown == expectedShown, qPrintable(context + ": messages differ from the engine's"));

            const QString shown = result();
            withResult += !shown.isEmpty();
            withMessages += !messages.shown.isEmpty();
            // The result is either empty or in the form above.
            QVERIFY2(shown.isEmpty() || wellFormed.match(shown).hasMatch(), qPrintable(context + ": result " + shown));
            // No cents from the engine means the field must be empty.
            QVERIFY2(shown == QString::fromStdString(expectedResult.value_or("")),
                     qPrintable(context + ": result " + shown + " differs from the engine's"));
            if (!expectedReport.isEmpty()) {
                // A report from the engine must come as exactly one new box with its text;
                // otherwise no box may appear at all.
                QVERIFY2(closer.seen.size() == reportsBefore + 1 && closer.seen.back().text == expectedReport,
                         qPrintable(context + ": no error report " + expectedReport));
            } else {
                QVERIFY2(closer.seen.size() == reportsBefore, qPrintable(context + ": unexpected box"));
            }
        }

        // A summary of what the runs met, so that a seed that reached few results or reports can
        // be seen.
        qInfo("seed %u: %d runs, %d with a result, %d with messages, %d error reports", seed, runs, withResult,
              withMessages, int(closer.seen.size()));

        // Still working.
        enter("100000", QString::fromStdString("6" + separator + "0"), "30");
        QTest::mouseClick(options[5], Qt::LeftButton);
        press();
        QCOMPARE(result(), QStringLiteral("599.56"));
    }
};

int main(int argc, char** argv)
{
    // The application object is built before the test and lives through the whole qExec run.
    vermada::gui::Application app(argc, argv);
    RandomEntriesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "random_entries_test.moc"
