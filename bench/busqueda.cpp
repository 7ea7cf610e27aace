// The search's measures: from a keystroke in the search window to its
// refreshed results, for a table of queries, on catalogues of 10,000 and
// 100,000 articles per family; the time to index a whole catalogue; and the
// memory the index adds to a catalogue of 100,000 articles per family.
#include "busqueda.h"

#include "buscador.h"
#include "cajalineas.h"
#include "ventanas.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace {

QString carpeta(int articulos)
{
    return qEnvironmentVariable("FERIVO_BENCH_DATOS") + QLatin1Char('/') + QString::number(articulos);
}

// The main window on a catalogue, loaded, with its search window open; one
// per size, kept until the measures end.
std::map<int, std::unique_ptr<Ventanas>> ventanas;

Buscador &buscadorAbierto(int articulos)
{
    std::unique_ptr<Ventanas> &abiertas = ventanas[articulos];
    if (!abiertas) {
        QDir::setCurrent(carpeta(articulos));
        abiertas = std::make_unique<Ventanas>();
        abiertas->form2.show();
        // Activation loads the weapons last.
        auto *filo = abiertas->form2.findChild<CajaLineas *>(QStringLiteral("lista_filo"));
        while (filo->count() == 0)
            QCoreApplication::processEvents();
        abiertas->form2.abreBuscador();
        // The catalogue is indexed once the window has shown it.
        auto *buscador = abiertas->form2.findChild<Buscador *>(QStringLiteral("buscador"));
        auto *linea = buscador->findChild<QLineEdit *>(QStringLiteral("consulta"));
        auto *cuenta = buscador->findChild<QLabel *>(QStringLiteral("cuenta"));
        linea->setText(QStringLiteral("a"));
        while (cuenta->text() == QStringLiteral("Ningún artículo"))
            QCoreApplication::processEvents();
    }
    return *abiertas->form2.findChild<Buscador *>(QStringLiteral("buscador"));
}

// One keystroke: the query's last character typed after the rest of it.
void tecla(benchmark::State &state, const char *consulta)
{
    Buscador &buscador = buscadorAbierto(int(state.range(0)));
    auto *linea = buscador.findChild<QLineEdit *>(QStringLiteral("consulta"));
    const QString texto = QString::fromUtf8(consulta);
    const QString antes = texto.chopped(1);
    const QChar ultima = texto.back();
    for (auto _ : state) {
        state.PauseTiming();
        linea->setText(antes);
        state.ResumeTiming();
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ultima));
        QCoreApplication::sendEvent(linea, &pulsa);
        buscador.repaint();
    }
    if (linea->text() != texto)
        state.SkipWithError("the keystroke did not reach the search window");
}

struct ListasBusqueda
{
    std::array<ListaArticulos, 5> listas;
    std::array<LineasCarga, 5> lineas;
};

std::unique_ptr<ListasBusqueda> cargaListas(int articulos)
{
    auto catalogo = std::make_unique<ListasBusqueda>();
    for (Familia familia : familiasEnPestanas) {
        const QString fichero = carpeta(articulos) + QLatin1Char('/') + nombreFichero(familia);
        catalogo->lineas[int(familia)] = cargaFichero(familia, fichero, catalogo->listas[int(familia)]).lineas;
    }
    return catalogo;
}

void indexa(IndiceBusqueda &indice, const ListasBusqueda &catalogo)
{
    for (Familia familia : familiasEnPestanas)
        indice.indexa(familia, catalogo.listas[int(familia)], catalogo.lineas[int(familia)]);
}

void indexado(benchmark::State &state)
{
    const std::unique_ptr<ListasBusqueda> catalogo = cargaListas(int(state.range(0)));
    for (auto _ : state) {
        IndiceBusqueda indice;
        indexa(indice, *catalogo);
        benchmark::DoNotOptimize(indice.size());
    }
}

size_t enUso()
{
    // Small blocks in the arena, large ones mapped on their own.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

} // namespace

void registraBusqueda(const std::function<void(benchmark::internal::Benchmark *, double)> &mide)
{
    const std::pair<const char *, const char *> consultas[] = {
        {"búsqueda por tecla: una letra", "a"},
        {"búsqueda por tecla: una palabra común", "cuerda"},
        {"búsqueda por tecla: dos palabras", "arco largo"},
        {"búsqueda por tecla: sin resultados", "xilofono"},
    };
    for (const auto &[nombre, consulta] : consultas)
        mide(benchmark::RegisterBenchmark(nombre, tecla, consulta)->Arg(10000)->Arg(100000), 0.2);
    mide(benchmark::RegisterBenchmark("indexado del catálogo", indexado)->Arg(10000)->Arg(100000), 0.2);
}

void cierraBusqueda()
{
    ventanas.clear();
}

void memoriaBusqueda(int articulos)
{
    // The heap that the loaded catalogue takes, and what its index adds.
    const size_t inicio = enUso();
    const std::unique_ptr<ListasBusqueda> catalogo = cargaListas(articulos);
    const size_t cargado = enUso();
    IndiceBusqueda indice;
    indexa(indice, *catalogo);
    const size_t indexado = enUso();
    const double catalogoMiB = double(cargado - inicio) / (1 << 20);
    const double indiceMiB = double(indexado - cargado) / (1 << 20);
    std::printf("memoria del catálogo,%d,%.1f,MiB\n", articulos, catalogoMiB);
    std::printf("memoria del índice de búsqueda,%d,%.1f,MiB\n", articulos, indiceMiB);
    std::printf("índice de búsqueda frente al catálogo,%d,%.1f,%%\n", articulos, 100 * indiceMiB / catalogoMiB);
    std::fflush(stdout);
}
