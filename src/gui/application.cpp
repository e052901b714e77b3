#include "application.h"

#include "message_boxes.h"

#include <QFileInfo>
#include <QIcon>

#include <exception>

namespace vermada::gui {

QString ApplicationTitle(const QString& executablePath)
{
    const QString name = QFileInfo(executablePath).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(ApplicationTitle(applicationFilePath()));
    setWindowIcon(QIcon(QStringLiteral(":/icons/vermada.png")));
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
    return false;
}

} // namespace vermada::gui
