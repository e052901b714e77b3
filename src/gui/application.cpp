/*
 * Derives the application name from the executable's file name, shows an error report where event
 * delivery throws, and sets the window icon only after a chosen window first paints. A
 * FirstPaintWatcher, parented to that window, filters its events until the first paint, then
 * removes itself, queues the icon change on the application and deletes itself.
 */
#include "application.h"

#include "message_boxes.h"

#include <QFileInfo>
#include <QEvent>
#include <QIcon>
#include <QWidget>

#include <exception>

namespace vermada::gui {

QString ApplicationTitle(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).completeBaseName();
    // Only the first letter keeps its case: a file named VERMADA.exe gives "VERMADA", then "V"
    // plus "ermada" makes "Vermada".
    return name.left(1) + name.mid(1).toLower();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(ApplicationTitle(applicationFilePath()));
}

namespace {

class FirstPaintWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at once, so later paints never queue the icon again.
            watched->removeEventFilter(this);
            // Queued, the change runs from the event loop after this paint has been handled.
            QMetaObject::invokeMethod(
                qApp, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vermada.png"))); },
                Qt::QueuedConnection);
            // Deleted later because this object is still inside its own filter call.
            deleteLater();
        }
        return false;
    }
};

} // namespace

void Application::SetWindowIconAfterFirstPaint(QWidget* window)
{
    window->installEventFilter(new FirstPaintWatcher(window));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        // After the report, false is returned: the event counts as unhandled.
        ShowErrorReport(activeWindow(), error.what());
    } catch (...) {
        ShowErrorReport(activeWindow(), "Unknown error");
    }
    return false;
}

} // namespace vermada::gui
