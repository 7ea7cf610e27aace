#pragma once

#include "real.h"

#include <QDialog>

class TForm3;
class TForm4;

class TForm5 : public QDialog
{
    Q_OBJECT
public:
    TForm5(TForm3 &compra, TForm4 &venta, QWidget *parent = nullptr);
    ~TForm5() override;

    void iniform5(Real precio);

private:
    TForm3 &m_compra;
    TForm4 &m_venta;
};
