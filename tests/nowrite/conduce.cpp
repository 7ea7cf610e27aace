// The program's start-up, the one its main() runs, in the current folder,
// followed by the monkey's user actions through all five windows, with F5
// pressed now and then while no dialog is open; then the main window is
// closed, and the number of catalogue loads printed ("cargas N").
// sin_escritura.sh runs it under strace, and changes the files meanwhile.
// Arguments: the seed and the number of actions.
#include "arranque.h"
#include "mono.h"
#include "ventanas.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const quint64 semilla = args.value(1, QStringLiteral("1")).toULongLong();
    const int acciones = args.value(2, QStringLiteral("3000")).toInt();

    preparaAplicacion();
    Ventanas ventanas;
    Tform2 &form2 = ventanas.form2;
    muestraCentrada(form2);
    if (!QTest::qWaitForWindowExposed(&form2)) {
        std::fputs("conduce: the main window is not shown\n", stderr);
        return 1;
    }
    QCoreApplication::processEvents();

    int cargas = 1; // the start-up's, done by now
    QObject::connect(&form2, &Tform2::catalogoCargado, &form2, [&cargas] { ++cargas; });
    QTimer f5;
    QObject::connect(&f5, &QTimer::timeout, &form2, [&form2] {
        if (!QApplication::activeModalWidget())
            form2.recarga();
    });
    f5.start(700);

    mono::Mono mono(ventanas, semilla, acciones);
    QString fallo = mono.corre();
    f5.stop();
    const QStringList sinVisitar = mono::sinVisitar(mono.visitadas());
    if (fallo.isEmpty() && !sinVisitar.isEmpty())
        fallo = QStringLiteral("no actions in %1").arg(sinVisitar.join(QStringLiteral(", ")));
    form2.close();
    if (!fallo.isEmpty()) {
        std::fprintf(stderr, "conduce: seed %llu: %s\n", semilla, qPrintable(fallo));
        return 1;
    }
    std::printf("cargas %d\n", cargas);
    return 0;
}
