// The "Tiendas" window's measures on a catalogue of 10,000 articles per
// family whose shops carry everything: filling the window for a shop, one
// keystroke in its filter, and a new stock number; and reading a tiendas.eng
// of 1,000 shops of 20 rules each.
#include "cajalineas.h"
#include "lectura.h"
#include "ventanas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The folder that scripts/bench makes: the 10,000 articles and a tiendas.eng
// of shops that carry everything: "Todo", "Todo caro", and "Surtido", which
// has 1,000 of them at a time.
QString carpeta()
{
    return qEnvironmentVariable("FERIVO_BENCH_DATOS") + QStringLiteral("/10000-tiendas");
}

std::unique_ptr<Ventanas> ventanas;

QWidget &tiendasAbiertas()
{
    if (!ventanas) {
        QDir::setCurrent(carpeta());
        ventanas = std::make_unique<Ventanas>();
        ventanas->form2.show();
        auto *filo = ventanas->form2.findChild<CajaLineas *>(QStringLiteral("lista_filo"));
        while (filo->count() == 0)
            QCoreApplication::processEvents();
        ventanas->form2.abreTiendas();
        QCoreApplication::processEvents();
    }
    return *ventanas->form2.findChild<QWidget *>(QStringLiteral("tiendas"));
}

template <typename T>
T &hijo(QWidget &ventana, const char *nombre)
{
    T *w = ventana.findChild<T *>(QString::fromLatin1(nombre));
    if (!w)
        qFatal("no control %s in the shops' window", nombre);
    return *w;
}

void eligeTienda(QWidget &ventana, const QString &nombre)
{
    auto &tienda = hijo<QComboBox>(ventana, "tienda");
    tienda.setCurrentIndex(tienda.findText(nombre));
    QCoreApplication::processEvents();
}

// From a choice of the shop to its rows painted.
void llenado(benchmark::State &state)
{
    QWidget &ventana = tiendasAbiertas();
    auto &tienda = hijo<QComboBox>(ventana, "tienda");
    auto &tabla = hijo<QTableView>(ventana, "articulos");
    eligeTienda(ventana, QStringLiteral("Todo"));
    if (tabla.model()->rowCount() < 50000)
        state.SkipWithError("the shop does not carry everything");
    const int todo = tienda.findText(QStringLiteral("Todo"));
    const int caro = tienda.findText(QStringLiteral("Todo caro"));
    int i = 0;
    for (auto _ : state) {
        tienda.setCurrentIndex((i++ & 1) ? todo : caro);
        tabla.viewport()->repaint();
    }
}

// The filter's last letter typed and taken back, in turn, with the rows painted.
void filtro(benchmark::State &state)
{
    QWidget &ventana = tiendasAbiertas();
    eligeTienda(ventana, QStringLiteral("Todo"));
    auto &linea = hijo<QLineEdit>(ventana, "filtro");
    auto &tabla = hijo<QTableView>(ventana, "articulos");
    int i = 0;
    for (auto _ : state) {
        linea.setText((i++ & 1) ? QStringLiteral("espada") : QStringLiteral("espad"));
        tabla.viewport()->repaint();
    }
    linea.clear();
}

void existencias(benchmark::State &state)
{
    QWidget &ventana = tiendasAbiertas();
    eligeTienda(ventana, QStringLiteral("Surtido"));
    auto &numero = hijo<QSpinBox>(ventana, "numeroExistencias");
    auto &tabla = hijo<QTableView>(ventana, "articulos");
    int i = 1;
    for (auto _ : state) {
        numero.setValue(++i);
        tabla.viewport()->repaint();
    }
}

// 1,000 shops of 20 rules each: every kind of rule, targets of each kind.
QByteArray milTiendas()
{
    QByteArray texto;
    for (int t = 0; t < 1000; ++t) {
        texto += "[Tienda " + QByteArray::number(t) + "]\r\n";
        texto += "lugar: pueblo\r\n";
        texto += "vende: Armas, Armaduras, Hierbas > Veneno, Accesorios\r\n";
        texto += "no vende: Armas > Proyectiles, Daga\r\n";
        texto += "recargo: +" + QByteArray::number(t % 50) + " %\r\n";
        for (int r = 0; r < 12; ++r)
            texto += "recargo Art\xed"
                     "culo "
                     + QByteArray::number(r) + ": " + QByteArray::number(r) + ",5\r\n";
        texto += "recargo Armas > Filo: -10%\r\n";
        texto += "precio Espada corta: 12,5 mo\r\n";
        texto += "precio Hacha de mano: 4.5\r\n";
        texto += "existencias: 12\r\n";
    }
    return texto;
}

void lecturaDeTiendas(benchmark::State &state)
{
    const QByteArray texto = milTiendas();
    for (auto _ : state) {
        LecturaTiendas lectura = leeTiendas(texto);
        benchmark::DoNotOptimize(lectura);
        if (lectura.tiendas.size() != 1000)
            state.SkipWithError("the shops were not all read");
    }
}

} // namespace

void registraTiendas(const std::function<void(benchmark::internal::Benchmark *, double)> &mide)
{
    mide(benchmark::RegisterBenchmark("ventana de tiendas: llenado", llenado), 0.2);
    mide(benchmark::RegisterBenchmark("ventana de tiendas: tecla del filtro", filtro), 0.2);
    mide(benchmark::RegisterBenchmark("ventana de tiendas: existencias nuevas", existencias), 0.2);
    mide(benchmark::RegisterBenchmark("lectura de 1000 tiendas de 20 reglas", lecturaDeTiendas), 0.5);
}

void cierraTiendas()
{
    ventanas.reset();
}
