#include "aspecto.h"
#include "ventanas.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferivo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON.png")));

    Ventanas ventanas;
    Tform2 &form2 = ventanas.form2;
    const QRect screen = form2.screen()->availableGeometry();
    form2.move(screen.center() - form2.rect().center());
    form2.show();
    return app.exec();
}
