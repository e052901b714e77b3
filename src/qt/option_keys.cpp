/*
 * Moves the choice among a group of option buttons with the arrow keys, in list order. One event
 * filter, owned by the first option's parent, is installed on every option in the list. Up and
 * Left step back, Down and Right step forward, wrapping at both ends and skipping options that are
 * disabled or hidden. The option reached is clicked and given the focus.
 */
#include "option_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace vermada::gui {
namespace {

// Qt's own arrow keys go to the nearest option in the key's direction by
// pixel position, so one pixel decides between two columns.
class ArrowKeys final : public QObject {
public:
    ArrowKeys(const QList<QAbstractButton*>& options, QObject* parent) : QObject(parent), options_(options) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        int step = 0;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        default:
            return false;
        }
        const auto count = options_.size();
        const auto from = options_.indexOf(static_cast<QAbstractButton*>(watched));
        if (from < 0)
            return false;
        for (qsizetype i = 1; i < count; ++i) {
            // The wrapped index stays non-negative: with 4 options, from 0 and a step of -1, i = 1
            // gives ((-1 % 4) + 4) % 4 = 3.
            QAbstractButton* to = options_[((from + step * i) % count + count) % count];
            if (to->isEnabled() && to->isVisible()) {
                to->click(); // checks it, as a click would
                // The focus reason follows the direction, as Tab and Backtab would give it.
                to->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                break;
            }
        }
        // The arrow key is consumed even when no other option can take the choice, so Qt's own
        // pixel-based arrow handling never runs.
        return true;
    }

private:
    QList<QAbstractButton*> options_;
};

} // namespace

void StepWithArrowKeys(const QList<QAbstractButton*>& options)
{
    if (options.isEmpty())
        return;
    // Parented to the first option's parent, so the filter lives as long as that parent does.
    auto* keys = new ArrowKeys(options, options.front()->parent());
    for (QAbstractButton* option : options)
        option->installEventFilter(keys);
}

} // namespace vermada::gui
