#include "startup.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const auto mainWindow = startApplication();
    return QApplication::exec();
}
