/*
 * Presents the haggling dialog as the buy window, giving the base class the buying tables and
 * captions and forwarding each article and price to it.
 */
#include "vendal3.h"

#include "regateo.h"

TForm3::TForm3(QWidget *parent)
    : TDialogoRegateo({.tablas = tablasCompra,
                       .nombre = QStringLiteral("Form3"),
                       .titulo = QStringLiteral("Comprar"),
                       .tamano = QSize(594, 385),
                       .accion = QStringLiteral("Comprar"),
                       .textoAccion = QStringLiteral("&Comprar"),
                       .tipomerInicial = 1},
                      parent)
{
}

TForm3::~TForm3() = default;

void TForm3::iniform3(const QString &articulo, const QString &precio)
{
    iniform(articulo, precio);
}
