#pragma once

#include "message_boxes.h"

#include <QWidget>

#include <memory>
#include <string>

class QRadioButton;
namespace Ui {
class TfrmVermada;
}

// The calculator window.  Its controls come from the form by name; the
// class holds only behaviour.  The generated form stays out of this header,
// so that its users need not know where the build puts it.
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

private:
    QRadioButton* checkedOption() const;
    void readDecimalSeparator();

    std::unique_ptr<Ui::TfrmVermada> ui_;
    vermada::gui::ScreenMessageBox screenMessages_{this};
    vermada::MessageSink* messages_ = &screenMessages_;
    std::string decimalSeparator_;
};
