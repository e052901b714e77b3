/*
 * Gives Qt's accessibility layer two interfaces of its own, chosen by a factory from the class
 * name Qt passes in: the main form is reported as a window, and each read-only line edit as text
 * that can only be read. Any other object gets null from the factory, so Qt keeps its own
 * interface for it. The factory is installed once, through a function-local static.
 * RenewAccessibleInterface drops the interface Qt holds for an object, so that the next query goes
 * through the factory again and sees the edit's current read-only flag.
 */
#include "accessibility.h"

#include "tfrm_vermada.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vermada::gui {
namespace {

// A read-only line edit's text, for reading and nothing else.
class ReadOnlyText final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The role stays EditableText; whether the text can be edited is told by state() alone.
    explicit ReadOnlyText(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Read from the edit on every call, so the state follows later setReadOnly calls; editable
        // is always the opposite of readOnly.
        s.readOnly = Edit()->isReadOnly();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(t);
    }
    // Without this cast Qt never finds the text interface, and none of the text methods below
    // would be reached.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                               : QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface: no selection, the caret at the start.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Takes end - start characters from start: for "12.5", start 1 and end 3 give "2.".
    QString text(int start, int end) const override { return Edit()->text().mid(start, end - start); }
    int characterCount() const override { return int(Edit()->text().size()); }
    // An offset outside the text gives an empty rect. Otherwise x is the text area's left edge
    // plus the advance of the text before the offset, and the width is that character's own
    // advance. For offset 2 of "12.5", "12" is measured for x and "." for the width. The result is
    // in screen coordinates, as mapToGlobal returns them.
    QRect characterRect(int offset) const override
    {
        const QString all = Edit()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics metrics = Edit()->fontMetrics();
        const QRect room = TextRect();
        const int x = room.left() + metrics.horizontalAdvance(all.left(offset));
        const QRect local(x, room.top(), metrics.horizontalAdvance(all.at(offset)), room.height());
        return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
    }
    // A linear search over characterRect, so `point` must be in screen coordinates; -1 when no
    // character's box holds it.
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point))
                return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    // No attributes: the run is empty and sits at the offset.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    // Asks the style for the contents rectangle of a frame set up like the edit's own, then
    // narrows it by 2 pixels on the left and on the right.
    QRect TextRect() const
    {
        QStyleOptionFrame option;
        option.initFrom(Edit());
        option.rect = Edit()->rect();
        option.lineWidth = Edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Edit());
        return Edit()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Edit()).adjusted(2, 0, -2, 0);
    }
};

// The form is matched by its meta-object's class name, and it must be a widget before the cast. A
// QLineEdit is matched only while it is read-only; an editable one gets null and Qt's default
// interface.
QAccessibleInterface* Interfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String(TfrmVermada::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("QLineEdit"))
        if (auto* edit = qobject_cast<QLineEdit*>(object); edit != nullptr && edit->isReadOnly())
            return new ReadOnlyText(edit);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    // The lambda runs only on the first call, so repeated calls never install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(Interfaces);
        return true;
    }();
    (void)installed;
}

void RenewAccessibleInterface(QObject* object)
{
    // Deleting by unique id removes the interface Qt holds, so the next query is built again by
    // the factory.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace vermada::gui
