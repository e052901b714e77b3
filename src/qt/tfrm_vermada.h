#pragma once

#include "form_widgets.h"
#include "message_boxes.h"

#include <QWidget>

#include <string>
#include <string_view>

class QLineEdit;
class QRadioButton;

// The calculator window.  Its controls come from the form
// (window/form.h); the class holds only behaviour.  TfrmVermada and
// btnCalculateClick are the design's names for the window class and its
// one command.
class TfrmVermada : public QWidget {
    Q_OBJECT

public:
    explicit TfrmVermada(QWidget* parent = nullptr);
    ~TfrmVermada() override;

    // Where entry messages go; nullptr restores the real modal box.
    void setMessageSink(vermada::MessageSink* messages);

public slots:
    void btnCalculateClick();

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QLineEdit* field(std::string_view name) const;
    QRadioButton* checkedOption() const;
    void readDecimalSeparator();
    void fitLabels();

    vermada::gui::FormWidgets widgets_{};
    vermada::gui::ScreenMessageBox screenMessages_{this};
    vermada::MessageSink* messages_ = &screenMessages_;
    std::string decimalSeparator_;
};
