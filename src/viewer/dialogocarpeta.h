#pragma once

#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

// "Abrir carpeta del catálogo": a tree of the folders and the path of the one
// chosen, which can also be typed. QFileDialog keeps its history and last
// folder in a settings file when it closes; this program writes nothing.
class DialogoCarpeta : public QDialog
{
    Q_OBJECT
public:
    explicit DialogoCarpeta(const QString &inicial, QWidget *parent = nullptr);

    QString carpeta() const;

private:
    void rutaEditada();
    void eligeDelArbol();

    QFileSystemModel *m_modelo;
    QTreeView *m_arbol;
    QLineEdit *m_ruta;
    QPushButton *m_abrir;
};
