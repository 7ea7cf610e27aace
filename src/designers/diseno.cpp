/*
 * Computes the price of a magic item from its material, its weight and its added properties. Fixed
 * tables give both the texts of the selection lists and the factors behind them, so a list's index
 * is also a table's row. anade() keeps the properties sorted by falling price, and
 * actualizaprecio() relies on that order when it multiplies each price by its rank. The
 * computation changes nothing in the design, so it can be repeated after every change of the
 * controls.
 */
#include "diseno.h"

#include "textos.h"

#include <QStringView>

#include <algorithm>
#include <array>

namespace {

struct Material
{
    QStringView nombre;
    long double factor;
};

// The row is the index in ComboBox1, and materialInicial (4) must go on pointing at " +0 Hierro",
// whose factor of 1 leaves the base price as it is. A row inserted above it would move every new
// design to another material.
constexpr std::array<Material, 15> materiales = {{
    {u"-50 Piedra", 0.1L},
    {u"-30 Madera", 0.1L},
    {u"-20 Hueso", 0.25L},
    {u"-10 Bronce", 0.5L},
    {u" +0 Hierro", 1},
    {u" +5 Acero bajo (I)", 5},
    {u"+10 Acero alto (II)", 20},
    {u"+15 Aleación blanca", 100},
    {u"+20 Aleación negra", 500},
    {u" +5 Hierro encantado", 10},
    {u"+10 Acero encantado I", 40},
    {u"+15 Acero encantado II", 200},
    {u"+20 Aleación de Mithril", 1000},
    {u"+25 Laen", 5000},
    {u"+30 Eog", 10000},
}};

struct Aumento
{
    QStringView porcentaje;
    long double recargo;
    QStringView efecto;
};

// The surcharge is added to the material's factor, not multiplied by it: 140% on a factor of 20
// gives 25. The rows follow ComboBox3.
constexpr std::array<Aumento, 3> aumentos = {{
    {u"120%", 2, u". Bonificación +5, penalización dinámica -5."},
    {u"140%", 5, u". Bonificación +10, penalización dinámica -10."},
    {u"160%", 10, u". Bonificación +15, penalización dinámica -15."},
}};

struct Disminucion
{
    QStringView porcentaje;
    long double recargo;
};

constexpr std::array<Disminucion, 6> disminuciones = {{
    {u"95%-100%", 1.5L},
    {u"80%-94%", 4},
    {u"60%-79%", 8},
    {u"40%-59%", 20},
    {u"20%-39%", 100},
    {u"0%-19%", 500},
}};

// A list without a selection reads as its first item.
template <typename Tabla>
const auto &item(const Tabla &tabla, int indice)
{
    // An index past the end also falls back to row 0, so the tables must not be empty. For
    // materials that row is " -50 Piedra" without its blank, factor 0.1, and not the iron of a new
    // design.
    return tabla[indice >= 0 && indice < int(tabla.size()) ? indice : 0];
}

// campo is a pointer to the member to list, so one function serves the three tables whatever their
// row type.
template <typename Tabla, typename Campo>
QStringList textos(const Tabla &tabla, Campo campo)
{
    QStringList lista;
    for (const auto &fila : tabla)
        lista << (fila.*campo).toString();
    return lista;
}

// The first n characters of a text; a character outside the basic plane
// counts as one and is never split.
QString primeros(const QString &texto, int n)
{
    // fin counts UTF-16 units and contados counts characters: 80 characters that each need a
    // surrogate pair keep all their 160 units. A surrogate without its partner counts as one
    // character.
    qsizetype fin = 0;
    for (int contados = 0; fin < texto.size() && contados < n; ++contados) {
        const bool par =
            texto.at(fin).isHighSurrogate() && fin + 1 < texto.size() && texto.at(fin + 1).isLowSurrogate();
        fin += par ? 2 : 1;
    }
    return texto.left(fin);
}

} // namespace

QStringList listaMateriales()
{
    return textos(materiales, &Material::nombre);
}

QStringList listaAumentosPeso()
{
    return textos(aumentos, &Aumento::porcentaje);
}

QStringList listaDisminucionesPeso()
{
    return textos(disminuciones, &Disminucion::porcentaje);
}

TPropiedad::TPropiedad(const QString &textoDado, Real precioDado)
    : texto(primeros(textoDado, largoTextoPropiedad)), precio(precioDado)
{
}

void TDiseno::anade(const TPropiedad &propiedad)
{
    // Strictly lower, so a new 300 added to 500, 300, 100 goes after the old 300. When no price is
    // lower the search gives end(), which appends, and an empty list needs no special case.
    const auto antes = std::find_if(m_listapropiedades.begin(), m_listapropiedades.end(),
                                    [&](const TPropiedad &p) { return p.precio < propiedad.precio; });
    m_listapropiedades.insert(antes, propiedad);
}

void TDiseno::vacia()
{
    m_listapropiedades.clear();
}

ResultadoDiseno TDiseno::actualizaprecio(const EleccionMaterial &eleccion) const
{
    ResultadoDiseno r;
    const Material &material = item(materiales, eleccion.material);
    // Starts as the material's factor; the weight can only add to it.
    long double m = material.factor;
    const QString lineaMaterial = QStringLiteral("Bonificación de ") + material.nombre.toString();

    QString lineaPeso;
    switch (eleccion.peso) {
    case AumentarPeso: {
        const Aumento &aumento = item(aumentos, eleccion.aumento);
        r.muestraAumento = true;
        m += aumento.recargo;
        lineaPeso = QStringLiteral("Pesa el ") + aumento.porcentaje.toString() + QStringLiteral(" del peso máximo")
                    + aumento.efecto.toString();
        break;
    }
    case DisminuirPeso: {
        const Disminucion &disminucion = item(disminuciones, eleccion.disminucion);
        r.muestraDisminucion = true;
        m += disminucion.recargo;
        lineaPeso =
            QStringLiteral("Pesa entre el ") + disminucion.porcentaje.toString() + QStringLiteral(" del peso mínimo.");
        break;
    }
    // Takes PesoNormal and also any value outside Peso, such as the -1 of a group with nothing
    // checked; no surcharge is added.
    default:
        lineaPeso = QStringLiteral("Peso normal.");
        break;
    }
    // Converted to Real once, so that the multiplier shown and the one used for the total come
    // from the same value.
    const Real multiplicador = m;
    r.multiplicador = QStringLiteral("x ") + textoFijo(multiplicador, 2);

    long double total = preciobase * multiplicador;
    r.lineas << lineaMaterial << lineaPeso;
    int rango = 1;
    for (const TPropiedad &p : m_listapropiedades) {
        // With a base price of 100, a multiplier of 3 and properties of 500 and 300, the total is
        // 300 + 500 × 1 + 300 × 2 = 1400. The line below shows each property's own price, without
        // its rank, so the lines do not add up to the total.
        total += p.precio * rango;
        r.lineas << p.texto + QStringLiteral(" +") + textoFijo(p.precio, 0) + QStringLiteral(" mo.");
        ++rango;
    }
    // The sum is kept in long double and becomes a Real only here, after the last property.
    r.preciofinal = textoPrecio(Real(total));
    return r;
}
