// The floor to compare start-up against: a plain Qt 6 window with the same
// controls, built in code, with nothing else.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.setFixedSize(252, 380);
    const char* labels[] = {"Principal", "Nominal Annual Interest Rate", "Term of Loan", "%", "years",
                            "Instalment", "Instalment Period"};
    int y = 10;
    for (const char* text : labels)
        (new QLabel(text, &w))->move(10, y += 15);
    for (int i = 0; i < 4; ++i)
        (new QLineEdit(&w))->setGeometry(104, 18 + 41 * i, 100, 21);
    for (int i = 0; i < 10; ++i)
        (new QRadioButton(QStringLiteral("option %1").arg(i), &w))->setGeometry(24 + 112 * (i / 5), 168 + 25 * (i % 5), 90, 17);
    (new QPushButton("Calculate Instalment", &w))->setGeometry(73, 304, 105, 25);
    w.show();
    return app.exec();
}
