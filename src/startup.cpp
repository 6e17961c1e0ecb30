#include "startup.h"

#include "unit1.h"

#include <QApplication>

using namespace Qt::StringLiterals;

std::unique_ptr<TForm1> startApplication()
{
    // Qt appends the display name to every window title unless the two are equal.
    QApplication::setApplicationDisplayName(u"Дарновик"_s);

    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->show();
    return window;
}
