// The problems window over a catalogue full of findings: a copy of a folder
// that ferivo_generador wrote, in which every price line of the accessories
// and the transports has a decimal comma (one finding per article), so that
// ARTICLES per family give twice as many findings.
//
//     ferivo_problemas FOLDER ARTICLES
//
// Prints CSV rows (measure,articles,value,unit): the time from the menu entry
// to the window painted, and the resident memory that opening it added. The
// main window must be shown for its first load, so it runs on any platform
// (offscreen).
#include "memoria.h"
#include "ventanas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

#include <malloc.h>

namespace {

// The folder's five files, with "80|100|120|" written "80,5|100|120|" in
// the two families given.
bool copiaConAvisos(const QDir &origen, const QDir &destino)
{
    static const QRegularExpression precios(QStringLiteral("^([0-9.]+)\\|(?=[0-9.]+\\|[0-9.]+\\|)"),
                                            QRegularExpression::MultilineOption);
    for (const char *nombre : {"cosas.eng", "transpor.eng", "armadura.eng", "armas.eng", "plantas.eng"}) {
        QFile entrada(origen.filePath(QLatin1String(nombre)));
        QFile salida(destino.filePath(QLatin1String(nombre)));
        if (!entrada.open(QIODevice::ReadOnly) || !salida.open(QIODevice::WriteOnly))
            return false;
        QByteArray bytes = entrada.readAll();
        if (qstrcmp(nombre, "cosas.eng") == 0 || qstrcmp(nombre, "transpor.eng") == 0)
            bytes = QString::fromLatin1(bytes).replace(precios, QStringLiteral("\\1,5|")).toLatin1();
        if (salida.write(bytes) != bytes.size() || !salida.flush())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: ferivo_problemas FOLDER ARTICLES\n", stderr);
        return 2;
    }
    // As the program's main() does.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    const char *articulos = argv[2];
    QTemporaryDir carpeta;
    if (!carpeta.isValid() || !copiaConAvisos(QDir(QString::fromLocal8Bit(argv[1])), QDir(carpeta.path()))) {
        std::fputs("ferivo_problemas: the catalogue could not be copied\n", stderr);
        return 1;
    }

    Ventanas ventanas;
    Tform2 &form2 = ventanas.form2;
    form2.setCarpeta(carpeta.path());
    int cargas = 0;
    QObject::connect(&form2, &Tform2::catalogoCargado, &form2, [&cargas] { ++cargas; });
    form2.show();
    while (cargas == 0)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const qsizetype avisos = form2.catalogo().avisos();
    if (avisos < 2) {
        std::fputs("ferivo_problemas: the catalogue has no findings\n", stderr);
        return 1;
    }

    malloc_trim(0);
    const double antes = memoria("VmRSS");
    QElapsedTimer reloj;
    reloj.start();
    form2.findChild<QAction *>(QStringLiteral("accionProblemas"))->trigger();
    QWidget *ventana = form2.findChild<QWidget *>(QStringLiteral("problemas"));
    if (!ventana || !ventana->isVisible()) {
        std::fputs("ferivo_problemas: the problems window did not open\n", stderr);
        return 1;
    }
    ventana->repaint();
    QCoreApplication::processEvents();
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    const double despues = memoria("VmRSS");
    std::printf("ventana de problemas abierta,%s,%.1f,ms\n", articulos, ms);
    std::printf("memoria de la ventana de problemas,%s,%.1f,MiB\n", articulos, despues - antes);
    return 0;
}
