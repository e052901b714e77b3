#include "tfrm_vermada.h"

#include "accessibility.h"
#include "design_font.h"
#include "enter_key.h"
#include "form_widgets.h"
#include "label_size.h"
#include "line_edit_field.h"
#include "os/decimal_separator.h"
#include "on_screen.h"
#include "option_keys.h"
#include "result_copy.h"
#include "result_field.h"
#include "window/calculate_outcome.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <variant>

TfrmVermada::TfrmVermada(QWidget* parent) : QWidget(parent)
{
    vermada::gui::InstallAccessibleInterfaces();
    setFont(vermada::gui::DesignFont()); // before the controls, which inherit it
    {
        const vermada::gui::DesignFontAsDefault designFont;
        widgets_ = vermada::gui::MakeFormWidgets(this);
    }
    auto* button = vermada::gui::FormWidget<QPushButton>(widgets_, "btnCalculate");
    connect(button, &QPushButton::clicked, this, &TfrmVermada::btnCalculateClick);
    vermada::gui::RenewAccessibleInterface(field("edResult")); // now read-only
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    // Where it was designed to stand, not centred,
    move(vermada::form::kWindow.left, vermada::form::kWindow.top);
    vermada::gui::KeepWhollyOnScreen(this); // unless the screen is too small for that
    fitLabels();
    // The options in the order they were created: yearly ... daily.
    QList<QAbstractButton*> options;
    for (QRadioButton* option : findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        options << option;
    vermada::gui::StepWithArrowKeys(options);
    vermada::gui::PressWithEnterWhenFocused(button);
    // A field's own Ctrl+C comes first: the filter sees it on the field.
    auto* copyKey = new vermada::gui::CopyResultKey(field("edResult"), this);
    installEventFilter(copyKey);
    for (QLineEdit* edit : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        edit->installEventFilter(copyKey);
    readDecimalSeparator();
}

TfrmVermada::~TfrmVermada() = default;

QLineEdit* TfrmVermada::field(std::string_view name) const
{
    return vermada::gui::FormWidget<QLineEdit>(widgets_, name);
}

void TfrmVermada::setMessageSink(vermada::MessageSink* messages)
{
    messages_ = messages != nullptr ? messages : &screenMessages_;
}

void TfrmVermada::btnCalculateClick()
{
    // Any radio button on the window takes part, first checked one wins.
    const QRadioButton* option = checkedOption();
    const int periodsPerYear = option != nullptr ? option->property("Tag").toInt() : 0;

    vermada::gui::LineEditField principal(field("edPrincipal")), rate(field("edRate")), term(field("edTerm"));
    // The command keeps its own copy of the separator for the run.
    const vermada::window::CalculateOutcome outcome =
        vermada::window::CalculateInWindow({principal, rate, term}, periodsPerYear, *messages_, decimalSeparator_);
    const auto* shown = std::get_if<vermada::window::ShowResult>(&outcome);
    vermada::gui::ShowWhole(field("edResult"), shown != nullptr ? QString::fromStdString(shown->text) : QString());
    if (const auto* report = std::get_if<vermada::window::ReportError>(&outcome))
        vermada::gui::ShowErrorReportText(this, report->text);
}

QRadioButton* TfrmVermada::checkedOption() const
{
    for (QObject* child : children())
        if (auto* option = qobject_cast<QRadioButton*>(child); option != nullptr && option->isChecked())
            return option;
    return nullptr;
}

// The checked option is the group's only tab stop, however it got checked;
// Qt by default keeps the stop on the option that last had the focus.
bool TfrmVermada::focusNextPrevChild(bool next)
{
    QWidget* from = focusWidget();
    if (from == nullptr)
        return QWidget::focusNextPrevChild(next);
    const bool fromOption = qobject_cast<QRadioButton*>(from) != nullptr;
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() != this || !w->isEnabled() || !w->isVisible())
            continue;
        QWidget* target = w;
        if (qobject_cast<QRadioButton*>(w) != nullptr) {
            if (fromOption)
                continue; // leave the group
            target = checkedOption();
        } else if (!(w->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        if (target == nullptr)
            continue;
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

// Labels: their text decides their size, from their place, in the font
// the window has now.
void TfrmVermada::fitLabels()
{
    for (std::size_t row = 0; row < widgets_.size(); ++row)
        if (auto* label = qobject_cast<QLabel*>(widgets_[row]))
            vermada::gui::FitToItsText(label, vermada::form::kControls[row]);
}

void TfrmVermada::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    else if (event->type() == QEvent::FontChange)
        fitLabels(); // none yet while the constructor sets the first font
    else if (event->type() == QEvent::PaletteChange && !field("edResult")->text().isEmpty())
        // A theme of other colours.  An empty result gets its colour with
        // its first text, so that none is drawn for at start-up.
        vermada::gui::KeepGreyedTextLegible(field("edResult"));
    QWidget::changeEvent(event);
}

// edResult is disabled and so gets no context menu event: it comes here,
// and the result is found by position.
void TfrmVermada::contextMenuEvent(QContextMenuEvent* event)
{
    QLineEdit* result = field("edResult");
    if (!result->geometry().contains(event->pos())) {
        QWidget::contextMenuEvent(event);
        return;
    }
    vermada::gui::ShowResultMenu(result, event->globalPos());
    event->accept();
}

void TfrmVermada::readDecimalSeparator()
{
    decimalSeparator_ = vermada::locale::DecimalSeparator();
}
