// libFuzzer target over the shops' reader: the bytes of a tiendas.eng go
// through leeTiendas, then every shop read is priced against a small catalogue
// loaded by the real loaders, and every promise of the interfaces is checked:
// any bytes give shops and findings, never a fault, and every finding names a
// line of the file.
#include "cargadores.h"
#include "lectura.h"
#include "surtido.h"

#include <QByteArrayView>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Room for several shops and for lines well past 255 characters.
constexpr std::size_t largoMaximo = 4096;

// Aborts instead of returning a status, because libFuzzer takes an abort as a crash and keeps the
// input that caused it; stderr names the promise that failed.
[[noreturn]] void falla(const char *promesa)
{
    std::fprintf(stderr, "fuzz_tiendas: broken promise: %s\n", promesa);
    std::abort();
}

void comprueba(bool cierto, const char *promesa)
{
    if (!cierto)
        falla(promesa);
}

// A few articles per family, a repeated name and a poison among them.
struct Catalogo
{
    std::map<Familia, ListaArticulos> listas;
    std::map<Familia, LineasCarga> lineas;
    QList<FuenteTienda> fuentes;

    Catalogo()
    {
        // Each article is a line of fields and a line of prices, with a plant's two description
        // lines in between, the second one blank here. Honda's price of 3.4e38 sits just below a
        // single-precision maximum of about 3.4028e38, so a markup of even 1 % asks for a number
        // past it.
        const std::map<Familia, QByteArrayView> ficheros = {
            {Familia::accesorios, "Vela  1 h\r\n0.01|0.02|0.03|\r\nCuerda  -\r\n1|2|3|\r\n"},
            {Familia::transportes, "Mula  50\r\n20|25|30|\r\n"},
            {Familia::armaduras, "Peto|1|1|5/8|0|0|Cuero|\r\n15|\r\n"},
            {Familia::armas, "Daga|1|1/1|5|+0|01|FILO|\r\n2|\r\nDaga|1|1/1|5|+0|01|ASTA|\r\n9|\r\n"
                             "Honda|1|1/1|5|+0|01|PROYECTIL|\r\n3.4e38|\r\n"},
            {Familia::plantas, "Ruda|-m-M-5|Hoja|Mascar|5|Antidotos|\r\nUna.\r\n\r\n12.5|\r\n"
                               "Cicuta|-c-A-1|Hoja|Ingerir|9|Respiratorios|\r\nDos.\r\n\r\n400|\r\n"},
        };
        for (const auto &[familia, bytes] : ficheros)
            lineas[familia] = cargaDatos(familia, bytes, listas[familia]).lineas;
        // Runs after every family is loaded, so lineas.at() finds an entry for each key of listas.
        for (const auto &[familia, lista] : listas)
            fuentes.append({familia, lista, lineas.at(familia)});
    }
};

// A row without a price passes. The absolute value lets a negative price through within the same
// range, and isfinite() turns down infinities and NaN.
bool realValido(const std::optional<Real> &r)
{
    if (!r)
        return true;
    const long double v = std::fabs(static_cast<long double>(*r));
    return std::isfinite(v) && v <= Real::max();
}

// lineas and bytes are those of the whole file. An otraLinea of 0 stands for no earlier line, and
// a column may stand one past the last byte: with 10 bytes, 11 passes and 12 fails.
void compruebaHallazgos(const QList<HallazgoTienda> &hallazgos, qsizetype lineas, qsizetype bytes)
{
    for (const HallazgoTienda &h : hallazgos) {
        comprueba(h.linea >= 1 && h.linea <= lineas, "a finding stands on a line of the file");
        comprueba(h.otraLinea >= 0 && h.otraLinea < h.linea, "a repeated name stands first on an earlier line");
        comprueba(h.columna >= 1 && h.columna <= bytes + 1, "a finding's column is within its line");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // -1 keeps the input out of libFuzzer's corpus, and replay.cpp reports it as not replayed. An
    // empty file is a valid input here.
    if (size > largoMaximo)
        return -1;
    // Built at the first input and shared by all later ones, so pricing must leave both unchanged.
    // catalogo comes first because tiendas is built from its fuentes.
    static const Catalogo catalogo;
    static const CatalogoTiendas tiendas(catalogo.fuentes);

    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // CR, LF and CR LF each end a line; a CR LF is counted by both of the first two terms, so one
    // is taken away. "a\r\nb\n" gives 1 + 2 - 1 + 1 = 3, the last being the empty line after the
    // final break.
    const qsizetype lineas = bytes.count('\r') + bytes.count('\n') - bytes.count("\r\n") + 1;
    const LecturaTiendas lectura = leeTiendas(bytes);
    compruebaHallazgos(lectura.hallazgos, lineas, bytes.size());
    const QList<HallazgoTienda> todos = revisaTiendas(lectura, tiendas);
    comprueba(todos.size() >= lectura.hallazgos.size(), "the catalogue adds findings, never takes them");
    compruebaHallazgos(todos, lineas, bytes.size());

    for (const Tienda &t : lectura.tiendas) {
        comprueba(!t.nombre.isEmpty() && t.linea >= 1 && t.linea <= lineas, "a shop has a name on a line");
        // Comparing addresses also rules out two shops of one name: the search gives one pointer,
        // which can't be equal to both.
        comprueba(buscaTienda(lectura.tiendas, t.nombre) == &t, "a shop's name finds that shop");
        comprueba(!t.existencias || *t.existencias >= 1, "a stock is at least 1");
        const QList<FilaTienda> filas = filasTienda(t, tiendas);
        for (qsizetype i = 0; i < filas.size(); ++i) {
            const FilaTienda &f = filas[i];
            comprueba(f.articulo >= 0 && f.articulo < tiendas.articulos().size(), "a row is an article");
            // Strictly rising indices prove the order and the absence of duplicates at once.
            comprueba(i == 0 || filas[i - 1].articulo < f.articulo, "rows in the sheet's order, once each");
            comprueba(realValido(f.precioLista) && realValido(f.precio), "prices within a Real's range");
            comprueba(!f.fijo || (f.precio && *f.precio >= 0), "a fixed price is a price");
        }
        for (quint32 n : {1u, 999999u}) {
            const QList<FilaTienda> stock = existenciasTienda(t, filas, n);
            // A stock larger than the shop's rows is cut to them: 5 asked of 3 rows gives 3.
            const qsizetype esperadas =
                t.existencias ? std::min<qsizetype>(*t.existencias, filas.size()) : filas.size();
            comprueba(stock.size() == esperadas, "the stock holds K rows, or all");
            for (qsizetype i = 1; i < stock.size(); ++i)
                comprueba(stock[i - 1].articulo < stock[i].articulo, "the stock in the sheet's order");
            const QList<FilaTienda> otra = existenciasTienda(t, filas, n);
            // The sizes are compared first, because std::equal reads as many elements of stock as
            // otra has.
            comprueba(
                otra.size() == stock.size()
                    && std::equal(otra.begin(), otra.end(), stock.begin(),
                                  [](const FilaTienda &a, const FilaTienda &b) { return a.articulo == b.articulo; }),
                "the same number draws the same stock");
        }
        comprueba(!descripcionTienda(t, filas.size()).isEmpty(), "a shop has a description");
    }
    return 0;
}
