/*
 * Connects the armour window to the design machinery of TDisenador, with the armour's property
 * table. The base price is stored first through iniprecio, and each exec then starts a new design,
 * computes its price and runs the dialog.
 */
#include "vendal6.h"
#include "ui_vendal6.h"

#include "controles.h"

#include <QButtonGroup>

TForm6::TForm6(TForm3 &compra, TForm4 &venta, QWidget *parent)
    : TDisenador(
        {propiedadesArmadura, QStringLiteral("Armaduras mágicas"), QSize(607, 377), QStringLiteral("Armadura mágica")},
        compra, venta, parent),
      ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
    // The order of the widgets is fixed by position. The two nullptr stand for the letter list and
    // Tipo, which this window lacks, and ComboBox4 takes the place that ComboBox5 has in the
    // weapon window.
    prepara({ui->ComboBox1, ui->peso,        ui->ComboBox2, ui->ComboBox3, ui->multiplicador, ui->ListBox2,
             ui->Edit1,     nullptr,         ui->ComboBox4, ui->nivel,     ui->veces,         ui->Reino,
             ui->Sumador,   ui->por,         ui->tam,       nullptr,       ui->inteligente,   ui->Button2,
             ui->ListBox1,  ui->preciofinal, ui->Button3,   ui->Button4,   ui->Button1});

    // The material, weight and percentage lists recompute at once; the
    // property inputs wait for "&Añadir propiedad".
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TForm6::actualizaprecio);
    connect(m_peso, &QButtonGroup::idClicked, this, &TForm6::actualizaprecio);
    connect(ui->ComboBox2, &QComboBox::currentIndexChanged, this, &TForm6::actualizaprecio);
    connect(ui->ComboBox3, &QComboBox::currentIndexChanged, this, &TForm6::actualizaprecio);
    // A click, also on the property already selected, and a move with the keys.
    connect(ui->ListBox2, &QListWidget::itemClicked, this, &TForm6::ListBox2Click);
    connect(ui->ListBox2, &QListWidget::currentRowChanged, this, &TForm6::ListBox2Click);
}

TForm6::~TForm6() = default;

// inicio calls nuevoDiseno after this, so the price reaches the design only if nuevoDiseno leaves
// preciobase alone.
void TForm6::iniprecio(Real precio)
{
    m_diseno.preciobase = precio;
}

int TForm6::exec()
{
    // Must precede the base exec, which returns only when the dialog closes.
    inicio();
    return TDisenador::exec();
}

void TForm6::inicio()
{
    nuevoDiseno();
    actualizaprecio();
}

void TForm6::ListBox2Click()
{
    // Both property inputs go back to their starting values before the inputs of the new property
    // are shown.
    ui->Edit1->setText(QStringLiteral("1"));
    eligeSinAviso(*ui->ComboBox4, 0);
    muestraEntradas();
}
