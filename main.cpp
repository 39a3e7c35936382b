#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    portna::prepare_application(app);
    portna::register_windows();
    portna::start_program();
    return app.exec();
}
