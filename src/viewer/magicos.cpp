/*
 * Prices and describes a magic item from the state of the tab's controls, and tells which controls
 * each type shows. The type's index drives it all: it picks the row of controlesPorTipo, the
 * column of preciosBase and the case in calculaMagico. That same row decides which options are
 * checked, so a stale index in a hidden control does not block a result. Prices stay in long
 * double arithmetic until they are stored in the result, which keeps halves exact.
 */
#include "magicos.h"

#include "magia.h"

#include <array>

namespace {

// The values are the positions in tiposMagicos() and the rows of controlesPorTipo, so a new type
// must go in at the same place in all three. numeroTipos, being last, is their count.
enum Tipo { Runa, Pocion, ObjetoDiario, Varita, Vara, Baston, Anillo, Sumador, Multiplicador, UnSoloUso, numeroTipos };

// Base price by level index of the types with a level of their own. The daily
// item prices with precioNivel(), and the single-use item with precioNivel() + 15.
struct PreciosNivel
{
    int runa;
    int pocion;
    int varita;
    int vara;
    int baston;
    int anillo;
};

// clang-format off
constexpr std::array<PreciosNivel, numeroNiveles> preciosBase = {{
    {4, 15, 20, 70, 200, 800},                // "1"
    {11, 25, 30, 110, 250, 950},              // "2"
    {21, 40, 50, 150, 300, 1100},             // "3"
    {31, 55, 70, 180, 350, 1250},             // "4"
    {41, 70, 90, 230, 400, 1400},             // "5"
    {61, 100, 130, 310, 500, 1700},           // "6"
    {81, 130, 170, 390, 600, 2000},           // "7"
    {101, 160, 210, 470, 700, 2300},          // "8"
    {126, 210, 250, 550, 800, 2600},          // "9"
    {151, 235, 290, 630, 900, 2900},          // "10"
    {201, 285, 370, 750, 1100, 3500},         // "11"
    {251, 335, 450, 870, 1300, 4100},         // "12"
    {301, 385, 530, 990, 1500, 4700},         // "13"
    {351, 435, 610, 1110, 1700, 5300},        // "14"
    {401, 485, 690, 1230, 1900, 5900},        // "15"
    {501, 585, 850, 1470, 2300, 7100},        // "16"
    {601, 685, 1010, 1710, 2700, 8300},       // "17"
    {701, 785, 1170, 1950, 3100, 9500},       // "18"
    {801, 885, 1330, 2190, 3500, 10700},      // "19"
    {901, 985, 1490, 2430, 3900, 11900},      // "20"
    {1261, 1375, 2082, 3390, 5420, 16460},    // "25"
    {1765, 1921, 2910, 4734, 7548, 22844},    // "30"
    {3176, 3449, 5230, 8497, 13506, 40719},   // "50"
}};

constexpr int recargoUnSoloUso = 15;

// Sizes of the option lists, whose indexes start at 0: they stand for 1 to 10 uses, adders from +1
// to +6 and multipliers from x2 to x6.
constexpr int numeroVeces = 10;
constexpr int numeroSumadores = 6;
constexpr int numeroMultiplicadores = 5;

// Visibility of the option controls by type, in the order of ControlesMagicos:
// nivel, sumador, multiplicador, tipoObjeto, inteligente, veces, recargar, tam.
constexpr std::array<ControlesMagicos, numeroTipos> controlesPorTipo = {{
    {true, false, false, false, false, false, false, false},  // "Runa"
    {true, false, false, false, false, false, false, false},  // "Poción"
    {true, false, false, true, true, true, false, false},     // "Objeto diario"
    {true, false, false, false, true, false, true, false},    // "Varita"
    {true, false, false, false, true, false, true, false},    // "Vara"
    {true, false, false, false, true, false, true, false},    // "Bastón"
    {true, false, false, false, true, false, false, false},   // "Anillo"
    {false, true, false, false, false, false, false, true},   // "Sumador"
    {false, false, true, false, false, false, false, true},   // "Multiplicador"
    {true, false, false, false, true, false, false, false},   // "De un solo uso"
}};
// clang-format on

bool dentro(int index, int size)
{
    // Also turns down -1, the index of a list with nothing selected.
    return index >= 0 && index < size;
}

// The row is read before the type is looked at, so nivel must be in range whatever the type.
// Adders and multipliers have no price by level and give 0.
int precioBase(int tipo, int nivel)
{
    const PreciosNivel &fila = preciosBase[nivel];
    switch (tipo) {
    case Runa:
        return fila.runa;
    case Pocion:
        return fila.pocion;
    case ObjetoDiario:
        return precioNivel(nivel);
    case Varita:
        return fila.varita;
    case Vara:
        return fila.vara;
    case Baston:
        return fila.baston;
    case Anillo:
        return fila.anillo;
    case UnSoloUso:
        return precioNivel(nivel) + recargoUnSoloUso;
    }
    return 0;
}

// Reads only the options that the type shows; an index out of its list gives nothing.
bool opcionesValidas(const OpcionesMagicas &o)
{
    // The type indexes the table unchecked, so the caller must have tested it. Each test passes at
    // once when the control is hidden: an adder with nivel at -1 is still valid.
    const ControlesMagicos &c = controlesPorTipo[o.tipo];
    return (!c.nivel || dentro(o.nivel, numeroNiveles)) && (!c.sumador || dentro(o.sumador, numeroSumadores))
           && (!c.multiplicador || dentro(o.multiplicador, numeroMultiplicadores))
           && (!c.tipoObjeto || dentro(o.tipoObjeto, numeroTiposObjeto)) && (!c.veces || dentro(o.veces, numeroVeces))
           && (!c.tam || dentro(o.tam, numeroTamanos));
}

QString textoHechizo(const QString &objeto, int nivel, const QString &duracion)
{
    return objeto + QStringLiteral(" con hechizo de nivel ") + textoNivel(nivel) + QStringLiteral(" (") + duracion
           + QStringLiteral(").");
}

} // namespace

QStringList tiposMagicos()
{
    return {QStringLiteral("Runa"),          QStringLiteral("Poción"),  QStringLiteral("Objeto diario"),
            QStringLiteral("Varita"),        QStringLiteral("Vara"),    QStringLiteral("Bastón"),
            QStringLiteral("Anillo"),        QStringLiteral("Sumador"), QStringLiteral("Multiplicador"),
            QStringLiteral("De un solo uso")};
}

std::optional<ObjetoMagico> calculaMagico(const OpcionesMagicas &o)
{
    // The order matters: opcionesValidas may run only once the type is known to be in range.
    if (!dentro(o.tipo, numeroTipos) || !opcionesValidas(o))
        return std::nullopt;

    const bool otroReino = o.reino != 0;
    // These are lambdas so that each runs only in the cases that need it. For an adder or a
    // multiplier nivel has not been checked, and working out base() up front could read outside
    // the table.
    const auto base = [&] { return static_cast<long double>(precioBase(o.tipo, o.nivel)); };
    const auto m = [&] { return static_cast<long double>(multiplicadorReino(o.reino, o.inteligente, o.nivel)); };
    // A checked recargar halves the base before the realm's multiplier. The division is not an
    // integer one: a Vara of level "50" goes from 8497 to 4248.5.
    const auto hechizo = [&] { return o.recargar ? base() / 2 * m() : base() * m(); };
    const auto factor = [&] { return static_cast<long double>(factorTamano(o.tam, o.reino)); };

    switch (o.tipo) {
    case Runa:
        // Runes and potions do not use multiplicadorReino: any realm but the first doubles the
        // price, so a rune of level "1" costs 4 or 8.
        return ObjetoMagico{precioBase(o.tipo, o.nivel) * (otroReino ? 2 : 1), QStringLiteral("Un solo uso.")};
    case Pocion:
        return ObjetoMagico{precioBase(o.tipo, o.nivel) * (otroReino ? 2 : 1),
                            QStringLiteral("Un solo uso. Ingestión.")};
    case ObjetoDiario:
        // veces is an index, so it counts the uses beyond the first, and each adds half the base.
        // Index 3 means four uses and 2.5 times the base, plus the amount for the kind of object,
        // all times the realm's multiplier.
        return ObjetoMagico{(importeTipoObjeto(o.tipoObjeto) + base() + o.veces * base() / 2) * m(),
                            textoObjetoDiario(o.nivel, o.veces + 1, o.inteligente)};
    case Varita:
        return ObjetoMagico{hechizo(), textoHechizo(QStringLiteral("Varita"), o.nivel, QStringLiteral("10 cargas"))};
    case Vara:
        return ObjetoMagico{hechizo(), textoHechizo(QStringLiteral("Vara"), o.nivel, QStringLiteral("30 cargas"))};
    case Baston:
        return ObjetoMagico{hechizo(), textoHechizo(QStringLiteral("Baston"), o.nivel, QStringLiteral("100 cargas"))};
    case Anillo:
        // Uses base() and not hechizo(): a ring has no recargar control, so a check left over from
        // another type must not halve its price.
        return ObjetoMagico{base() * m(), textoHechizo(QStringLiteral("Anillo"), o.nivel, QStringLiteral("constante"))};
    case Sumador:
        // The index is one less than the bonus: index 2 is the adder of +3. The size factor takes
        // the place of the level and the realm's multiplier.
        return ObjetoMagico{importeSumador(o.sumador) * factor(),
                            QStringLiteral("Sumador de +") + QString::number(o.sumador + 1) + QStringLiteral(".")};
    case Multiplicador:
        // Multipliers start at x2, hence the index plus 2.
        return ObjetoMagico{importeMultiplicador(o.multiplicador) * factor(), QStringLiteral("Multiplicador de x")
                                                                                  + QString::number(o.multiplicador + 2)
                                                                                  + QStringLiteral(".")};
    case UnSoloUso:
        // The surcharge for a single use is already in precioBase, so the realm's multiplier
        // applies to it as well.
        return ObjetoMagico{base() * m(), QStringLiteral("Objeto de un solo uso, nivel ") + textoNivel(o.nivel)
                                              + finInteligente(o.inteligente)};
    }
    // The range check above leaves no type for this line; it closes the function because the
    // switch works on a plain int.
    return std::nullopt;
}

std::optional<ControlesMagicos> controlesMagicos(int tipo)
{
    // Covers the -1 that OpcionesMagicas starts with, before the table is indexed.
    if (!dentro(tipo, numeroTipos))
        return std::nullopt;
    return controlesPorTipo[tipo];
}
