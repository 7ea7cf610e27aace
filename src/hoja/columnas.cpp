/*
 * Holds the headings of each family's list and tells whether its lines are cut at fixed characters
 * or at '|' fields.
 */
#include "columnas.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<EncabezadoColumna, 4> accesorios = {{
    {u"Name", 0}, {u"Time", 19}, {u"Weight", 25}, {u"Description", 44},
}};
// The starts must increase, and those after the first must be at least 1, because porPosicion
// reads the character before each cut.
constexpr std::array<EncabezadoColumna, 7> transportes = {{
    {u"Name", 0}, {u"Ft/rnd", 25}, {u"Mi/hr", 33}, {u"MM", 42}, {u"Ht/Weight", 46}, {u"Capacity", 55}, {u"OB", 63},
}};
// Without a start, columna stays -1: these lines are split at '|', so only the order counts.
constexpr std::array<EncabezadoColumna, 6> armaduras = {{
    {u"Name"}, {u"AT"}, {u"Time"}, {u"Weight"}, {u" Str"}, {u"BF"},
}};
constexpr std::array<EncabezadoColumna, 6> armas = {{
    {u"Name"}, {u"Time"}, {u"Weight"}, {u" Str"}, {u" Bf"}, {u"Fumble"},
}};
constexpr std::array<EncabezadoColumna, 5> plantas = {{
    {u"Name"}, {u"Codes"}, {u"Forma"}, {u"Prep."}, {u" AF"},
}};
// clang-format on

} // namespace

// The span views static arrays, so callers may keep it.
std::span<const EncabezadoColumna> encabezadosFamilia(Familia familia)
{
    switch (familia) {
    case Familia::accesorios:
        return accesorios;
    case Familia::transportes:
        return transportes;
    case Familia::armaduras:
        return armaduras;
    case Familia::armas:
        return armas;
    case Familia::plantas:
        return plantas;
    }
    return {};
}

bool columnasPorPosicion(Familia familia)
{
    return familia == Familia::accesorios || familia == Familia::transportes;
}
