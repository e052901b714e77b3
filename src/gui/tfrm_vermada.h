#pragma once

#include "message_boxes.h"
#include "ui_tfrm_vermada.h"

#include <QWidget>

#include <string>

class QRadioButton;

// The calculator window.  Its controls come from the form by name; the
// class holds only behaviour.
class TfrmVermada : public QWidget, private Ui::TfrmVermada {
    Q_OBJECT

public:
    explicit TfrmVermada(QWidget* parent = nullptr);

    // Where entry messages go; nullptr restores the real modal box.
    void setMessageBox(vermada::MessageBox* messages);

public slots:
    void btnCalculateClick();

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    QRadioButton* checkedOption() const;
    void readDecimalSeparator();

    vermada::gui::ScreenMessageBox screenMessages_{this};
    vermada::MessageBox* messages_ = &screenMessages_;
    std::string decimalSeparator_;
};
