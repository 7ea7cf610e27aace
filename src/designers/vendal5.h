#pragma once

#include "disenador.h"
#include "real.h"

#include <memory>

class TForm3;
class TForm4;
namespace Ui {
class TForm5;
}

// The magic weapon designer, Form5: a catalogue weapon's magic price from its
// base price, a material, a weight class and enchantment properties.
class TForm5 : public TDisenador
{
    Q_OBJECT
public:
    TForm5(TForm3 &compra, TForm4 &venta, QWidget *parent = nullptr);
    ~TForm5() override;

    // Starts a new design of a weapon of this base price; the caller then
    // shows the window.
    void iniform5(Real precio);

private:
    void ComboBox1Change();
    void pesoClick();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox5Change();
    void Edit1Change();
    void ListBox2Click();

    std::unique_ptr<Ui::TForm5> ui;
};
