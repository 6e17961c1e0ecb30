#include "startup.h"

#include "unit1.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

namespace {

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(u":/icons/darnovik-%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

} // namespace

std::unique_ptr<TForm1> startApplication()
{
    // Qt appends the display name to every window title unless the two are equal.
    QApplication::setApplicationDisplayName(u"Дарновик"_s);
    QGuiApplication::setDesktopFileName(QStringLiteral(DARNOVIK_APP_ID));
    QApplication::setWindowIcon(applicationIcon());

    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->show();
    return window;
}
