/*
 * Resizes a label built from a designed control so that its text fits by the shared label-fit
 * rule. The label's text is measured in the window's font at whatever pixel size the rule tries.
 * The label gets the resulting box, and a smaller font only when the rule shrank it.
 */
#include "label_size.h"

#include "window/form.h"
#include "window/label_fit.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

namespace vermada::gui {

void FitToItsText(QLabel* label, const form::Control& designed)
{
    QWidget* window = label->parentWidget();
    // The window's font is the base, not the label's, so an earlier fit that shrank the label does
    // not carry over.
    const QFont full = window != nullptr ? window->font() : label->font();
    const bool wraps = form::WrapsItsText(designed);
    // A font sized in points has no pixel size, so its line height stands in.
    const int fullSize = full.pixelSize() > 0 ? full.pixelSize() : QFontMetrics(full).height();
    auto fontOf = [&](int size) {
        QFont font = full;
        font.setPixelSize(size);
        return font;
    };
    auto measure = [&](int size) {
        // A label lays out its text as these metrics do, with no margin.
        const QFontMetrics metrics(size == fullSize ? full : fontOf(size));
        // Wrapping text is measured within the designed width; a width of 0 without the wrap flag
        // measures one unbroken line.
        const QRect need = metrics.boundingRect(QRect(0, 0, wraps ? designed.width : 0, 0),
                                                Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : 0),
                                                label->text());
        return window::TextExtent{need.width(), need.height()};
    };
    const window::LabelLayout layout =
        window::FitLabel({designed.left, designed.top, designed.width, designed.height}, wraps,
                         window::RightEdgeOf(designed), fullSize, measure);
    // The window's own where it fits, so that it follows the window's.
    label->setFont(layout.fontSize != fullSize ? fontOf(layout.fontSize) : QFont());
    label->setGeometry(layout.box.left, layout.box.top, layout.box.width, layout.box.height);
}

} // namespace vermada::gui
