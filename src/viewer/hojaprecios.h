#pragma once

#include "hoja.h"
#include "impresa.h"
#include "lectura.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QComboBox;
class QLocale;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The small dialog that "&Hoja de precios…" opens: the shop, the place, the
// families, the paper and the subtitle of the sheet. It hands its choice back
// through its methods; the caller then shows the sheet in a print preview.
class HojaPrecios : public QDialog
{
    Q_OBJECT
public:
    // lugar: the place preselected; the families start all checked; the
    // paper is Letter where the locale measures in inches, else A4; the
    // subtitle starts empty, which stands for carpeta, the folder's name.
    HojaPrecios(Lugar lugar, const QString &carpeta, QWidget *parent = nullptr);
    ~HojaPrecios() override;

    // The shops the sheet may be of, listed in the "Tienda" choice after
    // "Ninguna", and the one chosen (an index into tiendas; -1: none). With a
    // shop chosen the place is the shop's, and cannot be changed.
    void ponTiendas(const QList<Tienda> &tiendas, int elegida = -1);
    // The shop chosen, an index into the list given; -1 for none.
    int tienda() const;

    QList<Lugar> lugares() const;
    QList<Familia> familias() const;
    Papel papel() const;
    // The line under the sheet's title: the subtitle typed, or the shop's
    // place ("En el pueblo"), or the folder's name.
    QString subtitulo() const;

private:
    void actualiza();
    void cambiaTienda();

    QButtonGroup *m_lugar = nullptr;
    QButtonGroup *m_papel = nullptr;
    QList<QCheckBox *> m_familias; // in tab order
    QLineEdit *m_subtitulo = nullptr;
    QString m_carpeta;
    QPushButton *m_vista = nullptr;
    QComboBox *m_tienda = nullptr;
    QList<Lugar> m_lugares; // of the shops, in the choice's order
    int m_lugarPropio = 0;  // the place chosen before a shop took its own
};

// The sheet the dialog asks for: of the shop chosen among tiendas (the list
// given to ponTiendas), its stock for number numero, or of the catalogue.
// fuentes: every family loaded (a shop's stock is drawn from all of them).
Hoja hojaElegida(const HojaPrecios &dialogo, const QList<FuenteHoja> &fuentes, const QList<Tienda> &tiendas,
                 quint32 numero);

// The paper of the locale: Letter where it measures in inches (the United
// States), else A4.
Papel papelDelLugar(const QLocale &locale);

// Shows the sheet in a modal print preview, from which it can be printed or
// saved as PDF; it writes only the file that the user chooses there. The
// preview takes most of the screen's height and fits the page to its width.
void vistaPrevia(const Hoja &hoja, Papel papel, QWidget *parent);
