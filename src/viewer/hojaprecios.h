#pragma once

#include "hoja.h"
#include "impresa.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QLocale;
class QCheckBox;
class QPushButton;
class QWidget;

// The small dialog that "&Hoja de precios…" opens: the place, the families
// and the paper of the sheet. It hands its choice back through its methods;
// the caller then shows the sheet in a print preview.
class HojaPrecios : public QDialog
{
    Q_OBJECT
public:
    // lugar: the place preselected; the families start all checked; the
    // paper is Letter where the locale measures in inches, else A4.
    explicit HojaPrecios(Lugar lugar, QWidget *parent = nullptr);
    ~HojaPrecios() override;

    QList<Lugar> lugares() const;
    QList<Familia> familias() const;
    Papel papel() const;

private:
    void actualiza();

    QButtonGroup *m_lugar = nullptr;
    QButtonGroup *m_papel = nullptr;
    QList<QCheckBox *> m_familias; // in tab order
    QPushButton *m_vista = nullptr;
};

// The paper of the locale: Letter where it measures in inches (the United
// States), else A4.
Papel papelDelLugar(const QLocale &locale);

// Shows the sheet in a modal print preview, from which it can be printed or
// saved as PDF; it writes only the file that the user chooses there.
void vistaPrevia(const Hoja &hoja, Papel papel, QWidget *parent);
