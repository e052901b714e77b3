#pragma once
// The result copied out of its disabled field, which takes no selection,
// no context menu and no keys of its own.

#include <QObject>

class QLineEdit;
class QPoint;

namespace vermada::gui {

// The result on the clipboard; nothing when there is none.
void CopyResult(const QLineEdit* result);

// A menu at `globalPos` offering "Copy" of the result.
void ShowResultMenu(QLineEdit* result, const QPoint& globalPos);

// Ctrl+C, on the widgets it filters, copies the result, unless the focus
// is in a field with text selected, which copies that itself.
class CopyResultKey final : public QObject {
public:
    CopyResultKey(QLineEdit* result, QObject* parent) : QObject(parent), result_(result) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* result_;
};

} // namespace vermada::gui
