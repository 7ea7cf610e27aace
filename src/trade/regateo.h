#pragma once

#include "real.h"

#include <QString>

#include <array>
#include <string_view>

// The haggling shared by the buy and the sell dialog. The market is described
// by the selected items of six radio groups and a roll; the roll modifier, the
// price multiplier and the outcome follow from a set of tables, one set for
// buying and one for selling. Nothing here knows about widgets: the dialogs
// gather EstadoRegateo from their controls and show ResultadoRegateo.

inline constexpr int numeroLugares = 4;     // Lugar: Granja, Villa, Pueblo, Ciudad
inline constexpr int numeroPrecios = 5;     // Precio: Barato … Enorme
inline constexpr int numeroRarezas = 3;     // Rareza: Único, Inusual, Común
inline constexpr int numeroUtilidades = 5;  // Utilidad: Imprescindible … No sirve para nada
inline constexpr int numeroMercados = 7;    // Tipomer; the last item takes its multiplier from otro
inline constexpr int mercadoEstacional = 6; // "Producto estacional"
inline constexpr int numeroDondes = 4;      // Donde: Mercader … Calle del mercado ilegal
inline constexpr int numeroBandas = 26;

// An outcome table: one row per band of the roll, one column per item of
// Donde. Each cell is three characters: three digits (a percentage of the
// price), a blank, a letter and a blank (a message) or an asterisk, a letter
// and a blank (a message that the bare roll already meets).
using TablaResultados = std::array<std::array<std::string_view, numeroDondes>, numeroBandas>;

struct TablasMercado
{
    int lugarPorPrecio[numeroLugares][numeroPrecios];
    int rareza[numeroRarezas];
    int utilidad[numeroUtilidades];
    double multiplicador[numeroMercados - 1]; // the items before "Producto estacional"
    const TablaResultados &resultados;
};

extern const TablasMercado tablasCompra;
extern const TablasMercado tablasVenta;

// The selected index of each group, the item index of otro and the texts of
// precioreal and tirada.
struct EstadoRegateo
{
    int lugar = 3;
    int precio = 3;
    int rareza = 1;
    int utilidad = 2;
    int tipomer = 1;
    int donde = 0;
    int otro = 0;
    QString precioreal;
    QString tirada;
};

struct ResultadoRegateo
{
    QString modtirada;
    QString multiplicaprecio;
    QString preciototal;
    bool otroVisible = false;
    bool tiradaValida = false; // enables the action button
};

// Everything the dialog shows, rebuilt from the state of its controls.
ResultadoRegateo actualizatotal(const TablasMercado &tablas, const EstadoRegateo &estado);

// The band (1 to 26) of a roll.
int banda(long long tirada);

// The Precio item preset for a price: Barato below 10, Normal below 100, Caro
// below 500, Muy caro below 1000, Enorme from 1000.
int clasePrecio(Real precio);

// The message of a letter of a message cell, with "SM:" in front for a
// starred cell met by the bare roll; empty for an unknown letter.
QString mensaje(char letra, bool sinModificar);
