#pragma once

#include "real.h"

#include <QDialog>

class TForm3;
class TForm4;

class TForm6 : public QDialog
{
    Q_OBJECT
public:
    TForm6(TForm3 &compra, TForm4 &venta, QWidget *parent = nullptr);
    ~TForm6() override;

    void iniprecio(Real precio);
    // Each modal display is a new design: it starts with inicio().
    int exec() override;

private:
    void inicio();

    TForm3 &m_compra;
    TForm4 &m_venta;
};
