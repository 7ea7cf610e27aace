/*
 * Works out a haggle from table lookups. The place, price class, rarity and usefulness add up to a
 * modifier, and banda() turns a roll into a row of the outcome table, whose column is the kind of
 * seller. The bare roll is looked up first and then the modified one; the cell found yields either
 * a message or a percentage of the price. Buying and selling share this code and differ only in
 * the TablasMercado passed in.
 */
#include "regateo.h"

#include "textos.h"

namespace {

// clang-format off
constexpr TablaResultados tablacompra = {{
    // Mercader  Calle mercado  Mercader ilegal  Calle del mercado ilegal
    {"*s ", "*a ", " t ", " a "}, //  1: -51 or less
    {"*0 ", " a ", "*s ", " a "}, //  2: -50 to 5
    {"*u ", "*t ", "*s ", "*a "}, //  3: 6 to 10
    {" u ", "*s ", " s ", "*t "}, //  4: 11 to 15
    {" u ", "*u ", " s ", "*t "}, //  5: 16 to 20
    {"300", " u ", "*0 ", "*s "}, //  6: 21 to 25
    {"200", " u ", "*i ", " s "}, //  7: 26 to 30
    {"175", " u ", "*u ", " s "}, //  8: 31 to 35
    {"150", " u ", " u ", "*0 "}, //  9: 36 to 40
    {"140", "200", " u ", "*i "}, // 10: 41 to 45
    {"130", "175", " u ", "*u "}, // 11: 46 to 50
    {"130", "150", " u ", " u "}, // 12: 51 to 55
    {"120", "120", " u ", " u "}, // 13: 56 to 60
    {"120", "110", " u ", " u "}, // 14: 61 to 65
    {"110", "110", " u ", "400"}, // 15: 66 to 70
    {"110", "100", " u ", "300"}, // 16: 71 to 75
    {"110", "100", " u ", "200"}, // 17: 76 to 80
    {"105", "095", " u ", "175"}, // 18: 81 to 85
    {"105", "095", " u ", "150"}, // 19: 86 to 90
    {"105", "090", "400", "125"}, // 20: 91 to 95
    {"100", "090", "300", "110"}, // 21: 96 to 120
    {"100", "080", "200", "105"}, // 22: 121 to 140
    {"090", "070", "150", "100"}, // 23: 141 to 160
    {"080", "060", "110", "090"}, // 24: 161 to 180
    {"070", "050", "100", "080"}, // 25: 181 to 200
    {"060", "040", "090", "060"}, // 26: 201 or more
}};

// Rows stand for the same roll bands as in tablacompra. Here percentages never fall as the roll
// rises, while there they never rise, so a high roll favours the player in both.
constexpr TablaResultados tablaventa = {{
    // Mercader  Calle mercado  Mercader ilegal  Calle del mercado ilegal
    {"*s ", "*a ", " t ", " a "}, //  1
    {"*0 ", " a ", "*s ", " a "}, //  2
    {"005", " t ", "*s ", "*a "}, //  3
    {"010", " s ", " s ", "*t "}, //  4
    {"015", "*0 ", " s ", "*t "}, //  5
    {"020", " 0 ", "*0 ", "*s "}, //  6
    {"025", " 00", "*i ", " s "}, //  7
    {"025", "020", " i ", "*0 "}, //  8
    {"030", "025", " 0 ", " 0 "}, //  9
    {"030", "030", " 0 ", "*i "}, // 10
    {"035", "035", " 0 ", " i "}, // 11
    {"035", "040", " 0 ", "050"}, // 12
    {"040", "045", " 0 ", "060"}, // 13
    {"040", "050", "020", "070"}, // 14
    {"045", "055", "040", "080"}, // 15
    {"050", "060", "060", "090"}, // 16
    {"050", "065", "080", "100"}, // 17
    {"055", "070", "090", "125"}, // 18
    {"060", "075", "100", "150"}, // 19
    {"060", "080", "110", "175"}, // 20
    {"070", "090", "130", "200"}, // 21
    {"075", "100", "140", "250"}, // 22
    {"085", "125", "150", "300"}, // 23
    {"100", "150", "175", "350"}, // 24
    {"120", "200", "200", "400"}, // 25
    {"150", "250", "300", "500"}, // 26
}};
// clang-format on

struct Letra
{
    char letra;
    const char *texto;
};

// '0' is a message code here, not a digit: "*0 " is a message, while "020" is 20 percent.
constexpr Letra letras[] = {
    {'s', "Te intentan estafar."},
    {'u', "No me quedan."},
    {'a', "Robo a mano armada."},
    {'t', "Robo."},
    {'i', "Redada."},
    {'0', "No tengo."},
};

constexpr bool esDigito(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool esMensaje(std::string_view celda)
{
    // The first character alone decides, so a starred cell also counts as a message when the
    // modified roll lands on it.
    return celda[0] == ' ' || celda[0] == '*';
}

constexpr bool esLetra(char c)
{
    for (const Letra &l : letras) {
        if (l.letra == c)
            return true;
    }
    return false;
}

// Catches a slip in the tables above: every cell is a percentage of three
// digits or a message cell with a known letter.
constexpr bool celdasValidas(const TablaResultados &tabla)
{
    for (const auto &fila : tabla) {
        for (std::string_view celda : fila) {
            // The size is tested first because the checks below index the characters. It also
            // catches a missing row, whose cells would be empty views.
            if (celda.size() != 3)
                return false;
            if (esMensaje(celda) ? !esLetra(celda[1])
                                 : !(esDigito(celda[0]) && esDigito(celda[1]) && esDigito(celda[2])))
                return false;
        }
    }
    return true;
}
// A bad cell stops the build, which lets porcentaje() and mensaje() read table cells without
// checking them again.
static_assert(celdasValidas(tablacompra));
static_assert(celdasValidas(tablaventa));

// Needs a cell of three digits, so esMensaje() must be ruled out first; "095" gives 95.
int porcentaje(std::string_view celda)
{
    return (celda[0] - '0') * 100 + (celda[1] - '0') * 10 + (celda[2] - '0');
}

} // namespace

// Rows and entries follow the ids of the radio buttons, so reordering either side alone would
// change the modifiers.
const TablasMercado tablasCompra = {
    .lugarPorPrecio =
        {
            {-20, -50, -75, -100, -150}, // Granja
            {0, -10, -40, -75, -100},    // Villa
            {10, 0, -20, -50, -75},      // Pueblo
            {50, 25, 10, 0, -10},        // Ciudad
        },
    .rareza = {-75, -25, 20},
    .utilidad = {-40, -20, 0, 10, 30},
    .multiplicador = {0.5, 1, 2, 3, 4, 10},
    .resultados = tablacompra,
};

// The signs of rareza and utilidad run opposite to those for buying: what makes an article dear to
// buy helps its sale.
const TablasMercado tablasVenta = {
    .lugarPorPrecio =
        {
            {-20, -40, -60, -100, -200}, // Granja
            {-10, -25, -50, -75, -100},  // Villa
            {0, -10, -25, -75, -100},    // Pueblo
            {0, 0, -10, -25, -50},       // Ciudad
        },
    .rareza = {20, 10, -30},
    .utilidad = {30, 10, 0, -20, -40},
    .multiplicador = {0.25, 0.5, 1, 1.5, 2, 3},
    .resultados = tablaventa,
};

int banda(long long tirada)
{
    if (tirada <= -51)
        return 1;
    if (tirada <= 5)
        return 2;
    // Bands of five: 6 and 10 both give 3, 11 gives 4 and 95 gives 20. Lower rolls have returned
    // already, so the division never meets a negative number.
    if (tirada <= 95)
        return int((tirada + 4) / 5) + 1; // r / 5 rounded up, plus 1
    if (tirada <= 120)
        return 21;
    if (tirada <= 140)
        return 22;
    if (tirada <= 160)
        return 23;
    if (tirada <= 180)
        return 24;
    if (tirada <= 200)
        return 25;
    return 26;
}

// Each limit belongs to the class above it: exactly 10 gives 1 and exactly 1000 gives 4. The
// result also serves as a column of lugarPorPrecio, so it must stay within 0 to 4.
int clasePrecio(Real precio)
{
    const long double p = precio;
    if (p < 10.0L)
        return 0;
    if (p < 100.0L)
        return 1;
    if (p < 500.0L)
        return 2;
    if (p < 1000.0L)
        return 3;
    return 4;
}

QString mensaje(char letra, bool sinModificar)
{
    for (const Letra &l : letras) {
        if (l.letra == letra) {
            const QString texto = QString::fromUtf8(l.texto);
            return sinModificar ? QStringLiteral("SM:") + texto : texto;
        }
    }
    return {};
}

ResultadoRegateo actualizatotal(const TablasMercado &tablas, const EstadoRegateo &estado)
{
    ResultadoRegateo resultado;

    const int m = tablas.lugarPorPrecio[estado.lugar][estado.precio] + tablas.rareza[estado.rareza]
                  + tablas.utilidad[estado.utilidad];

    resultado.otroVisible = estado.tipomer == mercadoEstacional;
    // The seasonal item has no entry in multiplicador, so its index must not reach that array. Its
    // multiplier is the otro index plus one: index 2 gives 3.
    const Real k = resultado.otroVisible ? Real(estado.otro + 1) : Real(tablas.multiplicador[estado.tipomer]);

    resultado.multiplicaprecio = textoFijo(k, 1);
    resultado.modtirada = QString::number(m);

    // The modifier and multiplier are already filled in, so they show without a roll; the total
    // stays empty and tiradaValida false, as with a roll that is not an integer.
    if (estado.tirada.isEmpty())
        return resultado;
    const std::optional<int> r = leeEntero(estado.tirada);
    if (!r)
        return resultado;
    // Holds for messages as well as prices, since it only tells that the roll could be read.
    resultado.tiradaValida = true;

    // Bands start at 1 and rows at 0, hence the subtraction.
    const auto columna = [&](long long tirada) { return tablas.resultados[banda(tirada) - 1][estado.donde]; };

    // A starred cell strikes on the bare roll, whatever the market.
    const std::string_view sinModificar = columna(*r);
    if (sinModificar[0] == '*') {
        resultado.preciototal = mensaje(sinModificar[1], true);
        return resultado;
    }

    // Widened before adding, so a roll near the limits of int cannot overflow.
    const std::string_view celda = columna(static_cast<long long>(*r) + m);
    if (esMensaje(celda)) {
        resultado.preciototal = mensaje(celda[1], false);
        return resultado;
    }

    const long double precio = numeroDePrecio(estado.precioreal);
    // Buying with modifier -25, Mercader and multiplier 1, a roll of 80 first meets "110", which
    // has no star; the modified 55 falls in band 12, "130", so a price of 100 becomes 130.
    const Real total = precio * (porcentaje(celda) / 100.0L) * static_cast<long double>(k);
    resultado.preciototal = textoPrecio(total);
    return resultado;
}
