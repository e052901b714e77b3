#pragma once

#include <QApplication>
#include <QString>

namespace vermada::gui {

// The windows' title rule (window/application_title.h) on this system's
// paths, lowered as Qt lowers.
QString ApplicationTitle(const QString& executablePath);

// Shows any error that escapes an event handler in the error report and
// goes on, so that no exception crosses the event loop.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The program's icon is not needed to show the window: it is set once
    // `window` has painted, so that start-up does not wait for the image
    // decoder and its plugins.
    static void SetWindowIconAfterFirstPaint(QWidget* window);
};

} // namespace vermada::gui
