// libFuzzer target over the catalogue loaders: the bytes of a file go through
// cargaDatos, the code the program reads its catalogue with, and every promise
// of the loaders' and the article list's interfaces is checked on the result.
//
// The first byte b chooses the input's meaning, the rest is the file:
//   b % numeroFamilias  the family, its index in Familia (0 cosas, 1 transpor,
//                       2 armadura, 3 armas, 4 plantas);
//   b / numeroFamilias  k, at most 50: 0, the file is read whole; from 1 to
//                       50, the read fails with EIO after the first
//                       (k - 1) / 50 of the file's bytes.
// A build with FERIVO_FUZZ_FAMILIA defined fuzzes that family only: the first
// byte then chooses only the read error (scripts/fuzz writes the family into
// the first byte of what such a build finds, so the replay reads it alike).
#include "articulo.h"
#include "cargadores.h"
#include "cp1252.h"
#include "secciones.h"

#include <QByteArrayView>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A line is at most 255 characters: 4 KiB hold every case worth trying.
constexpr std::size_t largoMaximo = 4096;

[[noreturn]] void falla(const char *promesa)
{
    std::fprintf(stderr, "fuzz_cargadores: broken promise: %s\n", promesa);
    std::abort();
}

void comprueba(bool cierto, const char *promesa)
{
    if (!cierto)
        falla(promesa);
}

bool realValido(Real r)
{
    const long double v = std::fabs(static_cast<long double>(r));
    return std::isfinite(v) && (v == 0.0L || (v >= Real::min() && v <= Real::max()));
}

bool igual(const TArticulo &a, const TArticulo &b)
{
    return a.preciogranja.value() == b.preciogranja.value() && a.preciopueblo.value() == b.preciopueblo.value()
           && a.preciociudad.value() == b.preciociudad.value() && a.peso1.value() == b.peso1.value()
           && a.peso2.value() == b.peso2.value() && a.nombre == b.nombre && a.desc1 == b.desc1 && a.desc2 == b.desc2;
}

// What every load promises, whatever the bytes.
void compruebaCarga(Familia familia, QByteArrayView bytes, const ResultadoCarga &r, const ListaArticulos &lista)
{
    const QString texto = desde1252(bytes);
    const qsizetype lineasTexto = texto.count(u'\r') + texto.count(u'\n') + 1;
    comprueba(r.lineas.size() <= lineasTexto, "no more display lines than lines");
    comprueba(lista.size() <= r.lineas.size(), "no more records than display lines");

    const bool unaCaja = numeroCajas(familia) == 1;
    for (const LineaCatalogo &l : r.lineas) {
        comprueba(unaCaja ? l.caja == 0 : l.caja >= -1 && l.caja < numeroCajas(familia), "box index in range");
        comprueba(l.linea.size() <= 255, "display line at most 255 characters");
        comprueba(!l.linea.contains(u'\r') && !l.linea.contains(u'\n'), "display line within one line");
        const TArticulo *porNombre = lista.buscanombre(l.linea);
        comprueba(!porNombre || porNombre->nombre == claveDeLinea(l.linea), "buscanombre finds the line's key");
    }

    comprueba((lista.buscaposicion(-1) != nullptr) == !lista.isEmpty(), "buscaposicion(-1) is the first record");
    for (int k = 0; k < lista.size(); ++k) {
        const TArticulo *a = lista.buscaposicion(k);
        comprueba(a != nullptr, "buscaposicion non-null in range");
        comprueba(a->nombre.size() <= 40 && a->desc1.size() <= 78 && a->desc2.size() <= 78,
                  "texts within the record's lengths");
        comprueba(realValido(a->preciogranja) && realValido(a->preciopueblo) && realValido(a->preciociudad)
                      && realValido(a->peso1) && realValido(a->peso2),
                  "numbers within a Real's range");
    }
    comprueba(lista.buscaposicion(int(lista.size())) == nullptr, "buscaposicion null past the end");
    comprueba(lista.buscaposicion(int(lista.size()) + 1) == nullptr, "buscaposicion null past the end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > largoMaximo + 1)
        return -1;
#ifdef FERIVO_FUZZ_FAMILIA
    const auto familia = Familia(FERIVO_FUZZ_FAMILIA);
#else
    const auto familia = Familia(data[0] % numeroFamilias);
#endif
    const int corte = qMin(data[0] / numeroFamilias, 50);
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    // The whole read also notes what the loader mends, as the catalogue
    // checker asks it to; the read that fails below notes nothing, so its
    // prefix check also proves that noting changes nothing that is loaded.
    ListaArticulos entero;
    QList<Hallazgo> hallazgos;
    const ResultadoCarga todo = cargaDatos(familia, bytes, entero, 0, &hallazgos);
    comprueba(todo.error.isEmpty(), "a whole read loads without error");
    compruebaCarga(familia, bytes, todo, entero);
    const qsizetype lineas = bytes.count('\r') + bytes.count('\n') + 1;
    for (const Hallazgo &h : std::as_const(hallazgos)) {
        comprueba(h.linea >= 1 && h.linea <= lineas && h.otraLinea >= 0 && h.otraLinea < h.linea,
                  "a finding stands on a line of the file");
        // A line's column counts its whole text, also what lies past its 255th character.
        comprueba(h.columna >= 0 && h.columna <= bytes.size() + 1, "a finding's column is within the file");
    }

    if (corte > 0) {
        const QByteArrayView leido = bytes.first(bytes.size() * (corte - 1) / 50);
        // The same list again: a load first empties it.
        ListaArticulos &lista = entero;
        QList<TArticulo> antes;
        for (int k = 0; k < entero.size(); ++k)
            antes.append(*entero.buscaposicion(k));
        const ResultadoCarga parte = cargaDatos(familia, leido, lista, EIO);
        compruebaCarga(familia, leido, parte, lista);
        comprueba(parte.error.isEmpty() || parte.error == textoError(EIO), "a failed read gives its error");
        comprueba(parte.lineas.size() <= todo.lineas.size(), "a failed read loads a prefix");
        for (qsizetype i = 0; i < parte.lineas.size(); ++i)
            comprueba(parte.lineas[i].linea == todo.lineas[i].linea && parte.lineas[i].caja == todo.lineas[i].caja,
                      "a failed read loads a prefix of the lines");
        comprueba(lista.size() <= antes.size(), "a failed read loads a prefix of the records");
        for (int k = 0; k < lista.size(); ++k)
            comprueba(igual(*lista.buscaposicion(k), antes[k]), "a failed read loads a prefix of the records");
        if (parte.error.isEmpty())
            comprueba(parte.lineas.size() == todo.lineas.size() && lista.size() == antes.size(),
                      "a read that did not fail loads the same");
    }
    return 0;
}
