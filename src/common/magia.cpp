/*
 * Turns list indexes into the prices, amounts, factors and Spanish phrases of magic items. Table
 * lookups go through at(), so an index of -1 or past the end yields 0 instead of a read out of
 * bounds. The functions keep no changing state and can be called in any order.
 */
#include "magia.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<int, numeroNiveles> nivelesNumericos = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 25, 30, 50};

// Runs parallel to nivelesNumericos: index 20 is level 25 and costs 4200. An entry left out would
// not fail to compile but leave a 0 at the end.
constexpr std::array<int, numeroNiveles> preciosNivel = {
    15,   50,   100,  150,  200,  300,  400,  500,  600,  750,  900,  1050,
    1200, 1350, 1500, 1800, 2100, 2400, 2700, 3000, 4200, 5880, 10584};
// clang-format on

constexpr std::array<int, numeroTiposObjeto> tiposObjeto = {20, 50, 200, 300};
constexpr std::array<int, numeroTamanos> tamanos = {1, 2, 3, 5};
constexpr std::array<int, 6> sumadores = {50, 100, 200, 400, 800, 2000};
constexpr std::array<int, 5> multiplicadores = {200, 400, 800, 2000, 5000};

template <typename Table>
int at(const Table &table, int index)
{
    return index >= 0 && index < int(table.size()) ? table[index] : 0;
}

} // namespace

QStringList listaNiveles()
{
    QStringList levels;
    for (int level : nivelesNumericos)
        levels << QString::number(level);
    return levels;
}

QString textoNivel(int levelIndex)
{
    return QString::number(at(nivelesNumericos, levelIndex));
}

int precioNivel(int levelIndex)
{
    return at(preciosNivel, levelIndex);
}

int sumandoInteligencia(int levelIndex)
{
    // The bounds are indexes, not levels: level 5 is index 4 and adds 20, level 6 is index 5 and
    // adds 50. A negative index counts as the first level.
    if (levelIndex <= 0)
        return 2;
    if (levelIndex == 1)
        return 5;
    if (levelIndex <= 4)
        return 20;
    if (levelIndex <= 9)
        return 50;
    return 200;
}

int multiplicadorReino(int realmIndex, bool intelligent, int levelIndex)
{
    int m = realmIndex != 0 ? 2 : 0;
    if (intelligent)
        m += sumandoInteligencia(levelIndex);
    // The parts are added, not multiplied: realm 1 with intelligence at index 2 gives 2 + 20 = 22.
    return m == 0 ? 1 : m;
}

int importeTipoObjeto(int index)
{
    return at(tiposObjeto, index);
}

int factorTamano(int sizeIndex, int realmIndex)
{
    return at(tamanos, sizeIndex) + (realmIndex != 0 ? 2 : 0);
}

int importeSumador(int index)
{
    return at(sumadores, index);
}

int importeMultiplicador(int index)
{
    return at(multiplicadores, index);
}

QString finInteligente(bool intelligent)
{
    return intelligent ? QStringLiteral(", es inteligente.") : QStringLiteral(".");
}

QString textoObjetoDiario(int levelIndex, int uses, bool intelligent)
{
    return QStringLiteral("Objeto diario, nivel ") + textoNivel(levelIndex) + QStringLiteral(", ")
           + QString::number(uses) + (uses == 1 ? QStringLiteral(" vez al dia") : QStringLiteral(" veces al dia"))
           + finInteligente(intelligent);
}
