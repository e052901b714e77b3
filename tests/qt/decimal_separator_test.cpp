// The real window takes its decimal separator from the locale environment
// by the same table as vermada-calc.

#include "application.h"
#include "locale_cases.h"
#include "test_support.h"

#include <QEvent>
#include <QtTest>

#include <utility>

using vermada::testing_support::kLocaleCases;
using vermada::testing_support::LocaleCase;

// The real window driven through WindowDriver: each case sets the three locale variables, opens a
// window, checks which separator it accepts and closes it again. init saves the variables and
// cleanup restores them, so no case leaks its locale into the next test function.
class DecimalSeparatorTest : public QObject, private vermada::testing_support::WindowDriver {
    Q_OBJECT

    static void setLocale(const LocaleCase& c)
    {
        // Every one of the three names is either set or unset on each call, so a variable left
        // over from an earlier case, or from the outer environment, never joins in.
        for (const auto& [name, value] :
             {std::pair{"LC_ALL", c.lcAll}, {"LC_NUMERIC", c.lcNumeric}, {"LANG", c.lang}}) {
            if (value != nullptr)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    // The failure text for a case. A null pointer shows as "unset" and an empty string as "",
    // because the table has cases where the two differ.
    static QString describe(const LocaleCase& c)
    {
        const auto show = [](const char* v) {
            return v != nullptr ? QString("\"%1\"").arg(v) : QString("unset");
        };
        return QString("LC_ALL %1, LC_NUMERIC %2, LANG %3").arg(show(c.lcAll), show(c.lcNumeric), show(c.lang));
    }
    // The rate 1<separator>5 gives 1015.00; with the other one it is invalid.
    bool takes(const QString& separator)
    {
        // The separator that must be refused: "." for "," and "," for any other.
        const QString other = separator == "," ? "." : ",";
        messages.clear();
        // With the yearly option checked on a new window, 1000 at 1<separator>5 % for one year
        // gives 1015.00.
        enter("1000", "1" + separator + "5", "1");
        press();
        // The first press counts only if it gives that figure and no message at all.
        const bool took = result() == "1015.00" && messages.shown.isEmpty();
        // Only the rate is retyped; principal and term keep their valid texts, so the rate message
        // is the only one the second press can give.
        type("edRate", "1" + other + "5");
        press();
        // Messages are not cleared between the presses, so this comparison also fails if the first
        // press showed anything.
        return took && messages.shown == QStringList({"Rate is invalid (enter digital value please)."});
    }

private slots:
    // Records, for each variable, whether it was set as well as its value, because qgetenv gives
    // the same empty array for an unset variable and for an empty one.
    void init()
    {
        saved_.clear();
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
            saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    void cleanup()
    {
        // The window is closed before the variables are put back.
        close();
        for (const auto& s : saved_) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

    void followsTheLocaleTable()
    {
        for (const LocaleCase& c : kLocaleCases) {
            // Each case gets its own window, opened after its variables are set and closed before
            // the next case sets them.
            setLocale(c);
            QVERIFY(open());
            QVERIFY2(takes(c.separator), qPrintable(describe(c)));
            close();
        }
    }

    // The window stays open while the locale changes; it is only sent a LocaleChange event, so it
    // must read the separator again on that event. The separator member of these cases is not read
    // by setLocale.
    void readsItAgainWhenTheLocaleChanges()
    {
        setLocale({"de_DE.UTF-8", nullptr, nullptr, nullptr});
        QVERIFY(open());
        QVERIFY(takes(","));
        setLocale({"en_GB.UTF-8", nullptr, nullptr, nullptr});
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(window.get(), &change);
        QVERIFY(takes("."));
    }

private:
    // One saved variable: its name, whether it was set and its value then.
    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    QList<Saved> saved_;
};

int main(int argc, char** argv)
{
    // The application object is built before the test object and outlives the whole qExec run.
    vermada::gui::Application app(argc, argv);
    DecimalSeparatorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "decimal_separator_test.moc"
