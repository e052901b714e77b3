// The real window, driven through Qt Test on the offscreen platform.

#include "application.h"
#include "contrast.h"
#include "os/decimal_separator.h"
#include "on_screen.h"
#include "result_field.h"
#include "test_support.h"
#include "tfrm_vermada.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyleOptionButton>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using vermada::testing_support::BoxCloser;
using vermada::testing_support::MessageRecorder;
using vermada::testing_support::WindowDriver;

// An object whose handler throws on a QEvent::User event, so that the application's handling of an
// exception escaping an event handler can be seen; every other event goes to QObject.
class ThrowingObject : public QObject {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Boom");
        return QObject::event(e);
    }
};

// The first and last columns within `area` where a pixel is not
// `background`: where the text's ink is.
QPair<int, int> InkColumns(const QImage& image, const QRect& area, QRgb background)
{
    // The scan runs column by column and stops in a column at its first pixel unlike the
    // background; first stays at the leftmost such column, last ends at the rightmost. With no ink
    // both stay -1.
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Whether a file of that name is mapped into this process.
bool MapsFileNamed(const QString& name)
{
    // Reads the Linux process map; each line that maps a file ends with its path.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read /proc/self/maps");
    // The match includes the slash, so a file whose name merely ends with `name` does not count.
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.endsWith('/' + name.toUtf8()))
            return true;
    return false;
}

// The contrast with `background` of the strongest pixel within `area`.
double StrongestInk(const QImage& image, const QRect& area, QRgb background)
{
    // Starts at 1, the ratio of a colour with itself, so an area wholly in the background colour
    // gives 1.
    double strongest = 1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            strongest = std::max(strongest, vermada::gui::ContrastRatio(QColor(image.pixel(x, y)), QColor(background)));
    return strongest;
}

// The colour that most pixels of `area` have; where two counts tie, the one met first in the
// hash's order wins.
QRgb MostCommonColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> count;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            ++count[image.pixel(x, y)];
    // Dereferencing a QHash iterator gives its count, so max_element compares counts and key()
    // gives the colour.
    return std::max_element(count.cbegin(), count.cend()).key();
}

// As a dark desktop theme sets it: light text on dark fields.
QPalette DarkPalette()
{
    // Dark grey window and buttons, a darker base, white text, and mid grey for disabled text.
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), grey(0x7f, 0x7f, 0x7f);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, window);
    // Set for every colour group, so the disabled base is this colour too; the tests use that to
    // tell whether the dark palette reached a field.
    dark.setColor(QPalette::Base, base);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, grey);
    return dark;
}

using PaletteGuard = QScopeGuard<std::function<void()>>;

// The dark palette for the application and `window` until the guard goes;
// the light one stays where `dark` is false.
PaletteGuard UsePalette(bool dark, const QWidget* window)
{
    // Light rows keep the palette as it is and get a guard that does nothing.
    if (!dark)
        return qScopeGuard(std::function<void()>([] {}));
    // Kept to be put back when the guard is destroyed.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(DarkPalette()); // reaches the widgets through the event loop
    // Waits until the window shows the dark window colour; on a timeout it only warns and the test
    // goes on.
    if (!QTest::qWaitFor([window] { return window->palette().color(QPalette::Window) == DarkPalette().color(QPalette::Window); }))
        qWarning("the dark palette did not reach the window");
    return qScopeGuard(std::function<void()>([before] { QApplication::setPalette(before); }));
}

} // namespace

// Each test function opens a new window through WindowDriver in init and closes it in cleanup;
// messages go to the recorder unless a test sets the sink to null for real boxes.
class WindowTest : public QObject, private WindowDriver {
    Q_OBJECT

private slots:
    // Before the first window registers anything: whether fontconfig itself
    // has the design font.
    void initTestCase() { systemHasTheFont_ = QFontDatabase::families().contains(QStringLiteral("Liberation Sans")); }
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

    void formMatchesTheDesign()
    {
        // Title, object name, fixed size (minimum and maximum equal the size), design position, a
        // close button only, and the button colour as background.
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorvan Loan Repayment Calculator"));
        QCOMPARE(window->objectName(), QStringLiteral("frmVermada"));
        QCOMPARE(window->size(), QSize(252, 380));
        QCOMPARE(window->minimumSize(), QSize(252, 380));
        QCOMPARE(window->maximumSize(), QSize(252, 380));
        QCOMPARE(window->pos(), QPoint(456, 246));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window->backgroundRole(), QPalette::Button);

        // Creation order, kinds, places, captions, enable states and what
        // screen readers are told.
        struct Control {
            const char* name;
            const char* kind;
            QRect geometry; // an empty size: auto-sized, only the place binds
            const char* caption;
            bool enabled;
            const char* accessibleName;
            const char* accessibleDescription;
        };
        // The children in creation order, which is also the order the loop below finds them in.
        const QList<Control> expected = {
            {"Label1", "QLabel", {48, 22, 0, 0}, "Principal", true, "", ""},
            {"Label2", "QLabel", {16, 53, 81, 33}, "Nominal Annual Interest Rate", true, "", ""},
            {"Label3", "QLabel", {29, 104, 0, 0}, "Term of Loan", true, "", ""},
            {"Label4", "QLabel", {185, 63, 0, 0}, "%", true, "", ""},
            {"Label5", "QLabel", {176, 104, 0, 0}, "years", true, "", ""},
            {"Label7", "QLabel", {37, 349, 0, 0}, "Instalment", true, "", ""},
            {"Label6", "QLabel", {86, 136, 0, 0}, "Instalment Period", true, "", ""},
            {"edPrincipal", "QLineEdit", {104, 18, 105, 21}, "", true, "Principal", ""},
            {"edRate", "QLineEdit", {104, 59, 73, 21}, "", true, "Nominal Annual Interest Rate", "in %"},
            {"edTerm", "QLineEdit", {104, 100, 57, 21}, "", true, "Term of Loan", "in years"},
            {"edResult", "QLineEdit", {101, 345, 121, 21}, "", false, "Instalment", ""},
            {"RadioButton1", "QRadioButton", {24, 168, 90, 17}, "yearly", true, "yearly", "Instalment Period"},
            {"RadioButton2", "QRadioButton", {24, 194, 90, 17}, "six monthly", true, "six monthly", "Instalment Period"},
            {"RadioButton3", "QRadioButton", {24, 220, 90, 17}, "four monthly", true, "four monthly", "Instalment Period"},
            {"RadioButton4", "QRadioButton", {24, 245, 90, 17}, "quarterly", true, "quarterly", "Instalment Period"},
            {"RadioButton5", "QRadioButton", {24, 269, 90, 17}, "bimonthly", true, "bimonthly", "Instalment Period"},
            {"RadioButton6", "QRadioButton", {136, 168, 90, 17}, "monthly", true, "monthly", "Instalment Period"},
            {"RadioButton7", "QRadioButton", {136, 195, 90, 17}, "twice monthly", true, "twice monthly", "Instalment Period"},
            {"RadioButton8", "QRadioButton", {136, 220, 90, 17}, "fortnightly", true, "fortnightly", "Instalment Period"},
            {"RadioButton9", "QRadioButton", {136, 246, 90, 17}, "weekly", true, "weekly", "Instalment Period"},
            {"RadioButton10", "QRadioButton", {136, 270, 90, 17}, "daily", true, "daily", "Instalment Period"},
            {"btnCalculate", "QPushButton", {73, 304, 105, 25}, "Calculate Instalment", true, "Calculate Instalment", ""},
        };

        // Only the window's direct widget children, in the order QObject keeps them, which is the
        // order they were given their parent.
        QList<QWidget*> children;
        for (QObject* o : window->children())
            if (o->isWidgetType())
                children << static_cast<QWidget*>(o);
        // The same count: no widget more or fewer than the design.
        QCOMPARE(children.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const auto& want = expected[i];
            QWidget* got = children[i];
            QCOMPARE(got->objectName(), QString::fromLatin1(want.name));
            QCOMPARE(got->metaObject()->className(), want.kind);
            // A zero width and height makes the rectangle empty, so auto-sized labels are checked
            // by place alone.
            if (want.geometry.isEmpty())
                QCOMPARE(got->pos(), want.geometry.topLeft());
            else
                QCOMPARE(got->geometry(), want.geometry);
            // The kind was compared above, so anything neither a label nor a button here is a line
            // edit.
            QString caption;
            if (auto* l = qobject_cast<QLabel*>(got))
                caption = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(got))
                caption = b->text();
            else
                caption = qobject_cast<QLineEdit*>(got)->text();
            QCOMPARE(caption, QString::fromLatin1(want.caption));
            QCOMPARE(got->isEnabled(), want.enabled);
            QCOMPARE(got->accessibleName(), QString::fromLatin1(want.accessibleName));
            QCOMPARE(got->accessibleDescription(), QString::fromLatin1(want.accessibleDescription));
        }

        // The tab order, disabled edResult and every option included: Tab
        // itself visits only the checked option of the group.
        const QStringList tabOrder = {"edPrincipal", "edRate", "edTerm", "edResult", "RadioButton1",
                                      "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5",
                                      "RadioButton6", "RadioButton7", "RadioButton8", "RadioButton9",
                                      "RadioButton10", "btnCalculate"};
        // Walks the focus chain past the window itself and past every widget without Tab focus;
        // the disabled edResult and every option still count, since their focus policy does not
        // depend on being enabled or checked.
        auto nextStop = [this](QWidget* from) {
            do
                from = from->nextInFocusChain();
            while (from == window.get() || !(from->focusPolicy() & Qt::TabFocus));
            return from;
        };
        // Fifteen steps from edPrincipal meet the fifteen names in order, and the next step is
        // edPrincipal again: the chain is a closed loop of exactly these stops.
        QWidget* stop = edit("edPrincipal");
        for (const QString& name : tabOrder) {
            QCOMPARE(stop->objectName(), name);
            stop = nextStop(stop);
        }
        QCOMPARE(stop->objectName(), tabOrder.front());

        // The options: one group, tags from the period table, yearly checked.
        const int tags[] = {1, 2, 3, 4, 6, 12, 24, 26, 52, 365};
        // Each option by name: its Tag, only the first checked, auto-exclusive and a direct child
        // of the window, so all ten form one group.
        for (int i = 0; i < 10; ++i) {
            auto* option = control<QRadioButton>(("RadioButton" + QByteArray::number(i + 1)).constData());
            QCOMPARE(option->property("Tag").toInt(), tags[i]);
            QCOMPARE(option->isChecked(), i == 0);
            QVERIFY(option->autoExclusive());
            QCOMPARE(option->parentWidget(), window.get());
        }
        QVERIFY(!edit("edResult")->isEnabled());
        QVERIFY(control<QLabel>("Label2")->wordWrap());
        auto* button = control<QPushButton>("btnCalculate");
        // Neither default nor auto-default, so Return in a field never presses it;
        // keysThatPressTheButton relies on this.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        // A new window starts with the focus in edPrincipal.
        QCOMPARE(focusName(), QStringLiteral("edPrincipal"));
    }

    // Run on screens of several sizes (tests/qt/CMakeLists.txt); where one
    // gives VERMADA_EXPECTED_PLACE, that is where the frame must stand.
    void standsWhollyOnTheScreen()
    {
        // The screen's area minus panels and docks, as the window must fit within it.
        const QRect available = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        const QByteArray where = QStringLiteral("frame %1,%2 %3x%4 in %5,%6 %7x%8")
                                     .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                     .arg(available.x()).arg(available.y()).arg(available.width())
                                     .arg(available.height()).toLatin1();
        // The whole frame, decoration included, lies inside the available area.
        QVERIFY2(available.contains(frame), where);
        // The frame holds the client area, so frameGeometry here is the decorated window and not
        // the client alone.
        QVERIFY2(frame.contains(window->geometry()), where); // the frame, not only the client
        // Moved back as little as needed: each axis stays at the design or
        // touches the far edge of the area.
        const QPoint designed(456, 246);
        // For example, on an 800 by 600 area a 384 pixel tall frame at y 246 would end at 629, so
        // it must stand at 216 with its bottom on 599; x stays 456.
        QVERIFY2(frame.x() == designed.x() || (frame.x() < designed.x() && frame.right() == available.right()), where);
        QVERIFY2(frame.y() == designed.y() || (frame.y() < designed.y() && frame.bottom() == available.bottom()), where);
        // For a window with a frame, pos() is the frame's top left.
        QCOMPARE(window->pos(), frame.topLeft());
        // Only the runs that set the variable check an exact place.
        const QString expected = qEnvironmentVariable("VERMADA_EXPECTED_PLACE");
        if (!expected.isEmpty())
            QCOMPARE(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y()), expected);
    }

    // Once placed, the window stays where the user moves it, also after a
    // change of state that takes its decoration away and gives it back.
    void aMoveByTheUserIsKept_data()
    {
        // The state each row passes through before returning to normal, or none.
        QTest::addColumn<Qt::WindowState>("roundTrip");
        QTest::newRow("moved") << Qt::WindowNoState;
        QTest::newRow("full-screen round trip") << Qt::WindowFullScreen;
        QTest::newRow("maximised round trip") << Qt::WindowMaximized;
    }

    // Moves the window away from the design position and checks it stays there.
    void aMoveByTheUserIsKept()
    {
        QFETCH(Qt::WindowState, roundTrip);
        const QPoint moved(100, 120);
        window->move(moved);
        QTRY_COMPARE(window->pos(), moved);
        if (roundTrip != Qt::WindowNoState) {
            window->setWindowState(roundTrip);
            QTRY_COMPARE(window->windowState(), roundTrip);
            // Waits until the full-screen or maximised state has actually moved the window, so the
            // return to normal is a real round trip.
            QTRY_VERIFY(window->pos() != moved);
            window->setWindowState(Qt::WindowNoState);
            QTRY_COMPARE(window->windowState(), Qt::WindowNoState);
        }
        // Time for anything that would put the window back at its old place to do so.
        QTest::qWait(50); // for a keeper that would move it back
        QCOMPARE(window->pos(), moved);
        // The frame too, not only the client, stands at the moved place.
        QCOMPARE(window->frameGeometry().topLeft(), moved);
    }

    void placeFrameWithin_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        // A 256 by 384 frame at the design place, 456,246.
        const QRect designed(456, 246, 256, 384);
        QTest::newRow("fits") << designed << QRect(0, 0, 1280, 1024) << QPoint(456, 246);
        // The frame's right edge 456 + 256 - 1 = 711 and bottom 246 + 384 - 1 = 629 are the area's
        // last column and row: it touches but stays.
        QTest::newRow("fits exactly") << designed << QRect(0, 0, 712, 630) << QPoint(456, 246);
        // The width fits; the bottom would be 629, past 599, so y becomes 600 - 384 = 216.
        QTest::newRow("800x600: up only") << designed << QRect(0, 0, 800, 600) << QPoint(456, 216);
        // x becomes 640 - 256 = 384 and y 512 - 384 = 128.
        QTest::newRow("640x512: left and up") << designed << QRect(0, 0, 640, 512) << QPoint(384, 128);
        // The area ends at 799 and 599; x 456 fits inside it and y becomes 32 + 568 - 384 = 216.
        QTest::newRow("panel on top, dock on the left") << designed << QRect(64, 32, 736, 568) << QPoint(456, 216);
        // A place before the area's start is moved forward to its top left.
        QTest::newRow("area starts after the place") << designed << QRect(500, 300, 800, 700) << QPoint(500, 300);
        // The same rules in the coordinates of a second screen: x 1736 fits, y becomes 216.
        QTest::newRow("second screen") << designed.translated(1280, 0) << QRect(1280, 0, 800, 600) << QPoint(1736, 216);
        // Where the frame cannot fit at all, it is put at the area's top left.
        QTest::newRow("frame larger than the area: its top left stays") << designed << QRect(10, 20, 200, 300)
                                                                        << QPoint(10, 20);
    }

    void placeFrameWithin()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        // The placement function alone, without a window.
        QCOMPARE(vermada::gui::PlaceFrameWithin(frame, available), expected);
    }

    void fontAndCaptionsFit()
    {
        // The program's own copy: gui_tests_without_system_fonts runs this
        // where fontconfig knows no Liberation font at all.
        QCOMPARE(window->font().pixelSize(), 11);
        QCOMPARE(QFontInfo(window->font()).family(), QStringLiteral("Liberation Sans"));
        // Where fontconfig has it, drawn from the system's file (which
        // FreeType maps, shared with other programs), not from a second copy.
        (void)window->grab();
        // The file of that name is mapped exactly when initTestCase found the family known to
        // fontconfig.
        QCOMPARE(MapsFileNamed(QStringLiteral("LiberationSans-Regular.ttf")), systemHasTheFont_);

        for (QLabel* label : window->findChildren<QLabel*>()) {
            const QFontMetrics fm(label->font());
            // The needed box at the label's own width and a height of 1000, wrapping where the
            // label wraps, so a wrapped text's full height is measured.
            const QRect need = fm.boundingRect(QRect(0, 0, label->width(), 1000),
                                               label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
            // The text fits in the label's contents rectangle.
            QVERIFY2(need.width() <= label->contentsRect().width() && need.height() <= label->contentsRect().height(),
                     qPrintable(label->objectName()));
            // The text stays clear of its neighbours to the right.
            for (QLineEdit* e : window->findChildren<QLineEdit*>())
                QVERIFY2(!label->geometry().intersects(e->geometry()), qPrintable(label->objectName() + " over " + e->objectName()));
        }
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            // For radio buttons the contents area leaves out the indicator.
            const auto element = qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                                                                 : QStyle::SE_PushButtonContents;
            const QRect room = b->style()->subElementRect(element, &option, b);
            // Each caption's width fits in the room the style gives it.
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) <= room.width(), qPrintable(b->objectName()));
        }
    }

    void accessibleNamesAndBuddies()
    {
        QCOMPARE(edit("edPrincipal")->accessibleName(), QStringLiteral("Principal"));
        QCOMPARE(edit("edRate")->accessibleName(), QStringLiteral("Nominal Annual Interest Rate"));
        QCOMPARE(edit("edTerm")->accessibleName(), QStringLiteral("Term of Loan"));
        QCOMPARE(edit("edResult")->accessibleName(), QStringLiteral("Instalment"));
        // Each entry label has its field as buddy.
        QCOMPARE(control<QLabel>("Label1")->buddy(), edit("edPrincipal"));
        QCOMPARE(control<QLabel>("Label2")->buddy(), edit("edRate"));
        QCOMPARE(control<QLabel>("Label3")->buddy(), edit("edTerm"));
        // Each option's accessible name is its caption.
        for (QRadioButton* option : window->findChildren<QRadioButton*>())
            QCOMPARE(option->accessibleName(), option->text());
        QCOMPARE(control<QPushButton>("btnCalculate")->accessibleName(), QStringLiteral("Calculate Instalment"));
    }

    // What a screen reader is told (over AT-SPI: the Window role is a
    // "frame", EditableText a "text").
    void screenReadersLearnRolesUnitsAndStates()
    {
        // Accessibility interface of an object; a missing one stops the test run at once.
        auto face = [](QObject* o) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
            if (i == nullptr)
                qFatal("no accessible interface for %s", qPrintable(o->objectName()));
            return i;
        };
        QAccessibleInterface* top = face(window.get());
        QCOMPARE(top->role(), QAccessible::Window);
        QCOMPARE(top->text(QAccessible::Name), QStringLiteral("Zorvan Loan Repayment Calculator"));
        // findChildren is recursive, so the window reports every widget it holds.
        QCOMPARE(top->childCount(), window->findChildren<QWidget*>().size());

        // The units reach a screen reader through the descriptions.
        QVERIFY(face(edit("edRate"))->text(QAccessible::Description).contains(QStringLiteral("%")));
        QVERIFY(face(edit("edTerm"))->text(QAccessible::Description).contains(QStringLiteral("years")));
        for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
            QCOMPARE(face(option)->role(), QAccessible::RadioButton);
            QVERIFY2(face(option)->text(QAccessible::Description).contains(QStringLiteral("Instalment Period")),
                     qPrintable(option->objectName()));
        }

        // Each entry field is editable, and the fields start empty, so text inserted at offset 0
        // becomes the whole text.
        for (const char* name : {"edPrincipal", "edRate", "edTerm"}) {
            const QAccessible::State state = face(edit(name))->state();
            QVERIFY2(state.editable && !state.readOnly && !state.disabled, name);
            // and editable through the reader: what it types lands in the field
            QAccessibleEditableTextInterface* editable = face(edit(name))->editableTextInterface();
            QVERIFY2(editable != nullptr, name);
            editable->insertText(0, QStringLiteral("7"));
            QCOMPARE(edit(name)->text(), QStringLiteral("7"));
        }
        // type() replaces the "7"s; 1000 at 12 % for one year, yearly, is 1120.00.
        enter("1000", "12", "1");
        press();
        QAccessibleInterface* field = face(edit("edResult"));
        const QAccessible::State state = field->state();
        // The result field is read-only and disabled to a reader, with no editable text interface.
        QVERIFY(!state.editable);
        QVERIFY(state.readOnly);
        QVERIFY(state.disabled);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Instalment"));
        QVERIFY(field->editableTextInterface() == nullptr); // read-only
        QAccessibleTextInterface* text = field->textInterface();
        QVERIFY(text != nullptr);
        // "1120.00" is seven characters.
        QCOMPARE(text->characterCount(), 7);
        QCOMPARE(text->text(0, text->characterCount()), result());
        // Text between offsets, as a reader asks for words and characters.
        const struct {
            int start, end;
            const char* expected;
        } pieces[] = {{0, 2, "11"}, {2, 4, "20"}, {4, 7, ".00"}, {4, 5, "."}, {3, 3, ""}};
        for (const auto& piece : pieces)
            QCOMPARE(text->text(piece.start, piece.end), QString::fromLatin1(piece.expected));
    }

    void results_data()
    {
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        // Column order: principal, rate, term, option clicked, expected result.
        QTest::newRow("yearly") << "1000" << "12" << "1" << "RadioButton1" << "1120.00";
        QTest::newRow("boundary") << "1000" << "5" << "1" << "RadioButton1" << "1050.01";
        // Half a year, six monthly: a term in fractions of a year.
        QTest::newRow("six monthly") << "300" << "0.5" << "0.5" << "RadioButton2" << "300.76";
        QTest::newRow("quarterly") << "10000" << "5" << "3" << "RadioButton4" << "902.59";
        QTest::newRow("monthly") << "100000" << "6" << "30" << "RadioButton6" << "599.56";
        // The daily option counts 365 periods a year.
        QTest::newRow("daily is 365") << "1000" << "10" << "1" << "RadioButton10" << "2.88";
        // Leading and trailing spaces and an exponent are accepted: " 1e3 " reads as 1000, and
        // 1000 at 6 % over a year, monthly, is 86.07.
        QTest::newRow("spaces") << " 1e3 " << "6" << "1" << "RadioButton6" << "86.07";
    }

    void results()
    {
        QFETCH(QString, principal);
        QFETCH(QString, rate);
        QFETCH(QString, term);
        QFETCH(QString, option);
        QFETCH(QString, expected);
        // Rates such as "0.5" are refused where the separator is ",".
        if (vermada::locale::DecimalSeparator() != ".")
            QSKIP("written with a decimal point");
        enter(principal, rate, term);
        QTest::mouseClick(control<QRadioButton>(option.toLatin1().constData()), Qt::LeftButton);
        press();
        QCOMPARE(result(), expected);
        // A valid entry shows no message.
        QVERIFY(messages.shown.isEmpty());
    }

    void contrastRatio()
    {
        using vermada::gui::ContrastRatio;
        // The ratio runs from 1 for equal colours to 21 for black on white.
        QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
        QCOMPARE(qRound(ContrastRatio(QColor(0xbe, 0xbe, 0xbe), QColor(0xef, 0xef, 0xef)) * 100), 162);
        // The ratio is the same whichever colour is given first; this pair gives 4.54.
        QCOMPARE(qRound(ContrastRatio(Qt::white, QColor(0x76, 0x76, 0x76)) * 100), 454);
        QCOMPARE(qRound(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) * 100), 454);
    }

    void greyedResultIsLegible_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("themeAfter");
        for (const bool dark : {false, true}) {
            const char* theme = dark ? "dark theme" : "light";
            // Each row names the theme, the entry, the option, the expected result and whether the
            // theme changes only after the result is shown.
            QTest::addRow("%s: 1120.00", theme) << dark << "1000" << "12" << "1" << "RadioButton1" << "1120.00" << false;
            // thin stems between two pixels: #6f6f6f at most from #6b6b6b
            QTest::addRow("%s: 599.56", theme) << dark << "100000" << "6" << "30" << "RadioButton6" << "599.56" << false;
            QTest::addRow("%s: 0.00", theme) << dark << "0.4" << "6" << "1" << "RadioButton1" << "0.00" << false;
            // A result too wide for the field's font is shown in a smaller one.
            QTest::addRow("%s: shrunk", theme) << dark << "10000000000000000" << "5" << "1" << "RadioButton1"
                                               << "10500000000000000.03" << false;
        }
        // The theme changes while the result is shown.
        QTest::addRow("dark theme after the result: 599.56") << true << "100000" << "6" << "30" << "RadioButton6"
                                                              << "599.56" << true;
    }

    void greyedResultIsLegible()
    {
        QFETCH(bool, dark);
        QFETCH(QString, principal);
        QFETCH(QString, rate);
        QFETCH(QString, term);
        QFETCH(QString, option);
        QFETCH(QString, expected);
        QFETCH(bool, themeAfter);
        // Unlike the results test, this asks QLocale for the decimal point.
        if (QLocale::system().decimalPoint() != QStringLiteral("."))
            QSKIP("written with a decimal point");
        // The guard lives to the end of the function; it is made before the entry, or after the
        // press where the theme must change while the result is shown.
        std::optional<PaletteGuard> restore;
        if (!themeAfter)
            restore.emplace(UsePalette(dark, window.get()));
        enter(principal, rate, term);
        QTest::mouseClick(control<QRadioButton>(option.toLatin1().constData()), Qt::LeftButton);
        press();
        if (themeAfter)
            restore.emplace(UsePalette(dark, window.get()));
        QLineEdit* field = edit("edResult");
        QCOMPARE(field->text(), expected);
        QVERIFY(!field->isEnabled());

        using vermada::gui::ContrastRatio;
        const QPalette palette = field->palette();
        const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
        const QColor base = palette.color(QPalette::Disabled, QPalette::Base);
        // The disabled base is the dark one exactly on the dark rows, which shows the palette
        // reached the field.
        QCOMPARE(base == DarkPalette().color(QPalette::Disabled, QPalette::Base), dark);
        // Disabled text on the disabled base must reach a ratio of 4.5.
        QVERIFY2(ContrastRatio(text, base) >= 4.5, qPrintable(text.name() + " on " + base.name()));
        // Still greyed: weaker than the text of the fields one can edit.
        QVERIFY(ContrastRatio(text, base) <
                ContrastRatio(palette.color(QPalette::Active, QPalette::Text), palette.color(QPalette::Active, QPalette::Base)));

        // And painted so: the field's background, and its strongest ink
        // (the darkest pixel on a light field, the lightest on a dark one).
        const QImage image = field->grab().toImage();
        // Three pixels in from each side keeps clear of the frame's shading.
        const QRect inside = field->rect().adjusted(3, 3, -3, -3);
        // The background is sampled at the right end of the inside, halfway down, and must be the
        // palette's base.
        const QRgb background = image.pixel(inside.right(), inside.center().y());
        QCOMPARE(QColor(background), base);
        const double strongest = StrongestInk(image, inside, background);
        // The painted pixels must also reach 4.5, not only the palette's colours.
        QVERIFY2(strongest >= 4.5, qPrintable(QString::number(strongest) + " from " + text.name()));
    }

    // Each digit after zero to seven ones, so that it falls on every quarter
    // pixel a glyph is placed at: its own strongest pixel, in the columns
    // after the ink of the ones.  In a narrowed field the longer texts are
    // shown in smaller fonts, of thinner strokes.
    void everyDigitOfTheGreyedResultIsLegible_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("width");
        QTest::newRow("light") << false << 121;
        QTest::newRow("dark theme") << true << 121;
        QTest::newRow("light, narrowed: smaller fonts") << false << 40;
        QTest::newRow("dark theme, narrowed: smaller fonts") << true << 40;
    }

    void everyDigitOfTheGreyedResultIsLegible()
    {
        QFETCH(bool, dark);
        QFETCH(int, width);
        // The palette stays for the whole function.
        const PaletteGuard restore = UsePalette(dark, window.get());
        QLineEdit* field = edit("edResult");
        // The narrowed rows leave 40 pixels, too few for the longer texts in the window's font.
        field->resize(width, field->height());
        const QRect inside = field->rect().adjusted(3, 3, -3, -3);
        QCOMPARE(field->palette().color(QPalette::Disabled, QPalette::Base) == DarkPalette().color(QPalette::Disabled, QPalette::Base),
                 dark);
        // Every font size used; more than one means texts were shrunk.
        QSet<int> sizes;
        for (int ones = 0; ones < 8; ++ones) {
            const QString prefix(ones, u'1');
            // With 0 to 7 ones before it, each digit starts at a different fraction of a pixel, as
            // the comment above the data says.
            for (const QChar digit : QStringLiteral("0123456789")) {
                vermada::gui::ShowWhole(field, prefix + digit);
                sizes << field->font().pixelSize();
                const QImage image = field->grab().toImage();
                // The top left of the inside lies above the digits, so it holds the background.
                const QRgb background = image.pixel(inside.topLeft()); // above the digits
                // The ones alone, drawn in the font chosen for the whole text; one column past
                // their ink is where the digit begins. With no ones, the digit starts at the left
                // of the inside.
                field->setText(prefix); // in the same font
                const int after = ones == 0 ? inside.left()
                                            : InkColumns(field->grab().toImage(), inside, background).second + 1;
                const QColor text = field->palette().color(QPalette::Disabled, QPalette::Text);
                // The strongest pixel from the digit's first column to the bottom right of the
                // inside: the digit's own ink.
                const double strongest = StrongestInk(image, QRect(QPoint(after, inside.top()), inside.bottomRight()),
                                                      background);
                QVERIFY2(strongest >= 4.5, qPrintable(QStringLiteral("%1 after %2 ones at %3 px: %4 from %5")
                                                          .arg(digit).arg(ones).arg(field->font().pixelSize())
                                                          .arg(strongest).arg(text.name())));
            }
        }
        // The full width keeps one size for all these texts; the narrowed field must have used
        // more than one.
        QCOMPARE(sizes.size() > 1, width < 121);
    }

    // A result is shown whole: in the window's font where it fits the room
    // the field lays its text out in, else in a smaller one.  The rows with
    // a `spare` narrow the field to leave that many pixels beside the
    // result in the window's font (none: it fits exactly).
    void aWideResultIsShownWhole_data()
    {
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QVariant>("spare");
        QTest::addColumn<bool>("smaller");
        // Seventeen digits of principal give a result wider than the field in the window's font.
        QTest::newRow("17 digits") << "10000000000000000" << "10500000000000000.03" << QVariant() << true;
        QTest::newRow("17 digits and a sign") << "-80000000000000000" << "-84000000000000000.24" << QVariant() << true;
        // A spare of 0: the room equals the text's width in the window's font, which is still
        // enough.
        QTest::newRow("fits exactly") << "1000" << "1050.01" << QVariant(0) << false;
        QTest::newRow("a pixel to spare") << "1000" << "1050.01" << QVariant(1) << false;
        // One pixel less than the text needs forces a smaller font.
        QTest::newRow("a pixel short") << "1000" << "1050.01" << QVariant(-1) << true;
    }

    void aWideResultIsShownWhole()
    {
        QFETCH(QString, principal);
        QFETCH(QString, expected);
        QFETCH(QVariant, spare);
        QFETCH(bool, smaller);
        if (QLocale::system().decimalPoint() != QStringLiteral("."))
            QSKIP("written with a decimal point");
        QLineEdit* field = edit("edResult");
        // The width of the text's ink inside the frame: narrower than the
        // whole text's when the field cut some of it off.
        auto inkWidth = [field] {
            const QImage image = field->grab().toImage();
            const QRect inside = field->rect().adjusted(3, 3, -3, -3); // clear of the frame's shading
            const QPair<int, int> ink = InkColumns(image, inside, MostCommonColour(image, inside));
            return ink.second - ink.first + 1;
        };
        // The same text drawn whole, in the field's font, at x 10 on a 1000 pixel white image: the
        // width the ink has when nothing is cut off.
        auto wholeInkWidth = [field](const QString& text) {
            QImage image(1000, field->height(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QFont font = field->font();
            font.setResolveMask(QFont::AllPropertiesResolved); // as given, not the image's default
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(10, field->height() - 6), text);
            painter.end();
            const QPair<int, int> ink = InkColumns(image, image.rect(), QColor(Qt::white).rgb());
            return ink.second - ink.first + 1;
        };
        // Narrows the field a pixel at a time until its text room is no more than need; the
        // comparison then requires that it landed exactly on need.
        if (spare.isValid()) {
            const int need = QFontMetrics(window->font()).horizontalAdvance(expected) + spare.toInt();
            int width = field->width();
            while (width > 0 && vermada::gui::TextRoom(field) > need)
                field->resize(--width, field->height());
            QCOMPARE(vermada::gui::TextRoom(field), need);
        }

        // At 5 % for one year, yearly: 1000 gives 1050.01 and 10000000000000000 gives
        // 10500000000000000.03.
        enter(principal, "5", "1");
        press();
        QCOMPARE(result(), expected);
        if (smaller) {
            QVERIFY(field->font().pixelSize() < 11);
            // Never below 8 pixels.
            QVERIFY(field->font().pixelSize() >= 8); // smaller, still legible
        } else {
            QCOMPARE(field->font().pixelSize(), 11);
        }
        QCOMPARE(field->font().family(), window->font().family());
        // Within a pixel of the whole text's ink, so nothing of the result is cut off.
        QVERIFY(qAbs(inkWidth() - wholeInkWidth(expected)) <= 1);
        // The cursor at 0 means the text is not scrolled and starts at its first digit.
        QCOMPARE(field->cursorPosition(), 0); // unscrolled, from its first digit

        // The next result that fits has the window's font again.
        field->resize(121, field->height());
        enter("1000", "12", "1");
        press();
        QCOMPARE(result(), QStringLiteral("1120.00"));
        QCOMPARE(field->font().pixelSize(), 11);
        QVERIFY(qAbs(inkWidth() - wholeInkWidth(result())) <= 1);
        QCOMPARE(field->cursorPosition(), 0);
    }

    void messagesComeInOrderAndFocusEndsInTheLastFailedField()
    {
        // All three fields are empty on a new window, so each gives its nonzero message.
        press();
        QCOMPARE(messages.shown, QStringList({"Enter please nonzero value for Principal",
                                              "Enter please nonzero value for Rate",
                                              "Enter please nonzero value for Term of Loan"}));
        // each message comes before its field gets the focus
        QCOMPARE(messages.focusAtMessage[1], edit("edPrincipal"));
        QCOMPARE(messages.focusAtMessage[2], edit("edRate"));
        QCOMPARE(focusName(), QStringLiteral("edTerm"));
        QCOMPARE(result(), QString());

        messages.clear();
        // An invalid principal and a negative term give their two messages; the valid rate between
        // them gives none.
        enter("abc", "12", "-1");
        press();
        QCOMPARE(messages.shown, QStringList({"Principal is invalid (enter digital value please).",
                                              "Enter please positive value for Term of Loan"}));
        QCOMPARE(focusName(), QStringLiteral("edTerm"));

        messages.clear();
        enter("1000", "abc", "1");
        press();
        QCOMPARE(messages.shown, QStringList({"Rate is invalid (enter digital value please)."}));
        QCOMPARE(focusName(), QStringLiteral("edRate"));
    }

    void aRunWithoutResultClearsTheResult()
    {
        enter("1000", "12", "1");
        press();
        QCOMPARE(result(), QStringLiteral("1120.00"));
        // A rate of "0" gives no result and no message, unlike the empty rate above.
        type("edRate", "0");
        press();
        QCOMPARE(result(), QString());
        QVERIFY(messages.shown.isEmpty());

        // An empty principal gives its message and yet a result of 0.00.
        enter("", "12", "1");
        QTest::mouseClick(control<QRadioButton>("RadioButton6"), Qt::LeftButton);
        press();
        QCOMPARE(result(), QStringLiteral("0.00"));
        QCOMPARE(messages.shown, QStringList({"Enter please nonzero value for Principal"}));
    }

    void tabOrder()
    {
        edit("edPrincipal")->setFocus();
        // Tab skips the disabled edResult and visits only the checked option, then wraps round to
        // edPrincipal.
        const QStringList forward = {"edRate", "edTerm", "RadioButton1", "btnCalculate", "edPrincipal"};
        for (const QString& next : forward) {
            keyOnFocus(Qt::Key_Tab);
            QCOMPARE(focusName(), next);
        }
        control<QPushButton>("btnCalculate")->setFocus();
        // Backtab from the button goes the same way back.
        for (const QString& previous : QStringList{"RadioButton1", "edTerm", "edRate"}) {
            keyOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focusName(), previous);
        }
    }

    void tabLandsOnTheCheckedOptionHoweverItWasChecked()
    {
        // The stop Tab reaches from edTerm.
        auto tabFromTerm = [this] {
            edit("edTerm")->setFocus();
            keyOnFocus(Qt::Key_Tab);
            return focusName();
        };
        // by mouse
        QTest::mouseClick(control<QRadioButton>("RadioButton8"), Qt::LeftButton);
        QVERIFY(control<QRadioButton>("RadioButton8")->isChecked());
        QCOMPARE(tabFromTerm(), QStringLiteral("RadioButton8"));
        // by arrow keys: the focus and the check move together
        keyOnFocus(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("RadioButton9"));
        QVERIFY(control<QRadioButton>("RadioButton9")->isChecked());
        // Tab and Backtab on either side of the group come back to the option just checked.
        keyOnFocus(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("btnCalculate"));
        keyOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("RadioButton9"));
        // programmatically, while Qt's own tab stop is still on another option
        control<QRadioButton>("RadioButton3")->setChecked(true);
        QCOMPARE(tabFromTerm(), QStringLiteral("RadioButton3"));
        control<QPushButton>("btnCalculate")->setFocus();
        keyOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusName(), QStringLiteral("RadioButton3"));
    }

    void arrowKeysStepThroughTheOptionsInOrder_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("scrambled"); // the options moved to other places
        QTest::addColumn<QString>("unavailable"); // what becomes of "bimonthly", stepped over
        // Each arrow in both layouts; Down and Right step forward, Up and Left back.
        for (const bool scrambled : {false, true}) {
            const char* how = scrambled ? " (scrambled)" : "";
            QTest::addRow("Down%s", how) << Qt::Key_Down << 1 << scrambled << QString();
            QTest::addRow("Right%s", how) << Qt::Key_Right << 1 << scrambled << QString();
            QTest::addRow("Up%s", how) << Qt::Key_Up << -1 << scrambled << QString();
            QTest::addRow("Left%s", how) << Qt::Key_Left << -1 << scrambled << QString();
        }
        // Down and Up with bimonthly hidden or disabled.
        for (const char* unavailable : {"hidden", "disabled"}) {
            QTest::addRow("Down past a %s option", unavailable) << Qt::Key_Down << 1 << false << unavailable;
            QTest::addRow("Up past a %s option", unavailable) << Qt::Key_Up << -1 << false << unavailable;
        }
    }

    void arrowKeysStepThroughTheOptionsInOrder()
    {
        QFETCH(Qt::Key, key);
        QFETCH(int, step);
        QFETCH(bool, scrambled);
        QFETCH(QString, unavailable);
        // The options in number order, yearly to daily.
        QList<QRadioButton*> options;
        for (int i = 1; i <= 10; ++i)
            options << control<QRadioButton>(("RadioButton" + QByteArray::number(i)).constData());
        // Daily at y 168, yearly at 168 + 11 * 9 = 267: the arrows must still follow the options'
        // order, not where they stand.
        if (scrambled) // daily first, yearly last, in one column
            for (int i = 0; i < 10; ++i)
                options[i]->move(24, 168 + 11 * (9 - i));
        // Index 4 is bimonthly, the option taken out of reach on those rows.
        const int out = unavailable.isEmpty() ? -1 : 4;
        if (unavailable == QStringLiteral("hidden"))
            options[out]->hide();
        else if (unavailable == QStringLiteral("disabled"))
            options[out]->setEnabled(false);
        for (int from = 0; from < 10; ++from) {
            if (from == out)
                continue;
            // Wraps at both ends: Down from daily (9) goes to yearly (0) and Up from yearly to
            // daily. A step onto bimonthly goes one further, such as 3 to 5.
            int to = (from + step + 10) % 10;
            if (to == out)
                to = (to + step + 10) % 10;
            // The click gives the start option both the focus and the check.
            QTest::mouseClick(options[from], Qt::LeftButton);
            QCOMPARE(focusName(), options[from]->objectName());
            keyOnFocus(key);
            QCOMPARE(focusName(), options[to]->objectName());
            // Only the option stepped to is checked.
            for (int i = 0; i < 10; ++i)
                QCOMPARE(options[i]->isChecked(), i == to);
            // still the group's only tab stop
            edit("edTerm")->setFocus();
            keyOnFocus(Qt::Key_Tab);
            QCOMPARE(focusName(), options[to]->objectName());
        }
    }

    // With no other option to step to, an arrow key leaves the check where
    // it is, even on a disabled option, and the focus on the unchecked one.
    void arrowKeysWithNoOptionToStepToChangeNothing()
    {
        QList<QRadioButton*> options;
        for (int i = 1; i <= 10; ++i)
            options << control<QRadioButton>(("RadioButton" + QByteArray::number(i)).constData());
        // Hides all but yearly and six monthly, checks six monthly and disables it, then puts the
        // focus on the unchecked yearly.
        for (int i = 2; i < 10; ++i)
            options[i]->hide();
        options[1]->setChecked(true);
        options[1]->setEnabled(false);
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            options[0]->setFocus();
            keyOnFocus(key);
            QCOMPARE(focusName(), options[0]->objectName());
            // The arrow neither checks yearly nor moves the check off the disabled option.
            QVERIFY(!options[0]->isChecked());
            QVERIFY(options[1]->isChecked());
        }
    }

    // Enter, Return and Space press the button that has the focus; Enter in
    // a field or on an option and Escape anywhere do not (the button is
    // neither the default nor the cancel one).  The focus comes by Tab, or
    // from a screen reader's focus action.
    void keysThatPressTheButton_data()
    {
        // Each row: the widget to focus, whether a screen reader focuses it, the key with its
        // modifiers, and whether the button must be pressed.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("byScreenReader");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("presses");
        for (const bool reader : {false, true}) {
            const char* how = reader ? ", focused by a screen reader" : "";
            const QString button = QStringLiteral("btnCalculate");
            // Return, both Enters and Space on the button press it.
            QTest::addRow("Return on the button%s", how) << button << reader << Qt::Key_Return << Qt::KeyboardModifiers() << true;
            QTest::addRow("keypad Enter on the button%s", how)
                << button << reader << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
            QTest::addRow("Enter on the button%s", how) << button << reader << Qt::Key_Enter << Qt::KeyboardModifiers() << true;
            QTest::addRow("Space on the button%s", how) << button << reader << Qt::Key_Space << Qt::KeyboardModifiers() << true;
            // Escape and Ctrl+Return on the button do not.
            QTest::addRow("Escape on the button%s", how) << button << reader << Qt::Key_Escape << Qt::KeyboardModifiers() << false;
            QTest::addRow("Ctrl+Return on the button%s", how)
                << button << reader << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
            // Return, keypad Enter and Escape in each field and on the checked option press
            // nothing.
            for (const char* other : {"edPrincipal", "edRate", "edTerm", "RadioButton1"}) {
                QTest::addRow("Return in %s%s", other, how) << QString::fromLatin1(other) << reader << Qt::Key_Return
                                                            << Qt::KeyboardModifiers() << false;
                QTest::addRow("keypad Enter in %s%s", other, how) << QString::fromLatin1(other) << reader << Qt::Key_Enter
                                                                  << Qt::KeyboardModifiers(Qt::KeypadModifier) << false;
                QTest::addRow("Escape in %s%s", other, how) << QString::fromLatin1(other) << reader << Qt::Key_Escape
                                                            << Qt::KeyboardModifiers() << false;
            }
        }
    }

    void keysThatPressTheButton()
    {
        QFETCH(QString, target);
        QFETCH(bool, byScreenReader);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, presses);
        if (vermada::locale::DecimalSeparator() != ".")
            QSKIP("written with a decimal point");
        // Valid entries, so a press gives 1120.00 and no message.
        enter("1000", "12", "1");
        auto* widget = control<QWidget>(target.toLatin1().constData());
        if (byScreenReader) {
            edit("edPrincipal")->setFocus();
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            // The reader's path: the widget's focus action, with the button not reported as the
            // default one.
            QVERIFY(face != nullptr && face->actionInterface() != nullptr);
            QVERIFY(!face->state().defaultButton);
            face->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        } else {
            edit("edPrincipal")->setFocus();
            // At most five Tabs from edPrincipal: edRate, edTerm, RadioButton1 and btnCalculate
            // come first to fourth.
            for (int tabs = 0; tabs < 5 && QApplication::focusWidget() != widget; ++tabs)
                keyOnFocus(Qt::Key_Tab);
        }
        QCOMPARE(focusName(), target);
        // Counts clicks from now on, so the set-up gives none.
        QSignalSpy clicks(control<QPushButton>("btnCalculate"), &QAbstractButton::clicked);
        keyOnFocus(key, modifiers);
        QCOMPARE(clicks.size(), presses ? 1 : 0);
        // The result appears exactly when the button was pressed.
        QCOMPARE(result(), presses ? QStringLiteral("1120.00") : QString());
        // No messages in either case: the entries are valid, and nothing but the button
        // calculates.
        QVERIFY(messages.shown.isEmpty());
    }

    // A held key presses once: its repeats would press again as soon as the
    // message of the first press was closed.
    void aHeldEnterPressesOnce()
    {
        auto* button = control<QPushButton>("btnCalculate");
        button->setFocus();
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        // A first key press and then three marked as auto-repeats, as a held key gives them.
        for (const bool repeat : {false, true, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
            QApplication::sendEvent(button, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(button, &release);
        QCOMPARE(clicks.size(), 1);
        // The three empty fields: one press, one run of messages.
        QCOMPARE(messages.shown.size(), 3);
    }

    void realMessageBoxes()
    {
        // With no sink, the window shows real modal boxes, closed by the closer as they come up.
        window->setMessageSink(nullptr);
        BoxCloser closer;
        // An empty principal and an invalid rate give two boxes; the term is valid.
        enter("", "x", "1");
        press();
        QCOMPARE(closer.seen.size(), 2);
        const QPoint screenCentre = window->screen()->availableGeometry().center();
        const QStringList texts = {"Enter please nonzero value for Principal",
                                   "Rate is invalid (enter digital value please)."};
        for (int i = 0; i < 2; ++i) {
            const auto& box = closer.seen[i];
            // Titled with the application's name, no icon and one button.
            QCOMPARE(box.title, QApplication::applicationName());
            QCOMPARE(box.text, texts[i]);
            QCOMPARE(box.icon, QMessageBox::NoIcon);
            QCOMPARE(box.buttons, 1);
            // Each box is centred on the screen's available area, to within four pixels.
            QVERIFY2((box.centre - screenCentre).manhattanLength() <= 4, "centred on the screen");
        }
        // the window is active again, with the focus in the last failed field
        QTRY_COMPARE(focusName(), QStringLiteral("edRate"));
    }

    void errorReportAndTheWindowGoesOn()
    {
        BoxCloser closer;
        // For each field: a good result first, then 1e400 in that field alone, which must clear
        // the result.
        for (const char* field : {"edPrincipal", "edRate", "edTerm"}) {
            enter("1000", "12", "1");
            press();
            QCOMPARE(result(), QStringLiteral("1120.00"));
            type(field, "1e400");
            press();
            QCOMPARE(result(), QString()); // no figure for entries that gave none
        }
        // The term still holds 1e400 from the last round; the principal 1e19 with an empty rate
        // gives the fourth report.
        type("edPrincipal", "1e19");
        type("edRate", "");
        press();
        QCOMPARE(closer.seen.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(closer.seen[i].title, QApplication::applicationName());
            QCOMPARE(closer.seen[i].icon, QMessageBox::Critical);
            QCOMPARE(closer.seen[i].buttons, 1);
            // The three 1e400 presses report an overflow, the last an invalid operation.
            QCOMPARE(closer.seen[i].text, i < 3 ? QStringLiteral("Floating point overflow.")
                                                : QStringLiteral("Invalid floating point operation."));
        }
        // The rate was never read after the principal failed: no message for it.
        QVERIFY(messages.shown.isEmpty());
        // After the reports a valid entry still gives its result.
        enter("1000", "12", "1");
        press();
        QCOMPARE(result(), QStringLiteral("1120.00"));
    }

    void anErrorEscapingAHandlerIsReportedAndTheLoopGoesOn()
    {
        BoxCloser closer;
        ThrowingObject thrower;
        QEvent event(QEvent::User);
        // The thrown exception is caught and reported: sendEvent returns false and one critical
        // box shows the text with a full stop added.
        QCOMPARE(QApplication::sendEvent(&thrower, &event), false);
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].text, QStringLiteral("Boom."));
        QCOMPARE(closer.seen[0].icon, QMessageBox::Critical);
    }

    void separatorFollowsTheSystemLocale()
    {
        // The separator the window takes, as read from the locale; runs with LC_ALL set to a
        // German locale must get ",".
        const QString separator = QString::fromStdString(vermada::locale::DecimalSeparator());
        if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("de_DE")))
            QCOMPARE(separator, QStringLiteral(","));
        const QString other = separator == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
        enter("1000", "1" + separator + "5", "1");
        press();
        // Whatever the locale, the result is written with ".".
        QCOMPARE(result(), QStringLiteral("1015.00")); // the result always with "."
        QVERIFY(messages.shown.isEmpty());
        type("edRate", "1" + other + "5");
        press();
        QCOMPARE(messages.shown, QStringList({"Rate is invalid (enter digital value please)."}));
    }

    void iconArrivesAfterTheFirstPaint()
    {
        // No icon before the first paint.
        QVERIFY(QApplication::windowIcon().isNull());
        vermada::gui::Application::SetWindowIconAfterFirstPaint(window.get());
        window->update();
        // Waits for the paint that update() asks for, after which both the application and the
        // window have an icon.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QVERIFY(!window->windowIcon().isNull());
    }

    void applicationTitle()
    {
        // The folder and the last extension go, the first letter stays as it is and the rest
        // become lower case: "VERMADA.EXE" gives "Vermada", "Loan.Calc.exe" gives "Loan.calc".
        QCOMPARE(vermada::gui::ApplicationTitle("/usr/bin/Vermada"), QStringLiteral("Vermada"));
        QCOMPARE(vermada::gui::ApplicationTitle("C:/Apps/VERMADA.EXE"), QStringLiteral("Vermada"));
        QCOMPARE(vermada::gui::ApplicationTitle("./LoanCalc.bin"), QStringLiteral("Loancalc"));
        QCOMPARE(vermada::gui::ApplicationTitle("C:/Apps/Loan.Calc.exe"), QStringLiteral("Loan.calc")); // the last extension only
        QCOMPARE(vermada::gui::ApplicationTitle("/opt/v1.2/Vermada"), QStringLiteral("Vermada"));       // dots of the folder
        QCOMPARE(vermada::gui::ApplicationTitle("/opt/vermada"), QStringLiteral("vermada")); // first as it is
        // The box titles above are compared with this name.
        QCOMPARE(QApplication::applicationName(), QStringLiteral("gui_tests"));
    }

    // In the window's font and in larger ones (a system's substitute of
    // other widths): each label keeps its place, its text whole and clear
    // of the field to its right; Label2 keeps its box.
    void labelsAreSizedToTheirTextInAnyFont()
    {
        const QFont design = window->font();
        // The design's 11 pixels and three larger sizes.
        for (const int pixels : {11, 13, 16, 22}) {
            QFont font = design;
            font.setPixelSize(pixels);
            window->setFont(font);
            // The design boxes; only the wrapping Label2 must keep its whole box, the others their
            // places.
            const QList<std::pair<const char*, QRect>> designed = {
                {"Label1", {48, 22, 40, 13}}, {"Label2", {16, 53, 81, 33}}, {"Label4", {185, 63, 8, 13}},
                {"Label3", {29, 104, 63, 13}}, {"Label5", {176, 104, 25, 13}}, {"Label7", {37, 349, 48, 13}},
                {"Label6", {86, 136, 81, 13}},
            };
            for (const auto& [name, box] : designed) {
                const QString what = QStringLiteral("%1 at %2 px").arg(name).arg(pixels);
                auto* label = control<QLabel>(name);
                QVERIFY2(label->pos() == box.topLeft(), qPrintable(what));
                if (label->wordWrap())
                    QVERIFY2(label->geometry() == box, qPrintable(what));
                const QFontMetrics fm(label->font());
                const QRect need = fm.boundingRect(QRect(0, 0, label->width(), 1000),
                                                   label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
                // The text fits inside the label at every size.
                QVERIFY2(need.width() <= label->width() && need.height() <= label->height(), qPrintable(what));
                // No label reaches past the window's right edge.
                QVERIFY2(label->geometry().right() < window->width(), qPrintable(what));
                for (QLineEdit* e : window->findChildren<QLineEdit*>())
                    QVERIFY2(!label->geometry().intersects(e->geometry()), qPrintable(what + " over " + e->objectName()));
                // At the design size every label keeps 11 pixels.
                if (pixels == 11)
                    QVERIFY2(label->font().pixelSize() == 11, qPrintable(what));
            }
        }
        // "Principal" has 56 pixels before edPrincipal: at 22 pixels it is
        // shown smaller, not cut.
        QVERIFY(control<QLabel>("Label1")->font().pixelSize() < 22);
        // Back to the design font, Label1 returns to 11 pixels.
        window->setFont(design);
        QCOMPARE(control<QLabel>("Label1")->font().pixelSize(), 11);
    }

    void typingAfterAnEntryMessageReplacesTheEntry()
    {
        // One failing field per case: the invalid rate, the negative principal and the invalid
        // term, each expected to end with the focus.
        const struct {
            const char *principal, *rate, *term, *focus;
        } cases[] = {
            {"1000", "abc", "1", "edRate"},
            {"-1000", "12", "1", "edPrincipal"},
            {"1000", "12", "1x", "edTerm"},
        };
        for (const auto& c : cases) {
            messages.clear();
            enter(c.principal, c.rate, c.term);
            press();
            QCOMPARE(messages.shown.size(), 1);
            QCOMPARE(focusName(), QString::fromLatin1(c.focus));
            // The failed field's text is selected, so one typed key replaces all of it.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Q"));
            QCOMPARE(edit(c.focus)->text(), QStringLiteral("Q"));
        }
    }

    // With the real modal box: its closing gives the window the
    // activation back, and the selection stays.
    void typingAfterARealEntryMessageReplacesTheEntry()
    {
        window->setMessageSink(nullptr);
        BoxCloser closer;
        // One box, for the invalid rate.
        enter("1000", "abc", "1");
        press();
        QCOMPARE(closer.seen.size(), 1);
        // Only once the box is closed and the window active again does the typed key reach edRate.
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QCOMPARE(focusName(), QStringLiteral("edRate"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Q"));
        QCOMPARE(edit("edRate")->text(), QStringLiteral("Q"));
    }

    void ctrlCCopiesTheResultUnlessAFieldHasTextSelected()
    {
        enter("100000", "6", "30");
        QTest::mouseClick(control<QRadioButton>("RadioButton6"), Qt::LeftButton);
        press();
        QCOMPARE(result(), QStringLiteral("599.56"));
        // A field without a selection, the option and the button copy the result; a field with all
        // its text selected copies its own text. The focus stays where it was.
        const struct {
            const char* focus;
            bool selectAll;
            const char* copied;
        } cases[] = {
            {"edPrincipal", false, "599.56"},
            {"edRate", true, "6"},
            {"edPrincipal", true, "100000"},
            {"edTerm", false, "599.56"},
            {"RadioButton6", false, "599.56"},
            {"btnCalculate", false, "599.56"},
        };
        QClipboard* clipboard = QApplication::clipboard();
        for (const auto& c : cases) {
            clipboard->setText(QStringLiteral("before"));
            auto* target = control<QWidget>(c.focus);
            target->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(target)) {
                // Clears any selection left by typing or by a message, so only selectAll decides.
                e->deselect();
                if (c.selectAll)
                    e->selectAll();
            }
            keyOnFocus(Qt::Key_C, Qt::ControlModifier);
            QVERIFY2(clipboard->text() == QString::fromLatin1(c.copied),
                     qPrintable(QStringLiteral("%1: %2").arg(c.focus, clipboard->text())));
            QCOMPARE(focusName(), QString::fromLatin1(c.focus));
        }
        // No result: the clipboard keeps what it had.
        type("edRate", "0");
        press();
        QCOMPARE(result(), QString());
        clipboard->setText(QStringLiteral("before"));
        control<QPushButton>("btnCalculate")->setFocus();
        keyOnFocus(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("before"));
    }

    void theResultsContextMenuOffersCopyAndTheFieldStaysDisabled()
    {
        enter("100000", "6", "30");
        QTest::mouseClick(control<QRadioButton>("RadioButton6"), Qt::LeftButton);
        press();
        QCOMPARE(result(), QStringLiteral("599.56"));
        QClipboard* clipboard = QApplication::clipboard();
        QLineEdit* field = edit("edResult");
        // Reads the menu once it is up, then chooses its first item.
        auto openMenuOn = [&](QWidget* target, const QPoint& at) {
            QStringList items;
            QTimer::singleShot(0, [&items] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr)
                    return;
                for (QAction* action : menu->actions())
                    items << action->text() + (action->isEnabled() ? "" : " (greyed)");
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &event);
            QApplication::processEvents();
            return items;
        };
        clipboard->setText(QStringLiteral("before"));
        // The disabled result field still offers exactly one item, Copy, and choosing it copies
        // the result.
        QCOMPARE(openMenuOn(field, QPoint(10, 10)), QStringList{"&Copy"});
        QCOMPARE(clipboard->text(), QStringLiteral("599.56"));
        // Elsewhere on the window, no menu of the result.
        clipboard->setText(QStringLiteral("before"));
        // A point on the window outside the field opens no menu, and the clipboard keeps its text.
        QCOMPARE(openMenuOn(window.get(), QPoint(40, 325)), QStringList());
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        QVERIFY(!field->isEnabled());
        QVERIFY(field->isReadOnly());
        // Activated again before the focus is checked.
        window->activateWindow(); // the menu took the activation
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        edit("edTerm")->setFocus();
        keyOnFocus(Qt::Key_Tab);
        // Tab from edTerm still skips the result field and lands on the checked monthly option.
        QCOMPARE(focusName(), QStringLiteral("RadioButton6"));
    }

private:
    // Set once, in initTestCase, before any window exists.
    bool systemHasTheFont_ = false;
};

int main(int argc, char** argv)
{
    // The application object is built before the test and outlives the whole qExec run.
    vermada::gui::Application app(argc, argv);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tfrm_vermada_test.moc"
