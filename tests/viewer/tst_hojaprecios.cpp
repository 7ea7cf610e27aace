// The price sheet from the main window: Ctrl+P opens its dialog with the
// place of the tab shown, every family, the locale's paper and an empty
// subtitle, each control with a mnemonic of its own, and the dialog's
// "Vista previa…" shows the sheet in a print preview that fills most of the
// screen's height. And the headings that the sheet writes over each list are
// the window's own.
#include "../hoja/muestra.h"
#include "aspecto.h"
#include "cajalineas.h"
#include "columnas.h"
#include "hoja.h"
#include "hojaprecios.h"
#include "impresa.h"
#include "manejo.h"
#include "secciones.h"
#include "ventanas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// A PDF's pages as pdftotext lays them out, a line's blanks run together.
QList<QStringList> paginasPdf(const QString &pdf)
{
    QProcess texto;
    // The final "-" sends the text to standard output, which is read below. With -layout the
    // columns of a table row stay on one line, so that a row can be compared as one string.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A tool that does not start, overruns the minute or reports an error gives an empty list, the
    // same as a PDF without text, so callers have to check that they got pages.
    if (!texto.waitForFinished(60000) || texto.exitCode() != 0)
        return {};
    QList<QStringList> paginas;
    // pdftotext ends each page with a form feed, which makes it the page separator here.
    for (const QString &pagina : QString::fromUtf8(texto.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts)) {
        QStringList lineas;
        for (const QString &linea : pagina.split(u'\n', Qt::SkipEmptyParts))
            lineas << linea.simplified();
        // SkipEmptyParts dropped the lines of no length; a line of blanks alone becomes empty only
        // after simplified(), and goes here.
        lineas.removeAll(QString());
        // A page without text is left out, so the list's size counts pages with text, not sheets
        // of paper.
        if (!lineas.isEmpty())
            paginas << lineas;
    }
    return paginas;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function, and around each data row of
// ctrlPOpensTheDialog. The tests that need the main window start it themselves, with arranca() or
// with their own sample, and reach the dialogs through ctrlP(). headingsAreTheWindows and
// shopChoice build their widgets directly and use neither.
class TestHojaPrecios : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void headingsAreTheWindows();
    void ctrlPOpensTheDialog_data();
    void ctrlPOpensTheDialog();
    void mnemonicsOfTheDialog();
    void previewShowsTheSheet();
    void previewPagesAreThePdfs();
    void shopChoice();

private:
    // Writes the sample files into m_dir, makes it the working directory and shows the main
    // window. Call it once per test, after setting the default locale that the test wants.
    void arranca();
    // Presses Ctrl+P on the main window and runs enDialogo on each modal
    // window that shows up, which must close it.
    void ctrlP(const std::function<void(QWidget &)> &enModal);

    // The folder the window works in. Its name is also what the dialog offers as subtitle when
    // none is typed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Ventanas> m_ventanas;
    // The working directory before the test, which cleanup() goes back to.
    QString m_cwd;
};

void TestHojaPrecios::init()
{
    m_cwd = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestHojaPrecios::cleanup()
{
    // The order matters: the windows go first, while their folder still exists, and the working
    // directory is left before the folder is deleted, since some systems refuse to remove a
    // directory in use.
    m_ventanas.reset();
    QDir::setCurrent(m_cwd);
    m_dir.reset();
    // Undoes the locale that a data row or a preview test set, so that it does not leak into the
    // next test.
    QLocale::setDefault(QLocale::system());
}

void TestHojaPrecios::arranca()
{
    QVERIFY(muestra::escribe(m_dir->path()));
    QDir::setCurrent(m_dir->path());
    // Built after the change of directory, so that the windows start in the folder with the sample
    // files.
    m_ventanas = std::make_unique<Ventanas>();
    m_ventanas->form2.show();
    // Qt delivers a shortcut to the active window, so Ctrl+P would be lost if it were sent before
    // the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&m_ventanas->form2));
    // Lets whatever the window queued while starting run before the test touches it.
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

void TestHojaPrecios::ctrlP(const std::function<void(QWidget &)> &enModal)
{
    // A modal dialog run with its own event loop keeps keyClick() below from returning until it
    // closes. The timer still fires inside that loop, and from there the test can work the dialog.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // A modal window can already be the active one before it is on screen; it is left for
            // a later tick, 10 ms on.
            if (modal->isVisible())
                enModal(*modal);
        }
    });
    // Started before the key press, as nothing after that line may run until the dialog is gone.
    poll.start();
    QTest::keyClick(&m_ventanas->form2, Qt::Key_P, Qt::ControlModifier);
    // Returns once no modal window is left. The timer is still alive while it waits, so a window
    // that opens late is handled too.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestHojaPrecios::headingsAreTheWindows()
{
    Tform2 ventana;
    const QStringList armas = {QStringLiteral("lista_filo"),        QStringLiteral("lista_contundentes"),
                               QStringLiteral("lista_2manos"),      QStringLiteral("lista_proyectiles"),
                               QStringLiteral("lista_arrojadizas"), QStringLiteral("lista_asta")};
    const QList<CajaLineas *> cajas = ventana.findChildren<CajaLineas *>();
    // Fixes the number of boxes, so that a box added or lost shows up here and not as a heading
    // silently unchecked.
    QCOMPARE(cajas.size(), 30);
    for (const CajaLineas *caja : cajas) {
        const QString nombre = caja->objectName();
        // Nine names are told apart: three ListBox ones and the six in armas. Any other box counts
        // as plantas, so a new box of another family must be added here or it is compared with the
        // wrong headings.
        const Familia familia = nombre == QStringLiteral("ListBox1")   ? Familia::transportes
                                : nombre == QStringLiteral("ListBox2") ? Familia::accesorios
                                : nombre == QStringLiteral("ListBox3") ? Familia::armaduras
                                : armas.contains(nombre)               ? Familia::armas
                                                                       : Familia::plantas;
        // The labels over the box, left to right.
        QList<const QLabel *> etiquetas;
        // Direct children of the box's parent share its coordinates, so the geometries can be
        // compared as they are.
        for (const QLabel *l : caja->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const QRect g = l->geometry();
            // Above the box and overlapping it sideways. QRect::bottom() is the last row inside,
            // so a label at y 10 and 20 high has bottom 29 and still counts over a box at y 30.
            if (g.bottom() < caja->y() && g.left() < caja->geometry().right() && g.right() > caja->x())
                etiquetas.append(l);
        }
        // findChildren() gives no order by position, and the headings are compared one by one from
        // the left.
        std::sort(etiquetas.begin(), etiquetas.end(), [](const QLabel *a, const QLabel *b) { return a->x() < b->x(); });
        const std::span<const EncabezadoColumna> encabezados = encabezadosFamilia(familia);
        // Checked before the loop, which indexes both lists with the same i.
        QCOMPARE(etiquetas.size(), qsizetype(encabezados.size()));
        for (qsizetype i = 0; i < etiquetas.size(); ++i) {
            QCOMPARE(etiquetas[i]->text(), encabezados[i].texto.toString());
            // Offsets are measured from the first label, not from the box: a heading with columna
            // 12 must start 12 cell widths to its right. For the first label the offset is 0, so
            // its own columna must be 0 as well.
            if (columnasPorPosicion(familia))
                QCOMPARE(etiquetas[i]->x() - etiquetas[0]->x(), encabezados[i].columna * anchoCeldaCatalogo);
        }
    }
}

void TestHojaPrecios::ctrlPOpensTheDialog_data()
{
    QTest::addColumn<QString>("pestana");
    QTest::addColumn<QString>("radio"); // clicked on the tab before Ctrl+P
    // The number in the dialog's lugar_N buttons: 0 the farm, 1 the village, 2 the city. The
    // fourth, all three together, is never the expected start.
    QTest::addColumn<int>("lugar");
    QTest::addColumn<QLocale>("locale");
    // The number in the papel_N buttons: 0 for A4, expected in Spain, and 1 for the 612 by 792
    // point sheet, expected in the US.
    QTest::addColumn<int>("papel");
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("accessories, village")
        << QStringLiteral("Accesorios") << QStringLiteral("RadioGroup2_1") << 1 << es << 0;
    // With no radio clicked the tab keeps the place it starts with, which is the city.
    QTest::newRow("accessories as at start") << QStringLiteral("Accesorios") << QString() << 2 << es << 0;
    QTest::newRow("transports, farm, in the US")
        << QStringLiteral("Transportes") << QStringLiteral("RadioGroup1_0") << 0 << us << 1;
    QTest::newRow("armour, village") << QStringLiteral("Armaduras") << QStringLiteral("RadioGroup3_1") << 1 << es << 0;
    QTest::newRow("weapons: no place, the city") << QStringLiteral("Armas") << QString() << 2 << es << 0;
    QTest::newRow("magic items: the city") << QStringLiteral("Objetos mágicos") << QString() << 2 << us << 1;
}

void TestHojaPrecios::ctrlPOpensTheDialog()
{
    QFETCH(QString, pestana);
    QFETCH(QString, radio);
    QFETCH(int, lugar);
    QFETCH(QLocale, locale);
    QFETCH(int, papel);
    // Set before the windows exist, so that whatever reads the default locale, the choice of paper
    // included, sees this row's.
    QLocale::setDefault(locale);
    arranca();
    auto *notebook = m_ventanas->form2.findChild<QTabWidget *>(QStringLiteral("TabbedNotebook1"));
    for (int i = 0; i < notebook->count(); ++i) {
        if (notebook->tabText(i) == pestana)
            QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->tabBar()->tabRect(i).center());
    }
    // Also catches a pestana that matches no tab, for which the loop above clicks nothing.
    QCOMPARE(notebook->tabText(notebook->currentIndex()), pestana);
    if (!radio.isEmpty()) {
        auto *boton = m_ventanas->form2.findChild<QRadioButton *>(radio);
        QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(6, boton->height() / 2));
        QVERIFY(boton->isChecked());
    }

    // Filled in by the callback and compared at the end; if no dialog opened, the checks inside
    // would not run and this is what fails.
    QString visto;
    ctrlP([&](QWidget &modal) {
        visto = modal.objectName();
        for (int i = 0; i < 4; ++i) {
            auto *b = modal.findChild<QRadioButton *>(QStringLiteral("lugar_%1").arg(i));
            QVERIFY(b && b->isVisible());
            // Over the four buttons this asks for exactly one checked, the one of the row's place.
            QCOMPARE(b->isChecked(), i == lugar);
        }
        QCOMPARE(modal.findChild<QRadioButton *>(QStringLiteral("lugar_3"))->text(), QStringLiteral("&Los tres"));
        const QStringList familias = {QStringLiteral("&Accesorios"), QStringLiteral("A&rmas"),
                                      QStringLiteral("Ar&maduras"), QStringLiteral("&Hierbas"),
                                      QStringLiteral("Tra&nsportes")};
        for (int i = 0; i < familias.size(); ++i) {
            auto *marca = modal.findChild<QCheckBox *>(QStringLiteral("familias_%1").arg(i));
            QVERIFY(marca && marca->isChecked());
            QCOMPARE(marca->text(), familias[i]);
        }
        QVERIFY(modal.findChild<QRadioButton *>(QStringLiteral("papel_%1").arg(papel))->isChecked());
        // No shop: the catalogue's sheet.
        auto *tienda = modal.findChild<QComboBox *>(QStringLiteral("tiendaHoja"));
        QVERIFY(tienda && tienda->isVisible());
        QCOMPARE(tienda->currentText(), QStringLiteral("Ninguna"));
        QCOMPARE(tienda->currentIndex(), 0);
        // The subtitle starts empty: the folder's name stands for it.
        auto *subtitulo = modal.findChild<QLineEdit *>(QStringLiteral("tituloHoja"));
        QVERIFY(subtitulo && subtitulo->isVisible());
        QCOMPARE(subtitulo->text(), QString());
        QCOMPARE(subtitulo->placeholderText(), QDir(m_dir->path()).dirName());
        QTest::mouseClick(modal.findChild<QPushButton *>(QStringLiteral("cancelar")), Qt::LeftButton);
    });
    QCOMPARE(visto, QStringLiteral("hojaPrecios"));
}

// Every control of the dialog has a mnemonic of its own, and Alt with it
// works the control: each family's box toggles, "Cancelar" closes.
void TestHojaPrecios::mnemonicsOfTheDialog()
{
    arranca();
    QStringList atajos;
    bool cerrado = false;
    // Collects the text of each button and label with the control it works, checks the mnemonics
    // for gaps and repeats, and then presses them.
    ctrlP([&](QWidget &modal) {
        // The timer may call again before the dialog is gone; the filled list shows that the
        // checks have had their turn.
        if (!atajos.isEmpty())
            return;
        QList<std::pair<QString, QWidget *>> controles;
        for (QAbstractButton *b : modal.findChildren<QAbstractButton *>())
            controles.append({b->text(), b});
        // A label's mnemonic moves the focus to its buddy, so the buddy is the control to pair
        // with the text.
        for (QLabel *l : modal.findChildren<QLabel *>())
            controles.append({l->text(), l->buddy()});
        for (const auto &[texto, control] : std::as_const(controles)) {
            // For "A&rmas" this gives "Alt+R"; a text without an ampersand gives an empty
            // sequence, which the next check refuses.
            const QString atajo = QKeySequence::mnemonic(texto).toString();
            QVERIFY2(!atajo.isEmpty(), qPrintable(texto));
            QVERIFY2(!atajos.contains(atajo), qPrintable(texto));
            atajos << atajo;
            // Null for a label without a buddy, whose mnemonic would lead nowhere.
            QVERIFY(control);
        }
        // The labels name the shop's choice and the subtitle.
        QList<QWidget *> amigos;
        for (const QLabel *l : modal.findChildren<QLabel *>())
            amigos << l->buddy();
        QCOMPARE(amigos.size(), 2);
        QVERIFY(amigos.contains(modal.findChild<QLineEdit *>(QStringLiteral("tituloHoja"))));
        QVERIFY(amigos.contains(modal.findChild<QComboBox *>(QStringLiteral("tiendaHoja"))));
        // The Alt keys below are shortcuts, which need the dialog to be active, not merely
        // visible.
        QVERIFY(QTest::qWaitForWindowActive(&modal));
        for (int i = 0; i < numeroFamilias; ++i) {
            auto *marca = modal.findChild<QCheckBox *>(QStringLiteral("familias_%1").arg(i));
            const QKeySequence atajo = QKeySequence::mnemonic(marca->text());
            QVERIFY(marca->isChecked());
            // A mnemonic clicks its control after a short animation.
            QTest::keyClick(&modal, Qt::Key(atajo[0].key()), Qt::AltModifier);
            QTRY_VERIFY2(!marca->isChecked(), qPrintable(marca->text()));
        }
        // Alt+E is the mnemonic of "Cancelar".
        QTest::keyClick(&modal, Qt::Key_E, Qt::AltModifier);
        // The result is kept for a check after ctrlP(), where it also fails if the dialog never
        // opened.
        cerrado = QTest::qWaitFor([&] { return !modal.isVisible(); }, 1000);
    });
    QVERIFY(cerrado);
    // The shop, the places, the papers, the families, the subtitle, the two buttons.
    QCOMPARE(atajos.size(), 1 + 4 + 2 + numeroFamilias + 1 + 2);
}

void TestHojaPrecios::previewShowsTheSheet()
{
    // Spain starts the dialog on A4, so the other paper found at the end can only come from the
    // click on papel_1.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    arranca();
    const QStringList antes = QDir(m_dir->path()).entryList(QDir::Files);
    // A second folder for the PDF, so that it does not appear in the listing of the window's
    // folder compared at the end.
    QTemporaryDir impresa;
    QVERIFY(impresa.isValid());
    QStringList vistos;
    int paginas = 0;
    QSizeF papel;
    ctrlP([&](QWidget &modal) {
        // Each window is worked once, by its name; a later tick that finds the same one still open
        // does nothing.
        if (vistos.contains(modal.objectName()))
            return;
        vistos << modal.objectName();
        if (modal.objectName() == QStringLiteral("hojaPrecios")) {
            auto *vista = modal.findChild<QPushButton *>(QStringLiteral("vistaPrevia"));
            // On the indicator, as a user clicks: a click right of a short
            // caption misses.
            const auto marca = [&](const QString &nombre) {
                auto *boton = modal.findChild<QAbstractButton *>(nombre);
                QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(6, boton->height() / 2));
            };
            // Without a family there is no sheet to show.
            for (int i = 0; i < numeroFamilias; ++i)
                marca(QStringLiteral("familias_%1").arg(i));
            // The boxes all start checked, so one click on each has cleared them.
            QVERIFY(!vista->isEnabled());
            marca(QStringLiteral("familias_3"));
            QVERIFY(vista->isEnabled());
            marca(QStringLiteral("papel_1"));
            // Typed a key at a time, the accented one as a keyboard gives it.
            auto *subtitulo = modal.findChild<QLineEdit *>(QStringLiteral("tituloHoja"));
            // The blanks at both ends are deliberate: the printed line is expected without them.
            for (const QChar c : QStringLiteral("  Sesión 12: feria de Villarroble "))
                QTest::sendKeyEvent(QTest::Click, subtitulo, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::mouseClick(vista, Qt::LeftButton);
            return;
        }
        // The preview: close it from here, so that it does not block.
        auto *widget = modal.findChild<QPrintPreviewWidget *>();
        QVERIFY(widget);
        // Lays the pages out now; pageCount() is read right after and would otherwise depend on
        // whether the preview had painted yet.
        widget->updatePreview();
        paginas = widget->pageCount();
        QPrinter *impresora = static_cast<QPrintPreviewDialog &>(modal).printer();
        papel = impresora->pageLayout().pageSize().size(QPageSize::Point);
        // Most of the screen's height, a page's width or the tool bar's,
        // the page fitted to it.
        const QRect area = modal.screen()->availableGeometry();
        // Nine tenths of the available height, give or take a pixel for rounding: 1080 gives 972.
        QVERIFY2(qAbs(modal.height() - area.height() * 9 / 10) <= 1, qPrintable(QString::number(modal.height())));
        const int herramientas = modal.findChild<QToolBar *>()->sizeHint().width();
        // A window 972 high needs 972 * 612 / 792 = 751 of width for a page of this paper, or the
        // tool bar's width if that is larger, but never more than the screen has.
        QVERIFY(modal.width() >= std::min(area.width(), std::max(modal.height() * 612 / 792, herramientas)));
        QVERIFY(modal.width() <= area.width());
        QCOMPARE(widget->zoomMode(), QPrintPreviewWidget::FitToWidth);
        // What it prints, into a PDF elsewhere: the subtitle under the title.
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(impresa.filePath(QStringLiteral("vista.pdf")));
        // Runs the same drawing as the preview, now into the file named above.
        widget->print();
        modal.close();
    });
    // The dialog first and then the preview, each seen once.
    QCOMPARE(vistos, (QStringList{QStringLiteral("hojaPrecios"), QStringLiteral("vistaPreviaHoja")}));
    QCOMPARE(paginas, 1);
    QCOMPARE(papel, QSizeF(612, 792));
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {impresa.filePath(QStringLiteral("vista.pdf")), QStringLiteral("-")});
    QVERIFY(texto.waitForFinished(60000));
    // trimmed() also takes off the form feed that ends the page, so the last line is the page's
    // footer.
    const QStringList lineas =
        QString::fromUtf8(texto.readAllStandardOutput()).trimmed().split(u'\n', Qt::SkipEmptyParts);
    // No place was clicked, neither on the tab nor in the dialog, so the title is that of the
    // city.
    QCOMPARE(lineas.value(0), QStringLiteral("Precios en la ciudad"));
    QCOMPARE(lineas.value(1), QStringLiteral("Sesión 12: feria de Villarroble"));
    QCOMPARE(lineas.value(2), QStringLiteral("Hierbas"));
    QCOMPARE(lineas.last().trimmed(), QStringLiteral("1 de 1"));
    // The window writes nothing of its own.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), antes);
}

// The preview's printer and ferivo-precios's PDF writer differ in their
// resolution, not in their pages: the sample catalogue's sheet at the three
// places, printed from the preview, has the PDF's pages line for line.
void TestHojaPrecios::previewPagesAreThePdfs()
{
    // Takes the place of arranca(), which would write the smaller in-memory sample; the remaining
    // steps of starting the window are repeated here.
    QVERIFY(copiaMuestra(m_dir->path(), Muestra::familias));
    QDir::setCurrent(m_dir->path());
    m_ventanas = std::make_unique<Ventanas>();
    m_ventanas->form2.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_ventanas->form2));
    QTemporaryDir impresa;
    QVERIFY(impresa.isValid());
    const QString vista = impresa.filePath(QStringLiteral("vista.pdf"));
    // Asks for the three places on A4, the same choices passed to escribePdf() below; a change to
    // one side needs the same change on the other.
    ctrlP([&](QWidget &modal) {
        if (modal.objectName() == QStringLiteral("hojaPrecios")) {
            auto *tres = modal.findChild<QRadioButton *>(QStringLiteral("lugar_3"));
            QTest::mouseClick(tres, Qt::LeftButton, {}, QPoint(6, tres->height() / 2));
            auto *a4 = modal.findChild<QRadioButton *>(QStringLiteral("papel_0"));
            QTest::mouseClick(a4, Qt::LeftButton, {}, QPoint(6, a4->height() / 2));
            QTest::mouseClick(modal.findChild<QPushButton *>(QStringLiteral("vistaPrevia")), Qt::LeftButton);
            return;
        }
        QPrinter *impresora = static_cast<QPrintPreviewDialog &>(modal).printer();
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(vista);
        modal.findChild<QPrintPreviewWidget *>()->print();
        modal.close();
    });

    // The same sheet through the PDF writer.
    std::map<Familia, ListaArticulos> listas;
    std::map<Familia, LineasCarga> lineas;
    QList<FuenteHoja> fuentes;
    // The sources keep the order of familiasEnPestanas, which decides the order they are handed to
    // hazHoja(). Elements of a std::map stay where they are when others are inserted, so the lists
    // already loaded do not move.
    for (Familia familia : familiasEnPestanas) {
        lineas[familia] = cargaFichero(familia, m_dir->filePath(nombreFichero(familia)), listas[familia]).lineas;
        fuentes.append({familia, listas[familia], lineas[familia]});
    }
    QFile pdf(impresa.filePath(QStringLiteral("escrito.pdf")));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    // The folder's name goes in as subtitle because the dialog's was left empty, and the name
    // stands for it.
    escribePdf(hazHoja(fuentes, todosLosLugares(), QDir(m_dir->path()).dirName()), Papel::a4, pdf);
    // Flushes the file before pdftotext opens it by name.
    pdf.close();

    const QList<QStringList> esperadas = paginasPdf(pdf.fileName());
    // Two failed readings would both be empty and compare equal; asking for more than three pages
    // rules that out and makes sure that page breaks are compared.
    QVERIFY(esperadas.size() > 3);
    const QList<QStringList> vistas = paginasPdf(vista);
    QCOMPARE(vistas.size(), esperadas.size());
    for (qsizetype p = 0; p < esperadas.size(); ++p)
        QCOMPARE(vistas[p], esperadas[p]);
}

// The "Tienda" choice: the shops given after "Ninguna"; a shop takes its
// place, which cannot be changed then, and its sheet; "Ninguna" gives the
// place chosen before back.
void TestHojaPrecios::shopChoice()
{
    // The literal is cut after \xed because a hex escape takes every hex digit that follows, and
    // the "a" of the name would be read as one. The byte is "í" in Latin-1. The second shop gives
    // no place on purpose.
    const QByteArray fichero = "[Herrer\xed"
                               "a]\nlugar: granja\nvende: Armas\n[Botica]\nvende: Hierbas\n";
    const QList<Tienda> tiendas = leeTiendas(fichero).tiendas;
    QCOMPARE(tiendas.size(), 2);
    // The dialog alone, without the main window: the village as place and "mercado" as the
    // subtitle that stands when none is typed. Both must come back when the shop is dropped.
    HojaPrecios dialogo(Lugar::pueblo, QStringLiteral("mercado"));
    dialogo.ponTiendas(tiendas);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    auto *tienda = dialogo.findChild<QComboBox *>(QStringLiteral("tiendaHoja"));
    auto *lugar = dialogo.findChild<QGroupBox *>(QStringLiteral("lugar"));
    auto *subtitulo = dialogo.findChild<QLineEdit *>(QStringLiteral("tituloHoja"));
    QVERIFY(tienda && lugar && subtitulo);
    QCOMPARE(tienda->count(), 3);
    QCOMPARE(tienda->itemText(0), QStringLiteral("Ninguna"));
    QCOMPARE(tienda->itemText(1), QStringLiteral("Herrería"));
    QCOMPARE(tienda->itemText(2), QStringLiteral("Botica"));
    // tienda() counts the shops, not the entries of the list: "Ninguna" is -1, and the entry at
    // index 1 is shop 0.
    QCOMPARE(dialogo.tienda(), -1);
    QVERIFY(lugar->isEnabled());

    // Chooses with the keyboard, as a user does, and checks which shop the dialog then reports.
    const auto elige = [&](Qt::Key tecla, int esperada) {
        tienda->setFocus();
        QTest::keyClick(tienda, tecla);
        QCOMPARE(dialogo.tienda(), esperada);
    };
    elige(Qt::Key_Down, 0);
    QVERIFY(!lugar->isEnabled());
    QVERIFY(dialogo.findChild<QRadioButton *>(QStringLiteral("lugar_0"))->isChecked());
    QCOMPARE(dialogo.lugares(), QList<Lugar>{Lugar::granja});
    QCOMPARE(subtitulo->placeholderText(), QStringLiteral("En la granja"));
    QCOMPARE(dialogo.subtitulo(), QStringLiteral("En la granja"));
    elige(Qt::Key_Down, 1);
    // "Botica" names no place and gets the city, not the farm of the shop chosen before it.
    QVERIFY(dialogo.findChild<QRadioButton *>(QStringLiteral("lugar_2"))->isChecked());
    QCOMPARE(dialogo.subtitulo(), QStringLiteral("En la ciudad"));
    // Home goes to the first entry, "Ninguna", from wherever the choice stands.
    elige(Qt::Key_Home, -1);
    QVERIFY(lugar->isEnabled());
    QVERIFY(dialogo.findChild<QRadioButton *>(QStringLiteral("lugar_1"))->isChecked());
    QCOMPARE(dialogo.subtitulo(), QStringLiteral("mercado"));

    // The sheet it asks for.
    std::map<Familia, ListaArticulos> listas;
    std::map<Familia, LineasCarga> lineas;
    QList<FuenteHoja> fuentes;
    // The same small sample that arranca() writes, loaded from memory, so no folder is needed.
    for (const auto &[familia, texto] : muestra::ficheros()) {
        lineas[familia] = cargaDatos(familia, muestra::bytes(texto), listas[familia]).lineas;
        fuentes.append({familia, listas[familia], lineas[familia]});
    }
    QCOMPARE(hojaElegida(dialogo, fuentes, tiendas, 1).titulo, QStringLiteral("Precios en el pueblo"));
    // The second argument chooses a shop by its number, here the first, with the same effect as
    // choosing it by hand.
    dialogo.ponTiendas(tiendas, 0);
    QCOMPARE(tienda->currentText(), QStringLiteral("Herrería"));
    QVERIFY(!lugar->isEnabled());
    Hoja hoja = hojaElegida(dialogo, fuentes, tiendas, 1);
    QCOMPARE(hoja.titulo, QStringLiteral("Precios de Herrería"));
    QCOMPARE(hoja.carpeta, QStringLiteral("En la granja"));
    // The sources hold more than this; the shop's "vende: Armas" leaves the weapons alone.
    QCOMPARE(hoja.familias.size(), 1);
    QCOMPARE(hoja.familias[0].familia, Familia::armas);
    // A shop has one place, so there is a single price column.
    QCOMPARE(hoja.familias[0].encabezadosPrecio, QStringList{QStringLiteral("Precio")});
    // A subtitle typed stands for the place.
    QTest::keyClicks(subtitulo, QStringLiteral("Feria de Ulm"));
    QCOMPARE(hojaElegida(dialogo, fuentes, tiendas, 1).carpeta, QStringLiteral("Feria de Ulm"));

    // Without shops only "Ninguna", which cannot be changed.
    dialogo.ponTiendas({});
    QCOMPARE(tienda->count(), 1);
    QCOMPARE(dialogo.tienda(), -1);
    QVERIFY(!tienda->isEnabled());
    QVERIFY(lugar->isEnabled());
}

// Makes the main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestHojaPrecios)
#include "tst_hojaprecios.moc"
