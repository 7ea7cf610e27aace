#pragma once

#include <QWidget>

class QPlainTextEdit;
struct Catalogo;

// "Problemas del catálogo": what the loaders of the last load mended, in the
// words of the catalogue checker, then each file's summary line. It does not
// block the main window; its text can be selected and copied.
class VentanaProblemas : public QWidget
{
    Q_OBJECT
public:
    explicit VentanaProblemas(QWidget *parent = nullptr);

    void muestra(const Catalogo &catalogo);
    QString texto() const;

private:
    QPlainTextEdit *m_texto;
};
