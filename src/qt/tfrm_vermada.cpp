#include "tfrm_vermada.h"

#include "accessibility.h"
#include "design_font.h"
#include "enter_key.h"
#include "line_edit_field.h"
#include "os/decimal_separator.h"
#include "on_screen.h"
#include "option_keys.h"
#include "result_field.h"
#include "ui_tfrm_vermada.h"
#include "window/calculate_outcome.h"

#include <QEvent>
#include <QLocale>
#include <QRadioButton>

#include <variant>

TfrmVermada::TfrmVermada(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TfrmVermada>())
{
    vermada::gui::InstallAccessibleInterfaces();
    setFont(vermada::gui::DesignFont()); // before the controls, which inherit it
    {
        const vermada::gui::DesignFontAsDefault designFont;
        ui_->setupUi(this);
    }
    vermada::gui::RenewAccessibleInterface(ui_->edResult); // now read-only
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    move(456, 246); // where it was designed to stand, not centred,
    vermada::gui::KeepWhollyOnScreen(this); // unless the screen is too small for that
    // Auto-sized labels: their text decides their size, from their place.
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label != ui_->Label2)
            label->adjustSize();
    // The options in the order they were created: yearly ... daily.
    QList<QAbstractButton*> options;
    for (QRadioButton* option : findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        options << option;
    vermada::gui::StepWithArrowKeys(options);
    vermada::gui::PressWithEnterWhenFocused(ui_->btnCalculate);
    readDecimalSeparator();
}

TfrmVermada::~TfrmVermada() = default;

void TfrmVermada::setMessageSink(vermada::MessageSink* messages)
{
    messages_ = messages != nullptr ? messages : &screenMessages_;
}

void TfrmVermada::btnCalculateClick()
{
    // Any radio button on the window takes part, first checked one wins.
    const QRadioButton* option = checkedOption();
    const int periodsPerYear = option != nullptr ? option->property("Tag").toInt() : 0;

    vermada::gui::LineEditField principal(ui_->edPrincipal), rate(ui_->edRate), term(ui_->edTerm);
    // The command keeps its own copy of the separator for the run.
    const vermada::window::CalculateOutcome outcome =
        vermada::window::CalculateInWindow({principal, rate, term}, periodsPerYear, *messages_, decimalSeparator_);
    const auto* shown = std::get_if<vermada::window::ShowResult>(&outcome);
    vermada::gui::ShowWhole(ui_->edResult, shown != nullptr ? QString::fromStdString(shown->text) : QString());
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

void TfrmVermada::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    else if (event->type() == QEvent::PaletteChange && !ui_->edResult->text().isEmpty())
        // A theme of other colours.  An empty result gets its colour with
        // its first text, so that none is drawn for at start-up.
        vermada::gui::KeepGreyedTextLegible(ui_->edResult);
    QWidget::changeEvent(event);
}

void TfrmVermada::readDecimalSeparator()
{
    decimalSeparator_ = vermada::locale::DecimalSeparator();
}
