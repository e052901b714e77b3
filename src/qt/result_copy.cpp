/*
 * Every copy of the result goes through CopyResult, which reads the field's text at that moment:
 * directly, from the one-item menu when Copy is chosen, or from Ctrl+C caught by the event filter.
 */
#include "result_copy.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace vermada::gui {

void CopyResult(const QLineEdit* result)
{
    if (!result->text().isEmpty())
        QApplication::clipboard()->setText(result->text());
}

void ShowResultMenu(QLineEdit* result, const QPoint& globalPos)
{
    QMenu menu(result->window());
    QAction* copy = menu.addAction(QObject::tr("&Copy"));
    copy->setEnabled(!result->text().isEmpty());
    if (menu.exec(globalPos) == copy)
        CopyResult(result);
}

bool CopyResultKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // A field with a selection is left to copy its own text, and the event goes on unfiltered.
        if (field == nullptr || !field->hasSelectedText()) {
            CopyResult(result_);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vermada::gui
