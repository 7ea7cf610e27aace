// The main window's reload, on the catalogues that ferivo_generador wrote:
// how long one reload takes (F5, every file read again and every box filled
// again, selections kept), and how much memory it needs on top of what the
// first load left.
//
//     ferivo_recarga FOLDER ARTICLES
//
// Prints CSV rows (measure,articles,value,unit): the median time of five
// reloads; the resident memory after the first load; the peak during the
// reloads; and the peak divided by that memory. The main window must be
// shown for its first load, so it runs on any platform (offscreen).
#include "memoria.h"
#include "cajalineas.h"
#include "ventanas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <malloc.h>

namespace {

// The peak resident memory starts again from what is resident now.
void reiniciaPico()
{
    QFile limpia(QStringLiteral("/proc/self/clear_refs"));
    if (limpia.open(QIODevice::WriteOnly))
        limpia.write("5");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: ferivo_recarga FOLDER ARTICLES\n", stderr);
        return 2;
    }
    // As the program's main() does.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    const char *articulos = argv[2];

    Ventanas ventanas;
    Tform2 &form2 = ventanas.form2;
    form2.setCarpeta(carpeta);
    int cargas = 0;
    QObject::connect(&form2, &Tform2::catalogoCargado, &form2, [&cargas] { ++cargas; });
    form2.show();
    while (cargas == 0)
        QCoreApplication::processEvents();
    // Something selected further down, as a user would have it.
    auto *accesorios = form2.findChild<CajaLineas *>(QStringLiteral("ListBox2"));
    accesorios->setCurrentRow(accesorios->count() / 2);
    QCoreApplication::processEvents();

    const double tras = memoria("VmRSS");
    reiniciaPico();
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        form2.recarga();
        ms.push_back(double(reloj.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    const double pico = memoria("VmHWM");
    if (cargas != 6 || !form2.catalogo().completo()) {
        std::fputs("ferivo_recarga: the catalogue was not reloaded\n", stderr);
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("recarga del catálogo,%s,%.1f,ms\n", articulos, ms[ms.size() / 2]);
    std::printf("memoria tras la primera carga,%s,%.1f,MiB\n", articulos, tras);
    std::printf("memoria pico en la recarga,%s,%.1f,MiB\n", articulos, pico);
    std::printf("pico de la recarga frente a la primera carga,%s,%.2f,x\n", articulos, pico / tras);
    return 0;
}
