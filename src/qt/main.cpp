/*
 * Makes the application, shows the form, defers its icon, and runs the event loop.
 */
#include "application.h"
#include "tfrm_vermada.h"

int main(int argc, char** argv)
{
    vermada::gui::Application app(argc, argv);
    TfrmVermada frmVermada;
    frmVermada.show();
    vermada::gui::Application::SetWindowIconAfterFirstPaint(&frmVermada);
    return app.exec();
}
