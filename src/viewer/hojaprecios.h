#pragma once

#include "hoja.h"
#include "impresa.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QLocale;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The small dialog that "&Hoja de precios…" opens: the place, the families,
// the paper and the subtitle of the sheet. It hands its choice back through
// its methods; the caller then shows the sheet in a print preview.
class HojaPrecios : public QDialog
{
    Q_OBJECT
public:
    // lugar: the place preselected; the families start all checked; the
    // paper is Letter where the locale measures in inches, else A4; the
    // subtitle starts empty, which stands for carpeta, the folder's name.
    HojaPrecios(Lugar lugar, const QString &carpeta, QWidget *parent = nullptr);
    ~HojaPrecios() override;

    QList<Lugar> lugares() const;
    QList<Familia> familias() const;
    Papel papel() const;
    // The line under the sheet's title: the subtitle typed, or the folder's
    // name.
    QString subtitulo() const;

private:
    void actualiza();

    QButtonGroup *m_lugar = nullptr;
    QButtonGroup *m_papel = nullptr;
    QList<QCheckBox *> m_familias; // in tab order
    QLineEdit *m_subtitulo = nullptr;
    QString m_carpeta;
    QPushButton *m_vista = nullptr;
};

// The paper of the locale: Letter where it measures in inches (the United
// States), else A4.
Papel papelDelLugar(const QLocale &locale);

// Shows the sheet in a modal print preview, from which it can be printed or
// saved as PDF; it writes only the file that the user chooses there. The
// preview takes most of the screen's height and fits the page to its width.
void vistaPrevia(const Hoja &hoja, Papel papel, QWidget *parent);
