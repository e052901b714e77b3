#pragma once
// What the window tests share: a stand-in for the message box, and a closer
// for the real modal boxes.

#include "calc/entry_values.h"
#include "tfrm_vermada.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QMessageBox>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace vermada::testing_support {

// Stands in for the modal box: what was shown, and where the focus was then.
class MessageRecorder final : public vermada::MessageSink {
public:
    void ShowMessage(const std::string& text) override
    {
        shown << QString::fromStdString(text);
        focusAtMessage << QApplication::focusWidget();
    }
    void clear()
    {
        shown.clear();
        focusAtMessage.clear();
    }

    QStringList shown;
    QList<QWidget*> focusAtMessage;
};

// Closes every real modal box as soon as it is up, noting what it showed.
class BoxCloser : public QObject {
public:
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon;
        int buttons;
        QPoint centre;
    };

    explicit BoxCloser(int intervalMs = 20)
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            seen.push_back({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size()),
                            box->frameGeometry().center()});
            QTest::keyClick(box, Qt::Key_Enter);
        });
        timer_.start(intervalMs);
    }

    QList<Seen> seen;

private:
    QTimer timer_;
};

// Builds the real window with the recorder in place of the message box,
// and drives it as a user would.
class WindowDriver {
public:
    bool open()
    {
        window = std::make_unique<TfrmVermada>();
        window->setMessageSink(&messages);
        messages.clear();
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    void close() { window.reset(); }

    template <class T>
    T* control(const char* name) const
    {
        auto* w = window->findChild<T*>(QString::fromLatin1(name));
        if (w == nullptr)
            qFatal("no control %s", name);
        return w;
    }
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(name); }

    void type(const char* name, const QString& text)
    {
        QLineEdit* e = edit(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    void enter(const QString& principal, const QString& rate, const QString& term)
    {
        type("edPrincipal", principal);
        type("edRate", rate);
        type("edTerm", term);
    }
    void press() { QTest::mouseClick(control<QPushButton>("btnCalculate"), Qt::LeftButton); }
    QString result() const { return edit("edResult")->text(); }
    QString focusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    void keyOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::unique_ptr<TfrmVermada> window;
    MessageRecorder messages;
};

} // namespace vermada::testing_support
