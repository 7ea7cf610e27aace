#pragma once

#include "real.h"

#include <QString>
#include <QStringList>

#include <vector>

// The design engine shared by the magic weapon and the magic armour designer.
// A design is a base price and a list of added properties; the windows gather
// the material and weight choices from their controls, and actualizaprecio()
// turns all of it into the multiplier, the description lines and the final
// price that they show. The two designers differ only in their property
// tables (propiedades.h) and their controls.

// Materials of ComboBox1, shown as they stand (leading blanks included), and
// the index that every new design starts from (" +0 Hierro").
QStringList listaMateriales();
inline constexpr int materialInicial = 4;
// Items of ComboBox3 ("Aumentar Peso") and ComboBox2 ("Disminuir peso").
QStringList listaAumentosPeso();
QStringList listaDisminucionesPeso();

// The items of peso.
enum Peso { PesoNormal, AumentarPeso, DisminuirPeso };

// The longest description a property keeps, in characters.
inline constexpr int largoTextoPropiedad = 80;

// One added property: its description line and its own price.
struct TPropiedad
{
    TPropiedad() = default;
    // The text is cut to its first largoTextoPropiedad characters.
    TPropiedad(const QString &textoDado, Real precioDado);

    QString texto;
    Real precio;
};

// What the material, weight and percentage lists have selected.
struct EleccionMaterial
{
    int material = materialInicial; // ComboBox1
    int peso = PesoNormal;          // peso
    int aumento = 0;                // ComboBox3
    int disminucion = 0;            // ComboBox2
};

// What a recomputation shows.
struct ResultadoDiseno
{
    bool muestraAumento = false;     // ComboBox3 visible
    bool muestraDisminucion = false; // ComboBox2 visible
    QString multiplicador;           // "x 25.00"
    QStringList lineas;              // ListBox1
    QString preciofinal;             // "4100.0000 mo"
};

// One design: the base price handed in by the caller and the properties added
// since, dearest first.
class TDiseno
{
public:
    Real preciobase;

    const std::vector<TPropiedad> &listapropiedades() const { return m_listapropiedades; }
    // Inserts before the first entry of lower price, so that equal prices
    // keep the order in which they were added.
    void anade(const TPropiedad &propiedad);
    void vacia();

    // The multiplier is the material factor plus the weight surcharge; the
    // total is preciobase times the multiplier plus each property's price
    // times its rank in the list (the dearest once, the next twice, …).
    ResultadoDiseno actualizaprecio(const EleccionMaterial &eleccion) const;

private:
    std::vector<TPropiedad> m_listapropiedades;
};
