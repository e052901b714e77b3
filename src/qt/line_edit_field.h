#pragma once

#include "calc/entry_values.h"

#include <QByteArray>

class QLineEdit;

namespace vermada::gui {

// An edit of the window as the value records read it.
class LineEditField final : public EntryField {
public:
    explicit LineEditField(QLineEdit* edit) : edit_(edit) {}
    std::string_view Text() override;
    void SetFocus() override;

private:
    QLineEdit* edit_;
    QByteArray utf8_;
};

} // namespace vermada::gui
