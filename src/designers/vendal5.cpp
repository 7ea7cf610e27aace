#include "vendal5.h"

#include "aspecto.h"

TForm5::TForm5(TForm3 &compra, TForm4 &venta, QWidget *parent)
    : QDialog(parent), m_compra(compra), m_venta(venta)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Armas mágicas"));
    fijaAspecto(*this, QSize(608, 379));
}

TForm5::~TForm5() = default;

void TForm5::iniform5(Real) {}
