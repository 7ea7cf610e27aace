/*
 * Turns an enchantment chosen in a designer into a description line and a price. Each property is
 * a row of constants naming a pricing rule and a text piece, so precio and pieza can serve them
 * all with one switch each. The two designers differ only in their tables, which also say which
 * inputs each property shows. The row number links it all: the position in nombresPropiedades is
 * the index that entradasDe and creaPropiedad expect. Nothing here changes at run time, so the
 * functions can be called in any order.
 */
#include "propiedades.h"

#include "magia.h"
#include "textos.h"

#include <array>
#include <cmath>

namespace {

using namespace entrada;

// clang-format off
constexpr std::array<QStringView, numeroEntradas> nombresEntradas = {
    u"Label5",  u"Label6",    u"Label7", u"Label8",  u"Label9",  u"Label10", u"Label13",
    u"Label14", u"ComboBox4", u"Edit1",  u"ComboBox5", u"Reino", u"Sumador", u"por",
    u"Label12", u"nivel",     u"Label11", u"veces",  u"tam",     u"Tipo",    u"inteligente",
};

// Each property once; the two designers list the ones they offer.
constexpr DefPropiedad criticoAdicional{u"Crítico adicional", Regla::PorLetra, 100,
                                        u"Crítico extra máxima severidad ", Pieza::Letra, u"."};
// With "C" chosen, index 2, the price is 50 × 3 = 150 and the line ends in "máxima severidad C.".
constexpr DefPropiedad criticoMismaTirada{u"Crítico adicional con la misma tirada", Regla::PorLetra, 50,
                                          u"Crítico extra en la misma tirada, máxima severidad ",
                                          Pieza::Letra, u"."};
constexpr DefPropiedad modificadorFhe{u"Modificador a FHE", Regla::PorValor, 50,
                                      u"Bonificación al FHE de +", Pieza::Valor, u"."};
constexpr DefPropiedad reduccionPifia{u"Reducción de pifia", Regla::PorValor, 100, u"Pifia reducida en ",
                                      Pieza::Valor, u". Un 1 es siempre pifia."};
constexpr DefPropiedad reduccionPenalizacion{u"Reducción de la penalización al alcance", Regla::PorValor, 20,
                                             u"Penalización por distancia reducida en ", Pieza::Valor, u"."};
// With "10" typed the price is 5 × 10 = 50 and the line reads "Aumento de la distancia en un
// 10%.".
constexpr DefPropiedad incrementarAlcance{u"Incrementar alcance", Regla::PorValor, 5,
                                          u"Aumento de la distancia en un ", Pieza::Valor, u"%."};
// The number typed in Edit1 sets the price only: Pieza::Ninguna keeps it out of the line. "30"
// costs 2 × 30 = 60 under the same text.
constexpr DefPropiedad retornoVolando{u"Retorno volando", Regla::PorValor, 2, u"Vuelve volando (1 asalto).",
                                      Pieza::Ninguna, u""};
constexpr DefPropiedad retornoPortal{u"Retorno via portal", Regla::PorValor, 5,
                                     u"Aparece en la mano despues de ser arrojada (al final del asalto).",
                                     Pieza::Ninguna, u""};
constexpr DefPropiedad exterminadoraEspecifica{u"Exterminadora de criatura específica", Regla::PorValor, 2,
                                               u"Exterminadora de una criatura en concreto de nivel ",
                                               Pieza::Valor, u"."};
constexpr DefPropiedad exterminadoraTipo{u"Exterminadora de un tipo de criatura", Regla::PorValor, 10,
                                         u"Exterminadora un tipo de criaturas en concreto hasta nivel ",
                                         Pieza::Valor, u"."};
constexpr DefPropiedad objetoSagrado{u"Objeto sagrado", Regla::Fija, 1000, u"Objeto sagrado.", Pieza::Ninguna,
                                     u""};
// The factor stays 0 because PorNivel does not read it: the price comes from precioNivel.
constexpr DefPropiedad almacenamiento{u"Almacenamiento de hechizos", Regla::PorNivel, 0,
                                      u"Capacidad de almacenar hechizos de nivel ", Pieza::Nivel, u"."};
// Here the factor multiplies the base price of the item, not an input: with a base price of 3 the
// property costs 300.
constexpr DefPropiedad liberaUnaMano{
    u"Libera una mano", Regla::PorBase, 100,
    u"Libera una mano. Incompatible con liberar 2 manos, sumador o multiplicador.", Pieza::Ninguna, u""};
constexpr DefPropiedad liberaDosManos{
    u"Libera dos manos", Regla::PorBase, 500,
    u"Libera dos manos. Incompatible con liberar 1 mano, sumador o multiplicador.", Pieza::Ninguna, u""};
// Both fixed pieces are empty because textoObjetoDiario writes the whole line. The factor is not
// read either.
constexpr DefPropiedad objetoDiario{u"Objeto diario", Regla::Diario, 0, u"", Pieza::Diario, u""};
constexpr DefPropiedad sumador{u"Sumador", Regla::Sumador, 0, u"Sumador de +", Pieza::Sumador, u"."};
constexpr DefPropiedad multiplicador{u"Multiplicador", Regla::Multiplicador, 0, u"Multiplicador de x",
                                     Pieza::Multiplicador, u"."};
constexpr DefPropiedad alcance{u"Alcance para armas de no alcance", Regla::PorValor, 10, u"Alcance de ",
                               Pieza::Valor, u" pies."};
constexpr DefPropiedad aumentoCaracteristica{u"Aumento bonificacion caracteristicas", Regla::PorValor, 200,
                                             u"Aumenta la bonificación de una característica en +",
                                             Pieza::Valor, u"."};
constexpr DefPropiedad caracteristicaFija{u"Bonificación de caracteristica fija", Regla::PorValor, 100,
                                          u"Cambia la bonificación de una característica en +", Pieza::Valor,
                                          u"."};
constexpr DefPropiedad nivelTodasListas{
    u"Aumento nivel magia (todas las listas)", Regla::PorValor, 500,
    u"Aumenta el nivel de los hechizos (todas las listas) que puede realizar el PJ en +", Pieza::Valor, u"."};
// Shared by the next two properties, so a change of wording here reaches both.
constexpr QStringView textoNivelTipo = u"Aumenta el nivel de los hechizos (de un tipo) que puede realizar el PJ en +";
constexpr DefPropiedad nivelTipoHechizo{u"Aumento nivel magia (tipo de hechizo)", Regla::PorValor, 200,
                                        textoNivelTipo, Pieza::Valor, u"."};
constexpr DefPropiedad nivelUnaLista{u"Aumento nivel magia (una lista)", Regla::PorValor, 50, textoNivelTipo,
                                     Pieza::Valor, u"."};
constexpr DefPropiedad cambioForma{u"Cambio de forma", Regla::PorValor, 50, u"Puede cambiar entre ",
                                   Pieza::Valor, u" formas diferentes."};
constexpr DefPropiedad negacionCriticos{u"Negacion críticos", Regla::PorValor, 100, u"Niega el ", Pieza::Valor,
                                        u"% de los críticos recividos en una parte del cuerpo."};
constexpr DefPropiedad protegeComo{u"Protege como otra cosa", Regla::PorValor, 100,
                                   u"Protege como algo que pesa ", Pieza::Valor, u" libras."};

constexpr Entradas diarioArma = Label12 | nivel | Label11 | veces | Reino | Tipo | inteligente;
// Tipo is left out because the armour table carries a fixed type amount, and precio then does not
// look at v.tipo.
constexpr Entradas diarioArmadura = Label12 | nivel | Label11 | veces | Reino | inteligente;

// The order of the rows is the order of the names offered, and the row number is the property's
// index everywhere. The size must match the rows written: with a larger one, the spare rows would
// hold a null propiedad, which nombresPropiedades would dereference. A mask of 0 means that the
// property needs no input, as its price is fixed or comes from the base price.
constexpr std::array<FilaPropiedad, 24> filasArma = {{
    {&criticoAdicional, Label5 | ComboBox4},
    {&criticoMismaTirada, Label5 | ComboBox4},
    {&modificadorFhe, Label6 | Edit1},
    {&reduccionPifia, Label7 | Edit1},
    {&reduccionPenalizacion, Label7 | Edit1},
    {&incrementarAlcance, Label8 | Edit1},
    {&retornoVolando, Label9 | Edit1},
    {&retornoPortal, Label9 | Edit1},
    {&exterminadoraEspecifica, Label10 | Edit1},
    {&exterminadoraTipo, Label10 | Edit1},
    {&objetoSagrado, 0},
    {&almacenamiento, Label10 | ComboBox5},
    {&liberaUnaMano, 0},
    {&liberaDosManos, 0},
    {&objetoDiario, diarioArma},
    {&sumador, Reino | Sumador | tam},
    {&multiplicador, Reino | por | tam},
    {&alcance, Label9 | Edit1},
    {&aumentoCaracteristica, Label13 | Edit1},
    {&caracteristicaFija, Label13 | Edit1},
    {&nivelTodasListas, Label10 | Edit1},
    {&nivelTipoHechizo, Label10 | Edit1},
    {&nivelUnaLista, Label10 | Edit1},
    {&cambioForma, Label14 | Edit1},
}};

// The same definitions can sit here under other inputs. Spell storage uses ComboBox4, not
// ComboBox5, because in the armour window ComboBox4 is the list of spell levels.
constexpr std::array<FilaPropiedad, 12> filasArmadura = {{
    {&negacionCriticos, Label5 | Edit1},
    {&modificadorFhe, Label6 | Edit1},
    {&almacenamiento, Label7 | ComboBox4},
    {&objetoDiario, diarioArmadura},
    {&sumador, Reino | Sumador | tam},
    {&multiplicador, Reino | por | tam},
    {&aumentoCaracteristica, Label13 | Edit1},
    {&caracteristicaFija, Label13 | Edit1},
    {&nivelTodasListas, Label7 | Edit1},
    {&nivelTipoHechizo, Label7 | Edit1},
    {&nivelUnaLista, Label7 | Edit1},
    {&protegeComo, Label8 | Edit1},
}};
// clang-format on

// The weapon's daily item takes its type amount from Tipo ("A 2 manos",
// "A una mano"); the armour's has a fixed one.
constexpr int importeTipoArmadura = 200;
// tam: the weapon's three sizes, the armour's four ("Menos de 0,3 m").
constexpr int tamanosArma = 3;
constexpr int tamanosArmadura = 4;

// Sets bits 0 to 20, one for each input. This holds only while the bits in entrada run without
// gaps and numeroEntradas is their count.
constexpr Entradas todasArma = (1u << numeroEntradas) - 1;
constexpr Entradas todasArmadura = todasArma & ~(Tipo | ComboBox5 | Label9 | Label10 | Label14);

constexpr int numeroLetras = 10;
constexpr int numeroVeces = 10;
constexpr int primerMultiplo = 2; // "x2"

// Expects an index from 0, "A", to 9, "J"; it does no range check of its own.
QString letra(int indice)
{
    return QString(QChar(u'A' + indice));
}

// An index outside the designer's sizes counts as the first size, so a list with nothing selected
// (-1) still gets a factor. Index 3 is valid for the armour, which has four sizes, but falls back
// to 0 for the weapon, which has three.
int importeTamano(const TablaPropiedades &tabla, const ValoresPropiedad &v)
{
    return factorTamano(v.tam >= 0 && v.tam < tabla.tamanos ? v.tam : 0, v.reino);
}

// Gives the price of one property by its rule. It does no rounding; creaPropiedad converts the
// result to Real.
long double precio(const TablaPropiedades &tabla, const DefPropiedad &p, const ValoresPropiedad &v)
{
    switch (p.regla) {
    case Regla::Fija:
        return p.factor;
    case Regla::PorValor:
        // The absolute value keeps a negative number from lowering the price: -20 with a factor of
        // 50 adds 1000.
        return p.factor * std::fabs(static_cast<long double>(numero(v.valor)));
    case Regla::PorLetra:
        // The index starts at 0, so 1 is added to make "A" count once: "J", index 9, with a factor
        // of 100 costs 1000.
        return p.factor * (v.letra + 1);
    case Regla::PorNivel:
        return precioNivel(v.nivelHechizo);
    case Regla::PorBase:
        return p.factor * v.preciobase;
    case Regla::Diario: {
        // type + P + P / 2 for each use after the first
        const long double nivelPrecio = precioNivel(v.nivel);
        // The weapon's Tipo is "A 2 manos" unless "A una mano" is chosen.
        const int tipo = tabla.importeTipoFijo ? tabla.importeTipoFijo : importeTipoObjeto(v.tipo == 1 ? 1 : 0);
        // v.veces is an index, so it is already the number of uses after the first. With a type
        // amount of 200, a level price of 100 and three uses (index 2) this gives 200 + 100 + 50 ×
        // 2 = 400. The halving is done in long double, so an odd price keeps its half.
        const long double a = tipo + nivelPrecio + nivelPrecio / 2 * v.veces;
        // The realm's multiplier applies to the whole sum, the type amount included.
        return a * multiplicadorReino(v.reino, v.inteligente, v.nivel);
    }
    case Regla::Sumador:
        // The cast comes before the product, so the multiplication is done in floating point and
        // not in int.
        return static_cast<long double>(importeSumador(v.sumador)) * importeTamano(tabla, v);
    case Regla::Multiplicador:
        return static_cast<long double>(importeMultiplicador(v.por)) * importeTamano(tabla, v);
    }
    // Every rule returns above; this is reached only by a value outside the enum.
    return 0;
}

QString pieza(const DefPropiedad &p, const ValoresPropiedad &v)
{
    switch (p.pieza) {
    case Pieza::Ninguna:
        return {};
    case Pieza::Valor:
        // The text goes in exactly as typed, while precio works from the number read out of it:
        // "07" is printed as "07".
        return v.valor;
    case Pieza::Letra:
        return letra(v.letra);
    case Pieza::Nivel:
        return textoNivel(v.nivelHechizo);
    case Pieza::Sumador:
        // Index 0 is "+1", so the amount shown is the index plus one.
        return QString::number(v.sumador + 1);
    case Pieza::Multiplicador:
        // Index 0 is "x2" and index 4 is "x6".
        return QString::number(v.por + primerMultiplo);
    case Pieza::Diario:
        // The text needs the number of uses, so 1 is added to the index; precio uses the index as
        // it is because it charges only for the further uses.
        return textoObjetoDiario(v.nivel, v.veces + 1, v.inteligente);
    }
    return {};
}

} // namespace

// The rows are a span over the static array above, so copies of this table stay valid for the
// whole run. The 0 tells precio to take the type amount from v.tipo. The extern declarations in
// the header give these const objects external linkage.
const TablaPropiedades propiedadesArma{filasArma, 0, tamanosArma, todasArma};
const TablaPropiedades propiedadesArmadura{filasArmadura, importeTipoArmadura, tamanosArmadura, todasArmadura};

// Takes a bit position, not a mask: 9 gives "Edit1". The array of names must keep the order of the
// bits in entrada, or a mask would act on the wrong controls. A position out of range gives an
// empty string.
QString nombreEntrada(int bit)
{
    return bit >= 0 && bit < numeroEntradas ? nombresEntradas[bit].toString() : QString();
}

// The names come out in row order, so a row of the list can be passed on unchanged as the property
// index.
QStringList nombresPropiedades(const TablaPropiedades &tabla)
{
    QStringList nombres;
    for (const FilaPropiedad &fila : tabla.filas)
        nombres << fila.propiedad->nombre.toString();
    return nombres;
}

Entradas entradasDe(const TablaPropiedades &tabla, int propiedad)
{
    // Covers -1, which a Qt list reports when no row is current. The size is cast to int so that
    // the comparison stays signed.
    if (propiedad < 0 || propiedad >= int(tabla.filas.size()))
        propiedad = 0;
    return tabla.filas[propiedad].entradas;
}

TPropiedad creaPropiedad(const TablaPropiedades &tabla, int propiedad, const ValoresPropiedad &valores)
{
    // The same fallback as in entradasDe, so the property priced is the one whose inputs are
    // shown.
    if (propiedad < 0 || propiedad >= int(tabla.filas.size()))
        propiedad = 0;
    const DefPropiedad &p = *tabla.filas[propiedad].propiedad;
    // For "Modificador a FHE" with "10" typed, this gives "Bonificación al FHE de +10." at 50 × 10
    // = 500.
    return TPropiedad(p.antes.toString() + pieza(p, valores) + p.despues.toString(), Real(precio(tabla, p, valores)));
}

// The position of each letter is the index that v.letra holds, so the list must start at "A" and
// have no gaps.
QStringList listaLetras()
{
    QStringList letras;
    for (int i = 0; i < numeroLetras; ++i)
        letras << letra(i);
    return letras;
}

// Position 0 is "1" and position 9 is "10". precio and pieza rely on this shift of one.
QStringList listaVeces()
{
    QStringList veces;
    for (int i = 1; i <= numeroVeces; ++i)
        veces << QString::number(i);
    return veces;
}
