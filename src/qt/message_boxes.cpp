#include "message_boxes.h"

#include "calc/errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace vermada::gui {
namespace {

class ScreenCentredBox final : public QMessageBox {
public:
    ScreenCentredBox(QMessageBox::Icon icon, const QString& text, QWidget* owner)
        : QMessageBox(icon, QApplication::applicationName(), text, QMessageBox::Ok, owner)
    {
        setTextFormat(Qt::PlainText);
    }

protected:
    // QMessageBox sizes itself here, and the window is not mapped yet: the
    // last chance to override its place over the owner.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
        if (where != nullptr) {
            QRect frame = frameGeometry();
            frame.moveCenter(where->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

void Show(QMessageBox::Icon icon, const QString& text, QWidget* owner)
{
    ScreenCentredBox box(icon, text, owner);
    box.exec();
    // Give the window back its activation, so that the focus that moves
    // after the message lands in a window that has it.
    if (owner != nullptr && owner->isVisible())
        owner->window()->activateWindow();
}

} // namespace

void ScreenMessageBox::ShowMessage(const std::string& text)
{
    Show(QMessageBox::NoIcon, QString::fromStdString(text), owner_);
}

void ShowErrorReport(QWidget* owner, const char* what) { ShowErrorReportText(owner, ErrorReportText(what)); }

void ShowErrorReportText(QWidget* owner, const std::string& report)
{
    Show(QMessageBox::Critical, QString::fromStdString(report), owner);
}

} // namespace vermada::gui
