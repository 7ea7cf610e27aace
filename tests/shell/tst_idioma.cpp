// Qt's own windows speak Spanish, as the program opens them: the price sheet's
// print preview with its tool tips, the print dialog that its print button
// opens, with its options, its printer's properties, the file chooser of the
// PDF and the question before a file is replaced, and the program's message
// boxes. None shows any of Qt's usual English texts.
#include "../hoja/muestra.h"
#include "manejo.h"
#include "ventanas.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Qt's texts as they read untranslated, without their '&', colons and dots.
const QStringList inglesas = {
    // Buttons of message boxes and dialogs.
    QStringLiteral("OK"),
    QStringLiteral("Cancel"),
    QStringLiteral("Close"),
    QStringLiteral("Yes"),
    QStringLiteral("Apply"),
    QStringLiteral("Save"),
    QStringLiteral("Open"),
    QStringLiteral("Help"),
    QStringLiteral("Reset"),
    QStringLiteral("Discard"),
    QStringLiteral("Abort"),
    QStringLiteral("Retry"),
    QStringLiteral("Ignore"),
    QStringLiteral("Yes to All"),
    QStringLiteral("No to All"),
    QStringLiteral("Restore Defaults"),
    // The print dialog.
    QStringLiteral("Print"),
    QStringLiteral("Printer"),
    QStringLiteral("Print to File (PDF)"),
    QStringLiteral("Print To File"),
    QStringLiteral("Options >>"),
    QStringLiteral("Options <<"),
    QStringLiteral("Options"),
    QStringLiteral("Properties"),
    QStringLiteral("Name"),
    QStringLiteral("Location"),
    QStringLiteral("Type"),
    QStringLiteral("Output file"),
    QStringLiteral("Local file"),
    QStringLiteral("Write PDF file"),
    QStringLiteral("Preview"),
    QStringLiteral("Copies"),
    QStringLiteral("Collate"),
    QStringLiteral("Reverse"),
    QStringLiteral("Print range"),
    QStringLiteral("Print all"),
    QStringLiteral("Pages from"),
    QStringLiteral("Pages"),
    QStringLiteral("Current Page"),
    QStringLiteral("Selection"),
    QStringLiteral("Page Set"),
    QStringLiteral("All Pages"),
    QStringLiteral("Odd Pages"),
    QStringLiteral("Even Pages"),
    QStringLiteral("Output Settings"),
    QStringLiteral("Color Mode"),
    QStringLiteral("Grayscale"),
    QStringLiteral("Double Sided Printing"),
    QStringLiteral("Off"),
    QStringLiteral("Long side binding"),
    QStringLiteral("Short side binding"),
    QStringLiteral("Printer Properties"),
    QStringLiteral("Page"),
    QStringLiteral("Job Options"),
    QStringLiteral("Advanced"),
    QStringLiteral("Paper"),
    QStringLiteral("Page size"),
    QStringLiteral("Width"),
    QStringLiteral("Height"),
    QStringLiteral("Orientation"),
    QStringLiteral("Portrait"),
    QStringLiteral("Landscape"),
    QStringLiteral("Margins"),
    QStringLiteral("Page Layout"),
    QStringLiteral("Page order"),
    QStringLiteral("Pages per sheet"),
    QStringLiteral("Custom"),
    QStringLiteral("Millimeters (mm)"),
    QStringLiteral("Letter / ANSI A"),
    // The print preview.
    QStringLiteral("Print Preview"),
    QStringLiteral("Next page"),
    QStringLiteral("Previous page"),
    QStringLiteral("First page"),
    QStringLiteral("Last page"),
    QStringLiteral("Fit width"),
    QStringLiteral("Fit page"),
    QStringLiteral("Zoom in"),
    QStringLiteral("Zoom out"),
    QStringLiteral("Show single page"),
    QStringLiteral("Show facing pages"),
    QStringLiteral("Show overview of all pages"),
    QStringLiteral("Page setup"),
    // The file chooser.
    QStringLiteral("Look in"),
    QStringLiteral("File name"),
    QStringLiteral("Files of type"),
    QStringLiteral("Back"),
    QStringLiteral("Forward"),
    QStringLiteral("Parent Directory"),
    QStringLiteral("Create New Folder"),
    QStringLiteral("List View"),
    QStringLiteral("Detail View"),
    QStringLiteral("Size"),
    QStringLiteral("Date Modified"),
    QStringLiteral("Folder"),
    QStringLiteral("All Files (*)"),
};

// Brings a caption to the form that inglesas uses, so that one entry covers its variants:
// "&Print..." loses its '&', then its three dots one by one, and gives "Print". Blanks are trimmed
// first so that a colon or dot before them is found at the end, and again afterwards for a blank
// that stood before it, as in "Name :".
QString llano(QString texto)
{
    texto.remove(u'&');
    texto = texto.trimmed();
    while (texto.endsWith(u':') || texto.endsWith(u'.') || texto.endsWith(u'…'))
        texto.chop(1);
    return texto.trimmed();
}

// Every text a window holds for its user, shown or kept for other printers:
// its title, captions, tool tips, list items and column headings, and the
// texts and tool tips of its actions.
QStringList textos(const QWidget &ventana)
{
    QStringList lista{ventana.windowTitle()};
    const auto anade = [&lista](const QString &texto) {
        if (!texto.isEmpty())
            lista << texto;
    };
    // The search goes down through all levels and takes hidden widgets too, so pages and options
    // not shown at the moment are read as well.
    const QList<QWidget *> hijos = ventana.findChildren<QWidget *>();
    for (const QWidget *w : hijos) {
        anade(w->toolTip());
        // Without a tool tip of its own an action gives its text as one, so the same words may be
        // listed twice.
        for (const QAction *a : w->actions()) {
            anade(a->text());
            anade(a->toolTip());
        }
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            anade(b->text());
        else if (const auto *l = qobject_cast<const QLabel *>(w))
            anade(l->text());
        else if (const auto *g = qobject_cast<const QGroupBox *>(w))
            anade(g->title());
        else if (const auto *c = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                anade(c->itemText(i));
        else if (const auto *t = qobject_cast<const QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i) {
                anade(t->tabText(i));
                anade(t->tabToolTip(i));
            }
        else if (const auto *v = qobject_cast<const QAbstractItemView *>(w); v && v->model()) {
            // Rows and columns are counted from the view's root index, because a view may show
            // just a branch of its model, as the file chooser shows one folder of the file system.
            const QAbstractItemModel &modelo = *v->model();
            for (int i = 0; i < modelo.columnCount(v->rootIndex()); ++i) {
                anade(modelo.headerData(i, Qt::Horizontal).toString());
                for (int fila = 0; fila < modelo.rowCount(v->rootIndex()); ++fila)
                    anade(modelo.index(fila, i, v->rootIndex()).data().toString());
            }
        }
    }
    return lista;
}

// Finds a button by its role in the dialog's button box, so the search does not depend on the
// language of the caption that the tests then check. Gives the first with that role, or nullptr if
// there is none or it is not a QPushButton.
QPushButton *botonDe(const QWidget &dialogo, QDialogButtonBox::ButtonRole papel)
{
    for (QDialogButtonBox *caja : dialogo.findChildren<QDialogButtonBox *>()) {
        for (QAbstractButton *b : caja->buttons()) {
            if (caja->buttonRole(b) == papel)
                return qobject_cast<QPushButton *>(b);
        }
    }
    return nullptr;
}

} // namespace

// Each case calls arranca(), then opens windows inside sobreModales(), whose handler passes them
// to revisa(). That only gathers findings in m_inglesas and m_vistas; the case judges both at its
// end, so one run reports all the English texts it met and not just the first.
class TestIdioma : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void printDialogAndPreview();
    void messageBoxes();

private:
    // Notes each English text of the window, with the window's class.
    void revisa(const QWidget &ventana);
    // The print dialog with its options shown, then the windows it opens: its
    // printer's properties, the file chooser, and the question before it
    // prints over the file pdf, answered no. Then cancelled.
    void revisaImpresion(QWidget &dialogo, const QString &pdf);
    void arranca();

    // Declared before m_ventanas, so that the folder outlives the windows on destruction too.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Ventanas> m_ventanas;
    QString m_cwd;
    QStringList m_inglesas;
    QStringList m_vistas; // the windows looked at, by class
};

void TestIdioma::init()
{
    m_cwd = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_inglesas.clear();
    m_vistas.clear();
}

void TestIdioma::cleanup()
{
    // The order matters: the windows go while their folder still exists, and the current folder is
    // left before it is deleted.
    m_ventanas.reset();
    QDir::setCurrent(m_cwd);
    m_dir.reset();
}

void TestIdioma::arranca()
{
    QVERIFY(muestra::escribe(m_dir->path()));
    // Ventanas is given no folder, so the sample's has to be the current one before it is built.
    QDir::setCurrent(m_dir->path());
    m_ventanas = std::make_unique<Ventanas>();
    QVERIFY(activa(m_ventanas->form2));
}

void TestIdioma::revisa(const QWidget &ventana)
{
    // The class is asked of the object at run time, which also names classes private to Qt, such
    // as QPrintPropertiesDialog.
    const QString clase = QString::fromLatin1(ventana.metaObject()->className());
    m_vistas << clase;
    for (const QString &texto : textos(ventana)) {
        // The whole caption must equal an entry, whatever its case: "&Cancel" in the print dialog
        // is noted as "QPrintDialog: &Cancel", while a Spanish sentence with an English word in it
        // is not.
        if (inglesas.contains(llano(texto), Qt::CaseInsensitive))
            m_inglesas << clase + QStringLiteral(": ") + texto;
    }
}

// Runs while the dialog is modal, as the handler of an outer sobreModales(). Each call in here
// therefore takes this dialog as the window underneath and is handed only what opens over it. The
// order of the steps decides the order of the classes in m_vistas, which the case compares.
void TestIdioma::revisaImpresion(QWidget &dialogo, const QString &pdf)
{
    QVERIFY(qobject_cast<QPrintDialog *>(&dialogo));
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Imprimir"));
    // The options button is the one with the reset role. Its caption is no help in finding it, as
    // it changes when clicked.
    QPushButton *opciones = botonDe(dialogo, QDialogButtonBox::ResetRole);
    QVERIFY(opciones);
    QTest::mouseClick(opciones, Qt::LeftButton);
    QCOMPARE(opciones->text(), QStringLiteral("&Opciones <<"));
    QCOMPARE(botonDe(dialogo, QDialogButtonBox::AcceptRole)->text(), QStringLiteral("Im&primir"));
    QCOMPARE(botonDe(dialogo, QDialogButtonBox::RejectRole)->text(), QStringLiteral("Cancelar"));
    revisa(dialogo);
    // The handler only reads the window; sobreModales() closes it afterwards.
    QCOMPARE(sobreModales([&] { pulsa(dialogo, QStringLiteral("properties")); },
                          [&](QWidget &propiedades) { revisa(propiedades); }),
             1);
    QLineEdit &fichero = control<QLineEdit>(dialogo, QStringLiteral("filename"));
    // A name in the folder of pdf, so that the chooser opens there; the rows counted below are
    // that folder's.
    fichero.setText(QFileInfo(pdf).dir().filePath(QStringLiteral("otra.pdf")));
    QCOMPARE(sobreModales([&] { pulsa(dialogo, QStringLiteral("fileBrowser")); },
                          [&](QWidget &ficheros) {
                              QVERIFY(qobject_cast<QFileDialog *>(&ficheros));
                              // The detail view is the one with column headings and a type for
                              // each file, which revisa() is to read.
                              pulsa(ficheros, QStringLiteral("detailModeButton"));
                              const auto &lista = control<QAbstractItemView>(ficheros, QStringLiteral("treeView"));
                              // The folder's files and folders, listed with their types.
                              const qsizetype listadas =
                                  QFileInfo(pdf).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
                              // The chooser's model fills in the background, and reading it too
                              // early would miss texts. The wait runs the event loop, but the
                              // surrounding sobreModales() hands over no other window meanwhile.
                              QTRY_COMPARE(lista.model()->rowCount(lista.rootIndex()), listadas);
                              revisa(ficheros);
                          }),
             1);
    // This file exists, so accepting the dialog now brings up the question about replacing it.
    fichero.setText(pdf);
    QCOMPARE(sobreModales([&] { QTest::mouseClick(botonDe(dialogo, QDialogButtonBox::AcceptRole), Qt::LeftButton); },
                          [&](QWidget &pregunta) {
                              auto *caja = qobject_cast<QMessageBox *>(&pregunta);
                              QVERIFY(caja);
                              revisa(pregunta);
                              QCOMPARE(caja->button(QMessageBox::Yes)->text(), QStringLiteral("&Sí"));
                              QTest::mouseClick(caja->button(QMessageBox::No), Qt::LeftButton);
                          }),
             1);
    // Refusing leads back to the print dialog instead of closing it, so it still has to be
    // cancelled.
    QVERIFY(dialogo.isVisible());
    QTest::mouseClick(botonDe(dialogo, QDialogButtonBox::RejectRole), Qt::LeftButton);
}

void TestIdioma::printDialogAndPreview()
{
    arranca();
    // A file the PDF would replace, in a folder the file chooser lists.
    const QString pdf = m_dir->filePath(QStringLiteral("hoja.pdf"));
    QFile existente(pdf);
    // Opened and closed at once, the file exists with a size of 0; anything printed over it would
    // make it larger, which the last check would show.
    QVERIFY(existente.open(QIODevice::WriteOnly));
    existente.close();
    // A subfolder gives the chooser a row of the type "Folder", one of the words looked for.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("partidas")));

    Tform2 &form2 = m_ventanas->form2;
    // The price sheet's dialog, then its preview once the dialog is closed.
    const int ventanas =
        sobreModales([&] { QTest::keyClick(&form2, Qt::Key_P, Qt::ControlModifier); },
                     [&](QWidget &w) {
                         if (w.objectName() == QStringLiteral("hojaPrecios")) {
                             pulsa(w, QStringLiteral("vistaPrevia"));
                             return;
                         }
                         QVERIFY(qobject_cast<QPrintPreviewDialog *>(&w));
                         // Read before the print dialog opens, which puts the preview first in
                         // m_vistas.
                         revisa(w);
                         QAction *imprimir = nullptr;
                         for (QAction *a : w.findChildren<QAction *>()) {
                             // Looks for the text in the language in use. Were the translation
                             // missing, translate() would give back "Print" and the action would
                             // still be found, but its tool tip, compared next, would not be
                             // "Imprimir".
                             if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
                                 imprimir = a;
                         }
                         QVERIFY(imprimir);
                         QCOMPARE(imprimir->toolTip(), QStringLiteral("Imprimir"));
                         QCOMPARE(sobreModales([&] { imprimir->trigger(); },
                                               [&](QWidget &dialogo) { revisaImpresion(dialogo, pdf); }),
                                  1);
                     });
    QCOMPARE(ventanas, 2);
    // An empty m_inglesas would also come from windows that did not open; the classes, in the
    // order they were read, prove that each was looked at.
    QCOMPARE(m_vistas, (QStringList{QStringLiteral("QPrintPreviewDialog"), QStringLiteral("QPrintDialog"),
                                    QStringLiteral("QPrintPropertiesDialog"), QStringLiteral("QFileDialog"),
                                    QStringLiteral("QMessageBox")}));
    QVERIFY2(m_inglesas.isEmpty(), qPrintable(m_inglesas.join(u'\n')));
    // Nothing was printed over the file.
    QCOMPARE(QFileInfo(pdf).size(), 0);
}

void TestIdioma::messageBoxes()
{
    arranca();
    Tform2 &form2 = m_ventanas->form2;
    // A file that goes missing gives the error box at the next reload.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("cosas.eng"))));
    for (const char *accion : {"accionAcercaDe", "accionRecargar"}) {
        const int cajas = sobreModales([&] { form2.findChild<QAction *>(QLatin1String(accion))->trigger(); },
                                       [&](QWidget &caja) {
                                           revisa(caja);
                                           const QList<QAbstractButton *> botones =
                                               static_cast<QMessageBox &>(caja).buttons();
                                           QCOMPARE(botones.size(), 1);
                                           QCOMPARE(botones[0]->text(), QStringLiteral("Aceptar"));
                                       });
        // A count of 0 means that no box came or that it did not close; the message names the
        // action.
        QVERIFY2(cajas == 1, accion);
    }
    QCOMPARE(m_vistas, (QStringList{QStringLiteral("QMessageBox"), QStringLiteral("QMessageBox")}));
    QVERIFY2(m_inglesas.isEmpty(), qPrintable(m_inglesas.join(u'\n')));
}

QTEST_MAIN(TestIdioma)
#include "tst_idioma.moc"
