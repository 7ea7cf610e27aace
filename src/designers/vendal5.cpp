/*
 * Connects the weapon window to the design machinery of TDisenador, which gets the weapon's
 * property table and the window's widgets. Changes in the combo boxes and the weight buttons
 * recompute the price, while choosing a property resets its value and shows its inputs. iniform5
 * has to run before each new design is shown, as it supplies the base price.
 */
#include "vendal5.h"
#include "ui_vendal5.h"

#include "controles.h"
#include "textos.h"

#include <QButtonGroup>

TForm5::TForm5(TForm3 &compra, TForm4 &venta, QWidget *parent)
    : TDisenador({propiedadesArma, QStringLiteral("Armas mágicas"), QSize(608, 379), QStringLiteral("Arma mágica")},
                 compra, venta, parent),
      ui(std::make_unique<Ui::TForm5>())
{
    // Must come first: it creates the widgets whose pointers are passed to prepara and connect.
    ui->setupUi(this);
    prepara({ui->ComboBox1, ui->peso,        ui->ComboBox2, ui->ComboBox3, ui->multiplicador, ui->ListBox2,
             ui->Edit1,     ui->ComboBox4,   ui->ComboBox5, ui->nivel,     ui->veces,         ui->Reino,
             ui->Sumador,   ui->por,         ui->tam,       ui->Tipo,      ui->inteligente,   ui->Button2,
             ui->ListBox1,  ui->preciofinal, ui->Button3,   ui->Button4,   ui->Button1});

    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TForm5::ComboBox1Change);
    connect(m_peso, &QButtonGroup::idClicked, this, &TForm5::pesoClick);
    connect(ui->ComboBox2, &QComboBox::currentIndexChanged, this, &TForm5::ComboBox2Change);
    connect(ui->ComboBox3, &QComboBox::currentIndexChanged, this, &TForm5::ComboBox3Change);
    connect(ui->ComboBox4, &QComboBox::currentIndexChanged, this, &TForm5::ComboBox4Change);
    connect(ui->ComboBox5, &QComboBox::currentIndexChanged, this, &TForm5::ComboBox5Change);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TForm5::Edit1Change);
    // A click, also on the property already selected, and a move with the keys.
    connect(ui->ListBox2, &QListWidget::itemClicked, this, &TForm5::ListBox2Click);
    // A click on another row emits both signals, so the slot can run twice; it sets the same state
    // each time.
    connect(ui->ListBox2, &QListWidget::currentRowChanged, this, &TForm5::ListBox2Click);
}

// Defined here, where Ui::TForm5 is complete, because unique_ptr needs the full type to delete it.
TForm5::~TForm5() = default;

void TForm5::iniform5(Real precio)
{
    for (QComboBox *lista : {ui->ComboBox4, ui->ComboBox5})
        eligeSinAviso(*lista, 0);
    nuevoDiseno();
    m_diseno.preciobase = precio;
    // Comes last, so that the price is worked out from the new design and its own base price.
    actualizaprecio();
}

void TForm5::ComboBox1Change()
{
    actualizaprecio();
}

void TForm5::pesoClick()
{
    actualizaprecio();
}

void TForm5::ComboBox2Change()
{
    actualizaprecio();
}

void TForm5::ComboBox3Change()
{
    actualizaprecio();
}

void TForm5::ComboBox4Change()
{
    actualizaprecio();
}

void TForm5::ComboBox5Change()
{
    actualizaprecio();
}

// The value of a weapon property is a whole number or nothing.
void TForm5::Edit1Change()
{
    // An empty text is let through so that the user can clear the field and type again. Setting
    // "1" emits textChanged and enters this slot once more, but "1" is a whole number, so it stops
    // there.
    const QString texto = ui->Edit1->text();
    if (!texto.isEmpty() && !esEntero(texto))
        ui->Edit1->setText(QStringLiteral("1"));
}

// Going back to "1" keeps a value typed for one property from being carried over to the next.
void TForm5::ListBox2Click()
{
    ui->Edit1->setText(QStringLiteral("1"));
    muestraEntradas();
}
