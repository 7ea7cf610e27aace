#pragma once

#include "diseno.h"
#include "real.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// The enchantment properties of the two designers: what each one shows of the
// property inputs, how it is priced and how its description line reads.

// The property inputs, the controls that share the area right of ListBox2.
// A designer has only some of them (the armour one has no Tipo, ComboBox5,
// Label9, Label10 or Label14).
namespace entrada {
enum : unsigned {
    Label5 = 1u << 0,
    Label6 = 1u << 1,
    Label7 = 1u << 2,
    Label8 = 1u << 3,
    Label9 = 1u << 4,
    Label10 = 1u << 5,
    Label13 = 1u << 6,
    Label14 = 1u << 7,
    ComboBox4 = 1u << 8,
    Edit1 = 1u << 9,
    ComboBox5 = 1u << 10,
    Reino = 1u << 11,
    Sumador = 1u << 12,
    por = 1u << 13,
    Label12 = 1u << 14,
    nivel = 1u << 15,
    Label11 = 1u << 16,
    veces = 1u << 17,
    tam = 1u << 18,
    Tipo = 1u << 19,
    inteligente = 1u << 20,
};
} // namespace entrada
inline constexpr int numeroEntradas = 21;
using Entradas = unsigned;
// objectName of the input with bit i.
QString nombreEntrada(int bit);

// What the inputs hold when a property is added.
struct ValoresPropiedad
{
    QString valor;        // Edit1, as typed
    int letra = 0;        // ComboBox4 of the weapon designer: "A" … "J"
    int nivelHechizo = 0; // the level list of spell storage
    int nivel = 0;        // nivel, the daily item's level
    int veces = 0;        // index in veces: 0 for one use … 9 for ten
    int reino = 0;        // Reino: "Esencia" first
    bool inteligente = false;
    int tipo = 0;    // Tipo; the armour designer has one kind only
    int sumador = 0; // Sumador: "+1" … "+6"
    int por = 0;     // por: "x2" … "x6"
    int tam = 0;     // tam
    Real preciobase;
};

// How a property is priced.
enum class Regla {
    Fija,          // factor
    PorValor,      // factor × |value of Edit1|
    PorLetra,      // factor × position of the letter ("A" = 1)
    PorNivel,      // price of the spell level
    PorBase,       // factor × preciobase
    Diario,        // daily item
    Sumador,       // adder amount × size factor
    Multiplicador, // multiple amount × size factor
};

// What stands between the two fixed pieces of a description line.
enum class Pieza {
    Ninguna,
    Valor,         // the text of Edit1 as typed
    Letra,         // "A" … "J"
    Nivel,         // the spell level as listed
    Sumador,       // 1 … 6
    Multiplicador, // 2 … 6
    Diario,        // the whole line of a daily item
};

struct DefPropiedad
{
    QStringView nombre; // item of ListBox2
    Regla regla;
    int factor;
    QStringView antes;
    Pieza pieza;
    QStringView despues;
};

struct FilaPropiedad
{
    const DefPropiedad *propiedad;
    Entradas entradas; // the inputs shown while it is selected
};

// One designer's properties and the amounts of its daily item, adder and
// multiplier.
struct TablaPropiedades
{
    std::span<const FilaPropiedad> filas;
    int importeTipoFijo; // the daily item's type amount; 0: by Tipo
    int tamanos;         // the items of tam
    Entradas todas;      // the inputs this designer has
};

extern const TablaPropiedades propiedadesArma;
extern const TablaPropiedades propiedadesArmadura;

QStringList nombresPropiedades(const TablaPropiedades &tabla);
// The inputs shown for a property; those of the first one when out of range.
Entradas entradasDe(const TablaPropiedades &tabla, int propiedad);
// Prices the property with the given values and writes its line.
TPropiedad creaPropiedad(const TablaPropiedades &tabla, int propiedad, const ValoresPropiedad &valores);

// The letters of the weapon's ComboBox4 and the uses of veces.
QStringList listaLetras();
QStringList listaVeces();
