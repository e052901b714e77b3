#include "on_screen.h"

#include "window/work_area.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace vermada::gui {

QPoint PlaceFrameWithin(const QRect& frame, const QRect& available)
{
    auto rect = [](const QRect& r) { return window::Rect{r.x(), r.y(), r.width(), r.height()}; };
    const window::Rect placed = window::PlaceWithin(rect(frame), rect(available));
    return {placed.left, placed.top};
}

namespace {

class ScreenKeeper final : public QObject {
public:
    explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Before the window is mapped, so that it appears in place.
            if (!event->spontaneous())
                Place(window_->pos());
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            // The decoration has come: place again from where the frame was
            // put, not from where the window stands, which may be a window
            // manager's passing state.  Once only: later the user may have
            // moved it.
            if (placed_ && !decorated_ && Margins() != margins_)
                Place(placedAt_);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Asked of the window system each time: the widget's own copy lags
    // behind a decoration that comes after mapping.
    QMargins Margins() const
    {
        const QWindow* handle = window_->windowHandle();
        const QMargins m = handle != nullptr ? handle->frameMargins() : QMargins();
        return m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 ? QMargins() : m;
    }

    // `corner` is the frame's: so is a window's pos(), even before the
    // window system has placed it (frameGeometry() is right only after).
    void Place(const QPoint& corner)
    {
        placed_ = true;
        margins_ = Margins();
        decorated_ = !margins_.isNull();
        const QRect frame(corner, window_->size().grownBy(margins_));
        const QScreen* screen = QGuiApplication::screenAt(corner);
        if (screen == nullptr)
            screen = window_->screen();
        placedAt_ = screen != nullptr ? PlaceFrameWithin(frame, screen->availableGeometry()) : corner;
        if (placedAt_ != window_->pos())
            window_->move(placedAt_);
    }

    QWidget* window_;
    bool placed_ = false;
    bool decorated_ = false;
    QMargins margins_;
    QPoint placedAt_;
};

} // namespace

void KeepWhollyOnScreen(QWidget* window) { window->installEventFilter(new ScreenKeeper(window)); }

} // namespace vermada::gui
