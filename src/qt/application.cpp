/*
 * Sets up the program-wide QApplication. The application name comes from the executable path
 * through the shared title rule; message boxes use that name as their caption. Every event
 * dispatch is wrapped so that an escaping exception becomes an error report. The window icon is
 * loaded only after the window's first paint, by a one-shot event filter.
 */
#include "application.h"

#include "message_boxes.h"
#include "window/application_title.h"

#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include <exception>

namespace vermada::gui {

QString ApplicationTitle(const QString& executablePath)
{
#ifdef Q_OS_WIN
    // The path separators of the platform the program was built for, handed to the shared rule
    // together with a lowering function.
    constexpr std::string_view separators = window::kWindowsSeparators;
#else
    constexpr std::string_view separators = window::kPosixSeparators;
#endif
    // The text goes UTF-8 to QString, is lowered by Qt, and comes back as UTF-8.
    auto lower = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
    };
    return QString::fromStdString(window::ApplicationTitle(executablePath.toStdString(), separators, lower));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Set in the constructor, so that the name is there before any window or message box is made.
    setApplicationName(ApplicationTitle(applicationFilePath()));
}

namespace {

class FirstPaintWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    // On the first paint the watcher removes itself and is deleted later, since deleting it inside
    // its own filter would not be allowed. The icon load is queued, so it runs after this paint
    // event has finished. Returning false lets every event, the paint included, go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                qApp, [] {
                    // Read as the PNG it is: left to guess, the reader loads
                    // every image plugin to ask each whether it reads it.
                    QImageReader reader(QStringLiteral(":/icons/vermada.png"), "png");
                    reader.setAutoDetectImageFormat(false);
                    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(reader.read())));
                },
                Qt::QueuedConnection);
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
        ShowErrorReport(activeWindow(), error.what());
    } catch (...) {
        ShowErrorReport(activeWindow(), "Unknown error");
    }
    // Reached only after an exception, which is then treated as an event nobody handled.
    return false;
}

} // namespace vermada::gui
