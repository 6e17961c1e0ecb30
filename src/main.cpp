#include "startup.h"
#include "teardown.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    {
        const auto mainWindow = startApplication();
        status = QApplication::exec();
    }
    settleWindowSystem();
    return status;
}
