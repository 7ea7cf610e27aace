/*
 * Lets a folder be chosen in a tree or typed as a path. The line edit holds the one answer: a
 * choice in the tree is written into it, carpeta() reads it back cleaned, and a change of its text
 * decides whether the open button is enabled. Typing doesn't move the tree.
 */
#include "dialogocarpeta.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

DialogoCarpeta::DialogoCarpeta(const QString &inicial, QWidget *parent)
    : QDialog(parent), m_modelo(new QFileSystemModel(this)), m_arbol(new QTreeView(this)), m_ruta(new QLineEdit(this))
{
    setObjectName(QStringLiteral("abrirCarpeta"));
    setWindowTitle(QStringLiteral("Abrir carpeta del catálogo"));
    setAccessibleName(windowTitle());

    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    m_modelo->setRootPath(QDir::rootPath());
    m_arbol->setObjectName(QStringLiteral("arbol"));
    m_arbol->setAccessibleName(QStringLiteral("Carpetas"));
    m_arbol->setModel(m_modelo);
    // Column 0 is the name; the others, such as size and date, are hidden.
    for (int columna = 1; columna < m_modelo->columnCount(); ++columna)
        m_arbol->hideColumn(columna);
    m_arbol->header()->hide();
    m_ruta->setObjectName(QStringLiteral("ruta"));
    m_ruta->setText(QDir::toNativeSeparators(inicial));

    auto *botones = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    m_abrir = botones->button(QDialogButtonBox::Open);
    m_abrir->setText(QStringLiteral("&Abrir"));
    m_abrir->setObjectName(QStringLiteral("abrir"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));

    auto *campo = new QFormLayout;
    campo->addRow(QStringLiteral("&Carpeta:"), m_ruta);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_arbol);
    layout->addLayout(campo);
    layout->addWidget(botones);
    resize(520, 420);

    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ruta, &QLineEdit::textChanged, this, &DialogoCarpeta::rutaEditada);
    connect(m_arbol->selectionModel(), &QItemSelectionModel::currentChanged, this, &DialogoCarpeta::eligeDelArbol);
    // The text was set before the signal was connected, so the button's first state has to be
    // worked out here.
    rutaEditada();
    // A path the model can't find gives an invalid index; the typed text then stays as it is.
    const QModelIndex actual = m_modelo->index(inicial);
    m_arbol->setCurrentIndex(actual);
    m_arbol->scrollTo(actual);
}

QString DialogoCarpeta::carpeta() const
{
    // " /datos//tienda/ " becomes "/datos/tienda"; an empty text stays empty and so is no folder
    // for rutaEditada().
    return QDir::cleanPath(QDir::fromNativeSeparators(m_ruta->text().trimmed()));
}

void DialogoCarpeta::rutaEditada()
{
    m_abrir->setEnabled(QFileInfo(carpeta()).isDir());
}

void DialogoCarpeta::eligeDelArbol()
{
    const QString elegida = m_modelo->filePath(m_arbol->currentIndex());
    // Comparing with the cleaned path leaves the user's own spelling alone when it already names
    // this folder, for example with a final slash.
    if (!elegida.isEmpty() && elegida != carpeta())
        m_ruta->setText(QDir::toNativeSeparators(elegida));
}
