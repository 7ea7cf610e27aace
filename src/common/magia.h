#pragma once

#include "real.h"

#include <QString>
#include <QStringList>

// Tables that the magic item calculator and both equipment designers share.

// The 23 levels offered by every level list: "1" to "20", "25", "30", "50".
inline constexpr int numeroNiveles = 23;
QStringList listaNiveles();
QString textoNivel(int levelIndex);

// Price of a spell level (index into listaNiveles()): 15 for "1" … 10584 for "50".
// It prices the daily item and spell storage.
int precioNivel(int levelIndex);

// What intelligence adds to a daily item's multiplier, by level index.
int sumandoInteligencia(int levelIndex);

// Multiplier of a daily item: 2 for any realm but the first ("Esencia"), plus the
// intelligence addend when the item is intelligent; 1 when that leaves it at 0.
int multiplicadorReino(int realmIndex, bool intelligent, int levelIndex);

// Amount of a daily item's kind, by item index: "A 2 manos" 20, "A 1 mano" 50,
// "Suspendidos" 200, "Fijos" 300.
inline constexpr int numeroTiposObjeto = 4;
int importeTipoObjeto(int index);

// Size factor of an adder or a multiple, by the "Tamaño" item from the largest
// (1, 2, 3, then 5 for the smallest), plus 2 for any realm but the first.
inline constexpr int numeroTamanos = 4;
int factorTamano(int sizeIndex, int realmIndex);

// Amount of an adder "+1" … "+6" and of a multiple "x2" … "x6", by item index.
int importeSumador(int index);
int importeMultiplicador(int index);

// "Objeto diario, nivel 3, 2 veces al dia." / "…, 1 vez al dia, es inteligente."
QString textoObjetoDiario(int levelIndex, int uses, bool intelligent);
// ", es inteligente." or "."
QString finInteligente(bool intelligent);
