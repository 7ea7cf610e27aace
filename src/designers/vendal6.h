#pragma once

#include "disenador.h"
#include "real.h"

#include <memory>

class TForm3;
class TForm4;
namespace Ui {
class TForm6;
}

// The magic armour designer, Form6: the weapon designer's machinery for a
// suit of armour, with its own properties. A new design starts each time the
// window is shown.
class TForm6 : public TDisenador
{
    Q_OBJECT
public:
    TForm6(TForm3 &compra, TForm4 &venta, QWidget *parent = nullptr);
    ~TForm6() override;

    // Only stores the base price of the next design.
    void iniprecio(Real precio);
    // Each modal display is a new design: it starts with inicio().
    int exec() override;

private:
    void inicio();
    void ListBox2Click();

    std::unique_ptr<Ui::TForm6> ui;
};
