#include "vendal6.h"

#include "aspecto.h"

TForm6::TForm6(TForm3 &compra, TForm4 &venta, QWidget *parent)
    : QDialog(parent), m_compra(compra), m_venta(venta)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Armaduras mágicas"));
    fijaAspecto(*this, QSize(607, 377));
}

TForm6::~TForm6() = default;

void TForm6::iniprecio(Real) {}

int TForm6::exec()
{
    inicio();
    return QDialog::exec();
}

void TForm6::inicio() {}
