// What runs inside the program, timed with Google Benchmark: the loaders, the
// main window's activation, and one refresh or recomputation of every window
// on a catalogue of 10,000 articles per family. The catalogues are those that
// ferivo_generador wrote under $FERIVO_BENCH_DATOS/<articles>/.
//
// Prints one CSV row per measure (measure,articles,value,unit), the median of
// the repetitions; --benchmark_* options pass through.
#include "cajalineas.h"
#include "cargadores.h"
#include "ventanas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int articulosRefresco = 10000;

QString carpeta(int articulos)
{
    return qEnvironmentVariable("FERIVO_BENCH_DATOS") + QLatin1Char('/') + QString::number(articulos);
}

template <typename T>
T &control(const QWidget &ventana, const char *nombre)
{
    T *w = ventana.findChild<T *>(QString::fromLatin1(nombre));
    if (!w)
        qFatal("no control %s in %s", nombre, qPrintable(ventana.objectName()));
    return *w;
}

int filas(const QWidget &ventana, const char *caja)
{
    return control<CajaLineas>(ventana, caja).count();
}

// The five windows on a catalogue, the main window shown and activated.
std::unique_ptr<Ventanas> abre(int articulos)
{
    QDir::setCurrent(carpeta(articulos));
    auto ventanas = std::make_unique<Ventanas>();
    ventanas->form2.show();
    // Activation loads the weapons last.
    while (filas(ventanas->form2, "lista_filo") == 0)
        QCoreApplication::processEvents();
    return ventanas;
}

// The windows on 10,000 articles, shared by the refresh measures; closed
// before the application ends.
std::unique_ptr<Ventanas> ventanasAbiertas;

Ventanas &abiertas()
{
    if (!ventanasAbiertas)
        ventanasAbiertas = abre(articulosRefresco);
    return *ventanasAbiertas;
}

// Per article: how many articles a measure's time is divided by.
void porArticulo(benchmark::State &state, int articulos)
{
    state.counters["por"] = articulos;
}

void carga(benchmark::State &state, Familia familia)
{
    const int articulos = int(state.range(0));
    const QString fichero = carpeta(articulos) + QLatin1Char('/') + nombreFichero(familia);
    ListaArticulos lista;
    for (auto _ : state) {
        state.PauseTiming();
        lista.eliminalistas();
        state.ResumeTiming();
        const ResultadoCarga resultado = cargaFichero(familia, fichero, lista);
        benchmark::DoNotOptimize(resultado.lineas.size());
        if (!resultado.error.isEmpty())
            state.SkipWithError(qPrintable(resultado.error));
    }
    porArticulo(state, articulos);
}

void activacion(benchmark::State &state)
{
    const int articulos = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QDir::setCurrent(carpeta(articulos));
        auto ventanas = std::make_unique<Ventanas>();
        state.ResumeTiming();
        ventanas->form2.show();
        while (filas(ventanas->form2, "lista_filo") == 0)
            QCoreApplication::processEvents();
        state.PauseTiming();
        ventanas.reset();
        state.ResumeTiming();
    }
}

// One refresh of a main window tab: the user selects the last line of a box
// and then the one before it, in turn; each selection refreshes the tab.
void refrescoCaja(benchmark::State &state, int pagina, const char *caja)
{
    const Tform2 &form2 = abiertas().form2;
    control<QTabWidget>(form2, "TabbedNotebook1").setCurrentIndex(pagina);
    auto &lista = control<CajaLineas>(form2, caja);
    const int ultima = lista.count() - 1;
    int i = 0;
    for (auto _ : state)
        lista.setCurrentRow(ultima - (i++ & 1));
}

void refrescoMagico(benchmark::State &state)
{
    const Tform2 &form2 = abiertas().form2;
    control<QTabWidget>(form2, "TabbedNotebook1").setCurrentIndex(5);
    auto &nivel = control<QComboBox>(form2, "nivelmagicos");
    int i = 0;
    for (auto _ : state)
        nivel.setCurrentIndex(i++ & 1);
}

void paginaHierbas(benchmark::State &state)
{
    const Tform2 &form2 = abiertas().form2;
    control<QTabWidget>(form2, "TabbedNotebook1").setCurrentIndex(3);
    auto &cuaderno = control<QStackedWidget>(form2, "TabbedNotebook3");
    int i = 0;
    for (auto _ : state)
        cuaderno.setCurrentIndex(i++ & 1);
    cuaderno.setCurrentIndex(0);
}

void regateo(benchmark::State &state)
{
    TForm3 &form3 = abiertas().Form3;
    form3.iniform3(QStringLiteral("Espada corta"), QStringLiteral("125.0000 mo"));
    auto &tirada = control<QLineEdit>(form3, "tirada");
    int i = 0;
    for (auto _ : state)
        tirada.setText((i++ & 1) ? QStringLiteral("55") : QStringLiteral("95"));
}

void disenador(benchmark::State &state)
{
    TForm5 &form5 = abiertas().Form5;
    form5.iniform5(Real(100));
    auto &anade = control<QPushButton>(form5, "Button2");
    for (int n = 0; n < 20; ++n)
        anade.click();
    if (control<QListWidget>(form5, "ListBox1").count() < 20)
        state.SkipWithError("the design did not take 20 properties");
    auto &material = control<QComboBox>(form5, "ComboBox1");
    int i = 0;
    for (auto _ : state)
        material.setCurrentIndex(i++ & 1);
}

// Writes the median of every measure as a row of the benchmark table.
class Filas : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &) override { return true; }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const std::string &nombre = run.run_name.function_name;
            const std::string articulos =
                run.run_name.args.empty() ? std::to_string(articulosRefresco) : run.run_name.args;
            const double ns = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.error_occurred)
                std::printf("%s,%s,error: %s,\n", nombre.c_str(), articulos.c_str(), run.error_message.c_str());
            else if (const auto por = run.counters.find("por"); por != run.counters.end())
                std::printf("%s,%s,%.1f,ns/artículo\n", nombre.c_str(), articulos.c_str(), ns / por->second);
            else
                std::printf("%s,%s,%.4f,ms\n", nombre.c_str(), articulos.c_str(), ns / 1e6);
            std::fflush(stdout);
        }
    }
};

} // namespace

// The search's measures (busqueda.cpp).
void registraBusqueda(const std::function<void(benchmark::internal::Benchmark *, double)> &mide);
void memoriaBusqueda(int articulos);
void cierraBusqueda();
// The shops' window's (tiendas.cpp).
void registraTiendas(const std::function<void(benchmark::internal::Benchmark *, double)> &mide);
void cierraTiendas();

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // Every measure is repeated and its median reported: the machine may be busy.
    const auto mide = [](benchmark::internal::Benchmark *b, double segundos) {
        b->MinTime(segundos)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    for (Familia familia : todasLasFamilias) {
        const std::string nombre = "carga " + nombreFichero(familia).toStdString(); // the name is copied
        mide(benchmark::RegisterBenchmark(nombre.c_str(), carga, familia)->Arg(1000)->Arg(10000)->Arg(100000), 0.1);
    }
    mide(benchmark::RegisterBenchmark("activación de la ventana principal", activacion)
             ->Arg(1000)
             ->Arg(10000)
             ->Arg(100000),
         0.1);

    const std::pair<const char *, std::pair<int, const char *>> cajas[] = {
        {"refresco Accesorios", {0, "ListBox2"}},  {"refresco Armas", {1, "lista_filo"}},
        {"refresco Armaduras", {2, "ListBox3"}},   {"refresco Hierbas", {3, "lista_aturdimiento"}},
        {"refresco Transportes", {4, "ListBox1"}},
    };
    for (const auto &[nombre, caja] : cajas)
        mide(benchmark::RegisterBenchmark(nombre, refrescoCaja, caja.first, caja.second), 0.05);
    mide(benchmark::RegisterBenchmark("refresco Objetos mágicos", refrescoMagico), 0.05);
    mide(benchmark::RegisterBenchmark("cambio de página de Hierbas", paginaHierbas), 0.05);
    mide(benchmark::RegisterBenchmark("regateo (actualizatotal)", regateo), 0.05);
    mide(benchmark::RegisterBenchmark("diseñador con 20 propiedades", disenador), 0.05);
    registraBusqueda(mide);
    registraTiendas(mide);

    Filas filas;
    benchmark::RunSpecifiedBenchmarks(&filas);
    benchmark::Shutdown();
    ventanasAbiertas.reset();
    cierraBusqueda();
    cierraTiendas();
    memoriaBusqueda(100000);
    return 0;
}
